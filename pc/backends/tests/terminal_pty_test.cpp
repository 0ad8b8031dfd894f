// The terminal backend on a pseudo-terminal: a small program drawn full-screen, keys sent as
// a terminal sends them, and the terminal put back however the program ends.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "pc/backends/tests/virtual_display.h"

namespace {

constexpr const char* kEnterAlternateScreen = "\x1b[?1049h";
constexpr const char* kLeaveAlternateScreen = "\x1b[?1049l";
constexpr int kPatienceMs = 15000;  // generous: sanitizer builds start slowly

// The probe program running on the slave side of a pseudo-terminal of the given size.
class PtyProgram {
 public:
  PtyProgram(const char* mode, int rows, int columns, const char* term = "xterm-256color",
             const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", term, 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      // A crash signal ends a sanitizer build with a report of its own; here it is to end
      // the program as in any build.
      const char* asan = std::getenv("ASAN_OPTIONS");
      const std::string asanOptions = std::string(asan ? asan : "") +
                                      ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0";
      setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
      for (const char* name : {"PELK_DISPLAY", "PELK_KEYS", "DISPLAY", "WAYLAND_DISPLAY"})
        unsetenv(name);
      for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
      execl(PELK_TERMINAL_PROBE, PELK_TERMINAL_PROBE, mode, static_cast<char*>(nullptr));
      _exit(127);
    }
    tcgetattr(master_, &before_);
  }
  ~PtyProgram() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  void Send(std::string_view bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

  // Reads the output until it holds text (after from); false when it never comes.
  bool WaitFor(std::string_view text, std::size_t from = 0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (output_.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline || !ReadSome(100)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
      }
    }
    return true;
  }

  // Reads until the program ends; returns its wait status.
  int WaitForEnd() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    int status = 0;
    for (;;) {
      ReadSome(50);
      pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) break;
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        ADD_FAILURE() << "the program did not end";
        break;
      }
    }
    ended_ = true;
    while (ReadSome(0)) {
    }
    return status;
  }

  void Signal(int signal) { kill(pid_, signal); }
  // Gives the terminal another size; the program hears of it by SIGWINCH.
  void Resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  const std::string& Output() const { return output_; }

  // True when the terminal's settings are as they were before the program started.
  bool SettingsRestored() {
    termios now{};
    if (tcgetattr(master_, &now) != 0) return false;
    return now.c_lflag == before_.c_lflag && now.c_iflag == before_.c_iflag &&
           now.c_oflag == before_.c_oflag;
  }

 private:
  bool ReadSome(int milliseconds) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, milliseconds) <= 0) return false;
    char buffer[4096];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  termios before_{};
  std::string output_;
};

// The alternate screen was left after it was entered.
void ExpectScreenRestored(const std::string& output) {
  auto entered = output.find(kEnterAlternateScreen);
  ASSERT_NE(entered, std::string::npos);
  EXPECT_NE(output.find(kLeaveAlternateScreen, entered), std::string::npos);
}

TEST(TerminalPtyTest, ShowsTheCellsAndTakesKeys) {
  PtyProgram program("screen", 25, 80);
  ASSERT_TRUE(program.WaitFor("HELLO \u250C\u2500\u2510")) << program.Output();
  EXPECT_NE(program.Output().find(kEnterAlternateScreen), std::string::npos);
  EXPECT_NE(program.Output().find("\x1b[93m\x1b[41mHELLO"), std::string::npos);  // 14 on 4
  EXPECT_FALSE(program.SettingsRestored());  // raw mode while it runs
  const struct {
    const char* bytes;
    const char* shown;
  } keys[] = {
      {"\x1b[A", "KEY 1: 0,72"}, {"\x1bOP", "KEY 2: 0,59"}, {"\x1b[6~", "KEY 3: 0,81"},
      {"x", "KEY 4: 120"},       {"\r", "KEY 5: 13"},       {"\xC3\xA9", "KEY 6: 130"},
      {"\x7f", "KEY 7: 8"},
  };
  for (const auto& k : keys) {
    program.Send(k.bytes);
    ASSERT_TRUE(program.WaitFor(k.shown)) << k.shown << "\n" << program.Output();
  }
  program.Send("\x1b");  // Esc alone ends the probe
  int status = program.WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectScreenRestored(program.Output());
  EXPECT_TRUE(program.SettingsRestored());
}

