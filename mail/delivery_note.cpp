#include "mail/delivery_note.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "config/close_all_files.h"
#include "mail/text_file_replacement.h"
#include "pc/files.h"

namespace pelk {

namespace {

// One line per delivery: packet, staging name and the messages, parted by "|", which no
// DOS name holds; each message as its record number, ":" and its fingerprint in hex.
constexpr char kSeparator = '|';
constexpr std::uint32_t kFnvOffset = 2166136261u, kFnvPrime = 16777619u;

std::string DeliveryLine(const PendingDelivery& delivery) {
  std::string line = delivery.packet + kSeparator + delivery.staging + kSeparator;
  for (const AnsweredMessage& message : delivery.messages) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", message.fingerprint);
    line += std::to_string(message.record) + ":" + hex + " ";
  }
  return line;
}

bool ParseDeliveryLine(std::string_view line, PendingDelivery& delivery) {
  const std::size_t first = line.find(kSeparator);
  if (first == std::string_view::npos) return false;
  const std::size_t second = line.find(kSeparator, first + 1);
  if (second == std::string_view::npos) return false;
  delivery.packet = std::string(line.substr(0, first));
  delivery.staging = std::string(line.substr(first + 1, second - first - 1));
  std::istringstream messages{std::string(line.substr(second + 1))};
  for (std::string word; messages >> word;) {
    const std::size_t colon = word.find(':');
    if (colon == std::string::npos) return false;
    AnsweredMessage message;
    message.record = std::strtoll(word.c_str(), nullptr, 10);
    message.fingerprint =
        static_cast<std::uint32_t>(std::strtoul(word.c_str() + colon + 1, nullptr, 16));
    delivery.messages.push_back(message);
  }
  return !delivery.packet.empty() && !delivery.staging.empty();
}

}  // namespace

std::uint32_t HeldMessageFingerprint(const HoldRecord& held) {
  HoldRecord unmarked = held;
  unmarked.DoneFlag.clear();
  std::uint32_t hash = kFnvOffset;
  for (char c : unmarked.ToBytes()) hash = (hash ^ static_cast<std::uint8_t>(c)) * kFnvPrime;
  return hash;
}

std::vector<PendingDelivery> ReadDeliveryNote(pc::Machine& machine) {
  std::vector<PendingDelivery> pending;
  if (!machine.files.FileExists(kDeliveryNotePath)) return pending;
  RunThenCloseAllFiles(machine, [&] {
    pc::TextInput note(machine.files, kDeliveryNotePath);
    while (!note.AtEnd()) {
      PendingDelivery delivery;
      if (ParseDeliveryLine(note.ReadLine(), delivery)) pending.push_back(std::move(delivery));
    }
  });
  return pending;
}

void WriteDeliveryNote(pc::Machine& machine, const std::vector<PendingDelivery>& pending) {
  if (pending.empty()) {
    DeleteIfPresent(machine, kDeliveryNotePath);
    return;
  }
  std::vector<std::string> lines;
  for (const PendingDelivery& delivery : pending) lines.push_back(DeliveryLine(delivery));
  ReplaceTextFile(machine, kDeliveryNotePath, lines);
}

void FinishPendingDeliveries(pc::Machine& machine) {
  for (const PendingDelivery& delivery : ReadDeliveryNote(machine)) {
    if (machine.files.FileExists(delivery.staging)) {
      // The new packet never took the packet's place: its replies did not go out.
      machine.files.DeleteFiles(delivery.staging);
      continue;
    }
    const std::int64_t count = CountHeldMessages(machine);
    for (const AnsweredMessage& message : delivery.messages) {
      if (message.record < 1 || message.record > count) continue;
      if (HeldMessageFingerprint(ReadHeldMessage(machine, message.record)) == message.fingerprint)
        SetHeldMessageDone(machine, message.record, 'Y');
    }
  }
  DeleteIfPresent(machine, kDeliveryNotePath);
}

}  // namespace pelk
