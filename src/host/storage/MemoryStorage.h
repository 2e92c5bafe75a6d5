#pragma once

#include <map>
#include <string>

#include "host/storage/Storage.h"

namespace host {

/// Storage held in memory, for tests: files by full path under a made-up data folder.
class MemoryStorage final : public Storage {
public:
    explicit MemoryStorage(World& world, std::string folder = "/data");

    std::string DataPath() const override { return _folder; }
    bool Exists(std::string_view path) const override;
    std::optional<std::string> ReadAll(std::string_view path) const override;
    /// Fails (and changes nothing) while writes are refused.
    bool WriteAll(std::string_view path, std::string_view text) override;
    /// Also refused while writes are.
    bool Rename(std::string_view from, std::string_view to) override;

    /// Makes every write fail, as an unwritable folder would.
    void SetWritable(bool writable) { _writable = writable; }
    void Remove(std::string_view path);
    /// Every stored file by full path.
    const std::map<std::string, std::string, std::less<>>& Files() const { return _files; }
    /// How many writes succeeded so far.
    int WriteCount() const { return _writes; }

private:
    std::string Resolve(std::string_view path) const;

    std::string _folder;
    std::map<std::string, std::string, std::less<>> _files;
    bool _writable = true;
    int _writes = 0;
};

}  // namespace host