// In a sanitizer build a real crash still brings the sanitizer's report, after the terminal
// has been put back.
TEST(TerminalPtyTest, ACrashKeepsTheSanitizersReport) {
#if defined(__SANITIZE_ADDRESS__)
  const char* asan = std::getenv("ASAN_OPTIONS");
  PtyProgram program("screen", 25, 80, "xterm-256color", {{"ASAN_OPTIONS", asan ? asan : ""}});
  ASSERT_TRUE(program.WaitFor("HELLO")) << program.Output();
  program.Send("c");
  program.WaitForEnd();
  const std::string& out = program.Output();
  const auto left = out.rfind(kLeaveAlternateScreen);
  ASSERT_NE(left, std::string::npos) << out;
  EXPECT_NE(out.find("AddressSanitizer: SEGV", left), std::string::npos) << out;
  EXPECT_TRUE(program.SettingsRestored());
#else
  GTEST_SKIP() << "not a sanitizer build";
#endif
}

// PELK_SNAPSHOT and PELK_TEXTDUMP on a signal: the screen as last shown, on the terminal and
// headless, for a signal that asks the program to end and for a crash alike.
TEST(TerminalPtyTest, ASignalsEndWritesTheSnapshotAndTheTextDump) {
  char folder[] = "/tmp/pelk-signal-files-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string snapshot = std::string(folder) + "/end.png";
  const std::string dump = std::string(folder) + "/end.txt";
  const std::string sounds = std::string(folder) + "/sound.log";
  for (int signal : {SIGTERM, SIGSEGV}) {
    for (bool headless : {false, true}) {
      SCOPED_TRACE(std::string(strsignal(signal)) + (headless ? ", headless" : ", terminal"));
      std::filesystem::remove(snapshot);
      std::filesystem::remove(dump);
      std::filesystem::remove(sounds);
      std::vector<std::pair<std::string, std::string>> environment = {
          {"PELK_SNAPSHOT", snapshot}, {"PELK_TEXTDUMP", dump}, {"PELK_SOUNDLOG", sounds}};
      if (headless) {
        // b beeps once the page has been shown; then the program waits for the signal.
        environment.push_back({"PELK_DISPLAY", "headless"});
        std::string keys = "b";
        for (int i = 0; i < 100; ++i) keys += "{IDLE 1000000}";
        environment.push_back({"PELK_KEYS", keys});
      }
      PtyProgram program("screen", 25, 80, "xterm-256color", environment);
      if (headless) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!std::filesystem::exists(sounds) && std::chrono::steady_clock::now() < deadline)
          usleep(10000);
        ASSERT_TRUE(std::filesystem::exists(sounds));
      } else {
        ASSERT_TRUE(program.WaitFor("HELLO")) << program.Output();
      }
      program.Signal(signal);
      const int status = program.WaitForEnd();
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), signal);

      std::ifstream text(dump, std::ios::binary);
      std::string firstRow;
      std::getline(text, firstRow);
      EXPECT_EQ(firstRow, "HELLO \u250C\u2500\u2510");
      png_image image{};
      image.version = PNG_IMAGE_VERSION;
      ASSERT_TRUE(png_image_begin_read_from_file(&image, snapshot.c_str())) << image.message;
      image.format = PNG_FORMAT_RGB;
      std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
      ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
      EXPECT_EQ(image.width, 640u);
      EXPECT_EQ(image.height, 350u);
      // The first cell's background: red (colour 4).
      EXPECT_EQ(rgb[0] << 16 | rgb[1] << 8 | rgb[2], 0xAA0000);
    }
  }
  std::filesystem::remove_all(folder);
}

