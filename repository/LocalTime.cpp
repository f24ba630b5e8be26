/*
 * Asks the C library only for the zone offset at that moment; the milliseconds pass through
 * unchanged.
 */
#include "repository/LocalTime.h"

#include <ctime>

QDateTime LocalDateTime(qint64 msecsSinceEpoch)
{
    qint64 seconds = msecsSinceEpoch / 1000;
    // Rounds down: -1500 / 1000 gives -1, lowered to -2.
    if (msecsSinceEpoch % 1000 < 0)
        --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch);
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::OffsetFromUTC, static_cast<int>(local.tm_gmtoff));
}
