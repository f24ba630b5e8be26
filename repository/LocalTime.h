#pragma once
#include <QDateTime>

// A stored time (milliseconds since the epoch) as the local wall time, with its UTC offset.
// Qt's own local-time conversion asks the time-zone database on every call, which dominates
// reading long folders; the C library reads the zone rules once.
QDateTime LocalDateTime(qint64 msecsSinceEpoch);
