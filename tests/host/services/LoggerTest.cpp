/*
 * Checks that a logger hands its entries to several sinks, and that colour tags are dropped from
 * plain text and turned into escape codes for terminals.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "host/services/Logger.h"

namespace host {
namespace {

TEST(Logger, SinksReceiveEveryEntryWithItsKind) {
    Logger log;
    auto memory = std::make_shared<MemoryLogSink>();
    std::ostringstream plainOut, ansiOut;
    log.AddSink(memory);
    log.AddSink(std::make_shared<StreamLogSink>(plainOut, false));
    log.AddSink(std::make_shared<StreamLogSink>(ansiOut, true));
    log.SetFrame(12);
    log.Log("<color=#FF0000>hit</color> x");
    log.LogWarning("careful");
    log.Log("<color=#000000>Level 1</color>");
    ASSERT_EQ(memory->Entries().size(), 3u);
    EXPECT_EQ(memory->Entries()[0].frame, 12);
    EXPECT_EQ(memory->Entries()[1].kind, LogKind::Warning);
    EXPECT_EQ(plainOut.str(), "hit x\nwarning: careful\nLevel 1\n");
    // FF0000 becomes the 24-bit foreground colour 255;0;0. Black becomes code 39, the terminal's
    // default foreground, so the text stays readable on a dark background.
    EXPECT_EQ(ansiOut.str(), "\x1b[38;2;255;0;0mhit\x1b[0m x\nwarning: careful\n\x1b[39mLevel 1\x1b[0m\n");
}

TEST(Logger, RichTextTagsAreRecognisedOnlyWhenWellFormed) {
    // A malformed colour leaves its tag in the text together with the closing tag that belongs to
    // it.
    EXPECT_EQ(Logger::StripRichText("<color=#00FFFF>a</color><color=#12>b</color>"), "a<color=#12>b");
    EXPECT_EQ(Logger::StripRichText("<color=#00ffff80>half</color>"), "half");
    EXPECT_EQ(Logger::RichTextToAnsi("<color=#zz0000>x"), "<color=#zz0000>x");
}

}  // namespace
}  // namespace host
