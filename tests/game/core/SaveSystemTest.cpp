/*
 * Checks how saved values travel to and from JSON files, with storage held in memory instead of on
 * disk. The fixture puts that storage into the world's storage slot before anything is saved, and
 * the tests read the raw file text as well as the loaded values. Load is given a default, which
 * comes back when the file is missing or unusable; an unusable file is also moved to a .corrupt
 * name and logged as one warning.
 */
#include <gtest/gtest.h>

#include "game/core/SaveSystem.h"
#include "host/core/World.h"
#include "host/services/Logger.h"
#include "host/storage/MemoryStorage.h"

namespace game {
namespace {

class SaveSystemTest : public ::testing::Test {
protected:
    SaveSystemTest() {
        auto memory = std::make_unique<host::MemoryStorage>(world, "/data");
        // The plain pointer is taken before the move, because the world owns the storage from then
        // on and the local unique_ptr is empty.
        storage = memory.get();
        world.SetModule(host::ModuleSlot::Storage, std::move(memory));
        world.GetLog().AddSink(log);
    }
    std::string File(const std::string& path) const {
        auto it = storage->Files().find(path);
        return it == storage->Files().end() ? "<missing>" : it->second;
    }

    host::World world;
    host::MemoryStorage* storage = nullptr;
    std::shared_ptr<host::MemoryLogSink> log = std::make_shared<host::MemoryLogSink>();
};

TEST_F(SaveSystemTest, FilesAreWrittenExactlyInTheStoredForm) {
    EXPECT_EQ(SaveSystem::MoneySavePath(), "/data/money.json");
    SaveSystem::Save(SerializableInt{1250}, SaveSystem::MoneySavePath());
    SaveSystem::Save(SerializableInt{-3}, SaveSystem::LevelSavePath());
    SaveSystem::Save(SerializableInt{1}, SaveSystem::TutorPath());
    SaveSystem::Save(PriceValueLevel{200, 1.5f, 2}, SaveSystem::PathOf("/HP.json"));
    SaveSystem::Save(PriceValueLevel{-1, 0.1f, 5}, SaveSystem::PathOf("/AIM.json"));
    EXPECT_EQ(File("/data/money.json"), R"({"value":1250})");
    EXPECT_EQ(File("/data/level.json"), R"({"value":-3})");
    EXPECT_EQ(File("/data/tutor.json"), R"({"value":1})");
    EXPECT_EQ(File("/data/HP.json"), R"({"price":200,"value":1.5,"level":2})");
    // The float 0.1f must be written as 0.1, not with the extra digits that show up when it is
    // widened to a double.
    EXPECT_EQ(File("/data/AIM.json"), R"({"price":-1,"value":0.1,"level":5})");
}

TEST_F(SaveSystemTest, FloatsReadBackToTheSameThirtyTwoBitValue) {
    // Equality is exact, with no tolerance. One third has no finite binary form, and 16777217 is
    // 2^24 + 1, which a float cannot hold, so it is already 16777216 before the save.
    for (float v : {0.1f, 1.0f / 3.0f, 123456.789f, 1e-7f, -2.5f, 16777217.0f}) {
        SaveSystem::Save(PriceValueLevel{1, v, 1}, "/data/f.json");
        const PriceValueLevel back = SaveSystem::Load("/data/f.json", PriceValueLevel{});
        EXPECT_EQ(back.value, v) << File("/data/f.json");
    }
}

TEST_F(SaveSystemTest, ReaderTakesAnyKeyOrderIgnoresUnknownKeysAndDefaultsMissingOnes) {
    storage->WriteAll("/data/HP.json", R"({ "level": 3, "extra": "x", "price": 50 })");
    // The nines show that the default stands in for a whole file, not for single keys: the missing
    // "value" reads as 0, not 9.
    const PriceValueLevel r = SaveSystem::Load("/data/HP.json", PriceValueLevel{9, 9, 9});
    EXPECT_EQ(r.price, 50);
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(r.level, 3);
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(SaveSystemTest, MissingFileGivesTheDefaultSilently) {
    EXPECT_EQ(SaveSystem::Load(SaveSystem::LevelSavePath(), SerializableInt{7}).value, 7);
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(SaveSystemTest, UnusableFileGivesTheDefaultAndIsSetAsideOnce) {
    // Each text fails in its own way: cut short, an array instead of an object, a string, a
    // fraction, and a number above the int limit of 2147483647.
    for (const std::string bad : {"{\"value\":", "[1]", R"({"value":"ten"})", R"({"value":1.5})",
                                  R"({"value":99999999999})"}) {
        log->Clear();
        storage->WriteAll("/data/money.json", bad);
        EXPECT_EQ(SaveSystem::Load(SaveSystem::MoneySavePath(), SerializableInt{}).value, 0) << bad;
        // The copy from the previous round is still there, so this also shows that a newer
        // unusable file replaces it.
        EXPECT_EQ(File("/data/money.json.corrupt"), bad);
        EXPECT_FALSE(storage->Exists("/data/money.json"));
        ASSERT_EQ(log->Entries().size(), 1u) << bad;
        EXPECT_EQ(log->Entries()[0].kind, host::LogKind::Warning);
        // The next save writes a fresh file and leaves the set-aside one alone.
        SaveSystem::Save(SerializableInt{5}, SaveSystem::MoneySavePath());
        EXPECT_EQ(SaveSystem::Load(SaveSystem::MoneySavePath(), SerializableInt{}).value, 5);
        EXPECT_EQ(File("/data/money.json.corrupt"), bad);
        EXPECT_EQ(log->Entries().size(), 1u);
        storage->Remove("/data/money.json");
    }
}

// The reader quotes what it could not use; neither a deep value nor a long one may hurt it.
TEST_F(SaveSystemTest, DeepOrHugeValuesAreSetAsideWithAShortWarning) {
    // Fifty thousand nested brackets could exhaust the stack of a reader that recursed without a
    // limit.
    const std::string deep = "{\"value\":" + std::string(50000, '[') + std::string(50000, ']') + "}";
    const std::string huge = "{\"value\":\"" + std::string(40000, 'x') + "\"}";
    for (const std::string& bad : {deep, huge}) {
        log->Clear();
        storage->WriteAll("/data/money.json", bad);
        EXPECT_EQ(SaveSystem::Load(SaveSystem::MoneySavePath(), SerializableInt{4}).value, 4);
        EXPECT_EQ(File("/data/money.json.corrupt"), bad);
        ASSERT_EQ(log->Entries().size(), 1u);
        const std::string& warning = log->Entries()[0].text;
        // The limit holds although the two files are 100010 and 40012 characters long.
        EXPECT_LT(warning.size(), 260u) << warning;
        EXPECT_NE(warning.find("money.json is unusable"), std::string::npos) << warning;
        storage->Remove("/data/money.json.corrupt");
    }
    // The log is cleared at the start of each round, so the entry left is the one for the long
    // string, cut off with dots.
    EXPECT_NE(log->Entries()[0].text.find("xxx..."), std::string::npos) << log->Entries()[0].text;
}

}  // namespace
}  // namespace game
