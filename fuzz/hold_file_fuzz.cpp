// PELK-HLD.DAT, written by the programs that fill a mail run: every held message read, put
// to the selection rule for its own BBS and player and for others, and marked done.
#include <algorithm>
#include <cstdlib>

#include "fuzz/fuzz_drive.h"
#include "mail/delivery_note.h"
#include "mail/held_message_selection.h"
#include "mail/hold_file.h"

using namespace pelk;

namespace {
constexpr std::int64_t kMessagesRead = 64;

// FNV-1a of the record with its done flag a blank, one byte at a time.
std::uint32_t PlainFingerprint(std::string bytes) {
  if (bytes.size() > kHoldDoneFlagOffset) bytes[kHoldDoneFlagOffset] = ' ';
  std::uint32_t hash = 2166136261u;
  for (char c : bytes) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return hash;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A fingerprint is FNV-1a of the record's bytes, however its runs of blanks fall.
  const std::string bytes = fuzz::AsText(data, size);
  if (HeldMessageFingerprint(bytes) != PlainFingerprint(bytes)) std::abort();
  pc::Machine& machine = fuzz::FreshDrive();
  fuzz::PlaceFile(std::string("C:") + std::string(kHoldFilePath), fuzz::AsText(data, size));
  PelkMainState state(machine);
  fuzz::RunReader([&] {
    const std::int64_t count = std::min(CountHeldMessages(machine), kMessagesRead);
    for (std::int64_t n = 1; n <= count; ++n) {
      const HoldRecord held = ReadHeldMessage(machine, n);
      const std::string packet = held.PacketName.substr(0, held.PacketName.find(' '));
      const BbsMailTarget own{held.Conference, packet};
      const BbsMailTarget other{"7", "LOCAL.QWK"};
      for (const BbsMailTarget& bbs : {own, other}) {
        for (std::string_view player : {std::string_view(held.Addressee), std::string_view("SMITH")}) {
          if (IsSelectedHeldMessage(state, held, bbs, player)) SetHeldMessageDone(machine, n, 'Y');
        }
      }
      (void)PadConference(held.Conference);
    }
    // The record after the last.
    ReadHeldMessage(machine, count + 1);
  });
  return 0;
}
