// Turns the manual's HTML into the PDF that ships beside the program.
// Usage: ordavel_manual_pdf <manual.html> <manual.pdf>
#include <cstdio>

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

int main(int argc, char* argv[])
{
    // Text layout needs the application object for its fonts. It also takes Qt's own options, such
    // as -platform, out of argc and argv, so the count is checked afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <manual.html> <manual.pdf>\n", argv[0]);
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    document.setHtml(QString::fromUtf8(source.readAll()));

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setTitle(QStringLiteral("Ordavel v3.01 - User's Manual"));
    writer.setCreator(QStringLiteral("Ordavel"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // On A4, 210 by 297 mm, this leaves 170 by 257 mm for the text.
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    // print() returns no status, so the program looks for the output file afterwards.
    document.print(&writer);

    if (!QFile::exists(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
