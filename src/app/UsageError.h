#pragma once

#include <stdexcept>
#include <string>

namespace app {

/// A mistake the user can fix (a bad flag, a missing or malformed file, a folder that cannot be
/// written). The program prints its message as one line on stderr and exits with code 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace app
