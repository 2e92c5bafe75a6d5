#pragma once

#include <string>

namespace host {

/// The JSON Schema (draft 2020-12) of content files, generated from the declared component and
/// record types: game.json, scenes, templates (objects) and records. Every declared field shows
/// its help text and default; numeric ranges become minimum/maximum.
std::string Schema();

}  // namespace host
