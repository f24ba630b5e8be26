#pragma once
#include <memory>

#include <QString>

#include "metadata/service/DataSource.h"

// The one object the program creates itself: the list of the project sources configured in the
// machine hive of the platform prefix (PlatformPrefix() when prefix is empty). Call Refresh() first.
Ref<IDataSourceEnumerator> CreateDataSourceEnumerator(const QString& prefix = {});
