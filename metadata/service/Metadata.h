#pragma once
// The whole metadata object model.
#include "metadata/service/As.h"
#include "metadata/service/DataSource.h"
#include "metadata/service/DataSourceEnumerator.h"
#include "metadata/service/Folder.h"
#include "metadata/service/Journal.h"
#include "metadata/service/MetadataError.h"
#include "metadata/service/MetadataObject.h"
#include "metadata/service/ObjectInfo.h"
#include "metadata/service/Search.h"
#include "metadata/service/Session.h"
#include "metadata/service/Shortcut.h"
#include "metadata/service/StringList.h"
