#include "repository/Authenticator.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include <QStringList>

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

// libsodium wants a pointer even for no bytes.
const char* bytesOf(std::string_view password)
{
    return password.empty() ? "" : password.data();
}

void startSodium()
{
    if (sodium_init() < 0)
        throw MetadataError(QStringLiteral("The password library cannot be started."));
}

void checkStandard(const StoredUser& user, std::string_view password)
{
    startSodium();
    const QByteArray hash = user.passwordHash.toUtf8();
    if (!user.hasPasswordHash ||
        crypto_pwhash_str_verify(hash.constData(), bytesOf(password), static_cast<unsigned long long>(password.size())) != 0)
        throw MetadataError(WrongCredentials);
}

std::atomic<int> standIns{0};

// The cost limits of a stored hash ("$argon2id$v=19$m=<KiB>,t=<passes>,p=1$salt$hash"), kept
// within libsodium's range; the interactive limits when there is none to read.
std::pair<unsigned long long, std::size_t> limitsOf(const QString& hash)
{
    unsigned long long ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    std::size_t mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    const QStringList fields = hash.split(u'$');
    if (fields.size() == 6) {
        for (const QString& setting : fields[3].split(u',')) {
            bool ok = false;
            const qulonglong number = setting.mid(2).toULongLong(&ok);
            if (ok && setting.startsWith(u"t="))
                ops = number;
            else if (ok && setting.startsWith(u"m="))
                mem = static_cast<std::size_t>(std::min<qulonglong>(number, crypto_pwhash_MEMLIMIT_SENSITIVE / 1024)) * 1024;
        }
    }
    return {std::clamp<unsigned long long>(ops, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_OPSLIMIT_SENSITIVE),
            std::clamp<std::size_t>(mem, crypto_pwhash_MEMLIMIT_MIN, crypto_pwhash_MEMLIMIT_SENSITIVE)};
}

// A hash of a random password, made once for each set of limits.
std::string standInHash(std::pair<unsigned long long, std::size_t> limits)
{
    static std::mutex lock;
    static std::map<std::pair<unsigned long long, std::size_t>, std::string> hashes;
    const std::lock_guard guard(lock);
    auto found = hashes.find(limits);
    if (found == hashes.end()) {
        unsigned char secret[32];
        randombytes_buf(secret, sizeof secret);
        char out[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str(out, reinterpret_cast<const char*>(secret), sizeof secret, limits.first, limits.second) != 0)
            throw MetadataError(WrongCredentials);
        found = hashes.emplace(limits, out).first;
    }
    return found->second;
}

// A standard log-in that cannot succeed is answered only after the work a wrong password costs,
// so the time of the answer does not tell whether the user name exists. The limits are the
// repository's own: a hash of one of its users shows them.
[[noreturn]] void refuseAfterStandIn(SqliteDatabase& db, std::string_view password)
{
    startSodium();
    QString stored;
    {
        auto& statement = db.prepare("SELECT password_hash FROM users WHERE password_hash IS NOT NULL ORDER BY id LIMIT 1");
        StatementScope scope(statement);
        if (statement.step())
            stored = statement.text(0);
    }
    const std::string hash = standInHash(limitsOf(stored));
    ++standIns;
    // The answer is no whatever the check says.
    [[maybe_unused]] const int checked =
        crypto_pwhash_str_verify(hash.c_str(), bytesOf(password), static_cast<unsigned long long>(password.size()));
    throw MetadataError(WrongCredentials);
}

// One answer for every name a Windows log-in refuses, built from what the caller typed, so it
// does not tell which user names exist.
[[noreturn]] void refuseWindows(const QString& login)
{
    throw MetadataError(QStringLiteral("Windows authentication failed: user '%1' is not mapped to the account '%2' "
                                       "that runs the program.")
                            .arg(login, Authenticator::currentOsAccount()));
}

bool mayUseWindows(const StoredUser& user)
{
    const QString account = Authenticator::currentOsAccount();
    return !user.osAccount.isEmpty() && !account.isEmpty() && user.osAccount == account;
}

void checkLdapSource(const SourceConfig& source)
{
    if (source.ldapUrl.isEmpty())
        throw MetadataError(QStringLiteral("LDAP authentication is not configured for project source '%1': it has no "
                                           "LdapUrl value.")
                                .arg(source.name));
}

