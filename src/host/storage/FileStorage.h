#pragma once

#include <string>

#include "host/storage/Storage.h"

namespace host {

/// Storage on disk. Each write goes to a temporary file beside the target, is flushed to the
/// disk, then renamed over the target, so a crash mid-write never leaves a half-written file.
/// The first write that fails is reported once in the world's log as a warning; the game goes on
/// and later failures stay quiet.
class FileStorage final : public Storage {
public:
    /// Storage in DefaultFolder().
    explicit FileStorage(World& world);
    FileStorage(World& world, std::string folder);

    std::string DataPath() const override { return _folder; }
    /// Later reads and writes use `folder` (created on the first write).
    void SetDataPath(std::string folder);

    bool Exists(std::string_view path) const override;
    std::optional<std::string> ReadAll(std::string_view path) const override;
    bool WriteAll(std::string_view path, std::string_view text) override;
    bool Rename(std::string_view from, std::string_view to) override;

    /// The folder new worlds store in: set by SetDefaultFolder, else the per-user data folder.
    static std::string DefaultFolder();
    /// Overrides the folder of storages made from now on (the program's --data-dir; test runs).
    static void SetDefaultFolder(std::string folder);
    /// $XDG_DATA_HOME/rotwave, else $HOME/.local/share/rotwave, else ./rotwave-data.
    static std::string UserDataFolder();

private:
    std::string Resolve(std::string_view path) const;
    void ReportFailure(const std::string& what);

    std::string _folder;
    bool _reported = false;
};

}  // namespace host
