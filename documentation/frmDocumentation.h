#pragma once
#include <QMainWindow>

#include "ui/Form.h"

// The folder documentation window.
class frmDocumentation : public Form<frmDocumentation, QMainWindow> {
    Q_OBJECT
public:
    frmDocumentation();
};
