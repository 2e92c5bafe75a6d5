#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/core/WorldModule.h"

namespace host {

/// The app's private data folder: whole-file text reads and writes of the stored progress.
/// Paths are either inside DataPath() (as DataPath() + "/money.json") or relative to it.
/// The world makes a FileStorage; tests install a MemoryStorage with World::SetModule.
class Storage : public WorldModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Storage;

    explicit Storage(World& world) : WorldModule(world) {}

    /// The folder stored files live in, without a trailing separator.
    virtual std::string DataPath() const = 0;
    virtual bool Exists(std::string_view path) const = 0;
    /// The whole file, or nothing when it is missing or cannot be read.
    virtual std::optional<std::string> ReadAll(std::string_view path) const = 0;
    /// Replaces the whole file with `text`, creating it (and the data folder) if needed. The
    /// replacement is all or nothing: a failed or interrupted write leaves the old file as it was.
    /// False when the file could not be written.
    virtual bool WriteAll(std::string_view path, std::string_view text) = 0;
    /// Moves the file at `from` to `to`, replacing what is there. False when `from` is missing or
    /// cannot be moved.
    virtual bool Rename(std::string_view from, std::string_view to) = 0;
};

}  // namespace host
