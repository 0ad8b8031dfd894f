// Reading and writing held messages.
#include "mail/hold_file.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "config/close_all_files.h"
#include "pc/error.h"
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

const std::array<HoldField, 12>& HoldLayout() {
  static const std::array<HoldField, 12> layout{{
      {&HoldRecord::PacketName, 0, 12},   {&HoldRecord::GameId, 12, 8},
      {&HoldRecord::Unused20, 20, 20},    {&HoldRecord::Addressee, 40, 25},
      {&HoldRecord::Unused65, 65, 25},    {&HoldRecord::Subject, 90, 56},
      {&HoldRecord::Text, 146, 1500},     {&HoldRecord::SenderName, 1646, 25},
      {&HoldRecord::Unused1671, 1671, 1}, {&HoldRecord::TypeLetter, 1672, 1},
      {&HoldRecord::Conference, 1673, 3}, {&HoldRecord::DoneFlag, kHoldDoneFlagOffset, 1},
  }};
  return layout;
}

// The most records marked in one write, and read in one read by a pass (about 100 KB).
constexpr std::size_t kMarkSpanRecords = 64;
constexpr std::size_t kPassBlockRecords = 64;

// Bytes the file does not hold read as code 0.
HoldRecord ReadRecord(pc::RecordFile& file, std::int64_t number) {
  std::array<std::uint8_t, kHoldRecordLength> bytes{};
  file.Read(number, bytes);
  return HoldRecord::FromBytes(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Only the done flag is written: the rest of the record stays as the file holds it then,
// as reading the record afresh and writing it back would leave it.
void MarkRecord(pc::RecordFile& file, std::int64_t number, char flag) {
  const std::uint8_t byte[] = {static_cast<std::uint8_t>(flag)};
  file.WriteWithin(number, kHoldDoneFlagOffset, byte);
}

pc::RecordFile OpenHoldFile(pc::Machine& machine) {
  return pc::RecordFile(machine.files, kHoldFilePath, kHoldRecordLength);
}

}  // namespace

HoldRecord::HoldRecord() {
  for (const HoldField& field : HoldLayout()) this->*field.member = std::string(field.width, ' ');
}

HoldRecord HoldRecord::FromBytes(std::string_view bytes) {
  HoldRecord record;
  record.AssignBytes(bytes);
  return record;
}

void HoldRecord::AssignBytes(std::string_view bytes) {
  for (const HoldField& field : HoldLayout()) {
    std::string& value = this->*field.member;
    const std::size_t offset = static_cast<std::size_t>(field.offset);
    value.assign(offset < bytes.size() ? bytes.substr(offset, field.width) : std::string_view());
    value.resize(field.width, '\0');
  }
}

std::string HoldRecord::ToBytes() const {
  std::string whole(kHoldRecordLength, ' ');
  for (const HoldField& field : HoldLayout()) {
    const std::string& value = this->*field.member;
    value.copy(whole.data() + field.offset, field.width);
  }
  return whole;
}

std::int64_t CountHeldMessages(pc::Machine& machine) {
  return RunThenCloseAllFiles(machine, [&] {
    pc::RecordFile file = OpenHoldFile(machine);
    return static_cast<std::int64_t>(file.Length() / kHoldRecordLength);
  });
}

HoldRecord ReadHeldMessage(pc::Machine& machine, std::int64_t number) {
  return RunThenCloseAllFiles(machine, [&] {
    pc::RecordFile file = OpenHoldFile(machine);
    return ReadRecord(file, number);
  });
}

void WriteHeldMessage(pc::Machine& machine, std::int64_t number, const HoldRecord& record) {
  const std::string text = record.ToBytes();
  RunThenCloseAllFiles(machine, [&] {
    pc::RecordFile file = OpenHoldFile(machine);
    file.Write(number, std::vector<std::uint8_t>(text.begin(), text.end()));
  });
}

void SetHeldMessageDone(pc::Machine& machine, std::int64_t number, char flag) {
  SetHeldMessagesDone(machine, {number}, flag);
}

// Consecutive records in the file are marked a span at a time: the span read as the file
// holds it then, their flags set and the span written back in one write, which leaves the
// file as marking each record alone does. A record past the file's end is marked alone.
void SetHeldMessagesDone(pc::Machine& machine, const std::vector<std::int64_t>& numbers, char flag) {
  RunThenCloseAllFiles(machine, [&] {
    pc::BinaryFile file(machine.files, kHoldFilePath, pc::BinaryFile::Mode::ReadWrite);
    const std::int64_t whole = static_cast<std::int64_t>(file.Length() / kHoldRecordLength);
    std::unique_ptr<pc::RecordFile> alone;
    std::vector<std::uint8_t> span;
    for (std::size_t i = 0; i < numbers.size();) {
      const std::int64_t first = numbers[i];
      if (first < 1 || first > whole) {
        if (!alone) alone = std::make_unique<pc::RecordFile>(machine.files, kHoldFilePath, kHoldRecordLength);
        MarkRecord(*alone, first, flag);
        ++i;
        continue;
      }
      std::size_t n = 1;
      while (i + n < numbers.size() && n < kMarkSpanRecords &&
             numbers[i + n] == first + static_cast<std::int64_t>(n) && numbers[i + n] <= whole)
        ++n;
      const std::uint64_t start = static_cast<std::uint64_t>(first - 1) * kHoldRecordLength;
      span.resize(n * kHoldRecordLength);
      file.Read(start, span);
      for (std::size_t k = 0; k < n; ++k)
        span[k * kHoldRecordLength + kHoldDoneFlagOffset] = static_cast<std::uint8_t>(flag);
      file.Write(start, span);
      i += n;
    }
  });
}

// --- HeldMessagePass -------------------------------------------------------------------

// Opened as a record file is: created when missing.
HeldMessagePass::HeldMessagePass(pc::Machine& machine)
    : machine_(machine),
      file_([&machine] {
        return std::make_unique<pc::BinaryFile>(machine.files, kHoldFilePath,
                                                pc::BinaryFile::Mode::ReadWrite);
      }) {}

HeldMessagePass::~HeldMessagePass() {
  try {
    Finish();
  } catch (const pc::DosError&) {
    // a failure that ends the pass early is the one to report
  }
}

std::int64_t HeldMessagePass::Count() {
  return static_cast<std::int64_t>(file_.Get().Length() / kHoldRecordLength);
}

const HoldRecord& HeldMessagePass::Read(std::int64_t number) {
  if (number < 1) throw pc::DosError(pc::ErrorCode::BadRecordNumber, std::string(kHoldFilePath));
  pc::BinaryFile& file = file_.Get();
  constexpr std::size_t kRoom = kPassBlockRecords * kHoldRecordLength;
  const std::uint64_t from = static_cast<std::uint64_t>(number - first_) * kHoldRecordLength;
  if (file_.Opens() != blockOpen_ || number < first_ || from + kHoldRecordLength > blockBytes_) {
    if (!block_) block_ = std::make_unique_for_overwrite<std::uint8_t[]>(kRoom);
    blockBytes_ = file.Read(static_cast<std::uint64_t>(number - 1) * kHoldRecordLength,
                            std::span(block_.get(), kRoom));
    first_ = number;
    blockOpen_ = file_.Opens();
  }
  const std::size_t at = static_cast<std::size_t>(number - first_) * kHoldRecordLength;
  const char* bytes = reinterpret_cast<const char*>(block_.get());
  if (at + kHoldRecordLength <= blockBytes_) {
    last_ = std::string_view(bytes + at, kHoldRecordLength);
  } else {  // bytes past the end of the file read as code 0
    partial_.assign(bytes + at, blockBytes_ - std::min(at, blockBytes_));
    partial_.resize(kHoldRecordLength, '\0');
    last_ = partial_;
    blockBytes_ = 0;  // the next record is read afresh
  }
  record_.AssignBytes(last_);
  return record_;
}

void HeldMessagePass::Finish() {
  if (!file_.Used()) return;
  file_.Close();
  machine_.files.CloseAllFiles();
}

}  // namespace pelk
