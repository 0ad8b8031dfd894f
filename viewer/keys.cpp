#include "viewer/keys.h"

#include "viewer/byte_scan.h"

namespace pelk::viewer {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

std::string WaitUpperKey(pc::Keyboard& keyboard) { return UpperKey(keyboard.WaitKey()); }

}  // namespace pelk::viewer
