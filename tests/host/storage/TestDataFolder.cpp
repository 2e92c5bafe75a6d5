#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/storage/FileStorage.h"

namespace host::testing {
namespace {

// Every world a test makes stores in a throw-away folder, never in the user's own data folder.
class TestDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rotwave-test-data-XXXXXX").string();
        if (const char* made = ::mkdtemp(pattern.data())) {
            _folder = made;
            FileStorage::SetDefaultFolder(_folder + "/data");
        }
    }
    void TearDown() override {
        std::error_code ec;
        if (!_folder.empty()) std::filesystem::remove_all(_folder, ec);
    }

private:
    std::string _folder;
};

[[maybe_unused]] ::testing::Environment* const kTestDataFolder =
    ::testing::AddGlobalTestEnvironment(new TestDataFolder);

}  // namespace
}  // namespace host::testing
