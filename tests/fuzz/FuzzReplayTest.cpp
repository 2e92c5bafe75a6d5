#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace rotwave::fuzz {
namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    int (*run)(const std::uint8_t*, std::size_t);
};

const Target kTargets[] = {{"content", FuzzContent}, {"timeline", FuzzTimeline}, {"stored_record", FuzzStoredRecord}};

class FuzzReplay : public ::testing::TestWithParam<Target> {};

// Every seed and every input a fuzzer once crashed on runs through its target again, so a fault
// that was fixed stays fixed under the regular compiler too.
TEST_P(FuzzReplay, EverySeedAndSavedCrashRunsCleanly) {
    const fs::path root = fs::path(ROTWAVE_SOURCE_DIR) / "tests" / "fuzz";
    int replayed = 0;
    for (const char* folder : {"corpus", "crashes"}) {
        const fs::path dir = root / folder / GetParam().name;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "no seed inputs for " << GetParam().name;
    // Seeds that never get past the loader would leave the world's code unfuzzed.
    if (GetParam().run == FuzzContent) {
        EXPECT_GT(ContentWorldsBuilt(), 0) << "no content seed loads";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rotwave::fuzz
