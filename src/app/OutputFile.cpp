#include "app/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/UsageError.h"

namespace app {

namespace {

// The mode a new file of this process gets, or the one of the file being replaced.
mode_t ModeFor(const std::string& path) {
    struct stat existing{};
    if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OutputFile::OutputFile(std::string path, std::string what) : _path(std::move(path)), _what(std::move(what)) {
    const std::filesystem::path target(_path);
    std::error_code ec;
    // Known now rather than after the whole run, when the rename would fail.
    if (std::filesystem::is_directory(target, ec)) throw UsageError(_path + ": is a folder, cannot write the " + _what);
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp creates the file exclusively: nothing already there (a link planted under the
    // name) is followed or overwritten.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw UsageError(_path + ": cannot write the " + _what);
    ::fchmod(fd, ModeFor(_path));
    ::close(fd);
    _temp = pattern;
    _out.open(_temp, std::ios::binary | std::ios::trunc);
    if (!_out) {
        std::remove(_temp.c_str());
        throw UsageError(_path + ": cannot write the " + _what);
    }
}

OutputFile::~OutputFile() {
    if (!_committed) std::remove(_temp.c_str());
}

void OutputFile::Commit() {
    _out.flush();
    _out.close();
    if (!_out || std::rename(_temp.c_str(), _path.c_str()) != 0) {
        throw UsageError(_path + ": cannot write the " + _what);
    }
    _committed = true;
}

}  // namespace app
