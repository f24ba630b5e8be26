/*
 * Builds the About window in code and answers its clicks. The constructor creates the widgets from
 * top to bottom, hands them to the dialog as children or through its layouts, and connects the
 * button and the three name links last, once the members they use are set. A click on a name ends
 * in openMail, a click on the button goes straight to ShellOpen, and neither looks at the result.
 * Loading locks the main window and unloading releases it, so the two have to stay paired.
 */
#include "explorer/frmAbout.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ProgramFolder.h"
#include "platform/gui/Shell.h"
#include "ui/IconSet.h"
#include "ui/MainWindowLock.h"
#include "ui/Twips.h"

namespace {

// Adjacent literals are joined with nothing between them, so each needs its own \n or trailing
// blank; without the blank after "maker" two words would run together. Paragraphs are left as long
// lines for the text box to wrap. The constructor decodes the text as UTF-8, so this source must
// stay UTF-8 if other characters are added.
const char* const kDisclaimer =
    "Ordavel is an application made to experiment with, and to learn about, the metadata of the BI platform.\n"
    "\n"
    "Its features include:\n"
    "* Navigation through a project\n"
    "* Search by ID\n"
    "* Retrieval of components, dependents and recurring dependents\n"
    "* Documentation tool\n"
    "* Object type count tool\n"
    "* Change Journal tools\n"
    "* Deployment List\n"
    "* Object Tracking (contributed by Cleo Marsh)\n"
    "* Admin mode (for access to hidden system objects)\n"
    "\n"
    "Ordavel is a read-only application: using it causes no changes to the metadata.\n"
    "\n"
    "Ordavel may be copied and given away freely, unchanged and free of charge.\n"
    "\n"
    "Feedback and ideas are welcome: click on the authors' names to send them an e-mail.\n"
    "\n"
    "The authors have no affiliation with the maker of the BI platform, and hope that its maker "
    "will take up these ideas.\n"
    "\n"
    "This application is provided as is, without any warranty of any kind, express or implied.";

// A name that opens a mail message when clicked; the address is its tooltip.
QLabel* mailLabel(QWidget* parent, const char* objectName, const QString& name, const QString& address)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextFormat(Qt::RichText);
    // Both parts are escaped so that a quote or an ampersand cannot break the markup. The
    // two-argument arg() fills both places in one pass, so a "%2" inside the address would not be
    // replaced in turn.
    label->setText(QStringLiteral("<a href=\"mailto:%1\">%2</a>").arg(address.toHtmlEscaped(), name.toHtmlEscaped()));
    // With true, QLabel would open the link itself and not emit linkActivated, and the Click
    // handlers would never run.
    label->setOpenExternalLinks(false);
    // The keyboard flag lets the link be focused and activated without a mouse.
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setToolTip(address);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QLabel* plainLabel(QWidget* parent, const char* objectName, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

QFrame* line(QWidget* parent, const char* objectName)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(objectName));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// Takes the bare address, not the link's HTML-escaped href.
void openMail(const QString& address)
{
    ShellOpen(QStringLiteral("mailto:") + address);
}

} // namespace

