#pragma once

#include <functional>
#include <set>
#include <string>

#include "host/storage/Storage.h"

namespace host {

/// Storage on disk. Each write goes to a temporary file beside the target, is flushed to the
/// disk, then renamed over the target, so a crash mid-write never leaves a half-written file.
/// The first failure to store each file is reported once, as a warning in the world's log and to
/// the failure listener; the game goes on and later failures of that file stay quiet.
class FileStorage final : public Storage {
public:
    /// Storage in DefaultFolder().
    explicit FileStorage(World& world);
    /// Storage in `folder`, made absolute at once (see Absolute).
    FileStorage(World& world, std::string folder);

    std::string DataPath() const override { return _folder; }
    /// Later reads and writes use `folder` (made absolute; created on the first write).
    void SetDataPath(std::string folder);

    /// Called with one line (which file, where, why) the first time storing each file fails.
    void SetFailureListener(std::function<void(const std::string&)> listener) { _onFailure = std::move(listener); }
    /// How many files failed to store so far.
    int FailedFiles() const { return static_cast<int>(_failed.size()); }

    /// `folder` as an absolute path without a trailing separator. A relative folder is resolved
    /// against the working directory now, once, so that the stored paths built from DataPath()
    /// do not resolve against it a second time.
    static std::string Absolute(std::string folder);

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
    /// `file` failed: `what` happened to it, for `why`.
    void ReportFailure(const std::string& file, const std::string& what, const std::string& why);

    std::string _folder;
    std::set<std::string, std::less<>> _failed;
    std::function<void(const std::string&)> _onFailure;
};

}  // namespace host
