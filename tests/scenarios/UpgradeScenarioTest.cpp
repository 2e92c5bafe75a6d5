/*
 * Runs the whole program in-process as a returning player with 520 coins and checks what the
 * autopilot bought with them. The result is read back from two places in the data folder: the
 * stored upgrade files, compared as exact text, and the analytics lines, which also show the order
 * of purchase.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives "<missing>" rather than "", so a failed comparison tells an
// absent file from an empty one.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(UpgradeScenario, TheAutopilotSpreadsItsCoinsOverTheUpgradesBeforeStarting) {
    const fs::path data = fs::temp_directory_path() / ("rotwave_upgrades_" + std::to_string(::getpid()));
    // Process ids recur, and upgrade files left by an earlier run would change the starting
    // levels.
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "tutor.json") << R"({"value":1})";
    std::ofstream(data / "money.json") << R"({"value":520})";
    std::ostringstream out, err;
    const int code = RunProgram({"play", "--content", std::string(ROTWAVE_SOURCE_DIR) + "/content", "--data-dir",
                                 data.string(), "--levels", "1", "--analytics", (data / "reports.jsonl").string()},
                                out, err);
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(Read(data / "HP.json"), R"({"price":150,"value":110,"level":2})");
    EXPECT_EQ(Read(data / "SPEED.json"), R"({"price":150,"value":5.2,"level":2})");
    EXPECT_EQ(Read(data / "AIM.json"), R"({"price":150,"value":1.1,"level":2})");
    EXPECT_EQ(Read(data / "CRIT.json"), R"({"price":150,"value":3,"level":2})");
    std::vector<std::string> upgrades;
    std::istringstream reports(Read(data / "reports.jsonl"));
    for (std::string line; std::getline(reports, line);) {
        if (line.find(R"("report":"upgrade")") != std::string::npos) upgrades.push_back(line);
    }
    // Comparing the whole list fixes order and count: a second HP purchase, or SPEED before HP,
    // fails here.
    EXPECT_EQ(upgrades, (std::vector<std::string>{R"({"report":"upgrade","content_id":"HP","level":2,"condition":1})",
                                                  R"({"report":"upgrade","content_id":"SPEED","level":2,"condition":1})",
                                                  R"({"report":"upgrade","content_id":"AIM","level":2,"condition":1})",
                                                  R"({"report":"upgrade","content_id":"CRIT","level":2,"condition":1})"}));
    fs::remove_all(data);
}

}  // namespace
}  // namespace app::testing
