// Shared pieces of the viewer tests: a text-mode test machine that runs the viewer on a
// key script, text files of numbered lines, and the printer double put in place.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "pc/testing/printer_double.h"
#include "pc/testing/test_machine.h"
#include "viewer/screen_pieces.h"
#include "viewer/text_viewer.h"

namespace pelk::viewer::testing {

// A test machine on the text screen; without keys the script is a single empty poll, so a
// run ends (status 3) at the viewer's first wait for a key.
inline pc::testing::TestMachine::Options TextOptions(std::string keys = "{IDLE 1}") {
  pc::testing::TestMachine::Options options;
  options.keys = std::move(keys);
  options.screen = pc::ProgramScreen::Text;
  return options;
}

// "LINE 1", "LINE 2", ... each ended by lineEnd.
inline std::string NumberedLines(int count, std::string_view lineEnd = "\r\n") {
  std::string text;
  for (int n = 1; n <= count; ++n) text += "LINE " + std::to_string(n) + std::string(lineEnd);
  return text;
}

// Files C:\PELK\<prefix><n>.TXT holding "x" for n = 1 to count, n zero-padded to digits places.
inline void WriteNumberedFiles(pc::testing::TestMachine& tm, int count, std::string_view prefix, int digits) {
  for (int n = 1; n <= count; ++n) {
    std::string number = std::to_string(n);
    if (int(number.size()) < digits) number.insert(0, std::size_t(digits) - number.size(), '0');
    tm.WriteFile("C:\\PELK\\" + std::string(prefix) + number + ".TXT", "x");
  }
}

// Runs the viewer on the command tail and returns its exit status (3 when the key script
// ran out, leaving the screen as it was at that moment).
inline int RunViewer(pc::testing::TestMachine& tm, std::string_view commandTail,
                     const ViewerTuning& tuning = {}) {
  try {
    StartTextViewer(tm.machine(), commandTail, tuning);
  } catch (const pc::ProgramEnd& end) {
    return end.Status();
  }
  ADD_FAILURE() << "the viewer returned without ending the program";
  return -1;
}

constexpr int kScriptEnded = 3;

// The page row (1-18) as shown on screen rows 4-21, trailing blanks removed.
inline std::string PageRow(const pc::testing::TestMachine& tm, int pageRow) {
  return tm.RowTrimmed(pageRow + 3);
}

inline std::string EofBar() { return std::string(31, ' ') + "<EOF> End of file." + std::string(31, ' '); }

// Puts a printer double in place of the machine's printer.
inline pc::testing::PrinterDouble& InstallPrinter(pc::testing::TestMachine& tm) {
  auto printer = std::make_unique<pc::testing::PrinterDouble>();
  pc::testing::PrinterDouble& ref = *printer;
  tm->printer = std::move(printer);
  return ref;
}

}  // namespace pelk::viewer::testing
