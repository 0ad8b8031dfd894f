#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "pc/backend.h"
#include "pc/backends/last_page.h"
#include "pc/backends/line_backend.h"
#include "pc/backends/terminal_backend.h"
#include "pc/backends/window_backend.h"
#include "pc/dos_name.h"
#include "pc/error.h"

namespace pc {

namespace {

constexpr int kInput = 0;
constexpr int kOutput = 1;

// The program that writes its report as plain lines (in the line mode of the terminal).
constexpr std::string_view kLineWriter = "SETSCAN";

bool DisplayNamed() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

bool OnTerminal() { return isatty(kInput) == 1 && isatty(kOutput) == 1; }

// Stands where the program can be shown nowhere: the refusal comes at the first thing the
// program shows or asks, so a program that ends before that ends as it chose to. A text
// program that ends on a failure without showing its page (a usage message) leaves the page
// on standard output, as the terminal does.
class RefusingBackend final : public Backend {
 public:
  RefusingBackend(const ProgramEnd& refusal, ProgramScreen screen, bool leavesPage = true)
      : refusal_(refusal), screen_(screen), leavesPage_(leavesPage) {}
  void Present(const Screen&) override { throw refusal_; }
  std::string PollKey() override { throw refusal_; }
  void WaitForInput(int) override { throw refusal_; }
  void Beep() override { throw refusal_; }
  void Tone(double, double) override { throw refusal_; }
  // It stands for a keyboard, so that the first key poll reaches it.
  bool HasKeyboard() const override { return true; }
  void Finish(const Screen& screen, int status) override {
    if (status != 0 && screen_ == ProgramScreen::Text && leavesPage_) WriteLastPage(screen);
  }

 private:
  ProgramEnd refusal_;
  ProgramScreen screen_;
  bool leavesPage_;
};

std::unique_ptr<Backend> OpenTerminal(const std::string& programName, Screen& display) {
  if (EqualsIgnoringCase(programName, kLineWriter)) return std::make_unique<LineBackend>(display);
  if (!OnTerminal())
    throw ProgramEnd(1, programName + " needs a terminal: standard input and output are not one");
  try {
    return std::make_unique<TerminalBackend>(programName, display);
  } catch (const ProgramEnd& refusal) {
    // The terminal is there but cannot show the program (too small, unknown): its message
    // alone says so, without the program's page written out before it.
    return std::make_unique<RefusingBackend>(refusal, ProgramScreen::Text, false);
  }
}

// The window, opened when the program first shows something (or asks for a key or sounds),
// so that a program that ends before that opens none. When it cannot be opened, the refusal
// that refusalFor makes from SDL's reason stands in its place from then on.
class WindowOnFirstUse final : public Backend {
 public:
  using Refusal = std::function<ProgramEnd(const std::string& reason)>;
  WindowOnFirstUse(const std::string& programName, const Screen& display, ProgramScreen screen,
                   Refusal refusalFor)
      : programName_(programName), display_(display), screen_(screen),
        refusalFor_(std::move(refusalFor)) {}
  void Present(const Screen& screen) override { Opened().Present(screen); }
  std::string PollKey() override { return Opened().PollKey(); }
  void WaitForInput(int milliseconds) override { Opened().WaitForInput(milliseconds); }
  void Beep() override { Opened().Beep(); }
  void Tone(double hertz, double seconds) override { Opened().Tone(hertz, seconds); }
  bool Closed() const override { return inner_ && inner_->Closed(); }
  bool HasKeyboard() const override { return true; }
  void Finish(const Screen& screen, int status) override {
    if (inner_) inner_->Finish(screen, status);
  }

 private:
  Backend& Opened() {
    if (!inner_) {
      try {
        inner_ = std::make_unique<WindowBackend>(programName_, display_);
      } catch (const std::runtime_error& e) {
        inner_ = std::make_unique<RefusingBackend>(refusalFor_(e.what()), screen_);
      }
    }
    return *inner_;
  }

  std::string programName_;
  const Screen& display_;
  ProgramScreen screen_;
  Refusal refusalFor_;
  std::unique_ptr<Backend> inner_;
};

std::unique_ptr<Backend> ChooseBackend(const Settings& settings, ProgramScreen screen,
                                       const std::string& programName, Screen& display) {
  if (screen == ProgramScreen::None) return MakeHeadlessBackend();
  if (settings.display) {
    switch (*settings.display) {
      case DisplayKind::Headless: return MakeHeadlessBackend();
      case DisplayKind::Window:
        return std::make_unique<WindowOnFirstUse>(
            programName, display, screen, [programName](const std::string& why) {
              return ProgramEnd(1, programName + " cannot open a window: " + why);
            });
      case DisplayKind::Terminal: return OpenTerminal(programName, display);
    }
  }
  if (settings.keyScript) return MakeHeadlessBackend();
  if (screen == ProgramScreen::Text) {
    // The line writer's lines go to standard output wherever it leads (a terminal, a file).
    if (EqualsIgnoringCase(programName, kLineWriter) || OnTerminal()) return OpenTerminal(programName, display);
  }
  const ProgramEnd needed =
      screen == ProgramScreen::Text
          ? ProgramEnd(1, programName + " needs a terminal or a graphical display "
                                        "(or PELK_KEYS for a key script)")
          : ProgramEnd(1, programName + " needs a graphical display: DISPLAY or WAYLAND_DISPLAY "
                                        "(or PELK_KEYS for a key script, or PELK_DISPLAY=terminal)");
  // A display that turns out unusable when the window opens: say what is needed.
  if (DisplayNamed())
    return std::make_unique<WindowOnFirstUse>(programName, display, screen,
                                              [needed](const std::string&) { return needed; });
  throw needed;
}

}  // namespace

// Libraries behind the backends keep memory of their own to the end of the process: D-Bus
// (which SDL uses on the desktop) and curses after a terminal it cannot drive. In builds with
// the leak checker (sanitizers) that is not reported as a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:new_prescr\n";
}

std::unique_ptr<Backend> MakeBackend(const Settings& settings, ProgramScreen screen,
                                     const std::string& programName, Screen& display) {
  try {
    return ChooseBackend(settings, screen, programName, display);
  } catch (const ProgramEnd& refusal) {
    return std::make_unique<RefusingBackend>(refusal, screen);
  }
}

}  // namespace pc
