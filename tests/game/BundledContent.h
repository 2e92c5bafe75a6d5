#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace game::testing {

/// The text of a file of the bundled content folder (`rel` below content/).
inline std::string BundledFile(const std::string& rel) {
    std::ifstream in(std::string(ROTWAVE_SOURCE_DIR) + "/content/" + rel);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace game::testing
