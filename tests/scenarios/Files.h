#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace app::testing {

/// The whole of a file, or "<missing>" when there is none (so a failed expectation says so).
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace app::testing