// Full screen and line mode alike.
TEST(TerminalPtyTest, TheTerminalIsRestoredOnEveryWayOut) {
  const struct {
    const char* name;
    const char* mode;
    const char* keys;  // sent to end it, or none
    int signal;        // sent to end it, or 0
    int exitStatus;    // -1: ended by a signal
    int endedBy;       // that signal
  } ways[] = {
      {"Ctrl-C", "screen", "\x03", 0, 0, 0},
      {"an error", "screen", "t", 0, 1, 0},
      {"SIGTERM", "screen", nullptr, SIGTERM, -1, SIGTERM},
      {"SIGHUP", "screen", nullptr, SIGHUP, -1, SIGHUP},
      {"SIGINT", "screen", nullptr, SIGINT, -1, SIGINT},
      // a crash
      {"SIGSEGV", "screen", nullptr, SIGSEGV, -1, SIGSEGV},
      {"SIGBUS", "screen", nullptr, SIGBUS, -1, SIGBUS},
      {"SIGFPE", "screen", nullptr, SIGFPE, -1, SIGFPE},
      {"SIGILL", "screen", nullptr, SIGILL, -1, SIGILL},
      {"line mode, SIGSEGV", "line", nullptr, SIGSEGV, -1, SIGSEGV},
      {"a real crash", "screen", "c", 0, -1, SIGSEGV},
      {"line mode, SIGTERM", "line", nullptr, SIGTERM, -1, SIGTERM},
      {"line mode, Ctrl-C", "line", "\x03", 0, -1, SIGINT},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    const bool fullScreen = std::string_view(way.mode) == "screen";
    PtyProgram program(way.mode, 25, 80);
    ASSERT_TRUE(program.WaitFor(fullScreen ? "HELLO" : "press RETURN")) << program.Output();
    if (way.keys) program.Send(way.keys);
    if (way.signal) program.Signal(way.signal);
    int status = program.WaitForEnd();
    if (way.exitStatus >= 0) {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), way.exitStatus);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), way.endedBy);
    }
    if (fullScreen) ExpectScreenRestored(program.Output());
    EXPECT_TRUE(program.SettingsRestored());
  }
}

// A failed end leaves its page readable below the prompt (as its text stayed on a PC's
// screen), then its message; a normal end leaves nothing behind.
TEST(TerminalPtyTest, AFailedEndLeavesItsPageAndMessageAfterTheScreenIsLeft) {
  const struct {
    const char* key;
    int status;
    bool pageLeft;
  } ends[] = {{"\x1b", 0, false}, {"t", 1, true}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.key);
    PtyProgram program("screen", 25, 80);
    ASSERT_TRUE(program.WaitFor("HELLO"));
    program.Send(end.key);
    int status = program.WaitForEnd();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), end.status);
    const std::string& out = program.Output();
    auto left = out.rfind(kLeaveAlternateScreen);
    ASSERT_NE(left, std::string::npos);
    auto page = out.find("HELLO \u250C\u2500\u2510\r\nBLINK\r\n", left);
    EXPECT_EQ(page != std::string::npos, end.pageLeft) << out;
    if (end.pageLeft) {
      EXPECT_EQ(out.find("HELLO", page + 1), std::string::npos);  // the page once, no more rows
      EXPECT_NE(out.find("PROBE: probe failure", page), std::string::npos) << out;
    }
    EXPECT_TRUE(program.SettingsRestored());
  }
}

TEST(TerminalPtyTest, ShrinkingTheTerminalShowsWhatItNeeds) {
  PtyProgram program("screen", 25, 80);
  ASSERT_TRUE(program.WaitFor("HELLO"));
  std::size_t mark = program.Output().size();
  program.Resize(20, 70);
  ASSERT_TRUE(program.WaitFor("PROBE needs a terminal of at least 80x25", mark)) << program.Output();
  mark = program.Output().size();
  program.Resize(30, 100);  // large enough again: the page comes back
  ASSERT_TRUE(program.WaitFor("HELLO", mark)) << program.Output();
  program.Send("\x1b");
  EXPECT_EQ(program.WaitForEnd(), 0);
}

