#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <QString>

#include "metadata/service/Ref.h"
#include "repository/ObjectRow.h"

class IObjectInfo;
class ProjectContext;
class RepositoryObject;
class SqliteStatement;

// The headers that one query read. A folder or a search gives tens of thousands of them, and a
// heap block for each object and each of its texts cost more than the query itself; here the
// objects and their texts sit in a few large chunks that the block owns. Each object is handed
// out as a shared view of the block: the block lives as long as any of its objects is held.
class HeaderBlock : public std::enable_shared_from_this<HeaderBlock> {
public:
    explicit HeaderBlock(std::shared_ptr<ProjectContext> context);
    ~HeaderBlock();
    HeaderBlock(const HeaderBlock&) = delete;
    HeaderBlock& operator=(const HeaderBlock&) = delete;

    // Adds the current row of a HeaderQuery statement: a folder, a shortcut, a typed definition
    // or a plain object, by the row's kind.
    void read(const SqliteStatement& statement);

    // Adds a copy of a header read elsewhere, served as T.
    template <class T>
    std::shared_ptr<T> copy(const ObjectRow& row)
    {
        return std::shared_ptr<T>(shared_from_this(), &emplace<T>(row));
    }

    std::size_t size() const { return m_objects.size(); }
    const RepositoryObject& at(std::size_t index) const { return *m_objects[index]; }
    // An object of a block as a view that keeps the block alive.
    static std::shared_ptr<RepositoryObject> object(const std::shared_ptr<HeaderBlock>& block, std::size_t index);
    static Ref<IObjectInfo> item(const std::shared_ptr<HeaderBlock>& block, std::size_t index);
    static std::vector<Ref<IObjectInfo>> items(const std::shared_ptr<HeaderBlock>& block);
    // The same for an object that knows only its block.
    std::shared_ptr<RepositoryObject> share(const RepositoryObject& object);

    const std::shared_ptr<ProjectContext>& context() const { return m_context; }
    // The repository's generation when the block was read (ProjectContext::generation).
    quint64 generation() const { return m_generation; }

    // What a listing asks of each of its objects one by one, read for the chunk of the block
    // that holds the object, one statement per chunk: the comments, the stored definitions,
    // shortcut targets. A chunk's values serve while the repository is unchanged since they
    // were read (ProjectContext::generation); an object that takes one keeps it, as a read of
    // its own would. False when the chunk has no value for the object: it reads its own.
    bool takeComments(std::size_t position);
    bool takeDefinition(std::size_t position);
    bool takeTarget(std::size_t position);
    bool takeComponents(std::size_t position);

    enum Part : unsigned char { Comments = 1, Definitions = 2, Targets = 4, Components = 8 };

private:
    struct Chunk {
        bool read = false;
        quint64 generation = 0;
    };
    // Reads the chunk of `position` for the part when it is not read, or read before the
    // repository changed; then hands the object its value. Load(begin, end) sets the values of
    // the chunk's objects that have none, Has(object) tells whether an object has one, Drop
    // takes a value that no object took yet back.
    template <class Load, class Has, class Drop>
    bool take(Part part, std::size_t position, Load load, Has has, Drop drop);
    template <class Load, class Has, class Drop>
    bool take(Chunk& chunk, Part part, std::size_t index, std::size_t position, Load load, Has has, Drop drop);
    void loadComments(std::size_t begin, std::size_t end);
    void loadDefinitions(std::size_t begin, std::size_t end);
    void loadTargets(std::size_t begin, std::size_t end);
    void loadComponents(std::size_t begin, std::size_t end, int type);
    // The row ids of the chunk's objects that `wanted` picks, as a JSON array.
    template <class F>
    QString rowIds(std::size_t begin, std::size_t end, F wanted) const;

    void* allocate(std::size_t size, std::size_t alignment);
    // The bytes of the row's texts; keepTexts copies them to bytes and points the row at the copies.
    static std::size_t textSize(const ObjectRow& row);
    static void keepTexts(ObjectRow& row, char* bytes);

    // The object and its texts in one place of the arena.
    template <class T>
    T& emplace(ObjectRow row)
    {
        auto* place = static_cast<char*>(allocate(sizeof(T) + textSize(row), alignof(T)));
        keepTexts(row, place + sizeof(T));
        T* object = new (place) T(*this, row);
        object->m_position = m_objects.size();
        try {
            m_objects.push_back(object);
        } catch (...) {
            object->~T();
            throw;
        }
        return *object;
    }

    std::shared_ptr<ProjectContext> m_context;
    quint64 m_generation;
    std::vector<RepositoryObject*> m_objects;
    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
    std::byte* m_free = nullptr;
    std::size_t m_left = 0;
    std::size_t m_nextChunk;
    std::vector<Chunk> m_reads[3];
    std::map<std::pair<std::size_t, int>, Chunk> m_componentReads; // by chunk and type
};
