#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/analytics/Analytics.h"
#include "host/content/ContentHarness.h"
#include "host/storage/MemoryStorage.h"

namespace game::testing {

/// A world playing a small game from a test content folder: a boot scene with the global
/// managers, then level scenes made of the level UI template. Storage and analytics are in memory.
struct GameHarness : host::testing::ContentHarness {
    host::MemoryStorage* storage = nullptr;
    std::shared_ptr<host::MemoryAnalyticsSink> reports = std::make_shared<host::MemoryAnalyticsSink>();

    /// `levelManager` holds extra fields of the LevelManager component (",\"useSave\": false").
    explicit GameHarness(const std::string& levelManager = "", const std::string& economics = "") {
        auto memory = std::make_unique<host::MemoryStorage>(world, "/data");
        storage = memory.get();
        world.SetModule(host::ModuleSlot::Storage, std::move(memory));
        world.Get<host::Analytics>().AddSink(reports);
        WriteTemplate();
        folder.Write("game.json",
                     R"({"scenes": ["scenes/boot.json", "scenes/tutorial.json", "scenes/a.json", "scenes/b.json", "scenes/bonus.json"]})");
        folder.Write("scenes/boot.json", R"({"name": "Boot", "objects": [{"name": "Managers", "components": [
            {"type": "GameManager"},
            {"type": "LevelManager", "_levelMap": [2, 3, 4, 2, 3], "_bonusLevelMap": [4], "_tutorialLevelIndex": 1)" +
                                             levelManager + R"(},
            {"type": "Economics", "coins": 50)" + economics + R"(},
            {"type": "TimeController"}]}]})");
        folder.Write("scenes/tutorial.json", R"({"name": "Tutorial", "objects": [{"template": "templates/ui.json",
            "components": [{"type": "LevelStarter", "_tutor": true}]}]})");
        folder.Write("scenes/a.json", R"({"name": "Level A", "objects": [{"template": "templates/ui.json"}]})");
        folder.Write("scenes/b.json", R"({"name": "Level B", "objects": [{"template": "templates/ui.json"}]})");
        folder.Write("scenes/bonus.json", R"({"name": "Bonus", "objects": [{"template": "templates/ui.json",
            "components": [{"type": "LevelStateChanger", "_isBonus": true}]}]})");
        UseContent();
    }

    /// Stores the files a returning player has.
    void Returning(int position) {
        storage->WriteAll("/data/tutor.json", R"({"value":1})");
        storage->WriteAll("/data/level.json", "{\"value\":" + std::to_string(position) + "}");
    }

    /// Loads the boot scene and runs until the first level scene is in.
    void Boot() {
        LoadNow("scenes/boot.json");
        world.Step();
    }

    void Click(const std::string& path);
    std::string Active() { return Scenes().ActiveSceneName(); }
    std::string File(const std::string& name) const {
        auto it = storage->Files().find("/data/" + name);
        return it == storage->Files().end() ? "<missing>" : it->second;
    }
    std::vector<std::string> ReportNames() const {
        std::vector<std::string> names;
        for (const auto& r : reports->Reports()) names.push_back(r.name);
        return names;
    }

private:
    void WriteTemplate();
};

}  // namespace game::testing
