/*
 * Writes the screen's text rows to standard output, ending in a single newline.
 */
#include "pc/backends/last_page.h"

#include <cstdio>
#include <string>

#include "pc/snapshot.h"

namespace pc {

void WriteLastPage(const Screen& screen) {
  std::string rows = TextDump(screen);
  // With nothing but newlines, npos + 1 is 0 and everything is erased.
  rows.erase(rows.find_last_not_of('\n') + 1);
  if (rows.empty()) return;
  rows += '\n';
  std::fwrite(rows.data(), 1, rows.size(), stdout);
  std::fflush(stdout);
}

}  // namespace pc
