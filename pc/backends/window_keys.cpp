/*
 * Turns one SDL event into the key strings that the window backend appends to its queue. A key
 * press is tried against the single-character keys, then F1 to F10, then the table of extended
 * keys, then Ctrl with a letter; a text event goes through TypedTextToKeys instead. The two kinds
 * of event share the work: a press that matches nothing gives an empty list, so that its
 * character, which comes in a text event, is not queued twice. No state is kept between events.
 */
#include "pc/backends/window_keys.h"

#include "pc/typed_text.h"
#include "pc/keyboard.h"

namespace pc {

namespace {

constexpr int kShiftTab = 15;
// The PC's codes of F1 with Shift, Ctrl and Alt; F2..F10 follow each.
constexpr int kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;

struct ExtendedKey {
  SDL_Keycode sym;
  int code;
  bool keypad;  // a keypad key: an editing key only while Num Lock is off
};

constexpr ExtendedKey kExtendedKeys[] = {
    {SDLK_UP, key::kUp, false},       {SDLK_DOWN, key::kDown, false},
    {SDLK_LEFT, key::kLeft, false},   {SDLK_RIGHT, key::kRight, false},
    {SDLK_HOME, key::kHome, false},   {SDLK_END, key::kEnd, false},
    {SDLK_PAGEUP, key::kPgUp, false}, {SDLK_PAGEDOWN, key::kPgDn, false},
    {SDLK_INSERT, key::kIns, false},  {SDLK_DELETE, key::kDel, false},
    {SDLK_KP_8, key::kUp, true},      {SDLK_KP_2, key::kDown, true},
    {SDLK_KP_4, key::kLeft, true},    {SDLK_KP_6, key::kRight, true},
    {SDLK_KP_7, key::kHome, true},    {SDLK_KP_1, key::kEnd, true},
    {SDLK_KP_9, key::kPgUp, true},    {SDLK_KP_3, key::kPgDn, true},
    {SDLK_KP_0, key::kIns, true},     {SDLK_KP_PERIOD, key::kDel, true},
};

std::vector<std::string> KeyPressKeys(const SDL_Keysym& keysym) {
  const SDL_Keycode sym = keysym.sym;
  const Uint16 mod = keysym.mod;
  auto one = [](char c) { return std::vector<std::string>{std::string(1, c)}; };
  auto extended = [](int code) { return std::vector<std::string>{key::Extended(code)}; };

  switch (sym) {
    case SDLK_RETURN: case SDLK_RETURN2: case SDLK_KP_ENTER: return one(key::kEnter);
    case SDLK_ESCAPE: return one(key::kEsc);
    case SDLK_BACKSPACE: return one(key::kBackspace);
    case SDLK_TAB: return (mod & KMOD_SHIFT) ? extended(kShiftTab) : one(key::kTab);
    default: break;
  }
  // SDL numbers F1 to F10 consecutively, so n runs from 0 to 9. With several modifiers held, Alt
  // wins over Ctrl and Ctrl over Shift: Ctrl+F3 has n = 2 and gives 94 + 2 = 96.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    int n = static_cast<int>(sym - SDLK_F1);
    if (mod & KMOD_ALT) return extended(kAltF1 + n);
    if (mod & KMOD_CTRL) return extended(kCtrlF1 + n);
    if (mod & KMOD_SHIFT) return extended(kShiftF1 + n);
    return extended(key::kF1 + n);
  }
  // With Num Lock on, a keypad row is passed over and the press ends with no key; keypad 8 then
  // counts only through the text it types.
  for (const auto& k : kExtendedKeys)
    if (k.sym == sym && !(k.keypad && (mod & KMOD_NUM))) return extended(k.code);
  // Ctrl with a letter types no text; the PC gives the control code.
  if ((mod & KMOD_CTRL) && !(mod & (KMOD_ALT | KMOD_MODE)) && sym >= SDLK_a && sym <= SDLK_z)
    return one(static_cast<char>(sym - SDLK_a + 1));
  return {};
}

}  // namespace

std::vector<std::string> WindowEventKeys(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return KeyPressKeys(event.key.keysym);
    case SDL_TEXTINPUT: {
      std::vector<std::string> keys;
      TypedTextToKeys(event.text.text, keys);
      return keys;
    }
    default:
      return {};
  }
}

}  // namespace pc
