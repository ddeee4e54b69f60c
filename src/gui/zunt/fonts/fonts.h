#pragma once

#include <string_view>

#include "gui/zunt/font.h"

/// The TrueType files built into the program. Each is unpacked when it is first asked for, and its
/// bytes last as long as the program.
namespace vexo::zunt::fonts {

std::string_view DefaultFont();  ///< Roboto Regular
std::string_view DefaultBold();  ///< Roboto Bold
std::string_view Monospace();    ///< Noto Mono
std::string_view DejaVuBold();
std::string_view DejaVuCondensed();
std::string_view DejaVuCondensedBold();
std::string_view DejaVuMono();

// Their licence keeps these two out of the program: they are read from the system, and are empty
// where they are not installed.
std::string_view Freemono();
std::string_view FreemonoBold();

std::string_view DataOf(BuiltinFont face);

}  // namespace vexo::zunt::fonts
