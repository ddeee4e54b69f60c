#include "vexocore/settings/version.h"

#include <fmt/format.h>

#include "libs/funcs/base64.h"

namespace vexo::core {

std::string GET_VERSION() { return fmt::format("{}.{}", MAJOR_VERSION, MINOR_VERSION); }

std::string GET_VERSION_STRING() { return fmt::format("Vexo v{} - 64 bit", GET_VERSION()); }

std::string Credits() {
  return fmt::format(R"(You are using {}
Updates are published at the address set as "updateurl" in Settings/vexo.ini.

Vexo is written in C++ and built with GCC, CMake and these libraries:

PortAudio - Ross Bencina, Phil Burk and contributors
GLFW - Marcus Geelnard, Camilla Löwy and contributors
OpenGL - the Khronos Group
FreeType - David Turner, Robert Wilhelm and Werner Lemberg
libpng - the PNG Reference Library authors
zlib - Jean-loup Gailly and Mark Adler
libmpg123 - Michael Hipp, Thomas Orgis and contributors
libFLAC - Josh Coalson and the Xiph.Org Foundation
libcurl - Daniel Stenberg and contributors
libssh - Aris Adamantiadis, Andreas Schneider and contributors
OpenSSL - the OpenSSL Project
JSON for Modern C++ - Niels Lohmann
fmt - Victor Zverovich
tl::expected - Sy Brand
UTF8-CPP - Nemanja Trifunovic
readerwriterqueue - Cameron Desrochers

Vexo is free of charge. You may use, copy and distribute it. It comes without any warranty.

Vexo ist kostenlos. Sie dürfen es benutzen, kopieren und weitergeben. Es wird ohne jede Gewährleistung bereitgestellt.
)",
                     GET_VERSION_STRING());
}

std::string GetImageVexologo() {
  return DecodeBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAE0AAAAcCAYAAAAk2zLiAAAGKElEQVRo3u3Ya4xdVRUH8N8dpo+ZVluH0hZRWxRR"
      "amzVRC3WWhBrAyIUn0Q0KhjfKBpFiS/URE2Mz/jAR9VEPygf2ooYxaBJBd+2xmIApaJ0SDstw9QMztjO6/phrdO7"
      "52ZOZ0RC+2H+yc3d++x19tln7f/6r7UPs5jFLE5QNNovNLeshgW4GF3YikONK3Yf77WeMOiouX4RvoVv4HKOOnMW"
      "6Ky5fibmZfvJM5mob2CIYG6XFoObOIyJ5T0L6uznm7x5hzHebn8ioc5pjSnac5pbVvfgXzhSE66d+CA2YBwj2f9t"
      "zXOW4fN4TPZ7cRUOHG/HHAsdM7Q7Ce/FLfgkumvCdTRf+DlYj/NwCUeZpa29Di/J/3WYwMDxdspD4bQJwYjX4Yl4"
      "NR7fblSE0024txh6IZZOMe9JeDHmZH8U2/P/hEZnMuap2IhfmzqUOrU0bm7+6rAHO3BZ9s/CWtzQNzBUOnelCOMK"
      "d+LWqpNsfATOEOE7X0jDHhHGY8t7FlR2nWJjKhKM4j6x4RUWY2G2G7gfw8UcDSzKdS3JuQ7hHvQrdLkTjxK68nzc"
      "JphRPqwWzS2rFxeTN1OIxnADXiFYNA8X4kZMFKF5Dh5XTPcz7C82ZjPejDV4pGDmSNpsx+f6Bob2Fpv6HhHqE7me"
      "t+M3Ob4U1+Hp2f8b3oh7cj2L8Jrc6DNFydXAf7AX2/C1voGhffKFe7TC7bH5gOY0/ppIBm3DT/FcWLbt7Gr8Vvy1"
      "sD83565QObJixgP4UeGAq0TJc26ubwJDuQkri/EVec9hfCf/T8czcC1Ozme8IzdhJU7B95JBBAM/m8RZm8+blxu3"
      "SEThh3P+FZXTSjRMUfDWOO2CZMsz8fK28X2CORVOx/OK/pNwdtHfhT9l+xy8P3ebkIxLRVL5gAhR2X+3YCDsxocw"
      "mP0X4C14Ed5avNd1+EHx7NfjtcU8f8E1uTE7CruNuBpzZpo929FAd9E/2i4060bBIFqiX2nhRpFcSttBsYmXCskg"
      "dOldgtG/x6dxfXHfxbkhFbbhKyJSOvLeLxXz3ZxzjGT/ZLyqcNgBvAmfwhfSoWVtdRFW1dVpDwV2CvZUDFsnRP2f"
      "gqUV+kTGJcLhacXYOF6WDicYXjrpVMHaPSnoY/iM0MHzRaj1pO0/BFPLGnAFnlD0/5DrVtxzM6r6ahnW/D9OG6lp"
      "VxgUDKqc9mihUX8UmlOh1L8uIfoVlov6sA5zC6dU6Bf6tF4rW8J3BVsVGXOxyMoV9uNIm82+YrwTSx+s0xr4hYj/"
      "bvy4HCweeJPQneU5dKFIOouzP44fFk4fM7lOG0gnj9eso6mVcStUSWZh2/VN+LZgeoURkyuF+fluzSLLl05t4kin"
      "YESfyCz9udDpkkGHoPIF6f29MMXR6k78Ci/N/nqROCpUNV2FwZxrVfb7hcb0aulOM1+0Ieq4B5h0yrgMb8j2aG5E"
      "F54tEsWVfQNDwzm+X9RrlRCvEjXafdmfa7JcDGNPZxq8Txx3fp4LnFGCaFyxu3cakxHBpM350guKBRJ6UZ4eDosS"
      "ZlM65QxcKcS7P226ha6dj9NEph3LsWeJ8qAr+9fjdlF+zEmH7sKXc7w3N7WqF9fgnfhqrv0SUbdWuA07O5Mdv8xf"
      "3Seg8WJhY0W7FkWI7sDfRdFYYlgUwc0q46b990WZsFGrxtqEu/K+U4V4LxFn4QrL8Amt2u12fDw3ZTVeKUL3GpER"
      "b0nHfFGclVeIqLk6bUdF9FUbMCi08uBMGNWBg4Ix9+MnJuvCdOgVjGrHn0WIt+MA3iZYMpwv8hTB1s0izJaIav3u"
      "3MC56Yzzco5/42MiwQzho7gjx04TJUVVbP9OSMAuEfZzBMPPKhx2tyhftlL/aagdo0IPvi50YHAmNyXbmuJj5kEt"
      "rezIxR6awp5g1eWiTNmQL7FQMOOg0MqdIlyOiFPMvemoRr7k9mLqO8SxaoPWaeeU3NCmSFjVEXKtYHOHkIRdOX6X"
      "jIq6z93X4iN5aYsU1of7k3dxkO4QmjghpKI9pI9+9Jzu42WbvZq5KjKN5zPLor2Wab1p3CEz4/FALrSZix+fxuZ/"
      "nfNYY8f8PFXntK3i6NGNb/Lws2wWs5jFLB4E/gt/IcKD15sGHwAAAABJRU5ErkJggg==");
}

}  // namespace vexo::core
