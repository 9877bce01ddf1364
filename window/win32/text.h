#pragma once
// UTF-8, as the game writes its texts, to and from the UTF-16 that Windows takes.

#include <string>
#include <string_view>

namespace window {

std::wstring Wide(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

} // namespace window