frmAbout::frmAbout()
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Ordavel v3.01"));

    auto* layout = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setPixmap(IconSet::projectIcon().pixmap(32));
    head->addWidget(picture1);
    auto* label1 = plainLabel(this, "Label1", QStringLiteral("Ordavel v3.01"));
    QFont titleFont = label1->font();
    titleFont.setBold(true);
    // Scales the default font rather than fixing a size: 10 points become 16.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    label1->setFont(titleFont);
    // The stretch of 1 gives the title the spare width, which pushes the second picture to the
    // right edge.
    head->addWidget(label1, 1);
    auto* picture2 = new QLabel(this);
    picture2->setObjectName(QStringLiteral("Picture2"));
    picture2->setPixmap(IconSet::largeImage().pixmap(32));
    head->addWidget(picture2);
    layout->addLayout(head);
    layout->addWidget(line(this, "Line1"));

    auto* credits = new QGridLayout;
    credits->addWidget(plainLabel(this, "Label7", QStringLiteral("Authors:")), 0, 0);
    // The comma labels carry their own blank: they stand right beside the names.
    auto* authors = new QHBoxLayout;
    authors->setSpacing(0);
    Label5 = mailLabel(this, "Label5", QStringLiteral("Ada Quill"), kFirstAuthorMail);
    Label2 = mailLabel(this, "Label2", QStringLiteral("Bram Oakes"), kSecondAuthorMail);
    authors->addWidget(Label5);
    authors->addWidget(plainLabel(this, "Label9", QStringLiteral(", ")));
    authors->addWidget(Label2);
    // Takes up the spare width, so the names stay together at the left.
    authors->addStretch(1);
    credits->addLayout(authors, 0, 1);
    credits->addWidget(plainLabel(this, "Label3", QStringLiteral("Testers:")), 1, 0);
    auto* testers = new QHBoxLayout;
    testers->setSpacing(0);
    Label8 = mailLabel(this, "Label8", QStringLiteral("Cleo Marsh"), kContactMail);
    testers->addWidget(Label8);
    testers->addWidget(plainLabel(this, "Label6", QStringLiteral(", Dov Lindqvist")));
    testers->addStretch(1);
    credits->addLayout(testers, 1, 1);
    layout->addLayout(credits);
    layout->addWidget(plainLabel(this, "Label4", QStringLiteral("August 19, 2010")));

    txtDisclaimer = new QPlainTextEdit(QString::fromUtf8(kDisclaimer), this);
    txtDisclaimer->setObjectName(QStringLiteral("txtDisclaimer"));
    txtDisclaimer->setAccessibleName(QStringLiteral("Disclaimer"));
    txtDisclaimer->setReadOnly(true);
    // The only stretch in the outer layout: a taller window gives its extra height to the
    // disclaimer.
    layout->addWidget(txtDisclaimer, 1);
    layout->addWidget(line(this, "Line2"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnManual = new QPushButton(QStringLiteral("Manual"), this);
    btnManual->setObjectName(QStringLiteral("btnManual"));
    // Push buttons in a QDialog are auto-default; left so, Enter could open the manual unasked.
    btnManual->setAutoDefault(false);
    buttons->addWidget(btnManual);
    layout->addLayout(buttons);

    connect(btnManual, &QPushButton::clicked, this, [this] { btnManual_Click(); });
    // The lambdas drop the link text that the signal carries; each handler uses its own address
    // constant.
    connect(Label5, &QLabel::linkActivated, this, [this] { Label5_Click(); });
    connect(Label2, &QLabel::linkActivated, this, [this] { Label2_Click(); });
    connect(Label8, &QLabel::linkActivated, this, [this] { Label8_Click(); });

    // Twips are 1440 to the inch: at 96 dots per inch, 6600 by 6900 comes to 440 by 460 pixels.
    resize(twipsToPixelsX(6600), twipsToPixelsY(6900));
}

void frmAbout::Form_Load()
{
    lockMainWindow(this);
}

void frmAbout::Form_Unload()
{
    unlockMainWindow(this);
}

void frmAbout::btnManual_Click()
{
    // The path is built at each click, so a missing manual does not keep the window from opening.
    ShellOpen(ProgramFolder() + QStringLiteral("/manual.pdf"));
}

void frmAbout::Label5_Click()
{
    openMail(kFirstAuthorMail);
}

void frmAbout::Label2_Click()
{
    openMail(kSecondAuthorMail);
}

void frmAbout::Label8_Click()
{
    openMail(kContactMail);
}

QString frmAbout::disclaimer() const
{
    // Reads the text back from the box, so it gives what the window shows, not the constant.
    return txtDisclaimer->toPlainText();
}
