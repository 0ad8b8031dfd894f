// "\PELK\MAILNOTE.DAT": the deliveries a mail run has begun and not yet finished. A BBS's new
// packet is built under a name of its own; before it takes the packet's place the note
// records it with the held messages it answers, and they are marked done only after it has.
// When a run is cut short between the two (the program killed, a failing disk), the next
// run finishes the work from the note: a new packet that is in place has its messages
// marked done, one still under its own name is thrown away. So no reply goes out twice and
// none is marked done without going out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mail/hold_file.h"
#include "pc/machine.h"

namespace pelk {

constexpr std::string_view kDeliveryNotePath = "\\PELK\\MAILNOTE.DAT";

// A held message by its record number and what it holds, so that a note never marks a
// message of another hold file (written after the run that left the note) done.
struct AnsweredMessage {
  std::int64_t record = 0;
  std::uint32_t fingerprint = 0;
  bool operator==(const AnsweredMessage&) const = default;
};
// The fingerprint of a held message: of all its 1,677 bytes as the file holds them but the
// done flag.
std::uint32_t HeldMessageFingerprint(std::string_view recordBytes);

struct PendingDelivery {
  std::string packet;                     // the BBS's .REP packet (full DOS path)
  std::string staging;                    // the new packet before it takes the packet's place
  std::vector<AnsweredMessage> messages;  // the held messages its replies answer
};

std::vector<PendingDelivery> ReadDeliveryNote(pc::Machine& machine);
// Writes the note in one step; with nothing pending it is deleted.
void WriteDeliveryNote(pc::Machine& machine, const std::vector<PendingDelivery>& pending);

// Finishes the deliveries a note left by an earlier run names, then deletes the note: a
// packet put in place has its messages marked done (those still in the hold file), a new
// packet that was not put in place is thrown away.
void FinishPendingDeliveries(pc::Machine& machine);

}  // namespace pelk
