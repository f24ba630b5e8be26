#pragma once
#include <functional>
// The dependency list: the components, dependents or recurring dependents of one object, with
// tools to drill into a row in place, see its properties and export the list to a workbook.
#include <array>

#include <QMainWindow>

#include "ui/Form.h"

class QAction;
class QLabel;
class QStatusBar;
class QToolBar;
class ReportListView;

class frmDep : public Form<frmDep, QMainWindow> {
    Q_OBJECT
public:
    // Columns of the list (1-based).
    enum Column { kName = 1, kType = 2, kDesc = 3, kPath = 4, kID = 5, kType1 = 6 };
    static constexpr int kButtonCount = 7;

    frmDep();

    void Form_Load() override;
    void Form_Unload() override;
    void Form_Resize();

    // Lists the source of the mode: bDependents False, the components of objDepTarget;
    // True, the items of objRelated. Outside God Mode hidden and inaccessible objects are left out.
    void FillObjectList();

    // Captions the dependency list, which loads and fills it; a list that was loaded already
    // refills for the new request. Then it is shown in front.
    static void Open(const QString& caption);

    // The window brought back in front when the list closes while the search window is open:
    // the search window sets it while it is loaded.
    static void setSearchWindowBack(std::function<void()> back);

    // 1 Properties, 3 Components, 4 Dependents, 5 Recurring Dependents, 7 Export to Excel.
    void Toolbar1_ButtonClick(int position);

    ReportListView* listView() const { return ListView2; }
    QString statusText() const;
    QAction* toolButton(int position) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showProperties();
    void drill(int position);
    void exportToExcel();
    // What the close gives the main window (and the search window) back.
    void handBack();

    QToolBar* Toolbar1 = nullptr;
    std::array<QAction*, kButtonCount + 1> buttons{};
    ReportListView* ListView2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* statusLabel = nullptr;
};
