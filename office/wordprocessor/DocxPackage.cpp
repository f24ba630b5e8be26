/*
 * Reads a zip package into memory as named parts and writes such parts back to disk. Loading goes
 * over the archive twice: first to check each part's declared sizes and name, then to inflate the
 * data and hold it against the declared size. Lookups and replacements work on the in-memory list,
 * whose order becomes the order in the written file. Saving builds a new archive under a temporary
 * name and renames it over the target as its last step.
 */
#include "office/wordprocessor/DocxPackage.h"

#include "office/wordprocessor/WordError.h"
#include "platform/FileModes.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wordprocessor {

namespace {

// Closes an archive without writing it. As the deleter in load() and save(), it releases the
// handle when an exception leaves either of them.
struct ZipDiscard {
    void operator()(zip_t* z) const
    {
        if (z)
            zip_discard(z);
    }
};

WordError openError(const QString& path, const QString& why)
{
    return WordError(QStringLiteral("Cannot open the document '%1': %2").arg(path, why));
}

WordError saveError(const QString& path, const QString& why)
{
    return WordError(QStringLiteral("Cannot save the document '%1': %2").arg(path, why));
}

// No part of a document comes near these; and deflate gives at most 1032 bytes per compressed
// byte, so a part that claims more than that is damaged (or a zip bomb).
constexpr zip_uint64_t kMaxPartSize = zip_uint64_t(256) << 20;
constexpr zip_uint64_t kMaxPackageSize = zip_uint64_t(512) << 20;
constexpr zip_uint64_t kMaxRatio = 1100;
constexpr zip_uint64_t kChunk = 64 * 1024;

// Judges a part by its declared figures alone, before any of it is inflated. A figure the archive
// does not supply makes the part implausible. A stored part must have equal sizes; with another
// method 100 compressed bytes may stand for at most 110,000, and a compressed size of 0 counts as
// 1.
bool plausible(const zip_stat_t& st, zip_uint64_t fileSize)
{
    constexpr zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    if ((st.valid & needed) != needed || st.size > kMaxPartSize || st.comp_size > fileSize)
        return false;
    if (st.comp_method == ZIP_CM_STORE)
        return st.size == st.comp_size;
    return st.size <= kMaxRatio * std::max<zip_uint64_t>(st.comp_size, 1);
}

std::string asciiLower(std::string name)
{
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return name;
}

} // namespace

DocxPackage DocxPackage::load(const QString& absolutePath)
{
    QFile file(absolutePath);
    if (!QFileInfo(absolutePath).isFile())
        throw openError(absolutePath, QStringLiteral("the file does not exist"));
    if (!file.open(QIODevice::ReadOnly))
        throw openError(absolutePath, file.errorString());
    const QByteArray head = file.read(8);
    const auto fileSize = zip_uint64_t(file.size());
    file.close();
    static const char ole[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (head.size() == 8 && std::memcmp(head.constData(), ole, 8) == 0)
        throw openError(absolutePath, QStringLiteral("it is a legacy binary document, not an Office Open XML document"));

    int error = 0;
    std::unique_ptr<zip_t, ZipDiscard> zip(zip_open(QFile::encodeName(absolutePath).constData(), ZIP_RDONLY, &error));
    if (!zip)
        throw openError(absolutePath, QStringLiteral("it is not an Office Open XML document"));
    const auto damaged = [&](const std::string& name) {
        return openError(absolutePath, QStringLiteral("the part '%1' is damaged").arg(QString::fromStdString(name)));
    };

    // Every part is held in memory: the declared sizes are checked, all of them, before any is read.
    struct Entry {
        // The place in the archive, which differs from the place in this list once a folder entry
        // has been skipped.
        zip_uint64_t index;
        std::string name;
        zip_uint64_t size;
    };
    std::vector<Entry> entries;
    // Part names are compared ignoring case: a second part of a name would be saved over the first.
    std::set<std::string> names;
    zip_uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &st) != 0 || !st.name)
            throw openError(absolutePath, QStringLiteral("a part of the package cannot be read"));
        std::string name = st.name;
        if (!name.empty() && name.back() == '/')
            continue;
        // The cap keeps the sum from wrapping around: an earlier total over the limit has already
        // thrown, so even a part that declares a huge size lifts it to at most 1 GiB plus one
        // byte.
        total += std::min(st.size, kMaxPackageSize + 1);
        if (!plausible(st, fileSize) || total > kMaxPackageSize || !names.insert(asciiLower(name)).second)
            throw damaged(name);
        entries.push_back({zip_uint64_t(i), std::move(name), st.size});
    }

    DocxPackage package;
    std::vector<char> chunk(kChunk);
    for (auto& entry : entries) {
        zip_file_t* f = zip_fopen_index(zip.get(), entry.index, 0);
        if (!f)
            throw openError(absolutePath, QString::fromUtf8(zip_error_strerror(zip_get_error(zip.get()))));
        // Grown as the data comes, never to more than the part declares.
        std::string data;
        while (data.size() < entry.size) {
            const zip_int64_t n = zip_fread(f, chunk.data(), std::min<zip_uint64_t>(kChunk, entry.size - data.size()));
            // The end of the data and a read error both stop the loop, and the size comparison
            // after it reports either as damage. A part declared empty never enters the loop and
            // passes.
            if (n <= 0)
                break;
            data.append(chunk.data(), size_t(n));
        }
        zip_fclose(f);
        if (data.size() != entry.size)
            throw damaged(entry.name);
        package.parts_.emplace_back(std::move(entry.name), std::move(data));
    }
    if (!package.find("[Content_Types].xml"))
        throw openError(absolutePath, QStringLiteral("it is not an Office Open XML document"));
    return package;
}