// A simple bind with the DN. standIn: the DN names nobody and the answer is no whatever the
// directory says; the directory is asked all the same, so a refused name costs the round trip a
// wrong password costs and meets the same server failures.
void bindLdap(const SourceConfig& source, const QString& bindDn, std::string_view password, bool standIn)
{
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

    const QByteArray dn = bindDn.toUtf8();
    // libldap only reads the credentials; the bytes stay the caller's.
    berval credentials{static_cast<ber_len_t>(password.size()), const_cast<char*>(password.data())};
    rc = ldap_sasl_bind_s(ld, dn.constData(), LDAP_SASL_SIMPLE, &credentials, nullptr, nullptr, nullptr);
    if (rc == LDAP_SUCCESS && !standIn)
        return;
    if (rc == LDAP_SUCCESS || rc == LDAP_INVALID_CREDENTIALS || rc == LDAP_INVALID_DN_SYNTAX || rc == LDAP_NO_SUCH_OBJECT)
        throw MetadataError(WrongCredentials);
    throw MetadataError(QStringLiteral("LDAP log-in to '%1' failed: %2")
                            .arg(source.ldapUrl, QString::fromUtf8(ldap_err2string(rc))));
}

// A DN that names nobody, in the directory's own part of the tree: the first stored DN with a
// random value in its first step, so the directory looks it up as it looks up a real user.
QString standInDn(SqliteDatabase& db)
{
    QString model;
    {
        auto& statement = db.prepare("SELECT ldap_dn FROM users WHERE ldap_dn IS NOT NULL ORDER BY id LIMIT 1");
        StatementScope scope(statement);
        if (statement.step())
            model = statement.text(0);
    }
    qsizetype comma = -1;
    for (qsizetype i = 0; i < model.size() && comma < 0; ++i) {
        if (model[i] == u'\\')
            ++i;
        else if (model[i] == u',')
            comma = i;
    }
    const QString first = comma < 0 ? model : model.left(comma);
    const QString attribute = first.contains(u'=') ? first.section(u'=', 0, 0).trimmed() : QStringLiteral("cn");
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    const QByteArray value = QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex();
    return attribute + u'=' + QString::fromLatin1(value) + (comma < 0 ? QString() : model.mid(comma));
}

[[noreturn]] void refuseAfterStandInBind(SqliteDatabase& db, const SourceConfig& source, std::string_view password)
{
    bindLdap(source, standInDn(db), password, true);
    throw MetadataError(WrongCredentials);
}

} // namespace

namespace Authenticator {


QString currentOsAccount()
{
    const passwd* entry = getpwuid(geteuid());
    return entry && entry->pw_name ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

int standInChecks()
{
    return standIns;
}

UserRecord authenticate(SqliteDatabase& db, const SourceConfig& source, int mode, const QString& login,
                        std::string_view password)
{
    if (mode != AuthMode::Standard && mode != AuthMode::Windows && mode != AuthMode::LDAP)
        throw MetadataError(QStringLiteral("Unknown authentication mode %1.").arg(mode));
    static constexpr const char* byName =
        "SELECT id, guid, name, password_hash, is_admin, auth_modes, os_account, ldap_dn FROM users WHERE name = ?1";
    // What is the same for every name is checked before any name is looked up.
    if (mode == AuthMode::LDAP) {
        checkLdapSource(source);
        // An empty password would be an anonymous bind, which the directory accepts for anyone.
        if (password.empty())
            throw MetadataError(WrongCredentials);
    }
    StoredUser user;
    bool found = findUser(db, byName, login, user);
    if (mode == AuthMode::Windows) {
        // A Windows log-in may name the OS account instead of the user. Both look-ups run for
        // every name, so the time of the answer does not tell which one found it.
        static constexpr const char* byAccount =
            "SELECT id, guid, name, password_hash, is_admin, auth_modes, os_account, ldap_dn FROM users"
            " WHERE os_account = ?1 ORDER BY id LIMIT 1";
        StoredUser byOsAccount;
        if (findUser(db, byAccount, login, byOsAccount) && !found) {
            user = byOsAccount;
            found = true;
        }
    }
    // Every refused name gets the answer a wrong password gets, after the same work, so no
    // answer tells which user names exist.
    const bool refused = !found || login.isEmpty() || !(user.modes & mode);
    switch (mode) {
    case AuthMode::Standard:
        if (refused || !user.hasPasswordHash)
            refuseAfterStandIn(db, password);
        checkStandard(user, password);
        break;
    case AuthMode::Windows:
        if (refused || !mayUseWindows(user))
            refuseWindows(login);
        break;
    case AuthMode::LDAP:
        if (refused || user.ldapDn.isEmpty())
            refuseAfterStandInBind(db, source, password);
        bindLdap(source, user.ldapDn, password, false);
        break;
    }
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
