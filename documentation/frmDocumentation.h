#pragma once
// Documents every object of one folder (objFolderItems) property by property in one list,
// shortcuts as their targets; newest rows on top. Exported to a workbook.
#include <QMainWindow>

#include "ui/Form.h"

class QAction;
class QToolBar;
class ReportListView;

class frmDocumentation : public Form<frmDocumentation, QMainWindow> {
    Q_OBJECT
public:
    static constexpr int kExportButton = 1;

    frmDocumentation();

    void Form_Load() override;
    void Form_Unload() override;
    void Form_Resize();
    void Toolbar1_ButtonClick(int position);
    // Fills the list from objFolderItems (the load does; a second request while open again).
    void FillDocumentation();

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
