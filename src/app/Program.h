#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

/// Exit codes of the program.
enum ExitCode : int {
    kExitOk = 0,
    /// `rotwave check` found errors in the content.
    kExitContentErrors = 1,
    /// A bad flag, a missing or malformed file, a folder that cannot be written.
    kExitUsage = 2,
    /// Something went wrong inside the program.
    kExitInternal = 3,
    /// `play` or `run` went on after stored progress could not be stored.
    kExitStoreFailed = 4,
};

/// The `rotwave` program. `args` are the words after the program name; normal output goes to
/// `out`, errors and the host log to `err`. Returns the exit code.
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
