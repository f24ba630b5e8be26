#pragma once
#include "metadata/service/Ref.h"
#include <memory>

#include <QtGlobal>

class IJournalEntries;
class ProjectContext;

// Reads the whole change journal of one object in three queries (entries, changes, comments).
namespace JournalReader {
Ref<IJournalEntries> read(ProjectContext& context, qint64 objectId);
}
