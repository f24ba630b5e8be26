#pragma once
#include <QDateTime>
#include <QString>

// A time as the lists show it: the system's short date and long time (without a time-zone
// name), the date alone when the time is exactly midnight.
QString DateTimeText(const QDateTime& time);
