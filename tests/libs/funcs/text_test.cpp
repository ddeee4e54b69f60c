#include "libs/funcs/text.h"

#include <gmock/gmock.h>

#include "libs/funcs/base64.h"
#include "libs/funcs/cipher.h"
#include "libs/funcs/key_value.h"
#include "libs/funcs/numbers.h"
#include "libs/funcs/paths.h"

namespace vexo {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

TEST(Numbers, AnyTextReadsAsANumber) {
  const std::pair<std::string, double> cases[] = {{"-15 dB", -15},
                                                  {"1,5", 1.5},
                                                  {"1.2.3", 1.23},
                                                  {"abc", 0},
                                                  {"1e3", 13},
                                                  {"", 0},
                                                  {"-", 0},
                                                  {"-.", 0},
                                                  {"12-3", 123},
                                                  {"--5", -5},
                                                  {"-,5", -0.5},
                                                  {" -5", 5},
                                                  {"1,000.5", 1.0005},
                                                  {std::string(400, '9'), 0}};
  for (const auto& [text, value] : cases) EXPECT_EQ(StrToFloat(text), value) << text;
}

TEST(Numbers, RoundingGoesAwayFromZeroAndNeverOverflows) {
  EXPECT_EQ(StrToInt("2.5"), 3);
  EXPECT_EQ(StrToInt("-2.5"), -3);
  EXPECT_EQ(StrToInt("2.49"), 2);
  EXPECT_EQ(StrToInt(std::string(30, '9')), INT64_MAX);
  EXPECT_EQ(StrToUint64("9223372036854775808"), uint64_t{1} << 63);
  EXPECT_EQ(StrToUint64("-1"), UINT64_MAX);
  EXPECT_EQ(FloatToInt(-HUGE_VAL), INT64_MIN);
  EXPECT_EQ(FloatToInt<int>(1e12), INT32_MAX);
  EXPECT_EQ(Round(NAN, 2), 0);
  EXPECT_DOUBLE_EQ(Round(0.285, 2), 0.28);
  EXPECT_DOUBLE_EQ(RoundToFloor(-1.25, 1), -1.2);
  EXPECT_DOUBLE_EQ(RoundToCeil(0.123, 2), 0.12);
  EXPECT_DOUBLE_EQ(RoundToCeil(0.1234, 2), 0.13);
  EXPECT_DOUBLE_EQ(RoundToCeil(-0.1234, 2), -0.12);
}

TEST(Text, TimesShowAsOnThePlaylist) {
  EXPECT_EQ(DurationString(15), "0:01");
  EXPECT_EQ(DurationString(16), "0:02");
  EXPECT_EQ(DurationString(4), "?");
  EXPECT_EQ(TsecToStr(4), "0:00");
  EXPECT_EQ(TsecToStr(1234), "2:03");
  EXPECT_EQ(TimeString(90061), "25:01:01");
  EXPECT_EQ(TimeString(0), "?");
}

TEST(Text, NamesSortWithoutRegardToCase) {
  Stringlist names = {"b", "Éb", "B", "éa", "a", "\xFF"};
  std::ranges::sort(names, LessIgnoringCase);
  EXPECT_THAT(names, ElementsAre("a", "B", "b", "éa", "Éb", "\xFF"));
}

TEST(Paths, JoiningCleansAllButAScheme) {
  EXPECT_EQ(JoinToSlash("C:\\radio", "Settings"), "C:/radio/Settings");
  EXPECT_EQ(JoinToSlash("", "a\\b\\", "c"), "a/b/c");
  EXPECT_EQ(JoinToSlash("file://a//b", "c"), "file://a/b/c");
  EXPECT_EQ(JoinToSlash("x:\\\\y", "z"), "x://y/z");
  EXPECT_EQ(JoinToSlash("a", "..", "..", "b", ""), "../b");
  EXPECT_EQ(JoinToSlash("/", "..", "a"), "/a");
  EXPECT_EQ(JoinToSlash("a", ".."), ".");
  EXPECT_EQ(JoinToSlash("", ""), "");
  EXPECT_THAT(SplitExt("a.b/c.d.e"), FieldsAre("a.b/c.d", ".e"));
  EXPECT_THAT(SplitExt("a.b/c"), FieldsAre("", ""));
}

TEST(Paths, AValidNameCannotLeaveItsFolderOrItsLine) {
  for (auto name : {"", ".", "..", "../x", "a\\b", "a\nb", "a=:=b"}) {
    EXPECT_FALSE(IsValidFileName(name)) << name;
  }
  for (auto name : {"big bottom", "a..b", "Café"}) EXPECT_TRUE(IsValidFileName(name)) << name;
}

TEST(KeyValues, OnlyTheKeyIsTrimmedAndAValueCannotStartALine) {
  KeyValueWriter file;
  file.Add("a", "one\r\nb=:=two");
  file.Add("c", true);
  EXPECT_EQ(file.OpenEndedText(), "a=:=one b=:=two\r\nc=:=true");
  EXPECT_THAT(ParseKeyValues("junk\n k =:= v =:=w\r\nlast=:="),
              ElementsAre(FieldsAre("k", " v ", " v =:=w"), FieldsAre("last", "", "")));
}

TEST(Ciphers, Base64MatchesTheStandard) {
  EXPECT_EQ(EncodeBase64("fooba"), "Zm9vYmE=");
  EXPECT_EQ(EncodeBase64("\xFB\xFF", Base64::kUrlSafe), "-_8=");
  EXPECT_EQ(DecodeBase64("Zm9v*YmE="), "foo");
}

TEST(Ciphers, SecretsOfEveryLengthComeBack) {
  const Folding folding(Folding::Key{1, 2, 3});
  for (std::string secret; secret.size() < 150; secret += static_cast<char>(secret.size() * 7)) {
    EXPECT_EQ(folding.Read(folding.Write(secret)), secret);
    EXPECT_EQ(DecryptAes({7}, *EncryptAes({7}, secret)), secret);
  }
}

TEST(Ciphers, AWrongKeyOrADamagedValueIsAFailureNotAnEmptySecret) {
  const std::string sealed = *EncryptAes({7}, "secret");
  EXPECT_NE(sealed, *EncryptAes({7}, "secret"));
  EXPECT_FALSE(DecryptAes({8}, sealed));
  for (size_t size = 1; size < sealed.size() - 2; ++size) {
    EXPECT_FALSE(DecryptAes({7}, sealed.substr(0, size))) << size;
  }
}

}  // namespace
}  // namespace vexo
