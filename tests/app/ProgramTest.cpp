/*
 * Runs the command line within the test process, with string streams standing in for the two
 * output streams, and compares exit codes and text. Mistaken arguments must end with kExitUsage
 * and a message on the error stream, while a request for help goes to the output stream and counts
 * as success.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace app::testing {
namespace {

struct Result {
    int code;
    std::string out;
    std::string err;
};

// The arguments start at the command word; no program name comes first.
Result Rotwave(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = RunProgram(args, out, err);
    return {code, out.str(), err.str()};
}

// Counts newline characters, so a message without its closing newline counts as 0 lines and fails
// the check for one.
int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(Program, BadFlagsEndWithOneLineAndExitCodeTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"fly"},
        {"run"},
        {"run", "arena", "--frames"},
        {"run", "arena", "--frames", "ten"},
        {"run", "arena", "--frames", "-3"},
        {"run", "arena", "--frames", "10", "--seconds", "2"},
        {"run", "arena", "--at", "2"},
        {"run", "arena", "--bogus"},
        {"check", "a", "b"},
        {"schema", "--frames", "2"},
        {"play", "--max-seconds", "0"},
        {"run", "arena", "--trace", ""},
        {"run", "arena", "--data-dir", ""},
    };
    for (const auto& args : cases) {
        // Joined only to show in a failure which arguments were at work.
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        const Result r = Rotwave(args);
        EXPECT_EQ(r.code, kExitUsage) << joined;
        EXPECT_EQ(LineCount(r.err), 1) << joined << "\n" << r.err;
        EXPECT_TRUE(r.err.starts_with("rotwave: ")) << r.err;
        EXPECT_EQ(r.out, "") << joined;
    }
}

TEST(Program, NumbersOutOfRangeAreRefusedWithTheRangeInPlainNumbers) {
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    // 18446744073709551616 is 2 to the 64th, one more than the largest 64-bit seed. "nan" compares
    // false with both ends of a range, so a check that merely asks "too small or too big?" would
    // let it through.
    const Case cases[] = {
        {{"run", "arena", "--seed", "18446744073709551616"},
         "rotwave: --seed: expected a whole number from 0 to 18446744073709551615, got \"18446744073709551616\"\n"},
        {{"run", "arena", "--seconds", "1e300"}, "rotwave: --seconds: expected a number from 0 to 10000000, got \"1e300\"\n"},
        {{"run", "arena", "--frames", "1e20"},
         "rotwave: --frames: expected a whole number from 0 to 1000000000, got \"1e20\"\n"},
        {{"play", "--levels", "-1"}, "rotwave: --levels: expected a whole number from 0 to 1000000, got \"-1\"\n"},
        {{"play", "--max-seconds", "nan"},
         "rotwave: --max-seconds: expected a number above 0 and up to 10000000, got \"nan\"\n"},
    };
    for (const Case& c : cases) {
        const Result r = Rotwave(c.args);
        EXPECT_EQ(r.code, kExitUsage) << c.err;
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(Program, OneFileForTwoOutputsIsRefused) {
    const std::string content = std::string(ROTWAVE_SOURCE_DIR) + "/content";
    // The two output paths differ as text but are the same once "./" is dropped. Their directory
    // does not exist, so the clash has to be found from the names and not from files on disk.
    const Result r = Rotwave({"run", "back_alley", "--content", content, "--trace", "/nonexistent/out",
                              "--analytics", "/nonexistent/./out"});
    EXPECT_EQ(r.code, kExitUsage);
    EXPECT_EQ(r.err, "rotwave: --trace and --analytics name the same file /nonexistent/out\n");
}

TEST(Program, HelpGoesToStdoutWithExitZero) {
    // "run" without a level is an error by itself, as the first test shows; --help has to win over
    // that.
    const Result r = Rotwave({"run", "--help"});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_NE(r.out.find("--snapshot"), std::string::npos);
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace app::testing
