#pragma once
#include <QString>

// A project source as the machine hive configures it.
struct SourceConfig {
    QString name;
    // The repository file, resolved against the platform prefix.
    QString file;
    // The directory server for LDAP log-ins; empty when none is configured.
    QString ldapUrl;
};
