#pragma once

#include <string>
#include <string_view>

#include "libs/funcs/numbers.h"
#include "libs/funcs/text.h"

// How a field of each type stands in the settings file and the preset files.
namespace vexo::core {

inline void ReadField(std::string_view text, bool& field) { field = StrToBool(text); }
inline void ReadField(std::string_view text, int64_t& field) { field = StrToInt(text); }
inline void ReadField(std::string_view text, double& field) { field = StrToFloat(text); }
inline void ReadField(std::string_view text, std::string& field) { field = Trim(text); }

inline void ReadField(std::string_view text, Stringlist& field) {
  field = Split(Trim(text), ";");
  std::erase_if(field, [](const std::string& item) { return Trim(item).empty(); });
}

template <typename Field>
std::string FieldText(const Field& field) {
  return fmt::to_string(field);
}
inline std::string FieldText(double field) { return FloatToStr(field, 1); }
inline std::string FieldText(const Stringlist& field) { return Join(field, ";"); }

}  // namespace vexo::core
