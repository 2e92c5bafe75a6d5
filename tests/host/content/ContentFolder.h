#pragma once

#include <filesystem>
#include <string>

namespace host::testing {

/// A fresh content folder under the test temp directory, removed again at the end of the test.
class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::filesystem::path& Dir() const { return _dir; }
    /// Writes `text` to `rel` (folders made as needed).
    void Write(const std::string& rel, const std::string& text) const;

private:
    std::filesystem::path _dir;
};

}  // namespace host::testing
