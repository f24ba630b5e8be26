/*
 * Builds repository objects from statement rows inside memory chunks that the block owns, and
 * hands them out as shared pointers that keep the whole block alive. Details such as comments,
 * definitions and components are read later: the first object to ask for one goes through take(),
 * which runs a single statement for its chunk of up to 2048 neighbours. Values read ahead stay
 * provisional until their object takes them, and are dropped when the context's generation has
 * moved on.
 */
#include "repository/HeaderBlock.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include <QJsonDocument>
#include <QJsonObject>

#include "repository/HeaderQuery.h"
#include "repository/ItemList.h"
#include "repository/ProjectContext.h"
#include "repository/RepositoryAttribute.h"
#include "repository/RepositoryFact.h"
#include "repository/RepositoryFilter.h"
#include "repository/RepositoryFolder.h"
#include "repository/RepositoryMetric.h"
#include "repository/RepositoryObject.h"
#include "repository/RepositoryPrompt.h"
#include "repository/RepositoryShortcut.h"
#include "repository/RepositoryStringList.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"

namespace {

// A single look-up needs well under this; a folder of thousands grows to the largest size,
// which stays below the size that malloc serves by mapping pages of its own.
constexpr std::size_t FirstChunk = 1024;
constexpr std::size_t LargestChunk = 64 * 1024;

// The objects whose comments, definitions or targets one statement reads: enough that a listing
// of 100,000 takes some fifty statements, few enough that a chunk's values stay small.
constexpr std::size_t ListingChunk = 2048;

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
    : m_context(std::move(context)), m_generation(m_context->generation()), m_nextChunk(FirstChunk)
{
}

// The objects live in the chunks and were not allocated singly, so only their destructors run
// here; the bytes go with m_chunks after this body.
HeaderBlock::~HeaderBlock()
{
    for (RepositoryObject* object : m_objects)
        object->~RepositoryObject();
}

// Hands out aligned bytes from the current chunk and opens a new one when they do not fit, leaving
// the old remainder unused. The alignment must be a power of two, as the mask needs it.
void* HeaderBlock::allocate(std::size_t size, std::size_t alignment)
{
    // The bytes to skip up to the next aligned address: for an address ending in hex 5 and
    // alignment 8, -5 & 7 gives 3.
    auto padding = [&] { return static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(m_free) & (alignment - 1)); };
    if (!m_free || padding() + size > m_left) {
        // The alignment is added so that the request fits whatever address the chunk starts at; a
        // request above the planned size gets a chunk made for it.
        const std::size_t chunk = std::max(m_nextChunk, size + alignment);
        m_chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(chunk));
        m_free = m_chunks.back().get();
        m_left = chunk;
        // Doubles from 1024 to 65536 bytes, which the seventh chunk reaches.
        m_nextChunk = std::min(m_nextChunk * 2, LargestChunk);
    }
    std::byte* start = m_free + padding();
    m_left -= static_cast<std::size_t>(start + size - m_free);
    m_free = start + size;
    return start;
}

// Gives the room that keepTexts() needs for the same row: the sum of the text lengths, without
// terminators.
std::size_t HeaderBlock::textSize(const ObjectRow& row)
{
    std::size_t size = 0;
    forEachText(row, [&](const Utf8Text& text) { size += static_cast<std::size_t>(text.size); });
    return size;
}

// Copies the row's texts one after another into bytes, which must hold textSize(row), and points
// the row at the copies, since SQLite's own text does not outlast the next step. Lengths 3, 0 and
// 4 take 7 bytes, with the third text at offset 3.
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

// Adds one object for the current row. The folder flag is tested before the type, so a folder
// never reaches the type tests; a type without a branch here becomes a plain RepositoryObject.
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
    // The pointer shares the block's ownership while pointing at the object inside it, so one
    // object in use keeps its whole block alive. The index is not checked.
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

