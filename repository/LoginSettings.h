#pragma once
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>
#include <QStringEncoder>

#include <sodium.h>

// A password's UTF-8 bytes in memory that only this object holds, zeroed when released. A Qt
// string shares its buffer with its copies, so wiping one wipes nothing; these bytes are never
// copied, only moved. Hashing and checking both take a password's bytes from here.
class SecretBytes {
public:
    SecretBytes() = default;
    // Encodes straight into our own buffer: no temporary copy of the text is left behind.
    explicit SecretBytes(QStringView text)
    {
        if (text.isEmpty())
            return;
        // Stateless: a lone surrogate at the end becomes U+FFFD instead of waiting for its pair.
        QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        m_bytes.resize(static_cast<std::size_t>(encoder.requiredSpace(text.size())));
        m_size = static_cast<std::size_t>(encoder.appendToBuffer(m_bytes.data(), text) - m_bytes.data());
    }
    SecretBytes(SecretBytes&& other) noexcept : m_bytes(std::move(other.m_bytes)), m_size(std::exchange(other.m_size, 0))
    {
        other.m_bytes.clear();
    }
    SecretBytes& operator=(SecretBytes&& other) noexcept
    {
        if (this != &other) {
            release();
            m_bytes = std::move(other.m_bytes);
            other.m_bytes.clear();
            m_size = std::exchange(other.m_size, 0);
        }
        return *this;
    }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    ~SecretBytes() { release(); }

    std::string_view view() const { return {m_bytes.data(), m_size}; }
    bool empty() const { return m_size == 0; }
    // Zeroes every byte; the memory stays ours (and a view of it valid) until release.
    void wipe() noexcept
    {
        if (!m_bytes.empty())
            sodium_memzero(m_bytes.data(), m_bytes.size());
        m_size = 0;
    }
    void release() noexcept
    {
        wipe();
        std::vector<char>().swap(m_bytes);
    }

private:
    std::vector<char> m_bytes;
    std::size_t m_size = 0;
};

// What a log-in is given before Init(): mode, user name and password. Init() takes the password
// out, so the settings hold it only until a log-in uses it.
class LoginSettings {
public:
    int mode = 1;
    QString login;

    void setPassword(QStringView password) { m_password = SecretBytes(password); }
    // The password for one log-in; its bytes are zeroed when the taker lets go of them.
    SecretBytes takePassword() { return std::move(m_password); }
    bool hasPassword() const { return !m_password.empty(); }

private:
    SecretBytes m_password;
};
