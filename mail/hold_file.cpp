// Reading and writing held messages.
#include "mail/hold_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "config/close_all_files.h"
#include "pc/files.h"

namespace pelk {

namespace {

// Moves held messages between the file's fixed-length records and HoldRecord. The table in
// HoldLayout gives each member's offset and width, and the constructor, FromBytes and ToBytes all
// walk it, so a field is described in one place. Each file access opens its own RecordFile inside
// RunThenCloseAllFiles, so a change of one flag is two separate accesses, a read and a write.
struct HoldField {
  std::string HoldRecord::*member;
  int offset;
  int width;
};

constexpr int kDoneFlagOffset = 1676;

const std::array<HoldField, 12>& HoldLayout() {
  // Fields must follow one another without gap or overlap: each offset is the previous offset plus
  // its width, up to 1676 + 1 = 1677.
  static const std::array<HoldField, 12> layout{{
      {&HoldRecord::PacketName, 0, 12},   {&HoldRecord::GameId, 12, 8},
      {&HoldRecord::Unused20, 20, 20},    {&HoldRecord::Addressee, 40, 25},
      {&HoldRecord::Unused65, 65, 25},    {&HoldRecord::Subject, 90, 56},
      {&HoldRecord::Text, 146, 1500},     {&HoldRecord::SenderName, 1646, 25},
      {&HoldRecord::Unused1671, 1671, 1}, {&HoldRecord::TypeLetter, 1672, 1},
      {&HoldRecord::Conference, 1673, 3}, {&HoldRecord::DoneFlag, kDoneFlagOffset, 1},
  }};
  return layout;
}

std::vector<std::uint8_t> ReadRecordBytes(pc::Machine& machine, std::int64_t number) {
  std::vector<std::uint8_t> bytes(kHoldRecordLength);
  RunThenCloseAllFiles(machine, [&] {
    pc::RecordFile file(machine.files, kHoldFilePath, kHoldRecordLength);
    file.Read(number, bytes);
  });
  return bytes;
}

void WriteRecordBytes(pc::Machine& machine, std::int64_t number,
                      const std::vector<std::uint8_t>& bytes) {
  RunThenCloseAllFiles(machine, [&] {
    pc::RecordFile file(machine.files, kHoldFilePath, kHoldRecordLength);
    file.Write(number, bytes);
  });
}

}  // namespace

HoldRecord::HoldRecord() {
  for (const HoldField& field : HoldLayout()) this->*field.member = std::string(field.width, ' ');
}

HoldRecord HoldRecord::FromBytes(std::string_view bytes) {
  std::string whole(bytes.substr(0, kHoldRecordLength));
  // A short input is filled with code 0 to full length, which also keeps every offset below inside
  // the string.
  whole.resize(kHoldRecordLength, '\0');
  HoldRecord record;
  for (const HoldField& field : HoldLayout()) {
    record.*field.member = whole.substr(field.offset, field.width);
  }
  return record;
}

std::string HoldRecord::ToBytes() const {
  std::string whole(kHoldRecordLength, ' ');
  for (const HoldField& field : HoldLayout()) {
    const std::string& value = this->*field.member;
    // Cut or padded to exactly its width, so the record keeps its length and later fields stay in
    // place; conference "12" is stored as "12 ".
    whole.replace(field.offset, field.width,
                  value.substr(0, field.width) +
                      std::string(field.width - std::min<int>(field.width, value.size()), ' '));
  }
  return whole;
}

std::int64_t CountHeldMessages(pc::Machine& machine) {
  return RunThenCloseAllFiles(machine, [&] {
    pc::RecordFile file(machine.files, kHoldFilePath, kHoldRecordLength);
    // A partial record at the end is not counted: 3400 bytes give 2.
    return static_cast<std::int64_t>(file.Length() / kHoldRecordLength);
  });
}

HoldRecord ReadHeldMessage(pc::Machine& machine, std::int64_t number) {
  const std::vector<std::uint8_t> bytes = ReadRecordBytes(machine, number);
  // The size is passed because a record may hold zero bytes; the view is valid only while bytes
  // lives, and FromBytes copies out of it.
  return HoldRecord::FromBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                bytes.size()));
}

void WriteHeldMessage(pc::Machine& machine, std::int64_t number, const HoldRecord& record) {
  const std::string text = record.ToBytes();
  WriteRecordBytes(machine, number, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void SetHeldMessageDone(pc::Machine& machine, std::int64_t number, char flag) {
  std::vector<std::uint8_t> bytes = ReadRecordBytes(machine, number);
  // Only this byte changes; working on the raw record keeps the rest as it was read.
  bytes[kDoneFlagOffset] = static_cast<std::uint8_t>(flag);
  WriteRecordBytes(machine, number, bytes);
}

}  // namespace pelk