// The block must already be held by a shared_ptr and the object must be one of its own, or the
// pointer would keep the wrong memory alive.
std::shared_ptr<RepositoryObject> HeaderBlock::share(const RepositoryObject& object)
{
    return std::shared_ptr<RepositoryObject>(shared_from_this(), const_cast<RepositoryObject*>(&object));
}

// Picks the record of the chunk that the position falls in: position 5000 lies in chunk 2, since
// 5000 / 2048 rounds down to 2.
template <class Load, class Has, class Drop>
bool HeaderBlock::take(Part part, std::size_t position, Load load, Has has, Drop drop)
{
    const std::size_t index = position / ListingChunk;
    Chunk* chunk = nullptr;
    if (part == Components) {
        // Only objects of the asking one's type: a listing asks the components of a kind of
        // object (prompts, filters), and reports have many that nobody asks for.
        chunk = &m_componentReads[{index, m_objects[position]->row().type}];
    } else {
        std::vector<Chunk>& chunks = m_reads[part == Comments ? 0 : part == Definitions ? 1 : 2];
        if (chunks.size() <= index)
            chunks.resize(index + 1);
        chunk = &chunks[index];
    }
    return take(*chunk, part, index, position, load, has, drop);
}

// Makes sure the chunk is read and current, then marks the asking object's value as taken. False
// means that the read left no value for this object.
template <class Load, class Has, class Drop>
bool HeaderBlock::take(Chunk& chunk, Part part, std::size_t index, std::size_t position, Load load, Has has, Drop drop)
{
    const std::size_t begin = index * ListingChunk;
    // The last chunk may be short: with 5000 objects, chunk 2 runs from 4096 up to 5000.
    const std::size_t end = std::min(m_objects.size(), begin + ListingChunk);
    // Fetched before load(), so a change of generation during the read makes the chunk count as
    // old at the next call.
    const quint64 generation = m_context->generation();
    if (chunk.read && chunk.generation != generation) {
        // Read before another connection changed the repository: what no object took is read again.
        for (std::size_t i = begin; i < end; ++i) {
            RepositoryObject& object = *m_objects[i];
            // The bit marks values read ahead and not yet taken; a taken value may be in use and
            // is kept.
            if (object.m_provisional & part) {
                drop(object);
                object.m_provisional &= static_cast<unsigned char>(~part);
            }
        }
        chunk.read = false;
    }
    if (!chunk.read) {
        // Marked first: a chunk whose read fails is not read again for every object of it.
        chunk.read = true;
        chunk.generation = generation;
        load(begin, end);
    }
    RepositoryObject& object = *m_objects[position];
    object.m_provisional &= static_cast<unsigned char>(~part);
    return has(object);
}

bool HeaderBlock::takeComments(std::size_t position)
{
    return take(
        Comments, position, [this](std::size_t begin, std::size_t end) { loadComments(begin, end); },
        [](const RepositoryObject& object) { return static_cast<bool>(object.m_comments); },
        [](RepositoryObject& object) { object.m_comments = nullptr; });
}

bool HeaderBlock::takeDefinition(std::size_t position)
{
    return take(
        Definitions, position, [this](std::size_t begin, std::size_t end) { loadDefinitions(begin, end); },
        [](const RepositoryObject& object) { return object.m_definition.has_value(); },
        [](RepositoryObject& object) { object.m_definition.reset(); });
}

bool HeaderBlock::takeTarget(std::size_t position)
{
    return take(
        Targets, position, [this](std::size_t begin, std::size_t end) { loadTargets(begin, end); },
        [](const RepositoryObject& object) {
            const auto* shortcut = dynamic_cast<const RepositoryShortcut*>(&object);
            return shortcut && shortcut->m_target;
        },
        [](RepositoryObject& object) {
            if (auto* shortcut = dynamic_cast<RepositoryShortcut*>(&object))
                shortcut->m_target = nullptr;
        });
}

