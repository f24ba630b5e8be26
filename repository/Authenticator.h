#pragma once
#include <QString>

#include "repository/SourceConfig.h"
#include "repository/UserRecord.h"

class SqliteDatabase;

// Checks a log-in against the users of a repository file; throws MetadataError when it fails.
// Standard: the password against its libsodium hash. Windows: the user's trusted OS account must
// be the account running the program (no password). LDAP: a simple bind to the source's LdapUrl
// with the user's bind DN. A user may use only the modes enabled for them.
namespace Authenticator {

UserRecord authenticate(SqliteDatabase& db, const SourceConfig& source, int mode, const QString& login,
                        const QString& password);

// The account running the program, as Windows mode compares it.
QString currentOsAccount();

// May the user open the project? Administrators may open every project.
bool mayOpenProject(SqliteDatabase& db, const UserRecord& user, qint64 projectId);

}
