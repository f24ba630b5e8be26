#include "listing/DateTimeText.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace {
QString longTimeFormat()
{
    // Qt's long time format ends in the time zone; the system's long time has none.
    static const QString format = [] {
        QString f = QLocale::system().timeFormat(QLocale::LongFormat);
        f.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
        return f.trimmed();
    }();
    return format;
}
} // namespace

QString DateTimeText(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    static const QLocale locale = QLocale::system();
    static const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    static const QString timeFormat = longTimeFormat();
    // Long lists hold many objects of the same day: format each day once.
    static QHash<qint64, QString> days;
    const QDate date = time.date();
    auto day = days.constFind(date.toJulianDay());
    if (day == days.constEnd()) {
        if (days.size() > 20000)
            days.clear();
        day = days.insert(date.toJulianDay(), locale.toString(date, dateFormat));
    }
    const QTime clock = time.time();
    if (clock == QTime(0, 0))
        return *day;
    // And each second of the day once: at most 86,400 texts.
    static QHash<int, QString> seconds;
    const int second = clock.msecsSinceStartOfDay() / 1000;
    auto text = seconds.constFind(second);
    if (text == seconds.constEnd())
        text = seconds.insert(second, locale.toString(QTime::fromMSecsSinceStartOfDay(second * 1000), timeFormat));
    return *day + QLatin1Char(' ') + *text;
}
