#pragma once

#include <string>

namespace host {

/// One problem found in a content file: the file, the JSON pointer of the bad value (empty for
/// the whole file) and what is wrong.
struct ContentError {
    std::string file;
    std::string path;
    std::string message;

    /// "content/scenes/arena1.json: /objects/3/components/1/_hpCount: expected integer, got \"ten\""
    std::string ToString() const { return file + (path.empty() ? "" : ": " + path) + ": " + message; }
};

}  // namespace host
