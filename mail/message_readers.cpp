// Reading message texts and history entries.
#include "mail/message_readers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "config/close_all_files.h"
#include "config/name_text.h"
#include "mail/dos_name.h"
#include "mail/qwk_reply.h"
#include "mail/record_count.h"
#include "pc/error.h"
#include "pc/files.h"

namespace pelk {

namespace {

// A record ends in two count bytes after the 8-character name: 8 + 2 = 10.
constexpr int kHistoryRecordLength = 10;
constexpr int kHstRecordLength = 111;
constexpr int kHistoryListLimit = 1000;
constexpr std::int64_t kMaxRecordNumber = 32767;  // record numbers are 16-bit
constexpr char kHiddenEntry = 'Y';

// Offsets count from 0 and nothing is checked here: offset + width must stay within the record.
std::string Bytes(const std::vector<std::uint8_t>& record, int offset, int width) {
  return std::string(record.begin() + offset, record.begin() + offset + width);
}

// The record count; a file with more records than a record number can reach is refused,
// as its newest entries, at its end, could not be listed.
std::int64_t RecordsOf(pc::RecordFile& file, const std::string& dosPath) {
  const std::int64_t count = RoundedRecordCount(file.Length(), file.RecordLength());
  if (count > kMaxRecordNumber) {
    throw pc::DosError(pc::ErrorCode::BadRecordNumber,
                       dosPath + " holds more than " + std::to_string(kMaxRecordNumber) + " records");
  }
  return count;
}

void ListHistoryFile(PelkMainState& state, const std::string& name8) {
  const std::string name = TrimTrailingBlanks(name8);
  if (!IsDosFileName(name)) return;
  const std::string path = "\\PELK\\" + name + ".HST";
  pc::RecordFile file(state.Pc.files, path, kHstRecordLength);
  std::vector<std::uint8_t> record(kHstRecordLength);
  for (std::int64_t n = RecordsOf(file, path); n >= 1; --n) {
    if (state.PickerList.Count >= kHistoryListLimit) break;
    file.Read(n, record);
    if (record[110] == kHiddenEntry) continue;
    const int slot = ++state.PickerList.Count;
    state.PickerList.RecNos[slot] = static_cast<std::int16_t>(n);
    state.PickerList.Lines[slot] = Bytes(record, 0, 8) + " " + Bytes(record, 29, 3) + " " +
                                   name8 + " " + Bytes(record, 85, 20) + " " +
                                   Bytes(record, 32, 25);
  }
  file.Close();
}

}  // namespace

std::string ReadQwkMessageText(pc::Machine& machine, double position, double blocks) {
  const double start = RoundHalfToEven(position);
  const double wanted = RoundHalfToEven((blocks - 1) * kQwkBlockLength);
  std::vector<std::uint8_t> raw;
  RunThenCloseAllFiles(machine, [&] {
    pc::BinaryFile file(machine.files, kQwkMessagesPath, pc::BinaryFile::Mode::Read);
    const double length = static_cast<double>(file.Length());
    if (!(start >= 1) || !(wanted > 0) || start > length) return;
    const double available = length - (start - 1);
    raw.resize(static_cast<std::size_t>(std::min(wanted, available)));
    raw.resize(file.Read(static_cast<std::uint64_t>(start - 1), raw));
  });
  std::string text;
  for (std::uint8_t c : raw) {
    if (c == static_cast<std::uint8_t>(kQwkBlankMark)) c = ' ';
    if (c >= 32 && c <= 127) text += static_cast<char>(c);
  }
  return text;
}

void LoadHistoryList(PelkMainState& state) {
  auto& list = state.PickerList;
  list.Count = 0;
  for (int slot = 1; slot <= kHistoryListLimit; ++slot) {
    list.Lines[slot] = "*";
    list.RecNos[slot] = 0;
  }
  RunThenCloseAllFiles(state.Pc, [&] {
    pc::RecordFile histories(state.Pc.files, kHistoryListPath, kHistoryRecordLength);
    std::vector<std::uint8_t> record(kHistoryRecordLength);
    for (std::int64_t n = RecordsOf(histories, std::string(kHistoryListPath)); n >= 1; --n) {
      histories.Read(n, record);
      const auto count = static_cast<std::int16_t>(record[8] | (record[9] << 8));
      if (count > 0) ListHistoryFile(state, Bytes(record, 0, 8));
    }
  });
}

}  // namespace pelk
