#pragma once
#include <string_view>

#include <QString>

#include "repository/SourceConfig.h"
#include "repository/UserRecord.h"

class SqliteDatabase;

// Checks a log-in against the users of a repository file; throws MetadataError when it fails.
// Standard: the password against its libsodium hash. Windows: the user's trusted OS account must
// be the account running the program (no password). LDAP: a simple bind to the source's LdapUrl
// with the user's bind DN. A user may use only the modes enabled for them. Every name a mode
// refuses (unknown, not enabled for the mode, without what the mode checks) gets the answer and,
// as far as the mode allows, the work of a wrong password, so no answer tells which names exist.
namespace Authenticator {

// password: its UTF-8 bytes, owned and zeroed by the caller (see LoginSettings.h).
UserRecord authenticate(SqliteDatabase& db, const SourceConfig& source, int mode, const QString& login,
                        std::string_view password);

// How many standard log-ins were refused after a check against the stand-in hash, which gives
// a user name that cannot log in the cost of a wrong password. For tests.
int standInChecks();

// The account running the program, as Windows mode compares it.
QString currentOsAccount();

// May the user open the project? Administrators may open every project.
bool mayOpenProject(SqliteDatabase& db, const UserRecord& user, qint64 projectId);

}
