#pragma once

#include <string>
#include <string_view>

namespace vexo::zorb {

/// The text in the basic character table of RDS, one byte to a character. It is ASCII but for
/// '$' '^' '`' '~', with accented letters and signs above 127. A character that the table lacks,
/// a control character and a byte that is not UTF-8 each become a space.
std::string ToRdsCharacters(std::string_view utf8);

}  // namespace vexo::zorb
