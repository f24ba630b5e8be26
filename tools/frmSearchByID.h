#pragma once
// Finds one object by the ID typed, whatever its type, shows its header and offers its
// components, dependents, recurring dependents and change journal.
#include "metadata/service/Ref.h"
#include <array>
#include <memory>

#include <QDialog>

#include "ui/Form.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolBar;
class IObjectInfo;

class frmSearchByID : public Form<frmSearchByID, QDialog> {
    Q_OBJECT
public:
    static constexpr int kButtonCount = 5;
    // The type codes tried, in order; the thirteenth, 0, finds an object of any type.
    static constexpr std::array<int, 40> kTryTypes = {12, 4,  1,  55, 8,  10, 15, 3,  47, 2,  56, 11, 0,  13,
                                                      14, 7,  14, 15, 17, 18, 21, 22, 24, 25, 26, 29, 30, 31,
                                                      32, 33, 34, 39, 42, 44, 49, 50, 51, 53, 57, 43};

    frmSearchByID();

    void Form_Load() override;
    void Form_Unload() override;

    void btnSearch_Click();
    // 1 Components, 2 Dependents, 3 Recurring Dependents, 5 Change Journal.
    void Toolbar1_ButtonClick(int position);

    Ref<IObjectInfo> found() const { return objFound; }
    QAction* toolButton(int position) const;

    QLineEdit* txtObjID = nullptr;
    QCheckBox* chkCopy = nullptr;
    QPushButton* btnSearch = nullptr;
    QTextEdit* txtObjName = nullptr;
    QTextEdit* txtObjType = nullptr;
    QTextEdit* txtObjPath = nullptr;
    QTextEdit* txtObjDesc = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label8 = nullptr;

private:
    void setResultLabelsVisible(bool visible);
    void setToolsEnabled(bool enabled);
    void dependencyTool(int position);
    void journalTool();

    QToolBar* Toolbar1 = nullptr;
    std::array<QAction*, kButtonCount + 1> buttons{};
    QFrame* Frame1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblCopy = nullptr;

    Ref<IObjectInfo> objFound;
};
