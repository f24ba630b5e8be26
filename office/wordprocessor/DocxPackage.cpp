#include "office/wordprocessor/DocxPackage.h"

#include "office/wordprocessor/WordError.h"

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace wordprocessor {

namespace {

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

} // namespace

DocxPackage DocxPackage::load(const QString& absolutePath)
{
    QFile file(absolutePath);
    if (!QFileInfo(absolutePath).isFile())
        throw openError(absolutePath, QStringLiteral("the file does not exist"));
    if (!file.open(QIODevice::ReadOnly))
        throw openError(absolutePath, file.errorString());
    const QByteArray head = file.read(8);
    file.close();
    static const char ole[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (head.size() == 8 && std::memcmp(head.constData(), ole, 8) == 0)
        throw openError(absolutePath, QStringLiteral("it is a legacy binary document, not an Office Open XML document"));

    int error = 0;
    std::unique_ptr<zip_t, ZipDiscard> zip(zip_open(QFile::encodeName(absolutePath).constData(), ZIP_RDONLY, &error));
    if (!zip)
        throw openError(absolutePath, QStringLiteral("it is not an Office Open XML document"));
    DocxPackage package;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &st) != 0 || !st.name)
            throw openError(absolutePath, QStringLiteral("a part of the package cannot be read"));
        std::string name = st.name;
        if (!name.empty() && name.back() == '/')
            continue;
        zip_file_t* f = zip_fopen_index(zip.get(), zip_uint64_t(i), 0);
        if (!f)
            throw openError(absolutePath, QString::fromUtf8(zip_error_strerror(zip_get_error(zip.get()))));
        std::string data(size_t(st.size), '\0');
        const zip_int64_t n = zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        if (n < 0 || zip_uint64_t(n) != st.size)
            throw openError(absolutePath, QStringLiteral("the part '%1' is damaged").arg(QString::fromStdString(name)));
        package.parts_.emplace_back(std::move(name), std::move(data));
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
    QString tempPath;
    {
        QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.~ordavel-XXXXXX.docx"));
        if (!temp.open())
            throw saveError(absolutePath, temp.errorString());
        temp.setAutoRemove(false);
        tempPath = temp.fileName();
    }
    struct Remove {
        QString path;
        bool keep = false;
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
        zip_source_t* src = zip_source_buffer(zip.get(), data.data(), data.size(), 0);
        if (!src || zip_file_add(zip.get(), name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (src)
                zip_source_free(src);
            throw saveError(absolutePath, QString::fromUtf8(zip_error_strerror(zip_get_error(zip.get()))));
        }
    }
    if (zip_close(zip.get()) != 0)
        throw saveError(absolutePath, QString::fromUtf8(zip_error_strerror(zip_get_error(zip.get()))));
    zip.release();

    const QByteArray target = QFile::encodeName(absolutePath);
    if (std::rename(tempName.constData(), target.constData()) != 0)
        throw saveError(absolutePath, QString::fromLocal8Bit(std::strerror(errno)));
    guard.keep = true;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(target.constData(), 0666 & ~mask);
}

} // namespace wordprocessor
