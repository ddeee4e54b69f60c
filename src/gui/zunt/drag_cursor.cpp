#include "gui/zunt/drag_cursor.h"

#include <string_view>

namespace vexo::zunt {
namespace {

constexpr int kSide = 32;

// clang-format off
constexpr std::string_view kPicture[kSide] = {
    "                                ",
    "                ############### ",
    "                #.............# ",
    "                #.............# ",
    "                #..ooooooooo..# ",
    "                #.............# ",
    "                #..ooooooooo..# ",
    "                #.............# ",
    "                #..ooooooooo..# ",
    "                #.............# ",
    "                #..ooooooooo..# ",
    "                #.............# ",
    "                #..ooooooooo..# ",
    "#               #.............# ",
    "##              #.............# ",
    "#o#             ############### ",
    "#oo#                            ",
    "#ooo#                           ",
    "#oooo#                          ",
    "#ooooo#                         ",
    "#oooooo#                        ",
    "#ooooooo#                       ",
    "#oooooooo#                      ",
    "#ooooooooo#                     ",
    "#oooooo#####                    ",
    "#ooo#oo#                        ",
    "#oo# #oo#                       ",
    "#o#  #oo#                       ",
    "##    #oo#                      ",
    "       ###                      ",
    "                                ",
    "                                ",
};
// clang-format on

}  // namespace

RgbaImage CreateDragcursorImage() {
  RgbaImage image{{kSide, kSide}};
  for (const std::string_view row : kPicture) {
    for (const char dot : row) {
      const uint8_t grey = dot == 'o' ? 255 : dot == '.' ? 128 : 32;
      const uint8_t alpha = dot == ' ' ? 0 : 255;
      image.Pixels.insert(image.Pixels.end(), {grey, grey, grey, alpha});
    }
  }
  return image;
}

}  // namespace vexo::zunt
