#include "vexo/editing/typed_name.h"

#include <gmock/gmock.h>

#include "libs/funcs/text.h"

namespace vexo::app::editing {
namespace {

using testing::HasSubstr;

TEST(TypedName, EachKindRefusesWhatWouldMisnameItsFile) {
  struct Case {
    const NameRule& rule;
    std::string_view typed;
    std::string_view name;  // Empty for a refusal.
  };
  for (const Case& c : {
           Case{kContainerName, "  News  ", "News"},
           Case{kContainerName, "news.am", "news.am"},
           Case{kContainerName, "..", ""},
           Case{kContainerName, "../x", ""},
           Case{kContainerName, "a=:=b", ""},
           Case{kJobName, "news", "news"},
           Case{kJobName, "news.am", ""},
           Case{kJobName, "a\\b", ""},
           Case{kPresetName, " My Sound ", "my sound"},
           Case{kPresetName, "a;;b", ""},
           Case{kPresetName, "a;b", "a;b"},
           Case{kPresetName, "../x", ""},
       }) {
    const Result<std::string> checked = CheckTypedName(c.typed, c.rule);
    if (c.name.empty()) {
      ASSERT_FALSE(checked) << c.typed;
      EXPECT_THAT(checked.error(), HasSubstr(fmt::format("\"{}\"", Trim(c.typed)))) << c.typed;
    } else {
      ASSERT_TRUE(checked) << c.typed << ": " << checked.error();
      EXPECT_EQ(*checked, c.name);
    }
  }
}

TEST(TypedName, TheRefusalsAreInThePagesWords) {
  EXPECT_EQ(CheckTypedName("   ", kContainerName).error(), "No text input!");
  EXPECT_EQ(CheckTypedName("", kJobName).error(), "No text input!");
  EXPECT_EQ(CheckTypedName(" ", kPresetName).error(), "A preset needs a name.");
  EXPECT_EQ(CheckTypedName("a/b", kJobName).error(),
            "\"a/b\" is no valid job name!\nA job name may not hold . / or \\,\nnor \"=:=\"");
}

}  // namespace
}  // namespace vexo::app::editing
