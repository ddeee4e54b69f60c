#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

namespace vexo::app::editing {

/// What one kind of name refuses beyond what no file name may hold, and how its page says so.
struct NameRule {
  std::string_view empty;         ///< The refusal of an empty name.
  std::string_view invalid;       ///< The refusal of any other; "{}" stands for the name.
  std::string_view also_refused;  ///< A part the name may not hold; empty for none.
  bool lower_case = false;        ///< The name is stored in lower case, as the file systems differ.
};

/// A preset's name goes between ";;" in the planner's file.
inline constexpr NameRule kPresetName{
    .empty = "A preset needs a name.",
    .invalid = "\"{}\" can not be a preset name.\nLeave out / \\ ;; and =:= !",
    .also_refused = ";;",
    .lower_case = true};
inline constexpr NameRule kContainerName{
    .empty = "No text input!",
    .invalid =
        "\"{}\" is no valid name!\nA name may not hold / or \\, nor \"=:=\",\nnor be . or .."};
/// A job's file would be named after the part before its last ".", where the scheduler would not
/// look for it.
inline constexpr NameRule kJobName{
    .empty = "No text input!",
    .invalid = "\"{}\" is no valid job name!\nA job name may not hold . / or \\,\nnor \"=:=\"",
    .also_refused = "."};

/// What a typed name becomes: without the blanks at either end, checked by the name validator and
/// the rule, or the rule's refusal.
Result<std::string> CheckTypedName(std::string_view typed, const NameRule& rule);

}  // namespace vexo::app::editing
