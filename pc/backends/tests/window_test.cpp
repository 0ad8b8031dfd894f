// The window backend on an X display without a person: a private Xvfb server.
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "pc/backends/line_backend.h"
#include "pc/backends/tests/virtual_display.h"
#include "pc/backends/window_backend.h"
#include "pc/error.h"
#include "pc/keyboard.h"


namespace pc {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto& display = testing::VirtualDisplay::Shared();
    if (!display.Available()) GTEST_SKIP() << "no X display: " << display.Reason();
  }
};

// The window's colour at a point of the page.
std::uint32_t ShownAt(const std::vector<std::uint32_t>& pixels, int width, int height, int x, int y) {
  int wx = (2 * x + 1) * width / (2 * kScreenWidth);
  int wy = (2 * y + 1) * height / (2 * kScreenHeight);
  return pixels[static_cast<std::size_t>(wy) * width + wx];
}

TEST_F(WindowTest, ShowsTheVisualPageAtFourToThree) {
  Screen screen;
  screen.FilledBox(0, 0, 319, 174, 4);
  screen.FilledBox(320, 175, 639, 349, 14);
  WindowBackend window("PELKTEST", screen);
  window.Present(screen);
  window.WaitForInput(50);
  int width = 0, height = 0;
  auto pixels = window.ReadBack(width, height);
  ASSERT_GT(width, 0);
  EXPECT_EQ(width * 3, height * 4);  // pixels taller than wide, as on the monitor
  EXPECT_EQ(ShownAt(pixels, width, height, 100, 50), kEgaPalette[4]);
  EXPECT_EQ(ShownAt(pixels, width, height, 500, 300), kEgaPalette[14]);
  EXPECT_EQ(ShownAt(pixels, width, height, 500, 50), kEgaPalette[0]);
  // The last pixel row and column of each box keep their colour when scaled.
  EXPECT_EQ(ShownAt(pixels, width, height, 319, 174), kEgaPalette[4]);
  EXPECT_EQ(ShownAt(pixels, width, height, 320, 175), kEgaPalette[14]);
}

TEST_F(WindowTest, FollowsTheScreenAndItsPages) {
  Screen screen;
  WindowBackend window("PELKTEST", screen);
  screen.SetActivePage(1);
  screen.FilledBox(0, 0, 639, 349, 2);
  screen.SetVisualPage(1);
  window.Present(screen);
  int width = 0, height = 0;
  auto pixels = window.ReadBack(width, height);
  EXPECT_EQ(ShownAt(pixels, width, height, 320, 175), kEgaPalette[2]);
  screen.SetMode(ScreenMode::Text80x25);
  screen.SetColour(15, 1);
  screen.Locate(1, 1);
  screen.Print("\xDB");  // a full block: the whole cell in the foreground
  window.Present(screen);
  pixels = window.ReadBack(width, height);
  EXPECT_EQ(ShownAt(pixels, width, height, 3, 7), kEgaPalette[15]);
  EXPECT_EQ(ShownAt(pixels, width, height, 320, 175), kEgaPalette[0]);
}

TEST_F(WindowTest, KeysAndClosingComeFromTheEventQueue) {
  Screen screen;
  WindowBackend window("PELKTEST", screen);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_UP;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_TEXTINPUT;
  e.text.text[0] = 'q';
  SDL_PushEvent(&e);
  window.WaitForInput(1000);
  EXPECT_EQ(window.PollKey(), key::Extended(key::kUp));
  EXPECT_EQ(window.PollKey(), "q");
  EXPECT_EQ(window.PollKey(), "");
  EXPECT_FALSE(window.Closed());
  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  window.WaitForInput(1000);
  EXPECT_TRUE(window.Closed());
}

TEST_F(WindowTest, SoundsDoNotHoldTheProgram) {
  Screen screen;
  WindowBackend window("PELKTEST", screen);
  window.Beep();
  window.Tone(440, 0.05);
  window.WaitForInput(10);
  SUCCEED();
}

// The backend MakeBackend picks for each program and setting.
class MakeBackendTest : public WindowTest {
 protected:
  std::unique_ptr<Backend> Make(ProgramScreen kind, const std::string& name) {
    return MakeBackend(settings_, kind, name, screen_);
  }
  Settings settings_;
  Screen screen_;
};

