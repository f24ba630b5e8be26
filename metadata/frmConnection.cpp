/*
 * Runs the login dialog in two stages: connecting to a project source, then opening one of its
 * projects. Form_Load lists the sources, btnConnect_Click logs in to the chosen one and fills the
 * project box, and btnSelectProject_Click opens the project and hands its session to the main
 * window. The stages share their state through modMain, where sources and projects are held by
 * 1-based index. The main window is locked while the form loads and released once a project is
 * open or the form unloads.
 */
#include "metadata/frmConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "metadata/basRegistry.h"
#include "metadata/modMain.h"
#include "metadata/service/DataSourceEnumerator.h"
#include "metadata/service/Metadata.h"
#include "ui/MainWindowLock.h"
#include "ui/MsgBox.h"
#include "ui/ToolHost.h"
#include "ui/WaitCursor.h"

namespace {

// Sources the client keeps for itself are not offered: "Castor*" and "{*}", case-sensitive.
bool isListedSource(const QString& name)
{
    if (name.startsWith(QLatin1String("Castor")))
        return false;
    if (name.startsWith(QLatin1Char('{')) && name.endsWith(QLatin1Char('}')))
        return false;
    return true;
}

// The label's text also becomes the field's accessible name, so a screen reader announces the box
// by the same words.
QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

} // namespace

