#include "explorer/DateTimeText.h"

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
    const QLocale locale = QLocale::system();
    const QString date = locale.toString(time.date(), QLocale::ShortFormat);
    if (time.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + locale.toString(time.time(), longTimeFormat());
}
