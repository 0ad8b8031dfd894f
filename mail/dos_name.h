// Names that may go into a DOS command line or path.
#pragma once

#include <string_view>

namespace pelk {

// True for 1 to 8 characters, each a letter, a digit or one of ! # $ % & ' ( ) - @ ^ _ `
// { } ~ : no blank, dot, slash, backslash, colon, redirection or other character.
bool IsDosFileName(std::string_view name);

}  // namespace pelk
