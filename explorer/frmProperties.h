#pragma once
// The header of one object (objSelected) in six boxes that cannot be typed into; Ctrl+C in a box
// puts that box's whole text on the clipboard. Stands in for a modal dialog: the main window,
// and the dependency list when it is open, are disabled while it is loaded.
#include <QDialog>

#include "ui/Form.h"

class QLineEdit;
class QKeyEvent;

class frmProperties : public Form<frmProperties, QDialog> {
    Q_OBJECT
public:
    frmProperties();

    void Form_Load() override;
    void Form_Unload() override;

    QLineEdit* txtName = nullptr;
    QLineEdit* TxtDesc = nullptr;
    QLineEdit* txtID = nullptr;
    QLineEdit* txtPath = nullptr;
    QLineEdit* txCDate = nullptr;
    QLineEdit* txMDate = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The key handling of every value box: true when the key is swallowed.
    bool ValueBox_KeyPress(QLineEdit* box, const QKeyEvent* event);
};
