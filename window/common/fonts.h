#pragma once
// The game's faces by preference, whatever draws them.

#include <array>
#include <cstddef>
#include <string_view>

namespace window {

// Pixels for a point size at the layout's fixed 96 dots per inch, so screen DPI cannot move the layout.
int PixelSize(double points);

// The Japanese proportional faces the game asks for, first choice first: one list, so one face draws
// every text. The IPA face stands in where the first is not installed.
inline constexpr std::array<std::string_view, 4> kGameFaces{"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPA Pゴシック"};
// The first of them are the face the game was made for; a face a program carries comes before the rest.
inline constexpr std::size_t kFirstChoiceFaces = 2;

} // namespace window
