#include "repository/Authenticator.h"

#include <pwd.h>
#include <unistd.h>

#include <ldap.h>
#include <sodium.h>

#include "metadata/service/DataSource.h"
#include "metadata/service/MetadataError.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"

namespace {

const QString WrongCredentials = QStringLiteral("Wrong user name or password.");

struct StoredUser {
    UserRecord record;
    QString passwordHash;
    bool hasPasswordHash = false;
    int modes = 0;
    QString osAccount;
    QString ldapDn;
};

bool findUser(SqliteDatabase& db, const char* sql, const QString& key, StoredUser& user)
{
    auto& statement = db.prepare(sql);
    StatementScope scope(statement);
    statement.bind(1, key);
    if (!statement.step())
        return false;
    user.record.id = statement.int64(0);
    user.record.guid = statement.text(1);
    user.record.name = statement.text(2);
    user.hasPasswordHash = !statement.isNull(3);
    user.passwordHash = statement.text(3);
    user.record.admin = statement.int64(4) != 0;
    user.modes = statement.integer(5);
    user.osAccount = statement.text(6);
    user.ldapDn = statement.text(7);
    return true;
}

void loadGroups(SqliteDatabase& db, UserRecord& user)
{
    auto& statement = db.prepare("SELECT group_id FROM group_members WHERE user_id = ?1");
    StatementScope scope(statement);
    statement.bind(1, user.id);
    while (statement.step())
        user.groups.append(statement.int64(0));
}

QString modeName(int mode)
{
    switch (mode) {
    case AuthMode::Standard: return QStringLiteral("standard");
    case AuthMode::Windows: return QStringLiteral("Windows");
    case AuthMode::LDAP: return QStringLiteral("LDAP");
    default: return QString::number(mode);
    }
}

void checkStandard(const StoredUser& user, const QString& password)
{
    if (sodium_init() < 0)
        throw MetadataError(QStringLiteral("The password library cannot be started."));
    const QByteArray hash = user.passwordHash.toUtf8();
    const QByteArray secret = password.toUtf8();
    if (!user.hasPasswordHash ||
        crypto_pwhash_str_verify(hash.constData(), secret.constData(), static_cast<unsigned long long>(secret.size())) != 0)
        throw MetadataError(WrongCredentials);
}

void checkWindows(const StoredUser& user)
{
    const QString account = Authenticator::currentOsAccount();
    if (user.osAccount.isEmpty() || account.isEmpty() || user.osAccount != account)
        throw MetadataError(QStringLiteral("Windows authentication failed: user '%1' is not mapped to the account '%2' "
                                           "that runs the program.")
                                .arg(user.record.name, account));
}

void checkLdap(const SourceConfig& source, const StoredUser& user, const QString& password)
{
    if (source.ldapUrl.isEmpty())
        throw MetadataError(QStringLiteral("LDAP authentication is not configured for project source '%1': it has no "
                                           "LdapUrl value.")
                                .arg(source.name));
    if (user.ldapDn.isEmpty())
        throw MetadataError(QStringLiteral("User '%1' has no LDAP name to log in with.").arg(user.record.name));
    // An empty password would be an anonymous bind, which the directory accepts for anyone.
    if (password.isEmpty())
        throw MetadataError(WrongCredentials);

    LDAP* ld = nullptr;
    const QByteArray url = source.ldapUrl.toUtf8();
    int rc = ldap_initialize(&ld, url.constData());
    if (rc != LDAP_SUCCESS)
        throw MetadataError(QStringLiteral("Cannot reach the directory server '%1': %2")
                                .arg(source.ldapUrl, QString::fromUtf8(ldap_err2string(rc))));
    struct Unbind {
        LDAP* ld;
        ~Unbind() { ldap_unbind_ext_s(ld, nullptr, nullptr); }
    } unbind{ld};
    const int version = LDAP_VERSION3;
    ldap_set_option(ld, LDAP_OPT_PROTOCOL_VERSION, &version);
    timeval timeout{10, 0};
    ldap_set_option(ld, LDAP_OPT_NETWORK_TIMEOUT, &timeout);
    ldap_set_option(ld, LDAP_OPT_TIMEOUT, &timeout);

    const QByteArray dn = user.ldapDn.toUtf8();
    QByteArray secret = password.toUtf8();
    berval credentials{static_cast<ber_len_t>(secret.size()), secret.data()};
    rc = ldap_sasl_bind_s(ld, dn.constData(), LDAP_SASL_SIMPLE, &credentials, nullptr, nullptr, nullptr);
    sodium_memzero(secret.data(), static_cast<size_t>(secret.size()));
    if (rc == LDAP_INVALID_CREDENTIALS || rc == LDAP_INVALID_DN_SYNTAX || rc == LDAP_NO_SUCH_OBJECT)
        throw MetadataError(WrongCredentials);
    if (rc != LDAP_SUCCESS)
        throw MetadataError(QStringLiteral("LDAP log-in to '%1' failed: %2")
                                .arg(source.ldapUrl, QString::fromUtf8(ldap_err2string(rc))));
}

} // namespace

namespace Authenticator {

QString currentOsAccount()
{
    const passwd* entry = getpwuid(geteuid());
    return entry && entry->pw_name ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

UserRecord authenticate(SqliteDatabase& db, const SourceConfig& source, int mode, const QString& login,
                        const QString& password)
{
    if (mode != AuthMode::Standard && mode != AuthMode::Windows && mode != AuthMode::LDAP)
        throw MetadataError(QStringLiteral("Unknown authentication mode %1.").arg(mode));
    static constexpr const char* byName =
        "SELECT id, guid, name, password_hash, is_admin, auth_modes, os_account, ldap_dn FROM users WHERE name = ?1";
    StoredUser user;
    bool found = findUser(db, byName, login, user);
    if (!found && mode == AuthMode::Windows) {
        // A Windows log-in may name the OS account instead of the user.
        static constexpr const char* byAccount =
            "SELECT id, guid, name, password_hash, is_admin, auth_modes, os_account, ldap_dn FROM users"
            " WHERE os_account = ?1 ORDER BY id LIMIT 1";
        found = findUser(db, byAccount, login, user);
    }
    if (!found || login.isEmpty())
        throw MetadataError(WrongCredentials);
    if (!(user.modes & mode)) {
        if (mode == AuthMode::Standard)
            throw MetadataError(WrongCredentials); // says nothing about the user to a password guesser
        throw MetadataError(
            QStringLiteral("User '%1' may not log in with %2 authentication.").arg(user.record.name, modeName(mode)));
    }
    switch (mode) {
    case AuthMode::Standard: checkStandard(user, password); break;
    case AuthMode::Windows: checkWindows(user); break;
    case AuthMode::LDAP: checkLdap(source, user, password); break;
    }
    loadGroups(db, user.record);
    return user.record;
}

bool mayOpenProject(SqliteDatabase& db, const UserRecord& user, qint64 projectId)
{
    if (user.admin)
        return true;
    auto& statement = db.prepare(
        "SELECT 1 FROM project_access WHERE project_id = ?1 AND (user_id = ?2"
        " OR group_id IN (SELECT group_id FROM group_members WHERE user_id = ?2)) LIMIT 1");
    StatementScope scope(statement);
    statement.bind(1, projectId).bind(2, user.id);
    return statement.step();
}

}
