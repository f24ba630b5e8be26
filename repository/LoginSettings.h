#pragma once
#include <QString>

// What a log-in is given before Init(): mode, user name and password. The password is wiped
// as soon as a log-in has used it.
class LoginSettings {
public:
    ~LoginSettings() { wipePassword(); }

    int mode = 1;
    QString login;

    void setPassword(const QString& password)
    {
        wipePassword();
        m_password = password;
    }
    const QString& password() const { return m_password; }
    void wipePassword()
    {
        m_password.fill(QChar(u'\0'));
        m_password.clear();
    }

private:
    QString m_password;
};
