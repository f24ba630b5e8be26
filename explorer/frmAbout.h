#pragma once
#include <QDialog>

#include "ui/Form.h"

// The About window.
class frmAbout : public Form<frmAbout, QDialog> {
    Q_OBJECT
public:
    frmAbout();
};