bool HeaderBlock::takeComponents(std::size_t position)
{
    // The type must match the key that take() picks its record by; otherwise a chunk would be
    // marked read for a type that was not loaded.
    return take(
        Components, position,
        [this, type = m_objects[position]->row().type](std::size_t begin, std::size_t end) {
            loadComponents(begin, end, type);
        },
        [](const RepositoryObject& object) { return static_cast<bool>(object.m_components); },
        [](RepositoryObject& object) { object.m_components = nullptr; });
}

// Writes the row IDs of the wanted objects as a JSON array such as [3,17], which json_each() turns
// back into rows. One bound text serves any number of IDs, so the SQL stays the same for each
// chunk.
template <class F>
QString HeaderBlock::rowIds(std::size_t begin, std::size_t end, F wanted) const
{
    std::string ids = "[";
    ids.reserve(2 + (end - begin) * 8);
    // Room for any 64-bit number: the longest takes 20 characters with its sign.
    char digits[24];
    for (std::size_t i = begin; i < end; ++i) {
        if (!wanted(*m_objects[i]))
            continue;
        if (ids.size() > 1)
            ids += ',';
        const auto written = std::to_chars(digits, digits + sizeof digits, m_objects[i]->rowId());
        ids.append(digits, written.ptr);
    }
    ids += ']';
    return QString::fromLatin1(ids.data(), static_cast<qsizetype>(ids.size()));
}

// Gives a list to each object of the range that has none yet, even when it has no comments, so
// that take() reports it as found. Objects without comments share one empty list.
void HeaderBlock::loadComments(std::size_t begin, std::size_t end)
{
    auto& statement = m_context->db().prepare(
        "SELECT object_id, text FROM comments WHERE object_id IN (SELECT value FROM json_each(?1))"
        " ORDER BY object_id, position");
    StatementScope scope(statement);
    statement.bind(1, rowIds(begin, end, [](const RepositoryObject& object) { return !object.m_comments; }));
    std::unordered_map<qint64, QStringList> texts;
    while (statement.step())
        texts[statement.int64(0)].append(statement.text(1));
    const Ref<IStringList> none = std::make_shared<RepositoryStringList>(QStringList());
    for (std::size_t i = begin; i < end; ++i) {
        RepositoryObject& object = *m_objects[i];
        if (object.m_comments)
            continue;
        const auto found = texts.find(object.rowId());
        object.m_comments = found == texts.end() ? none : std::make_shared<RepositoryStringList>(std::move(found->second));
        object.m_provisional |= Comments;
    }
}

// An object whose row is missing or whose text is not a JSON object keeps no value, and take()
// then returns false for it.
void HeaderBlock::loadDefinitions(std::size_t begin, std::size_t end)
{
    std::unordered_map<qint64, RepositoryObject*> wanted;
    for (std::size_t i = begin; i < end; ++i)
        if (!m_objects[i]->m_definition)
            wanted.emplace(m_objects[i]->rowId(), m_objects[i]);
    auto& statement =
        m_context->db().prepare("SELECT id, definition FROM objects WHERE id IN (SELECT value FROM json_each(?1))");
    StatementScope scope(statement);
    statement.bind(1, rowIds(begin, end, [](const RepositoryObject& object) { return !object.m_definition; }));
    while (statement.step()) {
        const auto found = wanted.find(statement.int64(0));
        if (found == wanted.end())
            continue;
        // The bytes are SQLite's own and are parsed without a copy, so this must finish before the
        // next step().
        const Utf8Text text = statement.utf8(1);
        RepositoryObject& object = *found->second;
        // An empty text counts as a definition without content; the JSON parser would refuse it.
        if (text.size == 0) {
            object.m_definition = QJsonObject();
        } else {
            // A definition that cannot be read is left to the object's own read, which says so.
            const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(text.data, text.size));
            if (!document.isObject())
                continue;
            object.m_definition = document.object();
        }
        object.m_provisional |= Definitions;
    }
}

