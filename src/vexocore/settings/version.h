#pragma once

#include <string>

namespace vexo::core {

inline constexpr int MAJOR_VERSION = 26;
inline constexpr int MINOR_VERSION = 2;
inline constexpr int SUB_VERSION = 0;

/// "26.2"
std::string GET_VERSION();

/// "Vexo v26.2 - 64 bit"
std::string GET_VERSION_STRING();

/// The about text; its lines end with LF.
std::string Credits();

/// The logo: the bytes of a PNG picture of 77 by 28 pixels.
std::string GetImageVexologo();

}  // namespace vexo::core
