#pragma once

#include <cstddef>
#include <cstdint>

namespace rotwave::fuzz {

// One input each, as libFuzzer hands it over; the regular suite replays the corpora through
// the same functions. Each returns 0 (libFuzzer's "keep going").

/// A scene and up to three templates, NUL-separated: the scene is scenes/s.json, the templates
/// templates/a.json, b.json and c.json, beside the bundled templates and with the bundled
/// game.json's layers. Loaded, built into a world and stepped a few frames.
int FuzzContent(const std::uint8_t* data, std::size_t size);
/// How many inputs of FuzzContent loaded and were stepped in a world, in this process.
int ContentWorldsBuilt();

/// An input timeline, parsed and, when it parses, fed to a small screen of widgets.
int FuzzTimeline(const std::uint8_t* data, std::size_t size);

/// A stored file, read as the coin file and as an upgrade file.
int FuzzStoredRecord(const std::uint8_t* data, std::size_t size);

}  // namespace rotwave::fuzz