void HeaderBlock::loadTargets(std::size_t begin, std::size_t end)
{
    std::vector<RepositoryShortcut*> shortcuts;
    for (std::size_t i = begin; i < end; ++i) {
        // An object that is no shortcut, or whose targetId is 0, has nothing to look for.
        if (m_objects[i]->row().type != ObjectType::Shortcut || m_objects[i]->row().targetId == 0)
            continue;
        if (auto* shortcut = dynamic_cast<RepositoryShortcut*>(m_objects[i]); shortcut && !shortcut->m_target)
            shortcuts.push_back(shortcut);
    }
    if (shortcuts.empty())
        return;
    static const std::string sql = std::string(HeaderQuery::Select) +
                                   " WHERE o.id IN (SELECT value FROM json_each(?1)) AND o.project_id = ?2 AND" +
                                   HeaderQuery::visibleTo(3);
    auto& statement = m_context->db().prepare(sql);
    statement.bind(1, rowIds(begin, end, [](const RepositoryObject& object) {
        const auto* shortcut = dynamic_cast<const RepositoryShortcut*>(&object);
        return shortcut && object.row().targetId != 0 && !shortcut->m_target;
    }));
    statement.bind(2, m_context->projectId()).bind(3, m_context->isAdmin() ? 1 : 0);
    const auto targets = m_context->headers(statement);
    std::unordered_map<qint64, std::size_t> byId;
    for (std::size_t i = 0; i < targets->size(); ++i)
        byId.emplace(targets->at(i).rowId(), i);
    // A target that is not there is left to the shortcut's own look-up, which says so.
    for (RepositoryShortcut* shortcut : shortcuts)
        if (const auto found = byId.find(shortcut->row().targetId); found != byId.end()) {
            shortcut->m_target = object(targets, found->second);
            shortcut->m_provisional |= Targets;
        }
}

// Reads the components of the range's objects of one type into a block of their own, which lives
// as long as a list or a component in use holds it.
void HeaderBlock::loadComponents(std::size_t begin, std::size_t end, int type)
{
    static const std::string sql = HeaderQuery::selectWith("c.object_id") +
                                   " JOIN components c ON c.component_id = o.id"
                                   " WHERE c.object_id IN (SELECT value FROM json_each(?1)) AND" +
                                   HeaderQuery::visibleTo(2) + " ORDER BY c.object_id, c.position";
    auto& statement = m_context->db().prepare(sql);
    StatementScope scope(statement);
    const auto wanted = [type](const RepositoryObject& object) {
        return !object.m_components && object.row().type == type;
    };
    statement.bind(1, rowIds(begin, end, wanted));
    statement.bind(2, m_context->isAdmin() ? 1 : 0);
    auto components = std::make_shared<HeaderBlock>(m_context);
    std::unordered_map<qint64, std::vector<Ref<IObjectInfo>>> byObject;
    std::vector<qint64> owners;
    while (statement.step()) {
        // Owner and component are added in step, so owners[i] belongs to component i; column 17
        // must stay the place where selectWith() puts c.object_id.
        owners.push_back(statement.int64(17));
        components->read(statement);
    }
    // The rows came ordered by position, so each list keeps the stored order.
    for (std::size_t i = 0; i < owners.size(); ++i)
        byObject[owners[i]].push_back(item(components, i));
    for (std::size_t i = begin; i < end; ++i) {
        RepositoryObject& object = *m_objects[i];
        if (!wanted(object))
            continue;
        auto found = byObject.find(object.rowId());
        // An object without visible components gets an empty list and not null, so take() reports
        // it as found.
        object.m_components = std::make_shared<ItemList<IObjectList, IObjectInfo>>(
            found == byObject.end() ? std::vector<Ref<IObjectInfo>>() : std::move(found->second));
        object.m_provisional |= Components;
    }
}
