// The key script: its grammar, its end, and the keyboard waits under a script.
#include <gtest/gtest.h>

#include <deque>

#include "pc/testing/test_machine.h"

namespace pc {
namespace {

std::vector<std::string> Keys(std::string_view script) {
  std::vector<std::string> keys;
  for (const ScriptStep& step : ParseKeyScript(script))
    keys.push_back(step.key.empty() ? "idle " + std::to_string(step.idlePolls) : step.key);
  return keys;
}

TEST(KeyScriptTest, ReadsCharactersNamedKeysAndIdles) {
  using K = std::vector<std::string>;
  EXPECT_EQ(Keys("aB 1"), (K{"a", "B", " ", "1"}));
  EXPECT_EQ(Keys("{ENTER}{esc}{BS}{TAB}"), (K{"\r", "\x1b", "\b", "\t"}));
  EXPECT_EQ(Keys("{UP}{DOWN}{LEFT}{RIGHT}"),
            (K{key::Extended(72), key::Extended(80), key::Extended(75), key::Extended(77)}));
  EXPECT_EQ(Keys("{HOME}{END}{PGUP}{PGDN}{INS}{DEL}"),
            (K{key::Extended(71), key::Extended(79), key::Extended(73), key::Extended(81),
               key::Extended(82), key::Extended(83)}));
  EXPECT_EQ(Keys("{F1}{F2}{F10}{EXT 133}"),
            (K{key::Extended(59), key::Extended(60), key::Extended(68), key::Extended(133)}));
  EXPECT_EQ(Keys("{{x}"), (K{"{", "x", "}"}));
  EXPECT_EQ(Keys("{IDLE 3}a{IDLE 0}"), (K{"idle 3", "a"}));
  EXPECT_EQ(Keys(""), K{});
  // A character written in UTF-8 is one key of the code page; a lone high byte is itself.
  EXPECT_EQ(Keys("\xC3\xBC\xE2\x95\x94\xC3\x84"), (K{"\x81", "\xC9", "\x8E"}));
  EXPECT_EQ(Keys("\x81x"), (K{"\x81", "x"}));
  EXPECT_THROW(ParseKeyScript("\xE2\x82\xAC"), std::invalid_argument);  // the euro: no such key
  for (const char* bad : {"{NOPE}", "{ENTER", "{EXT}", "{EXT 256}", "{EXT x}", "{IDLE -1}", "{F11}"})
    EXPECT_THROW(ParseKeyScript(bad), std::invalid_argument) << bad;
}

testing::TestMachine::Options WithKeys(std::string keys, ProgramScreen screen = ProgramScreen::Graphics) {
  testing::TestMachine::Options options;
  options.keys = std::move(keys);
  options.screen = screen;
  return options;
}

TEST(KeyboardTest, PollsTheScriptThenEndsWithStatusThree) {
  testing::TestMachine tm(WithKeys("a{IDLE 2}{F1}"));
  Keyboard& keyboard = tm->keyboard;
  EXPECT_EQ(keyboard.Poll(), "a");
  EXPECT_EQ(keyboard.Poll(), "");
  EXPECT_EQ(keyboard.Poll(), "");
  EXPECT_EQ(keyboard.Poll(), key::Extended(key::kF1));
  try {
    keyboard.Poll();
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.Status(), 3);
    EXPECT_EQ(end.Message(), "key script ended");
  }
}

TEST(KeyboardTest, WithoutScriptOrDisplayThereIsNoKeyboard) {
  testing::TestMachine tm;
  try {
    tm->keyboard.Poll();
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.Status(), 1);
    EXPECT_NE(end.Message().find("PELK_KEYS"), std::string::npos);
  }
}

TEST(KeyboardTest, TimedWaitsUnderAScriptEndAtOnce) {
  testing::TestMachine tm(WithKeys("{IDLE 1}xy"));
  Keyboard& keyboard = tm->keyboard;
  keyboard.WaitSecondsOrKey(1000);  // finds no key: ends, having taken the idle poll only
  keyboard.FlushBuffer();           // takes nothing from the script
  EXPECT_EQ(keyboard.Poll(), "x");
  keyboard.WaitSecondsOrKey(1000);  // finds y and takes it
  EXPECT_THROW(keyboard.Poll(), ProgramEnd);
}

TEST(KeyboardTest, ReadLineEchoesAtTheCursorAndEditsWithBackspace) {
  testing::TestMachine tm(WithKeys("ab{BS}c{LEFT}d{ENTER}", ProgramScreen::Text));
  tm->screen.Locate(23, 3);
  EXPECT_EQ(tm->keyboard.ReadLine(), "acd");
  EXPECT_EQ(tm.RowTrimmed(23), "  acd");
  EXPECT_EQ(tm->screen.CursorColumn(), 6);
}


// An interactive backend that counts how the keyboard uses it.
struct CountingBackend : Backend {
  void Present(const Screen&) override { ++presents; }
  std::string PollKey() override {
    if (keys.empty()) return {};
    std::string key = keys.front();
    keys.pop_front();
    return key;
  }
  void WaitForInput(int milliseconds) override { waits.push_back(milliseconds); }
  bool Closed() const override { return closed; }
  bool HasKeyboard() const override { return true; }
  std::deque<std::string> keys;
  std::vector<int> waits;
  int presents = 0;
  bool closed = false;
};

TEST(KeyboardTest, AnInteractivePollPresentsChangesAndSleepsWhenEmpty) {
  CountingBackend backend;
  Screen screen;
  Keyboard keyboard(backend, screen);
  EXPECT_EQ(keyboard.Poll(), "");
  EXPECT_EQ(backend.presents, 1);
  ASSERT_EQ(backend.waits.size(), 1u);
  EXPECT_GT(backend.waits[0], 0);
  EXPECT_LT(backend.waits[0], 100);
  keyboard.Poll();
  EXPECT_EQ(backend.presents, 1);  // nothing changed on the screen
  screen.Print("x");
  backend.keys = {"a", "b", "c"};
  keyboard.WaitSecondsOrKey(60);   // ended by a, then the rest of the buffer emptied
  EXPECT_EQ(backend.presents, 2);
  EXPECT_TRUE(backend.keys.empty());
  // A check between pieces of work does not sleep.
  backend.waits.clear();
  EXPECT_EQ(keyboard.PollWithoutWaiting(), "");
  EXPECT_TRUE(backend.waits.empty());
  backend.keys = {"k"};
  EXPECT_EQ(keyboard.PollWithoutWaiting(), "k");
  backend.closed = true;
  try {
    keyboard.Poll();
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.Status(), 0);
  }
}

}  // namespace
}  // namespace pc
