#pragma once
#include <stdexcept>
#include <string>

#include <QString>

// Every failure of the metadata library: what() is the description the windows show.
class MetadataError : public std::runtime_error {
public:
    explicit MetadataError(const QString& description)
        : std::runtime_error(description.toStdString()) {}
    explicit MetadataError(const std::string& description)
        : std::runtime_error(description) {}

    QString description() const { return QString::fromStdString(what()); }
};
