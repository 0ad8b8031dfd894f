// The held incoming game messages of "\PELK\PELK-HLD.DAT": 1677-byte records numbered from
// 1, no header. Only whole records count; every access opens the file for one record and
// closes all files again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mail/pass_file.h"
#include "pc/files.h"
#include "pc/machine.h"

namespace pelk {

constexpr std::string_view kHoldFilePath = "\\PELK\\PELK-HLD.DAT";
constexpr int kHoldRecordLength = 1677;
constexpr int kHoldDoneFlagOffset = 1676;

// One held message; every field is blank-padded text of its fixed width.
struct HoldRecord {
  std::string PacketName;  // offset 0, 12: the QWK packet the message came in
  std::string GameId;      // 12, 8: all blanks for a new game
  std::string Unused20;    // 20, 20
  std::string Addressee;   // 40, 25
  std::string Unused65;    // 65, 25
  std::string Subject;     // 90, 56
  std::string Text;        // 146, 1500: the game message text
  std::string SenderName;  // 1646, 25
  std::string Unused1671;  // 1671, 1
  std::string TypeLetter;  // 1672, 1: "P" prompt, "M" move, "R" result
  std::string Conference;  // 1673, 3
  std::string DoneFlag;    // 1676, 1: "N" waiting, "Y" answered

  HoldRecord();  // every field blank
  static HoldRecord FromBytes(std::string_view bytes);  // missing bytes read as code 0
  void AssignBytes(std::string_view bytes);             // the same, into this record
  std::string ToBytes() const;                         // 1677 bytes, fields cut or padded
};

// Whole records in the file (length / 1677, rounded down); 0 for a missing file, which is
// created empty.
std::int64_t CountHeldMessages(pc::Machine& machine);
HoldRecord ReadHeldMessage(pc::Machine& machine, std::int64_t number);
void WriteHeldMessage(pc::Machine& machine, std::int64_t number, const HoldRecord& record);
// Reads record number afresh and writes it back with the done flag given ('Y' or 'N').
void SetHeldMessageDone(pc::Machine& machine, std::int64_t number, char flag);
// The same for several records, the file opened once; consecutive records are written a
// span of them at a time.
void SetHeldMessagesDone(pc::Machine& machine, const std::vector<std::int64_t>& numbers, char flag);

// One pass over the held messages that finds the file once rather than for every record:
// the file is opened at the first access and kept open across the records read, and opened
// again only when something closed all files in between. Records are taken from the file a
// block at a time, the block read since that open: whatever writes the file through this
// layer closes all files (every writer here does), so a record read is the record as the
// file holds it then. Finish (or the end of the pass) closes all files.
class HeldMessagePass {
 public:
  explicit HeldMessagePass(pc::Machine& machine);
  ~HeldMessagePass();
  HeldMessagePass(const HeldMessagePass&) = delete;
  HeldMessagePass& operator=(const HeldMessagePass&) = delete;

  std::int64_t Count();  // whole records
  // The record; it stays as it is until the next Read.
  const HoldRecord& Read(std::int64_t number);
  // The 1,677 bytes of the record Read last, as the file holds them.
  std::string_view RecordBytes() const { return last_; }
  void Finish();

 private:
  pc::Machine& machine_;
  PassFile<pc::BinaryFile> file_;
  // Records first_ on, as read since open number blockOpen_: blockBytes_ bytes of room
  // for kPassBlockRecords records.
  std::unique_ptr<std::uint8_t[]> block_;
  std::size_t blockBytes_ = 0;
  std::int64_t first_ = 0;
  int blockOpen_ = 0;
  HoldRecord record_;
  std::string_view last_;
  std::string partial_;  // a record the file holds only part of, the rest code 0
};

}  // namespace pelk