frmConnection::frmConnection()
{
    setObjectName(QStringLiteral("frmConnection"));
    setWindowTitle(QStringLiteral("Login"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    cbProjectList = new QComboBox(this);
    cbProjectList->setObjectName(QStringLiteral("cbProjectList"));
    cbProjectList->setEditable(true);
    cbProjectList->setInsertPolicy(QComboBox::NoInsert);
    // The box keeps what is typed: the user name is looked up for the text as typed, key by key.
    cbProjectList->setCompleter(nullptr);
    txtUID = new QLineEdit(this);
    txtUID->setObjectName(QStringLiteral("txtUID"));
    txtPWD = new QLineEdit(this);
    txtPWD->setObjectName(QStringLiteral("txtPWD"));
    txtPWD->setEchoMode(QLineEdit::Password);
    txtPWD->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    // Lets eventFilter see Enter before the line edit and the dialog handle it.
    txtPWD->installEventFilter(this);

    OptStandard = new QRadioButton(QStringLiteral("Standard"), this);
    OptStandard->setObjectName(QStringLiteral("OptStandard"));
    OptLDAP = new QRadioButton(QStringLiteral("LDAP"), this);
    OptLDAP->setObjectName(QStringLiteral("OptLDAP"));
    OptNT = new QRadioButton(QStringLiteral("NT"), this);
    OptNT->setObjectName(QStringLiteral("OptNT"));
    // Matches selectedAuthMode, which falls back to Standard when neither of the other buttons is
    // checked.
    OptStandard->setChecked(true);

    btnConnect = new QPushButton(QStringLiteral("Connect"), this);
    btnConnect->setObjectName(QStringLiteral("btnConnect"));
    cbProjects = new QComboBox(this);
    cbProjects->setObjectName(QStringLiteral("cbProjects"));
    // The project box and its button stay disabled until btnConnect_Click has logged in to a
    // source.
    cbProjects->setEnabled(false);
    btnSelectProject = new QPushButton(QStringLiteral("Select Project"), this);
    btnSelectProject->setObjectName(QStringLiteral("btnSelectProject"));
    btnSelectProject->setEnabled(false);
    chkGod = new QCheckBox(QStringLiteral("God Mode"), this);
    chkGod->setObjectName(QStringLiteral("chkGod"));

    // Only the button we name is the default: Enter presses "Connect" until a Connect succeeds.
    btnConnect->setAutoDefault(false);
    btnSelectProject->setAutoDefault(false);
    btnConnect->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(buddyLabel(QStringLiteral("Server:"), cbProjectList, this), 0, 0);
    grid->addWidget(cbProjectList, 0, 1);
    grid->addWidget(buddyLabel(QStringLiteral("Login id:"), txtUID, this), 1, 0);
    grid->addWidget(txtUID, 1, 1);
    grid->addWidget(buddyLabel(QStringLiteral("Password:"), txtPWD, this), 2, 0);
    grid->addWidget(txtPWD, 2, 1);
    auto* modes = new QGroupBox(this);
    modes->setAccessibleName(QStringLiteral("Authentication"));
    auto* modesLayout = new QHBoxLayout(modes);
    modesLayout->addWidget(OptStandard);
    modesLayout->addWidget(OptLDAP);
    modesLayout->addWidget(OptNT);
    grid->addWidget(modes, 3, 0, 1, 2);
    auto* connectRow = new QHBoxLayout;
    connectRow->addStretch();
    connectRow->addWidget(btnConnect);
    grid->addLayout(connectRow, 4, 0, 1, 2);
    grid->addWidget(buddyLabel(QStringLiteral("Projects:"), cbProjects, this), 5, 0);
    grid->addWidget(cbProjects, 5, 1);
    // The God Mode box stands below "Select Project", its left edge under the button's.
    auto* selectColumn = new QVBoxLayout;
    selectColumn->addWidget(btnSelectProject);
    selectColumn->addWidget(chkGod);
    auto* selectRow = new QHBoxLayout;
    selectRow->addStretch();
    selectRow->addLayout(selectColumn);
    grid->addLayout(selectRow, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    setLayout(grid);
    setMinimumWidth(360);

    setTabOrder(cbProjectList, txtUID);
    setTabOrder(txtUID, txtPWD);
    setTabOrder(txtPWD, OptStandard);
    setTabOrder(OptStandard, OptLDAP);
    setTabOrder(OptLDAP, OptNT);
    setTabOrder(OptNT, cbProjects);
    setTabOrder(cbProjects, btnConnect);
    setTabOrder(btnConnect, btnSelectProject);
    setTabOrder(btnSelectProject, chkGod);

    // The pre-fill runs on every change of the source box's text, typed or chosen.
    connect(cbProjectList, &QComboBox::editTextChanged, this, [this](const QString&) { cbProjectList_Change(); });
    connect(cbProjectList, &QComboBox::activated, this, [this](int) { cbProjectList_Click(); });
    connect(btnConnect, &QPushButton::clicked, this, [this] { btnConnect_Click(); });
    connect(btnSelectProject, &QPushButton::clicked, this, [this] { btnSelectProject_Click(); });
}

void frmConnection::Form_Load()
{
    {
        WaitCursor wait;
        lockMainWindow(this);
        try {
            modMain::objDataSources = CreateDataSourceEnumerator();
            modMain::objDataSources->Refresh();
            const int count = modMain::objDataSources->Count();
            // Item counts from 1, so the loop includes count itself.
            for (int i = 1; i <= count; ++i) {
                const QString name = modMain::objDataSources->Item(i)->Name();
                if (isListedSource(name))
                    cbProjectList->addItem(name);
            }
        } catch (const MetadataError& error) {
            showLoginError(error.description());
        }
    }
    // Also reached after an error above: sources added before the failure stay listed, and the
    // first is shown. The count check covers a list that stayed empty.
    if (cbProjectList->count() > 0)
        cbProjectList->setEditText(cbProjectList->itemText(0));
}

// Looks up the remembered login for the source text, in the machine hive first and in the user
// hive only if that gives nothing. The source name goes into the key path in the first lookup but
// into the value name in the second. For a source "Sales" these are the value "MetadataLogin"
// under "Data Sources\Sales", then the value "Sales\LOGIN" under "Logon".
void frmConnection::cbProjectList_Change()
{
    using namespace basRegistry;
    const QString source = cbProjectList->currentText();
    strLogin.clear();
    strLogin = GetRegValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\BIPlatform\\Data Sources\\") + source,
                           QStringLiteral("MetadataLogin"))
                   .toString();
    if (strLogin.isEmpty()) {
        strLogin = GetRegValue(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\BIPlatform\\Client\\Logon\\"),
                               source + QStringLiteral("\\LOGIN"))
                       .toString();
    }
    // Replaces whatever the login box held, and empties it when neither hive knows the source.
    txtUID->setText(strLogin);
}

int frmConnection::selectedAuthMode() const
{
    if (OptLDAP->isChecked())
        return AuthMode::LDAP;
    if (OptNT->isChecked())
        return AuthMode::Windows;
    return AuthMode::Standard;
}

// An error without a description shows no message at all.
void frmConnection::showLoginError(const QString& description)
{
    if (!description.isEmpty())
        MsgBox(description, MsgButtons::OK, MsgIcon::None, QStringLiteral("Login error"), this);
}

void frmConnection::btnConnect_Click()
{
    // Only the user name is required; an empty password is passed on to the source as it is.
    if (txtUID->text().isEmpty()) {
        MsgBox(QStringLiteral("Please enter user name"), MsgButtons::OK, MsgIcon::Critical,
               QStringLiteral("Error Connecting"), this);
        return;
    }
    WaitCursor wait;
    try {
        const QString source = cbProjectList->currentText();
        // The enumerator is null if Form_Load could not create it; a count of 0 then skips the
        // loop, and the check below reports the problem.
        const int count = modMain::objDataSources ? modMain::objDataSources->Count() : 0;
        for (int i = 1; i <= count; ++i) {
            // The match is exact and case-sensitive. The loop runs to the end, so of two sources
            // with the same name the later one is used.
            if (modMain::objDataSources->Item(i)->Name() == source)
                modMain::iSourceIndex = static_cast<qint16>(i);
        }
        if (!modMain::objDataSources)
            throw MetadataError(QStringLiteral("No project sources are configured."));
        modMain::vProjectSource = modMain::objDataSources->Item(modMain::iSourceIndex);
        // Mode, login and password must be in place before Init, which opens the source with them.
        modMain::vProjectSource->setAuthMode(selectedAuthMode());
        modMain::vProjectSource->setLogin(txtUID->text());
        modMain::vProjectSource->setPasswd(txtPWD->text());
        modMain::vProjectSource->Init();

        const auto projects = modMain::vProjectSource->Enumerator();
        const int projectCount = projects->Count();
        if (projectCount > 0) {
            for (int i = 1; i <= projectCount; ++i)
                cbProjects->addItem(projects->Item(i)->ProjectName());
        } else {
            // Puts the normal cursor back before the message box waits for the user.
            wait.restore();
            MsgBox(QStringLiteral("The project source \"") + modMain::vProjectSource->Name() +
                       QStringLiteral("\" has no projects that you may open."),
                   MsgButtons::OK, MsgIcon::Critical, QStringLiteral("No projects found!"), this);
        }
        if (cbProjects->count() > 0)
            cbProjects->setCurrentIndex(0);
        cbProjects->setEnabled(true);
        cbProjects->setFocus();
        // From here Enter presses "Select Project", except in the password box, where eventFilter
        // still connects.
        btnConnect->setDefault(false);
        btnSelectProject->setDefault(true);
        btnSelectProject->setEnabled(true);
    } catch (const MetadataError& error) {
        wait.restore();
        showLoginError(error.description());
    }
}

void frmConnection::btnSelectProject_Click()
{
    try {
        // A null source gives a null list, which turns into the message below instead of a crash.
        const auto projects = modMain::vProjectSource ? modMain::vProjectSource->Enumerator() : nullptr;
        if (!projects)
            throw MetadataError(QStringLiteral("Connect to a project source first."));
        const QString chosen = cbProjects->currentText();
        const int count = projects->Count();
        // Finds the project by its displayed name and keeps its 1-based position, which the status
        // text uses again further down.
        for (int i = 1; i <= count; ++i) {
            if (projects->Item(i)->ProjectName() == chosen)
                modMain::vProjectIndex = i;
        }
        modMain::objProject = projects->Item(modMain::vProjectIndex);
        // The project gets its own login, read from the same fields as the source's. The fields
        // are read again here, so an edit made after Connect applies to the project.
        modMain::objProject->setAuthMode(selectedAuthMode());
        modMain::objProject->setLogin(txtUID->text());
        modMain::objProject->setPasswd(txtPWD->text());
        modMain::objProject->Init();
        // Published only after Init has succeeded; if Init throws, objSession keeps its earlier
        // value and the dialog stays open with the error shown.
        modMain::objSession = modMain::objProject->Session();

        ToolHost* main = &ToolHost::host();
        main->setStatusText(QStringLiteral("Connected to ") +
                            modMain::objDataSources->Item(modMain::iSourceIndex)->Name() + QStringLiteral(" on ") +
                            projects->Item(modMain::vProjectIndex)->ProjectName());
        if (chkGod->isChecked()) {
            // PassesGodModeFilter reads this flag, so it is set before SetNodes. An unchecked box
            // leaves the flag as it was.
            modMain::bGodMode = true;
            main->setGodModeCaption();
        }
        modMain::bConnected = true;
        unlockMainWindow(this);
        main->setToolButtonEnabled(3, true);
        main->setTrackerButtonEnabled(true);
        main->SetNodes();
        unloadForm();
    } catch (const MetadataError& error) {
        showLoginError(error.description());
    }
}

void frmConnection::Form_Unload()
{
    // Covers a form that is unloaded without a project having been opened; after a successful
    // choice the window has already been unlocked.
    unlockMainWindow(this);
}

bool frmConnection::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the password box connects, whichever button is the default.
    if (watched == txtPWD && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            btnConnect_Click();
            // Consumes the key. Otherwise the dialog would also press its default button, which is
            // "Select Project" after a successful Connect.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmConnection::ShowDlg(QWidget* ParentForm)
{
    // Each showing starts with the button disabled, so a project can be selected only after a new
    // Connect.
    btnSelectProject->setEnabled(false);
    // Passing the current flags keeps this a separate window; setParent without them would reset
    // the flags and embed the dialog in its parent.
    setParent(ParentForm, windowFlags());
    // Blocks until the dialog closes, so the unload below comes after the user's last action.
    exec();
    unloadForm();
    // True is returned even when the user cancels; a successful login shows in modMain::bConnected
    // instead.
    return true;
}
