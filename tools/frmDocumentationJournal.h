#pragma once
// The change journals of every object of one folder (objFolderItems) in one table: the object's
// name, ID and type, then the six journal cells of each entry. Each row goes in at the top, so the
// objects stand in the reverse of the folder's order and each object's entries newest first.
// Exported to a workbook.
#include <array>

#include <QMainWindow>

#include "ui/Form.h"

class QAction;
class QToolBar;
class ReportListView;

class frmDocumentationJournal : public Form<frmDocumentationJournal, QMainWindow> {
    Q_OBJECT
public:
    static constexpr int kExportButton = 1;
    static inline const QString kNothingFound = QStringLiteral("No change journal found for any of the objects.");

    frmDocumentationJournal();

    void Form_Load() override;
    void Form_Unload() override;
    void Form_Resize();
    void Toolbar1_ButtonClick(int position);

    // Lists the journals of objFolderItems' objects; run at load and when an opener hands the
    // loaded window another folder. A failure switches the export off, puts the pointer and the
    // main window's bar back and passes on.
    void FillJournalDocumentation();

    ReportListView* listView() const { return ListView2; }
    QAction* toolButton(int position) const { return position == kExportButton ? btnExport : nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QToolBar* Toolbar1 = nullptr;
    QAction* btnExport = nullptr;
    ReportListView* ListView2 = nullptr;
};
