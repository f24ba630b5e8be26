#pragma once
#include <QDialog>
#include <QString>

#include "ui/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The About window: product, credits, disclaimer, the manual and mail links to the authors.
// While it is open the main window is disabled.
class frmAbout : public Form<frmAbout, QDialog> {
    Q_OBJECT
public:
    static inline const QString kFirstAuthorMail = QStringLiteral("ada.quill@example.com");
    static inline const QString kSecondAuthorMail = QStringLiteral("bram.oakes@example.com");
    static inline const QString kContactMail = QStringLiteral("contact@example.com");

    frmAbout();

    void Form_Load() override;
    void Form_Unload() override;

    // The manual beside the program; the shell's answer is not checked.
    void btnManual_Click();
    // New mail messages to the first author, the second author and the contact address.
    void Label5_Click();
    void Label2_Click();
    void Label8_Click();

    QString disclaimer() const;

private:
    QLabel* Label5 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label8 = nullptr;
    QPlainTextEdit* txtDisclaimer = nullptr;
    QPushButton* btnManual = nullptr;
};
