/*
 * Puts text and awaited keys into upper case, so callers need compare one form only.
 */
#include "viewer/keys.h"

#include "pc/dos_name.h"
#include "viewer/byte_scan.h"

namespace pelk::viewer {

std::string UpperCase(std::string_view text) { return pc::UpperAscii(text); }

std::string WaitUpperKey(pc::Keyboard& keyboard) { return UpperKey(keyboard.WaitKey()); }

}  // namespace pelk::viewer
