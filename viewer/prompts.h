// The questions of row 23: yes/no answers and typed lines.
#pragma once

#include <string>

#include "pc/machine.h"

namespace pelk::viewer {

constexpr std::size_t kLongestTypedLine = 255;

// Waits for Enter, Y, N or Esc (other keys are ignored): Y is yes, N and Esc are no, and
// Enter gives enterAnswer.
bool WaitAnswer(pc::Keyboard& keyboard, bool enterAnswer);
// Writes "? " after the prompt and reads a line typed at the keyboard; returns it in upper
// case, at most 255 characters, without trailing blanks.
std::string ReadTypedLine(pc::Machine& machine);

}  // namespace pelk::viewer
