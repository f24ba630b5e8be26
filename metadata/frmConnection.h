#pragma once
// The login dialog: lists the project sources, logs in, lists and opens a project.
#include <QDialog>
#include <QString>

#include "ui/Form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmConnection : public Form<frmConnection, QDialog> {
    Q_OBJECT
public:
    frmConnection();

    void Form_Load() override;
    void Form_Unload() override;

    void cbProjectList_Change();
    void cbProjectList_Click() { cbProjectList_Change(); }
    void btnConnect_Click();
    void btnSelectProject_Click();

    // Shows the dialog modal over a window; nothing in the program calls it.
    bool ShowDlg(QWidget* ParentForm);

    // Controls, by their names (tests drive them).
    QComboBox* cbProjectList = nullptr;
    QLineEdit* txtUID = nullptr;
    QLineEdit* txtPWD = nullptr;
    QRadioButton* OptStandard = nullptr;
    QRadioButton* OptLDAP = nullptr;
    QRadioButton* OptNT = nullptr;
    QPushButton* btnConnect = nullptr;
    QComboBox* cbProjects = nullptr;
    QPushButton* btnSelectProject = nullptr;
    QCheckBox* chkGod = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int selectedAuthMode() const;
    void showLoginError(const QString& description);

    QString strLogin;
};
