/*
 * Maps storage paths to files under one absolute folder and reads, replaces or moves them through
 * the file system. Paths pass through Resolve first, so a leading slash bypasses the folder.
 * Failed stores and moves return false and meet in ReportFailure, which remembers each path it has
 * reported; failed reads just give an empty result.
 */
#include "host/storage/FileStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "host/core/World.h"

namespace host {

RW_REGISTER_MODULE(FileStorage);

namespace {

namespace fs = std::filesystem;

// A function-local static is built on first use, so it is ready even if called during static
// initialisation. One value serves the whole process.
std::string& DefaultFolderOverride() {
    static std::string folder;
    return folder;
}

// The size test keeps the root folder "/" from becoming empty.
std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Writes all of `text` to `fd`; false with errno set on failure.
bool WriteFully(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take only part of the data: if 4 of 10 bytes go out, the next round starts 4
        // bytes on with 6 left.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so it is simply tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileStorage::FileStorage(World& world) : FileStorage(world, DefaultFolder()) {}

FileStorage::FileStorage(World& world, std::string folder) : Storage(world), _folder(Absolute(std::move(folder))) {}

void FileStorage::SetDataPath(std::string folder) { _folder = Absolute(std::move(folder)); }

std::string FileStorage::Absolute(std::string folder) {
    std::error_code ec;
    fs::path path = fs::absolute(folder, ec);
    // Without a usable working directory the folder is kept as given, perhaps still relative.
    if (ec) return WithoutTrailingSeparator(std::move(folder));
    // For example, "/tmp/a/../b/" is normalised to "/tmp/b/" and then trimmed to "/tmp/b".
    // Symbolic links are not followed, so the folder need not exist yet.
    return WithoutTrailingSeparator(path.lexically_normal().string());
}

std::string FileStorage::DefaultFolder() {
    // Read anew on each call, so a changed override affects only storages constructed later or
    // callers asking again.
    if (!DefaultFolderOverride().empty()) return DefaultFolderOverride();
    return UserDataFolder();
}

void FileStorage::SetDefaultFolder(std::string folder) { DefaultFolderOverride() = Absolute(std::move(folder)); }

std::string FileStorage::UserDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/rotwave";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/rotwave";
    return "rotwave-data";
}

std::string FileStorage::Resolve(std::string_view path) const {
    if (!path.empty() && path.front() == '/') return std::string(path);
    return _folder + "/" + std::string(path);
}

bool FileStorage::Exists(std::string_view path) const {
    std::error_code ec;
    return fs::is_regular_file(Resolve(path), ec);
}

std::optional<std::string> FileStorage::ReadAll(std::string_view path) const {
    const std::string file = Resolve(path);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;  // a folder opens but has no text
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

bool FileStorage::WriteAll(std::string_view path, std::string_view text) {
    const fs::path target = Resolve(path);
    const fs::path folder = target.parent_path();
    std::error_code ec;
    // An existing folder is not an error here: ec stays clear and the write goes on.
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        ReportFailure(target.string(), "cannot store", "the folder cannot be made (" + ec.message() + ")");
        return false;
    }

    // One fixed temporary name per target: a crash leaves at most one stray file, which the
    // next write of the same target truncates and reuses.
    std::string tempName = target.filename().string();  // built in place: g++ 12 misreports "." + s at -O3
    tempName.insert(0, 1, '.');
    tempName += ".tmp";
    // The temporary file, ".save.json.tmp" for "save.json", sits beside the target because rename
    // cannot cross file systems.
    const fs::path temp = folder / tempName;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ReportFailure(target.string(), "cannot store", std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete contents.
    bool ok = WriteFully(fd, text) && ::fsync(fd) == 0;
    // Copied at once, because close and unlink below may overwrite errno.
    int error = ok ? 0 : errno;
    // close can report a late write error, so it counts as a failure too, but an earlier error
    // keeps precedence.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // rename replaces an existing target in one step, so readers see either the old text or the
    // new.
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        ReportFailure(target.string(), "cannot store", std::strerror(error));
        return false;
    }
    // Make the rename itself durable.
    if (int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool FileStorage::Rename(std::string_view from, std::string_view to) {
    const std::string source = Resolve(from);
    const std::string target = Resolve(to);
    if (std::rename(source.c_str(), target.c_str()) != 0) {
        // ENOENT, as when there is no source file to move, is returned as false without a report.
        if (errno != ENOENT) ReportFailure(source, "cannot move", std::strerror(errno));
        return false;
    }
    return true;
}

void FileStorage::ReportFailure(const std::string& file, const std::string& what, const std::string& why) {
    // Entries are not removed after a later success, so a path is reported at most once in this
    // object's lifetime. A failed Rename is recorded under its source path.
    if (!_failed.insert(file).second) return;
    const fs::path path(file);
    const std::string line = what + " " + path.filename().string() + " in " + path.parent_path().string() + ": " + why;
    GetWorld().GetLog().LogWarning("Storage: " + line + " (progress is not being saved)");
    if (_onFailure) _onFailure(line);
}

}  // namespace host
