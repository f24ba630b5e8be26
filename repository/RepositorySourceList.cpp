/*
 * Lists the project sources configured in a prefix's machine hive, one per subkey of SourcesKey. A
 * new enumerator is empty: Refresh must run before Count or Item has anything to give, and each
 * later run replaces the whole list with new source objects.
 */
#include "repository/RepositorySourceList.h"

#include "metadata/service/DataSourceEnumerator.h"
#include "metadata/service/ObjectInfo.h"
#include "platform/PlatformPrefix.h"
#include "platform/RegistryHive.h"
#include "repository/ItemList.h"
#include "repository/RepositoryProjectSource.h"

namespace {
const QString SourcesKey = QStringLiteral("SOFTWARE\\BIPlatform\\Data Sources");

// A value that is missing or of another registry type than String gives a null QString, so callers
// see both cases as not configured.
QString stringValue(const RegistryHive& hive, const QString& key, const QString& name)
{
    const auto value = hive.value(key, name);
    return value && value->type == RegValue::String ? value->text : QString();
}
}

void RepositorySourceList::Refresh()
{
    const QString prefix = m_prefix.isEmpty() ? PlatformPrefix() : m_prefix;
    // The hive is opened before the list is cleared, so an exception here would leave the previous
    // list in place.
    const RegistryHive hive = machineHive(prefix);
    m_sources.clear();
    for (const QString& name : hive.subKeys(SourcesKey)) {
        const QString key = SourcesKey + u'\\' + name;
        SourceConfig config;
        config.name = name;
        const QString location = stringValue(hive, key, QStringLiteral("Location"));
        config.file = ResolveInPrefix(prefix, location);
        config.ldapUrl = stringValue(hive, key, QStringLiteral("LdapUrl"));
        m_sources.push_back(std::make_shared<RepositoryProjectSource>(std::move(config)));
    }
}

Ref<IDataSource> RepositorySourceList::Item(int index) const
{
    // The vector's operator[] checks nothing itself, so the index goes through checkIndex with the
    // current count.
    return m_sources[ItemList<IObjectList, IObjectInfo>::checkIndex(index, Count())];
}

Ref<IDataSourceEnumerator> CreateDataSourceEnumerator(const QString& prefix)
{
    return std::make_shared<RepositorySourceList>(prefix);
}
