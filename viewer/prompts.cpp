/*
 * Reads the answers to the viewer's questions: a loop over single keys until one decides, and a
 * typed line brought into upper case without trailing blanks.
 */
#include "viewer/prompts.h"

#include "viewer/keys.h"
#include "viewer/page_display.h"

namespace pelk::viewer {

bool WaitAnswer(pc::Keyboard& keyboard, bool enterAnswer) {
  for (;;) {
    const std::string key = WaitUpperKey(keyboard);
    if (IsKey(key, 'Y')) return true;
    if (IsKey(key, 'N') || IsKey(key, pc::key::kEsc)) return false;
    if (IsKey(key, pc::key::kEnter)) return enterAnswer;
  }
}

std::string ReadTypedLine(pc::Machine& machine) {
  machine.screen.Print("? ");
  std::string line = machine.keyboard.ReadLine();
  // Cut first and trimmed after, so that no trailing blank is left at the cut.
  if (line.size() > kLongestTypedLine) line.resize(kLongestTypedLine);
  return UpperCase(OpenableName(line));
}

}  // namespace pelk::viewer
