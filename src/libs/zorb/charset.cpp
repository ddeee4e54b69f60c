#include "libs/zorb/charset.h"

#include <algorithm>
#include <array>

#include "libs/funcs/text.h"

namespace vexo::zorb {
namespace {

using namespace std::string_view_literals;

constexpr int kFirstCharacter = 0x20;  // The codes below are controls.

// Rows 2 to 15 of the basic table, 16 codes each. A code without a character holds 0.
constexpr std::array kRows = {
    U" !\"#¤%&'()*+,-./"sv, U"0123456789:;<=>?"sv,  U"@ABCDEFGHIJKLMNO"sv, U"PQRSTUVWXYZ[\\]―_"sv,
    U"‖abcdefghijklmno"sv,  U"pqrstuvwxyz{|}¯\0"sv, U"áàéèíìóòúùÑÇŞß¡Ĳ"sv, U"âäêëîïôöûüñçşğıĳ"sv,
    U"ªα©‰Ğěňőπ€£$←↑→↓"sv,  U"º¹²³±İńűµ¿÷°¼½¾§"sv,  U"ÁÀÉÈÍÌÓÒÚÙŘČŠŽĐĿ"sv, U"ÂÄÊËÎÏÔÖÛÜřčšžđŀ"sv,
    U"ÃÅÆŒŷÝÕØÞŊŔĆŚŹŦð"sv,  U"ãåæœŵýõøþŋŕćśźŧ\0"sv,
};

constexpr std::array<char32_t, 256> kCharacters = [] {
  std::array<char32_t, 256> characters{};
  auto next = characters.begin() + kFirstCharacter;
  for (const std::u32string_view row : kRows) next = std::ranges::copy(row, next).out;
  return characters;
}();

static_assert(std::ranges::all_of(kRows, [](auto row) { return row.size() == 16; }));

}  // namespace

std::string ToRdsCharacters(std::string_view utf8) {
  std::string bytes;
  for (const char32_t character : ToUtf32(utf8)) {
    const auto found =
        character < kFirstCharacter ? kCharacters.end() : std::ranges::find(kCharacters, character);
    bytes += found == kCharacters.end() ? ' ' : static_cast<char>(found - kCharacters.begin());
  }
  return bytes;
}

}  // namespace vexo::zorb
