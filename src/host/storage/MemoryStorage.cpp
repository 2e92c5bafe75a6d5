/*
 * Mimics a folder with a map from full path to text. Lookups and changes share Resolve, so "a" and
 * "/data/a" name the same entry when the folder is "/data".
 */
#include "host/storage/MemoryStorage.h"

namespace host {

MemoryStorage::MemoryStorage(World& world, std::string folder) : Storage(world), _folder(std::move(folder)) {}

std::string MemoryStorage::Resolve(std::string_view path) const {
    if (!path.empty() && path.front() == '/') return std::string(path);
    return _folder + "/" + std::string(path);
}

bool MemoryStorage::Exists(std::string_view path) const { return _files.contains(Resolve(path)); }

std::optional<std::string> MemoryStorage::ReadAll(std::string_view path) const {
    auto it = _files.find(Resolve(path));
    if (it == _files.end()) return std::nullopt;
    return it->second;
}

bool MemoryStorage::WriteAll(std::string_view path, std::string_view text) {
    if (!_writable) return false;
    _files[Resolve(path)] = std::string(text);
    // Counts successful WriteAll calls only; Rename leaves it alone.
    ++_writes;
    return true;
}

bool MemoryStorage::Rename(std::string_view from, std::string_view to) {
    if (!_writable) return false;
    auto it = _files.find(Resolve(from));
    if (it == _files.end()) return false;
    // The text is taken out and the old entry erased before the insert, so renaming a path to
    // itself keeps its content. An existing target is overwritten.
    std::string text = std::move(it->second);
    _files.erase(it);
    _files[Resolve(to)] = std::move(text);
    return true;
}

void MemoryStorage::Remove(std::string_view path) {
    auto it = _files.find(Resolve(path));
    if (it != _files.end()) _files.erase(it);
}

}  // namespace host
