/*
 * Shows the program's 80x25 text page full-screen through curses and passes on keys that
 * TerminalInput decodes. The constructor saves the terminal settings, starts curses, arms the
 * restore for signals and exit(), then draws the first page; Restore undoes this once, whichever
 * caller comes first. Present compares the screen's change count and visual page with those Draw
 * last recorded, so an unchanged page costs no redraw.
 */
#include "pc/backends/terminal_backend.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "pc/backends/last_page.h"
#include "pc/backends/page_picture.h"
#include "pc/backends/terminal_colours.h"
#include "pc/backends/terminal_restore.h"
#include "pc/error.h"
#include "pc/font.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace pc {

namespace {

constexpr int kInput = 0;
constexpr int kOutput = 1;
constexpr int kEscDelayMs = 25;
constexpr int kColourPairsNeeded16 = 256;
constexpr int kColourPairsNeeded8 = 64;
constexpr const char* kCursorAddress = "cup";  // the terminfo capability that places the cursor

// Curses draws the wide characters of the code page only in a UTF-8 character type; a
// locale without one falls back to C.UTF-8, as modern terminals speak UTF-8.
void UseUtf8Characters() {
  // Must run before newterm, since curses takes its character type from the locale in force when
  // it starts.
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// A terminfo string, or "" when the terminal has none.
std::string Capability(const char* name) {
  char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

}  // namespace

bool TerminalSize(int& rows, int& columns) {
  winsize size{};
  if (ioctl(kOutput, TIOCGWINSZ, &size) != 0) return false;
  rows = size.ws_row;
  columns = size.ws_col;
  return true;
}

TerminalBackend::TerminalBackend(const std::string& programName, const Screen& screen)
    : screen_(screen),
      tooSmallMessage_(programName + " needs a terminal of at least 80x25") {
  int rows = 0, columns = 0;
  // A terminal may report 0 rows when its size is unknown; the check of LINES and COLS below then
  // decides.
  if (TerminalSize(rows, columns) && rows > 0 && (rows < kTextRows || columns < kTextColumns))
    throw ProgramEnd(1, tooSmallMessage_);
  UseUtf8Characters();
  tcgetattr(kInput, &saved_);
  // Unlike initscr, newterm returns null for an unknown terminal instead of ending the process, so
  // the refusal can be thrown.
  curses_ = newterm(nullptr, stdout, stdin);
  const char* term = std::getenv("TERM");
  const ProgramEnd unknown(1, programName + " cannot drive this terminal (TERM=" +
                                  (term ? term : "") + ")");
  if (curses_ == nullptr) throw unknown;
  set_term(curses_);
  // A terminal that cannot place the cursor (TERM=dumb) would run the page over one line.
  if (Capability(kCursorAddress).empty()) {
    // The destructor does not run when a constructor throws, so each refusal from here on must
    // undo curses itself.
    delscreen(curses_);
    tcsetattr(kInput, TCSANOW, &saved_);
    throw unknown;
  }
  // Raw mode delivers Ctrl-C as a byte, which TerminalInput turns into the end of input, rather
  // than as SIGINT.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  typeahead(-1);  // keys are read here, not by curses: never put off a redraw for them
  set_escdelay(kEscDelayMs);
  curs_set(0);
  leaveok(stdscr, TRUE);
  SetUpColours();
  // The leaving sequences are looked up now because a signal handler cannot safely query terminfo.
  ArmTerminalRestore(saved_, Capability("sgr0") + Capability("cnorm") + Capability("rmkx") +
                                 Capability("rmcup"));
  if (LINES < kTextRows || COLS < kTextColumns) {
    Restore();
    throw ProgramEnd(1, tooSmallMessage_);
  }
  Draw();
}

TerminalBackend::~TerminalBackend() { Restore(); }

void TerminalBackend::Restore() {
  if (restored_) return;
  restored_ = true;
  endwin();
  delscreen(curses_);
  // Comes after endwin, so the settings from before curses have the last word; disarming last
  // keeps the signal restore ready until then.
  tcsetattr(kInput, TCSANOW, &saved_);
  DisarmTerminalRestore();
}

void TerminalBackend::Finish(const Screen& screen, int status) {
  if (status == 0) return;
  // The page must follow the return from the alternate screen, or it would vanish with it.
  Restore();
  WriteLastPage(screen);
}

void TerminalBackend::SetUpColours() {
  if (!has_colors() || start_color() == ERR) return;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);  // pair 0: light grey on black
  colours_ = true;
  // Every foreground and background combination needs a pair: 16 x 16 = 256, or 8 x 8 = 64. A
  // terminal with 16 colours but 64 pairs therefore gets the 8-colour scheme with bold.
  sixteenColours_ = COLORS >= 16 && COLOR_PAIRS >= kColourPairsNeeded16;
  const int pairs = sixteenColours_ ? kColourPairsNeeded16 : kColourPairsNeeded8;
  if (!sixteenColours_ && COLOR_PAIRS < kColourPairsNeeded8) {
    colours_ = false;
    return;
  }
  for (int pair = 1; pair < pairs; ++pair) {
    int fg = 0, bg = 0;
    PairColours(pair, sixteenColours_, fg, bg);
    init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
  }
}

void TerminalBackend::FollowResize() {
  int rows = 0, columns = 0;
  if (!TerminalSize(rows, columns) || (rows == LINES && columns == COLS)) return;
  resize_term(rows, columns);
  // Forces a redraw although the page itself has not changed.
  drawn_ = false;
}

void TerminalBackend::Draw() {
  tooSmall_ = LINES < kTextRows || COLS < kTextColumns;
  erase();
  if (tooSmall_) {
    attrset(A_NORMAL);
    mvaddnstr(0, 0, tooSmallMessage_.c_str(), COLS);
  } else {
    // Centres the page: on 30x100, top is 5 / 2 = 2 and left is 20 / 2 = 10.
    const int top = (LINES - kTextRows) / 2;
    const int left = (COLS - kTextColumns) / 2;
    for (int row = 1; row <= kTextRows; ++row) {
      for (int column = 1; column <= kTextColumns; ++column) {
        Cell cell = ShownTextCell(screen_, row, column);
        attr_t attributes = cell.blink ? A_BLINK : A_NORMAL;
        short pair = 0;
        if (colours_) {
          TerminalColour colour = ColourOfCell(cell.fg, cell.bg, sixteenColours_);
          pair = static_cast<short>(colour.pair);
          if (colour.bold) attributes |= A_BOLD;
        } else if (cell.bg != 0) {
          attributes |= A_REVERSE;
        }
        wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
        // A null character would make an empty string; a space still shows the cell's background.
        if (text[0] == 0) text[0] = L' ';
        cchar_t shown;
        setcchar(&shown, text, attributes, pair, nullptr);
        mvadd_wch(top + row - 1, left + column - 1, &shown);
      }
    }
  }
  refresh();
  shownChange_ = screen_.ChangeCount();
  shownPage_ = screen_.VisualPage();
  drawn_ = true;
}

void TerminalBackend::Present(const Screen&) {
  // After Restore the curses screen is freed, so nothing may be drawn.
  if (restored_) return;
  FollowResize();
  if (drawn_ && screen_.ChangeCount() == shownChange_ && screen_.VisualPage() == shownPage_)
    return;
  Draw();
}

std::string TerminalBackend::PollKey() {
  // Does not wait for a first byte, but an unfinished escape sequence can hold it for
  // kEscSequenceWaitMs.
  input_.Read(0);
  return input_.Take();
}

void TerminalBackend::WaitForInput(int milliseconds) {
  if (!input_.HasKey()) input_.Read(milliseconds);
  Present(screen_);  // a resize may have cut the wait short
}

void TerminalBackend::Beep() { beep(); }

void TerminalBackend::Tone(double, double) { beep(); }

}  // namespace pc
