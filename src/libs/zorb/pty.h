#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexo::zorb {

/// The 32 programme-type names of RBDS or of RDS, by code.
std::vector<std::string> GetPty(bool rbds);

/// The code of a programme type; 0, "undefined", for a name that the standard does not have.
uint8_t PtyCode(std::string_view name, bool rbds);

}  // namespace vexo::zorb