// The windows this process has open (SDL numbers them from 1 as it opens them).
int OpenWindows() {
  constexpr Uint32 kIdsLookedAt = 1000;
  int open = 0;
  for (Uint32 id = 1; id <= kIdsLookedAt; ++id) open += SDL_GetWindowFromID(id) != nullptr;
  return open;
}

// The window opens on the program's first drawing: one that ends before it shows anything
// (pelkmain without a ring position) opens none, not even for a moment.
TEST_F(MakeBackendTest, AGraphicsProgramOpensAWindowOnItsFirstDrawing) {
  for (bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "PELK_DISPLAY=window" : "by default");
    if (asked) settings_.display = DisplayKind::Window;
    const int before = OpenWindows();
    auto backend = Make(ProgramScreen::Graphics, "PELKMAIN");
    EXPECT_TRUE(backend->HasKeyboard());
    EXPECT_FALSE(backend->Closed());
    EXPECT_EQ(OpenWindows(), before);
    backend->Present(screen_);
    EXPECT_EQ(OpenWindows(), before + 1);
    backend->Present(screen_);
    backend->PollKey();
    EXPECT_EQ(OpenWindows(), before + 1);
    backend.reset();
    backend = Make(ProgramScreen::Graphics, "PELKMAIN");
    backend->Finish(screen_, 0);
    backend.reset();
    EXPECT_EQ(OpenWindows(), before);
  }
}

TEST_F(MakeBackendTest, HeadlessWhenAsked) {
  EXPECT_FALSE(Make(ProgramScreen::None, "WIPEDATA")->HasKeyboard());
  settings_.keyScript = "{ESC}";
  EXPECT_FALSE(Make(ProgramScreen::Graphics, "PELKMAIN")->HasKeyboard());
  settings_.keyScript.reset();
  settings_.display = DisplayKind::Headless;
  EXPECT_FALSE(Make(ProgramScreen::Graphics, "PELKMAIN")->HasKeyboard());
}

TEST_F(MakeBackendTest, TheLineWriterWritesLines) {
  auto backend = Make(ProgramScreen::Text, "SETSCAN");
  EXPECT_NE(dynamic_cast<LineBackend*>(backend.get()), nullptr);
  settings_.display = DisplayKind::Terminal;
  backend = Make(ProgramScreen::Text, "setscan");
  EXPECT_NE(dynamic_cast<LineBackend*>(backend.get()), nullptr);
}

// With nowhere to show the program, the backend is made all the same and refuses at its
// first use: a program that ends before it shows anything ends as it chose to.
TEST_F(MakeBackendTest, WithoutADisplayAProgramSaysWhatItNeedsAtItsFirstUse) {
  std::string display = getenv("DISPLAY");
  unsetenv("DISPLAY");
  const struct {
    const char* name;
    std::function<void(Backend&)> use;
  } uses[] = {
      {"Present", [this](Backend& b) { b.Present(screen_); }},
      {"PollKey", [](Backend& b) { b.PollKey(); }},
      {"WaitForInput", [](Backend& b) { b.WaitForInput(10); }},
      {"Beep", [](Backend& b) { b.Beep(); }},
      {"Tone", [](Backend& b) { b.Tone(440, 0.1); }},
  };
  std::vector<ProgramScreen> kinds{ProgramScreen::Graphics};
  if (!isatty(0) || !isatty(1)) kinds.push_back(ProgramScreen::Text);
  for (ProgramScreen kind : kinds) {
    for (const auto& use : uses) {
      SCOPED_TRACE(use.name);
      std::unique_ptr<Backend> backend;
      ASSERT_NO_THROW(backend = Make(kind, kind == ProgramScreen::Text ? "PAGEVU" : "PELKMAIN"));
      backend->Finish(screen_, 0);  // the end of a program that showed nothing is silent
      try {
        use.use(*backend);
        ADD_FAILURE() << "no refusal";
      } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.Status(), 1);
        EXPECT_NE(end.Message().find("needs a"), std::string::npos) << end.Message();
      }
    }
  }
  setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
}  // namespace pc
