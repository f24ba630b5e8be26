#pragma once
#include <QMainWindow>

#include "ui/Form.h"

// The object tracker window.
class frmObjectTracker : public Form<frmObjectTracker, QMainWindow> {
    Q_OBJECT
public:
    frmObjectTracker();
};
