#include "repository/HeaderBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "repository/HeaderQuery.h"
#include "repository/RepositoryAttribute.h"
#include "repository/RepositoryFact.h"
#include "repository/RepositoryFilter.h"
#include "repository/RepositoryFolder.h"
#include "repository/RepositoryMetric.h"
#include "repository/RepositoryObject.h"
#include "repository/RepositoryPrompt.h"
#include "repository/RepositoryShortcut.h"

namespace {

// A single look-up needs well under this; a folder of thousands grows to the largest size,
// which stays below the size that malloc serves by mapping pages of its own.
constexpr std::size_t FirstChunk = 1024;
constexpr std::size_t LargestChunk = 64 * 1024;

// Empty texts point here: an empty text is not a NULL one.
constexpr char Empty[] = "";

// Every text of a row (ObjectRow).
template <class Row, class F>
void forEachText(Row& row, F f)
{
    for (auto* text : {&row.guid, &row.name, &row.description, &row.path, &row.versionId, &row.targetGuid})
        f(*text);
}

} // namespace

HeaderBlock::HeaderBlock(std::shared_ptr<ProjectContext> context)
    : m_context(std::move(context)), m_nextChunk(FirstChunk)
{
}

HeaderBlock::~HeaderBlock()
{
    for (RepositoryObject* object : m_objects)
        object->~RepositoryObject();
}

void* HeaderBlock::allocate(std::size_t size, std::size_t alignment)
{
    auto padding = [&] { return static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(m_free) & (alignment - 1)); };
    if (!m_free || padding() + size > m_left) {
        const std::size_t chunk = std::max(m_nextChunk, size + alignment);
        m_chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(chunk));
        m_free = m_chunks.back().get();
        m_left = chunk;
        m_nextChunk = std::min(m_nextChunk * 2, LargestChunk);
    }
    std::byte* start = m_free + padding();
    m_left -= static_cast<std::size_t>(start + size - m_free);
    m_free = start + size;
    return start;
}

std::size_t HeaderBlock::textSize(const ObjectRow& row)
{
    std::size_t size = 0;
    forEachText(row, [&](const Utf8Text& text) { size += static_cast<std::size_t>(text.size); });
    return size;
}

void HeaderBlock::keepTexts(ObjectRow& row, char* bytes)
{
    forEachText(row, [&](Utf8Text& text) {
        if (!text.data)
            return;
        if (text.size == 0) {
            text.data = Empty;
            return;
        }
        std::memcpy(bytes, text.data, static_cast<std::size_t>(text.size));
        text.data = bytes;
        bytes += text.size;
    });
}

void HeaderBlock::read(const SqliteStatement& statement)
{
    const ObjectRow row = HeaderQuery::read(statement);
    if (row.isFolder)
        emplace<RepositoryFolder>(row);
    else if (row.type == ObjectType::Shortcut)
        emplace<RepositoryShortcut>(row);
    else if (row.type == ObjectType::Metric)
        emplace<RepositoryMetric>(row);
    else if (row.type == ObjectType::Filter)
        emplace<RepositoryFilter>(row);
    else if (row.type == ObjectType::Prompt)
        emplace<RepositoryPrompt>(row);
    else if (row.type == ObjectType::Attribute)
        emplace<RepositoryAttribute>(row);
    else if (row.type == ObjectType::Fact)
        emplace<RepositoryFact>(row);
    else
        emplace<RepositoryObject>(row);
}

std::shared_ptr<RepositoryObject> HeaderBlock::object(const std::shared_ptr<HeaderBlock>& block, std::size_t index)
{
    return std::shared_ptr<RepositoryObject>(block, block->m_objects[index]);
}

Ref<IObjectInfo> HeaderBlock::item(const std::shared_ptr<HeaderBlock>& block, std::size_t index)
{
    return std::shared_ptr<IObjectInfo>(block, block->m_objects[index]);
}

std::vector<Ref<IObjectInfo>> HeaderBlock::items(const std::shared_ptr<HeaderBlock>& block)
{
    std::vector<Ref<IObjectInfo>> result;
    result.reserve(block->size());
    for (std::size_t i = 0; i < block->size(); ++i)
        result.push_back(item(block, i));
    return result;
}

std::shared_ptr<RepositoryObject> HeaderBlock::share(const RepositoryObject& object)
{
    return std::shared_ptr<RepositoryObject>(shared_from_this(), const_cast<RepositoryObject*>(&object));
}
