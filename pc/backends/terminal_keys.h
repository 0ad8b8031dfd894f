// The keys of a terminal: the bytes it sends (characters in UTF-8, escape sequences for the
// arrows, function and editing keys) turned into the codes the programs poll.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pc {

// How long a lone Esc waits for the rest of a sequence before it counts as the Esc key.
constexpr int kEscSequenceWaitMs = 25;

// The Ctrl-C byte of a terminal in raw mode.
constexpr char kTerminalInterrupt = 3;

// Decodes keys from the front of bytes into keys and returns the number of bytes used.
// With more bytes possibly on their way (final false), an unfinished escape sequence or
// UTF-8 character at the end is left unused; with final true it is taken as it stands (an
// Esc and what followed). Unknown sequences give no key. Enter is 13 whether the terminal
// sends CR or LF, and the Backspace key is 8 whether it sends DEL or BS.
std::size_t DecodeTerminalKeys(std::string_view bytes, bool final, std::vector<std::string>& keys);

}  // namespace pc
