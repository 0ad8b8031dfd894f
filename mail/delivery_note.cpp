#include "mail/delivery_note.h"

#include "config/close_all_files.h"
#include "mail/hold_file.h"
#include "mail/text_file_replacement.h"
#include "pc/files.h"

namespace pelk {

namespace {

// One line per delivery: packet, staging name and the record numbers, parted by "|", which
// no DOS name holds.
constexpr char kSeparator = '|';

std::string DeliveryLine(const PendingDelivery& delivery) {
  std::string line = delivery.packet + kSeparator + delivery.staging + kSeparator;
  for (std::int64_t record : delivery.records) line += std::to_string(record) + " ";
  return line;
}

bool ParseDeliveryLine(std::string_view line, PendingDelivery& delivery) {
  const std::size_t first = line.find(kSeparator);
  if (first == std::string_view::npos) return false;
  const std::size_t second = line.find(kSeparator, first + 1);
  if (second == std::string_view::npos) return false;
  delivery.packet = std::string(line.substr(0, first));
  delivery.staging = std::string(line.substr(first + 1, second - first - 1));
  std::int64_t number = 0;
  bool inNumber = false;
  for (char c : line.substr(second + 1)) {
    if (c >= '0' && c <= '9') {
      number = number * 10 + (c - '0');
      inNumber = true;
    } else if (inNumber) {
      delivery.records.push_back(number);
      number = 0;
      inNumber = false;
    }
  }
  if (inNumber) delivery.records.push_back(number);
  return !delivery.packet.empty() && !delivery.staging.empty();
}

}  // namespace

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
    for (std::int64_t record : delivery.records)
      if (record >= 1 && record <= count) SetHeldMessageDone(machine, record, 'Y');
  }
  DeleteIfPresent(machine, kDeliveryNotePath);
}

}  // namespace pelk
