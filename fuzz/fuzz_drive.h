// What every fuzz harness shares: one headless machine for the whole run, whose temporary
// drive C: is emptied back to PELK\ and PELK\PELKWORK\ before each input and removed when
// the run ends; the split of an input into the files it stands for; and the rule that a
// reader ending with a DOS error or ending its program is a clear answer, not a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/error.h"
#include "pc/testing/test_machine.h"

namespace pelk::fuzz {

// The machine of this run, made at the first call with the screen given.
pc::testing::TestMachine& FuzzMachine(pc::ProgramScreen screen = pc::ProgramScreen::Graphics);

// Closes every file, empties drive C: back to PELK\ and PELK\PELKWORK\, makes C:\PELK the
// current folder again and gives the keyboard the key script (empty: none).
pc::Machine& FreshDrive(std::string_view keys = {},
                        pc::ProgramScreen screen = pc::ProgramScreen::Graphics);

// Writes a file of the drive, creating its folders.
void PlaceFile(std::string_view dosPath, std::string_view bytes);

// The marker between the files of an input that stands for several files.
constexpr std::string_view kFileMarker = "\n#FILE#\n";
// The files of an input, in order (at least one, perhaps empty).
std::vector<std::string> SplitFiles(const std::uint8_t* data, std::size_t size);
inline std::string AsText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Runs a reader: a DosError (the reader refused the file with a message) and a ProgramEnd
// (the program ended, say at a used-up key script) count as its answer; anything else
// escapes and is a finding.
template <class Reader>
void RunReader(Reader&& reader) {
  try {
    reader();
  } catch (const pc::DosError&) {
  } catch (const pc::ProgramEnd&) {
  }
}

}  // namespace pelk::fuzz
