// PELK-HLD.DAT, written by the programs that fill a mail run: every held message read, put
// to the selection rule for its own BBS and player and for others, and marked done.
#include <algorithm>

#include "fuzz/fuzz_drive.h"
#include "mail/held_message_selection.h"
#include "mail/hold_file.h"

using namespace pelk;

namespace {
constexpr std::int64_t kMessagesRead = 64;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
