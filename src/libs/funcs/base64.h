#pragma once

#include <string>
#include <string_view>

namespace vexo {

enum class Base64 { kStandard, kUrlSafe };

/// With '=' padding.
std::string EncodeBase64(std::string_view bytes, Base64 alphabet = Base64::kStandard);

/// The bytes before the first character that is not of the alphabet.
std::string DecodeBase64(std::string_view text, Base64 alphabet = Base64::kStandard);

}  // namespace vexo
