/*
 * Shows how many items of each type a folder holds. Loading the form runs CountObjectTypes, which
 * first reads the folder in modMain::objFolderItems into a flat list of type texts, then reduces
 * that to distinct texts and adds one row for each. The folder has to be set before the form loads
 * or is counted again. A failure while reading reaches the caller, whereas a failure while
 * building the rows costs only the step concerned.
 */
#include "tools/frmAnalyze.h"

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "listing/RowTypeResolution.h"
#include "metadata/modMain.h"
#include "metadata/modMetadata.h"
#include "metadata/service/Listing.h"
#include "metadata/service/Metadata.h"
#include "platform/IProgress.h"
#include "ui/IconSet.h"
#include "ui/IgnoreErrors.h"
#include "ui/MsgBox.h"
#include "ui/ProgressGuard.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"
#include "ui/ToolHost.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

namespace {

constexpr int kClientWidthTwips = 3870;
constexpr int kClientHeightTwips = 2445;
// The counts are 16-bit: a type met more often stays at the top value.
constexpr int kMaxCount = 32767;

// Layout numbers are kept in twips and converted to pixels here, separately for each axis.
QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height)};
}

} // namespace

frmAnalyze::frmAnalyze()
{
    setObjectName(QStringLiteral("frmAnalyze"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlag(Qt::Window);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(twipsRect(70, 0, 495, 495));
    Picture2->setPixmap(IconSet::icon(QStringLiteral("Folder")).pixmap(twipsToPixelsX(495) - 2));

    txtFldName = new QLineEdit(this);
    txtFldName->setObjectName(QStringLiteral("txtFldName"));
    txtFldName->setAccessibleName(QStringLiteral("Folder name"));
    txtFldName->setGeometry(twipsRect(690, 130, 3150, 200));
    txtFldName->setReadOnly(true);
    txtFldName->setFrame(false);
    QPalette palette = txtFldName->palette();
    // The field takes the window's background and, with no frame, reads as a label while its text
    // can still be selected.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    palette.setColor(QPalette::Text, QColor(0, 0, 128));
    txtFldName->setPalette(palette);
    QFont font = txtFldName->font();
    font.setUnderline(true);
    txtFldName->setFont(font);

    ListView1 = new ReportListView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Object type count"));
    ListView1->setColumns({QStringLiteral("Object Type"), QStringLiteral("Count")});
    ListView1->setColumnWidthsTwips({2000, 1500});
    // Column positions count from 1, so 2 is the Count column.
    ListView1->setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    ListView1->setGeometry(twipsRect(0, 480, 3855, 1935));

    setFixedSize(twipsToPixelsX(kClientWidthTwips), twipsToPixelsY(kClientHeightTwips));
}

QString frmAnalyze::folderName() const
{
    return txtFldName->text();
}

QString frmAnalyze::TypeLabel(const QString& typeText)
{
    if (!typeText.contains(QLatin1String("Prompt")))
        return typeText;
    // Only a text that ends in "Shortcut" counts as a prompt shortcut: "Date Prompt Shortcut"
    // gives "Prompt Shortcut", "Date Prompt" gives "Prompt", and "Report" is returned unchanged
    // above.
    return typeText.endsWith(QLatin1String("Shortcut")) ? QStringLiteral("Prompt Shortcut") : QStringLiteral("Prompt");
}

void frmAnalyze::Form_Load()
{
    try {
        CountObjectTypes();
    } catch (...) {
        // A window that fails to load gets no unload: hand the tools back here.
        ToolHost::host().toolWindowFrameClose();
        // Rethrown so that whoever loads the window still learns of the failure.
        throw;
    }
}

void frmAnalyze::CountObjectTypes()
{
    ToolHost* main = &ToolHost::host();
    // The counterpart is toolWindowFrameClose, called from Form_Unload, or from Form_Load when the
    // count fails.
    main->toolWindowFrameLoad();
    WaitCursor wait;
    const auto& folder = modMain::objFolderItems;
    ReportListModel* model = ListView1->listModel();

    IProgress& progress = main->progress();
    ProgressGuard progressGuard(progress);
    txtFldName->setText(folder->FolderInfo()->Name());
    // Cleared before reading, so a folder that turns out empty does not leave the previous
    // folder's rows on show.
    model->clear();
    const int count = folder->Count();
    startProgress(progress, count);

    // One type text per counted item, in the folder's order.
    QStringList typeTexts;
    {
        // Every object of the folder read as one listing.
        const ListingScope listing(folder);
        for (int i = 1; i <= count; ++i) {
            // Advanced before the filter, so that items left out still move the bar and it reaches
            // the full count.
            progress.setValue(progress.value() + 1);
            const auto item = folder->Item(i);
            if (!PassesGodModeFilter(*item))
                continue;
            typeTexts << ResolveRowType(*item).typeName;
        }
    }

    // From here on a step that fails is skipped.
    QStringList distinct;
    // Keeps the first appearance of each text: A, B, A becomes A, B, and the rows below then show
    // 2 and 1.
    IgnoreErrors([&] {
        for (const QString& text : typeTexts) {
            if (!distinct.contains(text))
                distinct << text;
        }
    });
    // Also true when the folder has items but the filter let none of them through.
    if (typeTexts.isEmpty()) {
        MsgBox(QStringLiteral("Empty folder."));
        return;
    }
    {
        ReportListModel::BulkFill bulk(*model);
        for (const QString& text : distinct) {
            // Each row has its own guard, so a type that fails loses its row and the following
            // ones are still added.
            IgnoreErrors([&] {
                const auto n = std::min<qsizetype>(typeTexts.count(text), kMaxCount);
                // The row shows the full type text; the shortened label only serves to find the
                // category passed along with it.
                model->append({text, QString::number(n)}, modMetadata::GetTypeCategory(TypeLabel(text)));
            });
        }
    }
    if (model->count() > 0)
        ListView1->selectPosition(1);
}

void frmAnalyze::Form_Unload()
{
    // Uses loadedHost and tests it, because the main window may already be gone when this form
    // unloads.
    if (ToolHost* main = ToolHost::loadedHost())
        main->toolWindowFrameClose();
}