// A terminal the program cannot draw on is refused with only a message: not the program's
// page written out first.
TEST(TerminalPtyTest, ASmallOrUnknownTerminalIsRefusedWithAMessage) {
  const struct {
    int rows, columns;
    const char* term;
    const char* message;
  } cases[] = {
      {24, 80, "xterm-256color", "PROBE needs a terminal of at least 80x25"},
      {25, 79, "xterm-256color", "PROBE needs a terminal of at least 80x25"},
      {25, 80, "pelk-no-such-terminal", "PROBE cannot drive this terminal (TERM=pelk-no-such-terminal)"},
      // it has no cursor addressing: the page would run over one line
      {25, 80, "dumb", "PROBE cannot drive this terminal (TERM=dumb)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + std::to_string(c.rows) + "x" + std::to_string(c.columns));
    PtyProgram program("screen", c.rows, c.columns, c.term);
    int status = program.WaitForEnd();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string& out = program.Output();
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(out.find("HELLO"), std::string::npos) << out;
    EXPECT_EQ(out.find(kEnterAlternateScreen), std::string::npos);
    EXPECT_TRUE(program.SettingsRestored());
  }
}

TEST(TerminalPtyTest, LineModeWritesColouredLinesAndTakesSingleKeysUnechoed) {
  PtyProgram program("line", 25, 80);
  ASSERT_TRUE(program.WaitFor("press RETURN")) << program.Output();
  EXPECT_NE(program.Output().find("\x1b[0;31m*** Bad\x1b[0m"), std::string::npos);
  EXPECT_NE(program.Output().find("\u250C\u2500\u2510"), std::string::npos);
  EXPECT_EQ(program.Output().find(kEnterAlternateScreen), std::string::npos);
  EXPECT_FALSE(program.SettingsRestored());  // keys one by one, not echoed
  const std::size_t mark = program.Output().size();
  program.Send("x");
  program.Send("\x1b[A");
  program.Send("\r");
  int status = program.WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string after = program.Output().substr(mark);
  EXPECT_EQ(after.find('x'), std::string::npos) << after;
  EXPECT_EQ(after.find("[A"), std::string::npos) << after;
  EXPECT_TRUE(program.SettingsRestored());
}

// Runs a shell command and returns its output (standard error too) and exit status.
std::string RunCommand(const std::string& command, int& status) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string out;
  if (pipe == nullptr) return out;
  char buffer[256];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  status = WEXITSTATUS(pclose(pipe));
  return out;
}

TEST(LineModeTest, PlainLinesIntoAPipe) {
  int status = -1;
  std::string out = RunCommand(std::string("printf '\\n' | ") + PELK_TERMINAL_PROBE + " line", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "\u250C\u2500\u2510\n*** Bad\npress RETURN\n");
}

TEST(LineModeTest, EndsWhenInputEnds) {
  int status = -1;
  RunCommand(std::string(PELK_TERMINAL_PROBE) + " line < /dev/null", status);
  EXPECT_EQ(status, 0);
}

TEST(BackendChoiceTest, WithNowhereToShowItAProgramSaysWhatItNeeds) {
  const struct {
    const char* environment;
    const char* message;
  } cases[] = {
      {"PELK_DISPLAY=window", "PROBE cannot open a window"},
      {"PELK_DISPLAY=terminal", "PROBE needs a terminal"},
      {"", "PROBE needs a terminal or a graphical display"},
  };
  for (const auto& c : cases) {
    int status = -1;
    std::string out = RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u PELK_KEYS ") +
                                     c.environment + " " + PELK_TERMINAL_PROBE + " </dev/null 2>&1 | cat",
                                 status);
    EXPECT_NE(out.find(c.message), std::string::npos) << c.environment << ": " << out;
  }
}

// A program that never shows its screen is not refused: it ends silently, or, ending on a
// failure, leaves its page on standard output.
TEST(BackendChoiceTest, WithNowhereToShowItAProgramThatShowsNothingIsNotRefused) {
  const struct {
    const char* mode;
    int status;
    const char* output;
  } cases[] = {{"quiet", 0, ""}, {"usage", 1, "\n\nOptions : PROBE <WildCard>\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    int status = -1;
    std::string out = RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u PELK_KEYS -u PELK_DISPLAY ") +
                                     PELK_TERMINAL_PROBE + " " + c.mode + " </dev/null",
                                 status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(out.substr(0, out.find("----")), c.output);  // (a sanitizer's report may follow)
  }
}

// Sound starts at the first beep, not with the window; where it cannot (no sound card),
// the beep is silent and nothing is said on standard error.
TEST(WindowSoundTest, StartsAtTheFirstBeepAndIsSilentWithoutACard) {
  const auto& display = pc::testing::VirtualDisplay::Shared();
  if (!display.Available()) GTEST_SKIP() << "no X display: " << display.Reason();
  char folder[] = "/tmp/pelk-sound-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string log = std::string(folder) + "/sound.log";
  int status = -1;
  std::string out = RunCommand("env PELK_DISPLAY=window SDL_AUDIODRIVER=alsa ALSA_CARD=99 PELK_SOUNDLOG=" +
                                   log + " " + PELK_TERMINAL_PROBE + " beep </dev/null",
                               status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("sound before the beep: no"), std::string::npos) << out;
  EXPECT_EQ(out.find("ALSA"), std::string::npos) << out;
  EXPECT_EQ(out.find("card"), std::string::npos) << out;
  std::ifstream in(log);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "beep");
  std::filesystem::remove_all(folder);
}

}  // namespace
