/*
 * Maps save names to paths in the active world's storage and moves text between those files and
 * the record templates in the header. Loading passes through Read, and a file that proves unusable
 * there or during parsing ends in SetAside, which renames it and logs a warning.
 */
#include "game/core/SaveSystem.h"

#include "host/core/World.h"
#include "host/storage/Storage.h"

namespace game {
namespace {

host::Storage* StorageOfActiveWorld() {
    host::World* world = host::World::Active();
    return world ? &world->Get<host::Storage>() : nullptr;
}

}  // namespace

std::string SaveSystem::PathOf(const std::string& fileName) {
    host::Storage* storage = StorageOfActiveWorld();
    // Without an active world the result is the bare file name; Write then does nothing and Read
    // reports Missing.
    return (storage ? storage->DataPath() : std::string()) + fileName;
}

std::string SaveSystem::MoneySavePath() { return PathOf("/money.json"); }
std::string SaveSystem::LevelSavePath() { return PathOf("/level.json"); }
std::string SaveSystem::TutorPath() { return PathOf("/tutor.json"); }

void SaveSystem::Write(const std::string& path, const std::string& text) {
    if (host::Storage* storage = StorageOfActiveWorld()) storage->WriteAll(path, text);
}

SaveSystem::Stored SaveSystem::Read(const std::string& path, std::string& text) {
    host::Storage* storage = StorageOfActiveWorld();
    if (!storage || !storage->Exists(path)) return Stored::Missing;
    auto read = storage->ReadAll(path);
    if (!read) {
        // Setting the file aside here is enough: LoadInto returns at once on any result but Read,
        // so the same failure is not reported twice.
        SetAside(path, "cannot be read");
        return Stored::Unusable;
    }
    text = std::move(*read);
    return Stored::Read;
}

void SaveSystem::SetAside(const std::string& path, const std::string& why) {
    host::World* world = host::World::Active();
    if (!world) return;
    host::Storage& storage = world->Get<host::Storage>();
    const std::string kept = path + ".corrupt";
    // Moved away now, so no later save can overwrite the player's unreadable progress.
    const bool moved = storage.Rename(path, kept);
    world->GetLog().LogWarning("stored file " + path + " is unusable (" + why + "); using defaults" +
                               (moved ? "; kept as " + kept : "; it could not be set aside"));
}

}  // namespace game
