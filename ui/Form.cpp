#include "ui/Form.h"

#include <QPointer>

namespace {
// Loaded forms in load order; touched on the UI thread only.
QList<FormBase*>& registry()
{
    static QList<FormBase*> forms;
    return forms;
}
} // namespace

FormBase::~FormBase()
{
    registry().removeAll(this);
}

QList<FormBase*> FormBase::loadedForms()
{
    return registry();
}

void FormBase::registerLoaded()
{
    if (!registry().contains(this))
        registry().append(this);
}

void FormBase::unloadForm()
{
    if (m_unloading)
        return;
    m_unloading = true;
    QPointer<QWidget> window = widget();
    // However Form_Unload ends, the form is forgotten so the next use loads a fresh one.
    struct Forget {
        FormBase* form;
        QPointer<QWidget> window;
        ~Forget()
        {
            form->forgetInstance();
            registry().removeAll(form);
            if (window) {
                window->hide();
                window->deleteLater();
            }
        }
    } forget{this, window};
    Form_Unload();
}

namespace formdetail {
void dropFailedForm(FormBase* form)
{
    registry().removeAll(form);
    if (QWidget* window = form->widget()) {
        window->hide();
        window->deleteLater();
    }
}
} // namespace formdetail
