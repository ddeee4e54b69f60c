#include "vexo/editing/typed_name.h"

#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::app::editing {

Result<std::string> CheckTypedName(std::string_view typed, const NameRule& rule) {
  std::string name = Trim(typed);
  if (rule.lower_case) name = ToLower(name);
  if (name.empty()) return Fail("{}", rule.empty);
  const bool refused = !rule.also_refused.empty() && name.find(rule.also_refused) != name.npos;
  if (!IsValidFileName(name) || refused) {
    return tl::unexpected(fmt::format(fmt::runtime(rule.invalid), name));
  }
  return name;
}

}  // namespace vexo::app::editing
