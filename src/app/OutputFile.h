#pragma once

#include <fstream>
#include <string>

namespace app {

/// A file the run writes (trace, analytics, snapshot). It is written to a fresh temporary file
/// beside `path` and renamed over `path` only by Commit, so a run that fails or is killed leaves
/// whatever was at `path` as it was.
class OutputFile {
public:
    /// Creates the temporary file; throws UsageError naming `path` and `what` when it cannot.
    OutputFile(std::string path, std::string what);
    /// Removes the temporary file unless committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::ostream& Stream() { return _out; }
    /// Flushes, closes and renames into place; throws UsageError when any write or the rename
    /// failed (a full disk), leaving `path` untouched.
    void Commit();

private:
    std::string _path;
    std::string _what;
    std::string _temp;
    std::ofstream _out;
    bool _committed = false;
};

}  // namespace app
