// A headless machine for tests: a temporary folder as drive C: (with PELK\ and
// PELK\PELKWORK\ laid out), a fixed clock, a key script, and readers of files, cells and
// pixels. The folder is removed when the test ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine.h"

namespace pc::testing {

class TestMachine {
 public:
  struct Options {
    std::string keys;                       // key script (empty: none)
    std::string clock = "2026-12-21 14:30:00";
    std::string workingDos = "C:\\PELK";    // DOS current directory at start
    bool layOutPelk = true;                 // create PELK\ and PELK\PELKWORK\ on C:
    std::vector<char> extraDrives;          // more drives, each a folder of its own
    ProgramScreen screen = ProgramScreen::Graphics;
    std::string printer;                    // PELK_PRINTER (empty: a file under the folder)
  };
  TestMachine();
  explicit TestMachine(const Options& options);
  ~TestMachine();

  Machine& machine() { return *machine_; }
  Machine* operator->() { return machine_.get(); }
  const std::filesystem::path& Root() const { return root_; }
  // The host folder of a drive.
  std::filesystem::path DriveFolder(char letter) const;
  // The host path of a DOS path (which must be on a drive of this machine; no case
  // folding: the path as written below the drive folder).
  std::filesystem::path Host(std::string_view dosPath) const;

  void WriteFile(std::string_view dosPath, std::string_view bytes);
  void WriteFile(std::string_view dosPath, const std::vector<std::uint8_t>& bytes);
  std::string ReadFile(std::string_view dosPath) const;   // throws when missing
  bool Exists(std::string_view dosPath) const;
  void MakeFolder(std::string_view dosPath);

  // Replaces the key script.
  void SetKeys(std::string_view script);
  // Screen readers (visual page).
  std::string Row(int row) const;             // 80 chars, code page 437
  std::string RowTrimmed(int row) const;      // trailing blanks removed
  Cell CellAt(int row, int column) const;
  int Pixel(int x, int y) const;
  // Writes the visual page as a PNG under the build's test-output folder; returns its path.
  std::string SavePng(std::string_view name) const;
  // The printer output written so far (when the printer is the default file printer).
  std::string PrinterOutput() const;

 private:
  std::filesystem::path root_;
  std::unique_ptr<Machine> machine_;
};

// The folder where tests leave PNGs and other artefacts to look at.
std::filesystem::path TestOutputFolder();

}  // namespace pc::testing
