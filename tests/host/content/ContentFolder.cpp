/*
 * Gives a test its own directory on disk, created empty and deleted when the object goes away.
 */
#include "host/content/ContentFolder.h"

#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace host::testing {

ContentFolder::ContentFolder() {
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "content";
    // Parameterised test names contain slashes, which would nest directories: "Table/LayerErrors"
    // becomes "Table_LayerErrors".
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    // The process id separates parallel runs, and the counter separates several folders within one
    // test.
    _dir = std::filesystem::path(::testing::TempDir()) / ("rotwave_content_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
}

ContentFolder::~ContentFolder() {
    // The error_code overload reports a failed delete without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
}

void ContentFolder::Write(const std::string& rel, const std::string& text) const {
    const auto path = _dir / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace host::testing
