#pragma once
// The object tracker: searches the whole open project for objects of chosen types, all of them
// or those created or modified on a day or in a period, lists them in the classic or the
// documentation style, and exports the list. The main window is locked while it is open.
#include <memory>

#include <QColor>
#include <QDate>
#include <QMainWindow>
#include <QString>

#include "tracker/TrackerCriteria.h"
#include "ui/Form.h"

class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class IProgress;
class ReportListView;
class TrackerStatusBar;

class frmObjectTracker : public Form<frmObjectTracker, QMainWindow> {
    Q_OBJECT
public:
    frmObjectTracker();
    ~frmObjectTracker() override;

    void Form_Load() override;
    void Form_Unload() override;
    void Form_Resize();

    void OptAll_Click();
    void OptCustom_Click();
    void OptNone_Click();
    void OptCreation_Click();
    void OptModified_Click();
    void OptFixed_Click();
    void OptInterval_Click();
    void OptClassic_Click();
    void OptDocu_Click();
    void CmdGo_Click();
    void CmdXLS_Click();
    void btnDep_Click();

    // The colours the option handlers write: the window system's grey text, and black.
    static QColor grayTextColour();
    static QColor blackColour();
    // The fixed grey of the design.
    static QColor designGreyColour();

    // Controls, as the window names them.
    QRadioButton* optAll() const { return OptAll; }
    QRadioButton* optCustom() const { return OptCustom; }
    QListWidget* listObjType() const { return ListObjType; }
    QRadioButton* optNone() const { return OptNone; }
    QRadioButton* optCreation() const { return OptCreation; }
    QRadioButton* optModified() const { return OptModified; }
    QRadioButton* optFixed() const { return OptFixed; }
    QRadioButton* optInterval() const { return OptInterval; }
    QLabel* lblTF() const { return LblTF; }
    QLabel* lblTT() const { return LblTT; }
    QDateEdit* dateFrom() const { return DateFrom; }
    QDateEdit* dateTo() const { return DateTo; }
    QRadioButton* optClassic() const { return OptClassic; }
    QRadioButton* optDocu() const { return OptDocu; }
    QPlainTextEdit* text1() const { return Text1; }
    QPlainTextEdit* text2() const { return Text2; }
    QPushButton* cmdGo() const { return CmdGo; }
    QPushButton* cmdXLS() const { return CmdXLS; }
    QPushButton* depButton() const { return btnDep; }
    ReportListView* listView1() const { return ListView1; }
    ReportListView* listView2() const { return ListView2; }
    ReportListView* listView3() const { return ListView3; }
    QString statusText() const;
    IProgress& progress();
    TrackerStatusBar& trackerStatusBar() const { return *statusBar_; }

    // The window's fields.
    const TrackerCriteria& criteria() const { return m_criteria; }
    qint16 dateMode() const { return m_criteria.dateMode; }
    const QString& fixedDateText() const { return FixedDateText; }
    const QString& fromDateText() const { return FromDateText; }
    const QString& toDateText() const { return ToDateText; }
    int foundCount() const { return FoundCount; }
    bool dependentsShown() const { return DependentsShown; }

    // The project name of the tracking workbook: the project chosen at login, through the
    // project source the login kept.
    static QString trackingProjectName();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildTypeFrame(QWidget* central);
    void buildCriteriaFrames(QWidget* central);
    void buildStyleFrame(QWidget* central);
    void buildLists(QWidget* central);
    void readCriteria();
    void showOnly(ReportListView* shown);

    QGroupBox* FrmType = nullptr;
    QRadioButton* OptAll = nullptr;
    QRadioButton* OptCustom = nullptr;
    QListWidget* ListObjType = nullptr;
    QGroupBox* FrameCriteria = nullptr;
    QRadioButton* OptNone = nullptr;
    QRadioButton* OptCreation = nullptr;
    QRadioButton* OptModified = nullptr;
    QGroupBox* FrameTime = nullptr;
    QRadioButton* OptFixed = nullptr;
    QRadioButton* OptInterval = nullptr;
    QLabel* LblTF = nullptr;
    QDateEdit* DateFrom = nullptr;
    QLabel* LblTT = nullptr;
    QDateEdit* DateTo = nullptr;
    QGroupBox* FrmStyle = nullptr;
    QRadioButton* OptClassic = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QRadioButton* OptDocu = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QFrame* Line1 = nullptr;
    QPushButton* CmdGo = nullptr;
    QPushButton* CmdXLS = nullptr;
    QPushButton* btnDep = nullptr;
    ReportListView* ListView1 = nullptr;
    ReportListView* ListView2 = nullptr;
    ReportListView* ListView3 = nullptr;
    std::unique_ptr<TrackerStatusBar> statusBar_;

    TrackerCriteria m_criteria;
    QString FixedDateText;
    QString FromDateText;
    QString ToDateText;
    qint32 FoundCount = 0;
    bool DependentsShown = false;
};
