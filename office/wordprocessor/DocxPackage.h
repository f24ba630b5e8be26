#pragma once
#include <string>
#include <utility>
#include <vector>

#include <QString>

namespace wordprocessor {

// The parts of an Office Open XML package, by name, in their order in the file.
class DocxPackage {
public:
    // Throws WordError: missing file, a legacy binary document, anything that is not a zip package.
    static DocxPackage load(const QString& absolutePath);
    // Writes every part to a temporary file beside the target and renames it over the target.
    void save(const QString& absolutePath) const;

    const std::string* find(const std::string& name) const;
    std::string* find(const std::string& name);
    void set(const std::string& name, std::string data);
    const std::vector<std::pair<std::string, std::string>>& parts() const { return parts_; }

private:
    std::vector<std::pair<std::string, std::string>> parts_;
};

} // namespace wordprocessor
