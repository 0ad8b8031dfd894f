/*
 * Hands SDL events built by hand to WindowEventKeys, so no window is needed. Keys that type no
 * text are taken from the key press, and characters from the text input event. As SDL can send
 * both for one stroke, each stroke must give its key through just one of them.
 */
#include "pc/backends/window_keys.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pc/keyboard.h"

namespace pc {
namespace {

SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // At most size - 1 bytes are copied into the zeroed event, so the text always ends in a zero
  // byte.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

std::string X(int code) { return key::Extended(code); }

TEST(WindowKeysTest, KeysThatTypeNoText) {
  // Modifiers select other codes: F1 gives 84 with Shift and 94 with Ctrl. Ctrl with a letter
  // gives the letter's place in the alphabet, 3 for C, and Caps Lock does not alter that. Keypad
  // keys without Num Lock act as cursor and editing keys.
  const struct {
    SDL_Keycode sym;
    Uint16 mod;
    std::string key;
  } cases[] = {
      {SDLK_RETURN, KMOD_NONE, "\r"},       {SDLK_KP_ENTER, KMOD_NONE, "\r"},
      {SDLK_ESCAPE, KMOD_NONE, "\x1b"},     {SDLK_BACKSPACE, KMOD_NONE, "\b"},
      {SDLK_TAB, KMOD_NONE, "\t"},          {SDLK_TAB, KMOD_LSHIFT, X(15)},
      {SDLK_UP, KMOD_NONE, X(key::kUp)},    {SDLK_DOWN, KMOD_NONE, X(key::kDown)},
      {SDLK_LEFT, KMOD_NONE, X(key::kLeft)}, {SDLK_RIGHT, KMOD_NONE, X(key::kRight)},
      {SDLK_HOME, KMOD_NONE, X(key::kHome)}, {SDLK_END, KMOD_NONE, X(key::kEnd)},
      {SDLK_PAGEUP, KMOD_NONE, X(key::kPgUp)}, {SDLK_PAGEDOWN, KMOD_NONE, X(key::kPgDn)},
      {SDLK_INSERT, KMOD_NONE, X(key::kIns)}, {SDLK_DELETE, KMOD_NONE, X(key::kDel)},
      {SDLK_F1, KMOD_NONE, X(key::kF1)},    {SDLK_F2, KMOD_NONE, X(key::kF2)},
      {SDLK_F10, KMOD_NONE, X(key::kF10)},  {SDLK_F1, KMOD_LSHIFT, X(84)},
      {SDLK_F1, KMOD_LCTRL, X(94)},         {SDLK_F10, KMOD_LALT, X(113)},
      {SDLK_KP_8, KMOD_NONE, X(key::kUp)},  {SDLK_KP_PERIOD, KMOD_NONE, X(key::kDel)},
      {SDLK_c, KMOD_LCTRL, "\x03"},         {SDLK_a, KMOD_RCTRL | KMOD_CAPS, "\x01"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WindowEventKeys(KeyDown(c.sym, c.mod)), std::vector{c.key}) << SDL_GetKeyName(c.sym);
}

TEST(WindowKeysTest, KeysThatTypeTextComeAsText) {
  // Letters, digits and the keypad with Num Lock give their characters through text input.
  EXPECT_TRUE(WindowEventKeys(KeyDown(SDLK_a)).empty());
  EXPECT_TRUE(WindowEventKeys(KeyDown(SDLK_a, KMOD_LSHIFT)).empty());
  // The same key without Num Lock is Up; with it, the press gives nothing and the "8" arrives as
  // text.
  EXPECT_TRUE(WindowEventKeys(KeyDown(SDLK_KP_8, KMOD_NUM)).empty());
  EXPECT_TRUE(WindowEventKeys(KeyDown(SDLK_LSHIFT)).empty());
  EXPECT_EQ(WindowEventKeys(Text("A")), std::vector<std::string>{"A"});
  EXPECT_EQ(WindowEventKeys(Text("8")), std::vector<std::string>{"8"});
  // One text event can hold several characters, and each becomes a key of its own.
  EXPECT_EQ(WindowEventKeys(Text("\xC3\xA9!")), (std::vector<std::string>{"\x82", "!"}));
}

TEST(WindowKeysTest, OtherEventsGiveNoKey) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  EXPECT_TRUE(WindowEventKeys(e).empty());
  e.type = SDL_KEYUP;
  // Return gives a key when pressed, so its release must not give a second one.
  e.key.keysym.sym = SDLK_RETURN;
  EXPECT_TRUE(WindowEventKeys(e).empty());
}

}  // namespace
}  // namespace pc
