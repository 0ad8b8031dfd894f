#include "mail/delivery_note.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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
    char hex[8];
    for (int k = 0; k < 8; ++k) hex[k] = "0123456789abcdef"[message.fingerprint >> (28 - 4 * k) & 0xF];
    line += std::to_string(message.record);
    line += ':';
    line.append(hex, sizeof hex);
    line += ' ';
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

// FNV-1a over a run of n blanks at once. A blank changes only bit 5 of the hash (adding or
// taking 32), and the low eight bits of a product depend only on those of its factors; so
// after 2^j blanks the hash is h * prime^(2^j) plus an addend set by h's low byte alone,
// kept in a table for each j. A held message is mostly blank padding.
std::uint32_t HashBlanks(std::uint32_t hash, std::size_t n) {
  constexpr int kSteps = 12;  // runs up to 4,095 blanks a table step each; longer ones repeat
  struct Tables {
    std::array<std::uint32_t, kSteps> factor;
    std::array<std::array<std::uint32_t, 256>, kSteps> addend;
  };
  static const Tables tables = [] {
    Tables t{};
    t.factor[0] = kFnvPrime;
    for (std::uint32_t low = 0; low < 256; ++low) t.addend[0][low] = ((low ^ ' ') - low) * kFnvPrime;
    for (int j = 1; j < kSteps; ++j) {
      const std::uint32_t f = t.factor[j - 1];
      t.factor[j] = f * f;
      for (std::uint32_t low = 0; low < 256; ++low) {
        const std::uint32_t a = t.addend[j - 1][low];
        const std::uint32_t halfway = (low * f + a) & 0xFF;  // low byte after the first half
        t.addend[j][low] = a * f + t.addend[j - 1][halfway];
      }
    }
    return t;
  }();
  while (n > 0) {
    const std::size_t part = std::min<std::size_t>(n, (std::size_t{1} << kSteps) - 1);
    for (int j = 0; j < kSteps; ++j)
      if (part >> j & 1) hash = hash * tables.factor[j] + tables.addend[j][hash & 0xFF];
    n -= part;
  }
  return hash;
}

// FNV-1a over bytes from p to end, onto hash. A run of eight blanks or more is measured many
// bytes at a time and hashed at once; any other byte, a shorter run of blanks too, one at a time.
std::uint32_t HashBytes(std::uint32_t hash, const char* p, const char* const end) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ull;
  auto eightBlanksAt = [](const char* q) {
    std::uint64_t word;
    std::memcpy(&word, q, sizeof word);
    return word == kEightBlanks;
  };
  while (p < end) {
    if (*p != ' ' || end - p < 8 || !eightBlanksAt(p)) {
      hash = (hash ^ static_cast<std::uint8_t>(*p++)) * kFnvPrime;
      continue;
    }
    const char* q = p + 8;
    for (std::uint64_t words[4]; end - q >= 32; q += 32) {
      std::memcpy(words, q, sizeof words);
      if (((words[0] ^ kEightBlanks) | (words[1] ^ kEightBlanks) | (words[2] ^ kEightBlanks) |
           (words[3] ^ kEightBlanks)) != 0)
        break;
    }
    while (end - q >= 8 && eightBlanksAt(q)) q += 8;
    while (q < end && *q == ' ') ++q;
    hash = HashBlanks(hash, static_cast<std::size_t>(q - p));
    p = q;
  }
  return hash;
}

}  // namespace

// The record with its done flag taken as a blank, hashed with FNV-1a: the bytes before the
// flag, a blank, the bytes after it (hashing a run of blanks in parts hashes it whole).
std::uint32_t HeldMessageFingerprint(std::string_view recordBytes) {
  const char* const data = recordBytes.data();
  const char* const end = data + recordBytes.size();
  if (recordBytes.size() <= kHoldDoneFlagOffset) return HashBytes(kFnvOffset, data, end);
  const char* const flag = data + kHoldDoneFlagOffset;
  const std::uint32_t before = HashBytes(kFnvOffset, data, flag);
  return HashBytes((before ^ static_cast<std::uint8_t>(' ')) * kFnvPrime, flag + 1, end);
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
  if (!machine.files.FileExists(kDeliveryNotePath)) return;
  // Without the hold file (deleted by the run that completed) there is nothing to mark.
  const bool held = machine.files.FileExists(kHoldFilePath);
  std::optional<HeldMessagePass> pass;
  if (held) pass.emplace(machine);
  for (const PendingDelivery& delivery : ReadDeliveryNote(machine)) {
    if (machine.files.FileExists(delivery.staging)) {
      // The new packet never took the packet's place: its replies did not go out.
      machine.files.DeleteFiles(delivery.staging);
      continue;
    }
    if (!pass) continue;
    // The fingerprint leaves the done flag out, so the records can be marked after all
    // of them are checked.
    const std::int64_t count = pass->Count();
    std::vector<std::int64_t> records;
    for (const AnsweredMessage& message : delivery.messages) {
      if (message.record < 1 || message.record > count) continue;
      pass->Read(message.record);
      if (HeldMessageFingerprint(pass->RecordBytes()) == message.fingerprint)
        records.push_back(message.record);
    }
    if (!records.empty()) SetHeldMessagesDone(machine, records, 'Y');
  }
  if (pass) pass->Finish();
  DeleteIfPresent(machine, kDeliveryNotePath);
}

}  // namespace pelk
