#pragma once
#include <stdexcept>
#include <string>

#include <QString>

namespace wordprocessor {

// Every failure of the word processor; what() is the description a caller shows.
class WordError : public std::runtime_error {
public:
    explicit WordError(const QString& description)
        : std::runtime_error(description.toStdString())
    {
    }
    QString description() const { return QString::fromUtf8(what()); }
};

} // namespace wordprocessor
