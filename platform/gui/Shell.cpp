/*
 * Sends a file or URL to the installed handler if there is one, else to the desktop as a QUrl. The
 * handler gets the text as passed in, before it is judged to be a URL or a path.
 */
#include "platform/gui/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
std::function<bool(const QString&)>& handler()
{
    static std::function<bool(const QString&)> installed;
    return installed;
}

// A URL has a scheme of two letters or more ("mailto:", "http:"); "C:" style drives and plain
// paths are files.
bool looksLikeUrl(const QString& text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    // Covers no colon (-1), a leading colon (0) and a drive such as "C:" (1).
    if (colon < 2)
        return false;
    for (int i = 0; i < colon; ++i) {
        const QChar c = text.at(i);
        const bool ok = c.isLetter() || (i > 0 && (c.isDigit() || c == '+' || c == '-' || c == '.'));
        if (!ok || c.unicode() > 127)
            return false;
    }
    return true;
}
} // namespace

bool ShellOpen(const QString& fileOrUrl)
{
    if (fileOrUrl.isEmpty())
        return false;
    if (const auto& open = handler())
        return open(fileOrUrl);
    // A relative path is made absolute from the current folder, as a file URL needs a full path.
    const QUrl url = looksLikeUrl(fileOrUrl) ? QUrl(fileOrUrl, QUrl::TolerantMode)
                                             : QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath());
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

void setShellOpenHandler(std::function<bool(const QString&)> open)
{
    handler() = std::move(open);
}
