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

Result Rotwave(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = RunProgram(args, out, err);
    return {code, out.str(), err.str()};
}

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
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        const Result r = Rotwave(args);
        EXPECT_EQ(r.code, kExitUsage) << joined;
        EXPECT_EQ(LineCount(r.err), 1) << joined << "\n" << r.err;
        EXPECT_TRUE(r.err.starts_with("rotwave: ")) << r.err;
        EXPECT_EQ(r.out, "") << joined;
    }
}

TEST(Program, HelpGoesToStdoutWithExitZero) {
    const Result r = Rotwave({"run", "--help"});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_NE(r.out.find("--snapshot"), std::string::npos);
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace app::testing
