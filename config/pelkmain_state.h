// The shared state of PELKMAIN: created at start-up, alive as long as the program, passed
// by reference to every routine of the configuration store, the mail handler, the screen
// frame and the editors. Members carry the names the routines know them by.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pc/machine.h"

namespace pelk {

constexpr int kPickerSlots = 1001;        // slots 0 to 1000
constexpr int kMessageFieldSlots = 501;   // slots 0 to 500

struct PickerListState {
  std::array<std::string, kPickerSlots> Lines;    // display lines, slot 1 upwards
  std::array<std::int16_t, kPickerSlots> RecNos{}; // ConfigRecord number of each line
  int Count = 0;       // lines filled
  int Highlight = 0;   // highlighted screen row, 1 to 10
  int PageOffset = 0;  // lines above the first row shown: 0, 10, 20 ...
};

struct DirectorySettingsState {
  std::string DownloadDir, UploadDir, FaceDir, GamesDir;  // kinds L, M, P, Q
  int DownloadDirRecNo = 0, UploadDirRecNo = 0, FaceDirRecNo = 0, GamesDirRecNo = 0;
};

struct RingPositionState {
  int y = 0;  // vertical pixel position of the ring's centre
  int x = 0;  // horizontal pixel position of the ring's left edge (centre at x + 70)
};

struct PelkMainState {
  explicit PelkMainState(pc::Machine& machine) : Pc(machine) {}

  pc::Machine& Pc;  // the machine the program runs on

  PickerListState PickerList;
  std::string SettingValue;        // 25-character setting of kind A or O
  int SettingRecNo = 0;            // its record number, 0 when none
  std::string FieldValue;          // text edited by EditField
  std::string FieldExit;           // "EXIT" after Esc, empty after Enter
  DirectorySettingsState DirectorySettings;
  RingPositionState RingPosition;
  std::array<char, 10> ExtendedKeyCodes{};  // Left Right Up Down Home End PgUp PgDn Ins Del
  std::int16_t PlayerTotal = 0;

  // The field store of a game message text (mail handler).
  std::array<std::string, kMessageFieldSlots> MessageFields;
  int FieldCount = 0;
  int FoundField = 0;
  std::string InitFlag;  // Init character of the unpacker record last found
};

}  // namespace pelk
