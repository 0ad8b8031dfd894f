// The keys of a window: SDL's key presses and typed text turned into the codes the programs
// poll, as a PC keyboard gives them.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace pc {

// The keys one event gives: typed text its characters in code page 437 (Shift and Caps Lock
// already applied by the system), a key press the code of a key that types no text (Enter,
// Esc, Backspace, Tab, the arrows and editing keys, F1..F10, Ctrl with a letter). Any other
// event gives none.
std::vector<std::string> WindowEventKeys(const SDL_Event& event);

}  // namespace pc
