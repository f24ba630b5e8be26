#pragma once
// The window model shared by every window: one instance per class at a time, loaded on first
// use (or when its caption is set), Form_Load run once then; unloading runs Form_Unload and
// deletes the instance, so the next use loads a fresh one.
#include <memory>
#include <type_traits>

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QWidget>

// The non-template half: knows every loaded form, whatever its class.
class FormBase {
public:
    virtual ~FormBase();
    FormBase(const FormBase&) = delete;
    FormBase& operator=(const FormBase&) = delete;

    // The window's own handlers; both run once per instance.
    virtual void Form_Load() {}
    virtual void Form_Unload() {}

    virtual QWidget* widget() = 0;

    // Every loaded form, in load order (a copy: unloading while iterating is safe).
    static QList<FormBase*> loadedForms();

    // Runs Form_Unload once (the form still counts as loaded while it runs), then forgets the
    // instance at once, hides the window and deletes it later. A second call does nothing.
    void unloadForm();

    bool isUnloading() const { return m_unloading; }

protected:
    FormBase() = default;

    // Called by Form<> when an instance has been constructed, before Form_Load runs.
    void registerLoaded();
    // Clears the class's instance pointer when it still points here.
    virtual void forgetInstance() = 0;

private:
    bool m_unloading = false;
};

template <class Derived, class Base = QMainWindow>
class Form : public Base, public FormBase {
public:
    // The loaded instance; loads it first when there is none.
    static Derived* instance()
    {
        if (s_instance)
            return static_cast<Derived*>(s_instance);
        auto created = std::make_unique<Derived>();
        Derived* form = created.release(); // owned by the window model: unloadForm() deletes it
        s_instance = form;
        form->registerLoaded();
        try {
            form->Form_Load();
        } catch (...) {
            // A form whose load fails is not loaded.
            form->forgetInstance();
            form->dropAfterFailedLoad();
            throw;
        }
        return form;
    }

    static Derived* loadedInstance() { return static_cast<Derived*>(s_instance); }
    static bool isLoaded() { return s_instance != nullptr; }

    // Setting the caption of an unloaded window loads it.
    static void setCaption(const QString& caption) { instance()->setWindowTitle(caption); }

    static void unload()
    {
        if (s_instance)
            s_instance->unloadForm();
    }

    QWidget* widget() override { return this; }

protected:
    explicit Form(QWidget* parent = nullptr)
        : Base(parent)
    {
        if constexpr (std::is_base_of_v<QDialog, Base>) {
            // A button (accept, reject, done) closes a dialog without a close event: that unloads it too.
            QObject::connect(this, &QDialog::finished, this, [this](int) { unloadForm(); });
        }
    }

    ~Form() override { forgetInstance(); }

    // The title-bar X (or close()) unloads the window.
    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        unloadForm();
    }

    // A dialog rejects itself on Escape; none of the program's windows closes that way (the
    // search window would lose its result): only the user's close does.
    void keyPressEvent(QKeyEvent* event) override
    {
        if constexpr (std::is_base_of_v<QDialog, Base>) {
            if (event->key() == Qt::Key_Escape) {
                event->accept();
                return;
            }
        }
        Base::keyPressEvent(event);
    }

private:
    void forgetInstance() override
    {
        if (s_instance == this)
            s_instance = nullptr;
    }

    void dropAfterFailedLoad();

    static inline Form* s_instance = nullptr;
};

namespace formdetail {
void dropFailedForm(FormBase* form);
}

template <class Derived, class Base>
void Form<Derived, Base>::dropAfterFailedLoad()
{
    formdetail::dropFailedForm(this);
}