const std::string* DocxPackage::find(const std::string& name) const
{
    for (const auto& [n, data] : parts_)
        if (n == name)
            return &data;
    return nullptr;
}

std::string* DocxPackage::find(const std::string& name)
{
    return const_cast<std::string*>(std::as_const(*this).find(name));
}

// A replaced part keeps its place in the list and a new one goes to the end. Adding may move the
// list in memory, so a pointer from find() must not be kept across this call.
void DocxPackage::set(const std::string& name, std::string data)
{
    for (auto& [n, d] : parts_)
        if (n == name) {
            d = std::move(data);
            return;
        }
    parts_.emplace_back(name, std::move(data));
}

void DocxPackage::save(const QString& absolutePath) const
{
    const QFileInfo info(absolutePath);
    if (info.isDir())
        throw saveError(absolutePath, QStringLiteral("a folder of that name exists"));
    // A read-only file is refused, not replaced: the rename below would replace it regardless.
    const QByteArray target = QFile::encodeName(absolutePath);
    const auto existing = existingFileMode(target);
    if (existing && isReadOnlyFile(target, *existing))
        throw saveError(absolutePath, QStringLiteral("the file is read-only"));
    QString tempPath;
    {
        // Created in the target's own folder, so the rename stays within one file system. Leaving
        // the block closes the file, and with automatic removal off it stays on disk for zip_open
        // to fill.
        QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.~ordavel-XXXXXX.docx"));
        if (!temp.open())
            throw saveError(absolutePath, temp.errorString());
        temp.setAutoRemove(false);
        tempPath = temp.fileName();
    }
    struct Remove {
        QString path;
        bool keep = false;
        // The guard is declared before the archive and so destroyed after it: on a throw the
        // archive is discarded first, then the temporary file is removed.
        ~Remove()
        {
            if (!keep)
                QFile::remove(path);
        }
    } guard{tempPath};

    const QByteArray tempName = QFile::encodeName(tempPath);
    int error = 0;
    std::unique_ptr<zip_t, ZipDiscard> zip(zip_open(tempName.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        throw saveError(absolutePath, why);
    }
    for (const auto& [name, data] : parts_) {
        // The final 0 leaves the bytes with parts_: they are borrowed, not copied, and must stay
        // unchanged until zip_close has read them.
        zip_source_t* src = zip_source_buffer(zip.get(), data.data(), data.size(), 0);
        if (!src || zip_file_add(zip.get(), name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // The archive owns a source only once it has been added, so after a failed add it is
            // freed here.
            if (src)
                zip_source_free(src);
            throw saveError(absolutePath, QString::fromUtf8(zip_error_strerror(zip_get_error(zip.get()))));
        }
    }
    // The parts are compressed and written here, not in the loop above. After a failure the handle
    // is still open and the deleter discards it; after success it is already freed, hence the
    // release.
    if (zip_close(zip.get()) != 0)
        throw saveError(absolutePath, QString::fromUtf8(zip_error_strerror(zip_get_error(zip.get()))));
    zip.release();

    // A replaced file keeps its mode; a new one gets the usual mode of a new file.
    if (::chmod(tempName.constData(), existing ? *existing : newFileMode()) != 0)
        throw saveError(absolutePath, QString::fromLocal8Bit(std::strerror(errno)));
    if (std::rename(tempName.constData(), target.constData()) != 0)
        throw saveError(absolutePath, QString::fromLocal8Bit(std::strerror(errno)));
    guard.keep = true;
}

} // namespace wordprocessor
