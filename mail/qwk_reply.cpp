// Writing QWK reply messages.
#include "mail/qwk_reply.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <memory>
#include <vector>

#include "config/close_all_files.h"
#include "config/name_text.h"
#include "mail/message_fields.h"
#include "mail/two_digits.h"
#include "mail/work_paths.h"
#include "pc/dos_name.h"
#include "pc/files.h"

namespace pelk {

namespace {

constexpr std::string_view kVersionTag = "PELK=1.3";
constexpr int kLineLength = 70;
constexpr int kMaxLines = 22;
constexpr int kNameWidth = 25;
// The replies a pass gathers before it appends them.
constexpr std::size_t kGatheredReplyBytes = 64 * 1024;

// Header positions, counted from 1.
constexpr int kConferencePos = 2, kDatePos = 9, kTimePos = 17, kToPos = 22, kFromPos = 47,
              kSubjectPos = 72, kReferencePos = 109, kBlockCountPos = 117, kConfWordPos = 124;

// The pieces must add up to 128 bytes, since QwkConstantTable copies that many by index: 1 + 7 + 8
// + 5 + 75 + 12 + 8 + 6 + 1 + 2 + 3. Their order fixes the k...Pos constants, so a changed width
// shifts the positions after it.
std::string TemplateBytes() {
  std::string header;
  header += '*';
  header += "34     ";
  header += "12-11-93";
  header += "07:35";
  // To, from and subject, 25 bytes each.
  for (int i = 0; i < 3; ++i) header += "PELK" + std::string(21, ' ');
  header += std::string(12, ' ');  // password
  header += std::string(8, ' ');   // reference number
  header += "2     ";
  header += static_cast<char>(225);  // message active
  header += static_cast<char>(34);   // conference 34 as a little-endian word
  header += static_cast<char>(0);
  header += "   ";
  return header;
}

void AppendBytes(pc::BinaryFile& out, std::string_view bytes) {
  const std::uint64_t end = out.Length();
  out.Write(end, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void WriteIdBlockIfEmpty(pc::BinaryFile& out, std::string_view id) {
  if (out.Length() != 0) return;
  const auto& table = QwkConstantTable();
  std::vector<std::uint8_t> block(table.begin(), table.begin() + kQwkBlockLength);
  for (std::size_t k = 0; k < id.size() && k < block.size(); ++k) {
    block[k] = static_cast<std::uint8_t>(id[k]);
  }
  out.Write(0, block);
}

std::unique_ptr<pc::BinaryFile> OpenReplyFile(pc::Machine& machine, std::string_view file) {
  return std::make_unique<pc::BinaryFile>(machine.files, file, pc::BinaryFile::Mode::ReadWrite);
}

}  // namespace

const std::array<std::uint8_t, 2 * kQwkBlockLength>& QwkConstantTable() {
  // Built on the first call; later calls return a reference to the same array.
  static const std::array<std::uint8_t, 2 * kQwkBlockLength> table = [] {
    std::array<std::uint8_t, 2 * kQwkBlockLength> values{};
    values.fill(' ');
    const std::string header = TemplateBytes();
    for (int i = 0; i < kQwkBlockLength; ++i) {
      values[kQwkBlockLength + i] = static_cast<std::uint8_t>(header[i]);
    }
    return values;
  }();
  return table;
}

std::string QwkHeaderTemplate() {
  const auto& table = QwkConstantTable();
  return std::string(table.begin() + kQwkBlockLength, table.end());
}

std::string ReplyMessageFilePath(std::string_view id) {
  return std::string(kWorkDirectory) + "\\" + std::string(id) + ".MSG";
}

void WriteRepIdBlock(pc::Machine& machine, std::string_view file, std::string_view id) {
  RunThenCloseAllFiles(machine, [&] { WriteIdBlockIfEmpty(*OpenReplyFile(machine, file), id); });
}

namespace {

// The body of a reply appended to out, as BuildReplyBody gives it.
void AppendReplyBody(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  if (text.find(kQwkLineEnd) != std::string_view::npos) {
    out += text;
  } else {
    for (int n = 0; n < kMaxLines; ++n) {
      const std::size_t pos = static_cast<std::size_t>(n) * kLineLength;
      if (pos >= text.size()) break;
      const std::string_view piece = text.substr(pos, kLineLength);
      if (TrimBlanksView(piece).empty()) break;
      out += piece;
      out += kQwkLineEnd;
    }
  }
  const std::size_t length = TrimTrailingBlanksView(std::string_view(out).substr(start)).size();
  out.resize(start + (length / kQwkBlockLength + 1) * kQwkBlockLength, ' ');
}

// The header of a reply written over the 128 bytes at header.
void FillReplyHeader(char* header, std::string_view conference, std::string_view from,
                     std::string_view to, std::string_view subject, std::size_t bodyLength,
                     const pc::DateTime& now) {
  const auto& table = QwkConstantTable();
  std::memcpy(header, table.data() + kQwkBlockLength, kQwkBlockLength);
  auto putFixed = [header](int position, std::string_view text, std::size_t width) {
    const std::string_view value = text.substr(0, width);
    if (!value.empty()) std::memcpy(header + position - 1, value.data(), value.size());
    std::memset(header + position - 1 + value.size(), ' ', width - value.size());
  };
  putFixed(kToPos, to, kNameWidth);
  putFixed(kFromPos, from, kNameWidth);
  putFixed(kSubjectPos, subject, kNameWidth);
  header[0] = '*';
  putFixed(kConferencePos, conference, 3);
  char* date = header + kDatePos - 1;  // "MM-DD-YY"
  PutTwoDigits(date, now.month);
  date[2] = '-';
  PutTwoDigits(date + 3, now.day);
  date[5] = '-';
  PutTwoDigits(date + 6, now.year);
  char* time = header + kTimePos - 1;  // "HH:MM"
  PutTwoDigits(time, now.hour);
  time[2] = ':';
  PutTwoDigits(time + 3, now.minute);
  putFixed(kBlockCountPos, std::to_string(bodyLength / kQwkBlockLength + 1), 6);
  header[kConfWordPos - 1] = header[kConfWordPos] = '\0';
  putFixed(kReferencePos, "", 8);
}

// How the reply writer rebuilds a text's fields (see BuildReplyMessage), worked out from
// the text's split with the first key: field 1 becomes the version tag, the texts of
// triples for other recipients are blanked, and the fields are joined, their blanks and
// control characters marked, and split again with the second key. Splitting the join again
// gives the same fields (no field holds a ":" but the 500th, which takes the rest of the
// text either way), the last without its trailing blanks, cut one field after the first
// field but the last that begins with the second key; field 2 is then upper-cased.
struct ReplyLayout {
  const FieldViews* split = nullptr;
  int textFields = 0;  // fields of the text's split; its last loses its trailing blanks
  int count = 0;       // fields of the reply
  int found = 0;       // as FoundField after the second split
  std::vector<char> blanked;
};

// False when the text has no field beginning "MESS=" (field 1 is the tag by then).
bool LayOutReply(const FieldViews& split, std::string_view to, ReplyLayout& layout) {
  constexpr std::string_view kSecondKey = "ZZZZZZZZZZZZZZZZ";
  layout.split = &split;
  layout.textFields = layout.count = split.count;
  layout.found = 0;
  layout.blanked.assign(static_cast<std::size_t>(split.count) + 1, 0);
  int countField = 0;
  for (int n = 2; n <= split.count && countField == 0; ++n)
    if (split.field[n].starts_with("MESS=")) countField = n;
  if (countField == 0) return false;
  const int triples = TriplesHeld(split, countField);
  for (int k = 0; k < triples; ++k) {
    const std::string_view recipient = TrimTrailingBlanksView(split.Field(countField + 2 + 3 * k));
    const int textField = countField + 3 + 3 * k;
    if (recipient != to && recipient != "ALL" && textField <= split.count)
      layout.blanked[static_cast<std::size_t>(textField)] = 1;
  }
  for (int n = 2; n < split.count; ++n) {
    if (layout.blanked[static_cast<std::size_t>(n)] || !BeginsWithKey(split.field[n], kSecondKey))
      continue;
    layout.count = layout.found = n + 1;
    break;
  }
  return true;
}

// Field n of the reply: its text before it is written, and its length.
std::string_view ReplyFieldSource(const ReplyLayout& layout, int n) {
  if (n == 1) return kVersionTag;
  const std::string_view field = layout.split->field[static_cast<std::size_t>(n)];
  return n == layout.textFields ? TrimTrailingBlanksView(field) : field;
}

std::size_t ReplyFieldLength(const ReplyLayout& layout, int n) {
  if (n > 1 && layout.blanked[static_cast<std::size_t>(n)] && n == layout.textFields) return 0;
  if (n > 1 && layout.blanked[static_cast<std::size_t>(n)])
    return layout.split->field[static_cast<std::size_t>(n)].size();
  return ReplyFieldSource(layout, n).size();
}

// Each byte as the reply writes it: blanks and control characters marked ([0]), and in
// field 2 letters upper-cased as well ([1]).
const std::array<std::array<char, 256>, 2>& ReplyByteTables() {
  static const auto tables = [] {
    std::array<std::array<char, 256>, 2> t{};
    for (int c = 0; c < 256; ++c) {
      const char marked = c <= ' ' ? kQwkBlankMark : static_cast<char>(c);
      t[0][c] = marked;
      t[1][c] = pc::UpperAscii(marked);
    }
    return t;
  }();
  return tables;
}

char* WriteThrough(const std::array<char, 256>& table, std::string_view bytes, char* to) {
  for (char c : bytes) *to++ = table[static_cast<unsigned char>(c)];
  return to;
}

// Writes field n of the reply at to (ReplyFieldLength bytes); returns the end.
char* WriteReplyField(const ReplyLayout& layout, int n, char* to) {
  if (n > 1 && layout.blanked[static_cast<std::size_t>(n)])
    return std::fill_n(to, ReplyFieldLength(layout, n), kQwkBlankMark);
  return WriteThrough(ReplyByteTables()[n == 2], ReplyFieldSource(layout, n), to);
}

// Whether the reply's fields 2 on stand one after the other in one text, a ":" between
// each (a split's own fields, none put in from elsewhere).
bool FieldsStandTogether(const ReplyLayout& layout) {
  const auto& field = layout.split->field;
  for (int n = 3; n <= layout.count; ++n) {
    const std::string_view before = field[static_cast<std::size_t>(n - 1)];
    if (field[static_cast<std::size_t>(n)].data() != before.data() + before.size() + 1 ||
        before.data()[before.size()] != ':')
      return false;
  }
  return true;
}

// Field n of the reply, appended to out.
void AppendReplyField(const ReplyLayout& layout, int n, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + ReplyFieldLength(layout, n));
  WriteReplyField(layout, n, out.data() + start);
}

// The reply's fields joined with ":" into out (emptied first). Fields that stand together
// in their text are written in one sweep, the fields the reply writer changes mended after.
void JoinReplyFields(const ReplyLayout& layout, std::string& out) {
  if (layout.count >= 2 && FieldsStandTogether(layout)) {
    const auto& field = layout.split->field;
    const char* const from = field[2].data();
    const std::string_view last = field[static_cast<std::size_t>(layout.count)];
    const std::size_t span = static_cast<std::size_t>(last.data() - from) +
                             ReplyFieldLength(layout, layout.count);
    out.resize(kVersionTag.size() + 1 + span);
    char* const start = std::copy(kVersionTag.begin(), kVersionTag.end(), out.data());
    *start = ':';
    char* const fields = start + 1;
    WriteThrough(ReplyByteTables()[0], std::string_view(from, span), fields);
    WriteThrough(ReplyByteTables()[1], std::string_view(fields, ReplyFieldLength(layout, 2)), fields);
    for (int n = 3; n <= layout.count; ++n) {
      if (!layout.blanked[static_cast<std::size_t>(n)]) continue;
      std::fill_n(fields + (field[static_cast<std::size_t>(n)].data() - from),
                  ReplyFieldLength(layout, n), kQwkBlankMark);
    }
    return;
  }
  std::size_t length = layout.count > 1 ? static_cast<std::size_t>(layout.count - 1) : 0;
  for (int n = 1; n <= layout.count; ++n) length += ReplyFieldLength(layout, n);
  out.resize(length);
  char* to = out.data();
  for (int n = 1; n <= layout.count; ++n) {
    if (n > 1) *to++ = ':';
    to = WriteReplyField(layout, n, to);
  }
}

// Appends the header and text blocks of a reply whose joined fields are joined.
void AppendReplyBlocks(std::string& out, std::string_view joined, std::string_view conference,
                       std::string_view from, std::string_view to, std::string_view subject,
                       const pc::DateTime& now) {
  const std::size_t start = out.size();
  out.resize(start + kQwkBlockLength);
  AppendReplyBody(out, joined);
  FillReplyHeader(out.data() + start, conference, from, to, subject,
                  out.size() - start - kQwkBlockLength, now);
}

}  // namespace

std::string BuildReplyBody(std::string_view text) {
  std::string lines;
  AppendReplyBody(lines, text);
  return lines;
}

std::string BuildReplyHeader(std::string_view conference, std::string_view from,
                             std::string_view to, std::string_view subject,
                             std::size_t bodyLength, const pc::DateTime& now) {
  std::string header(kQwkBlockLength, ' ');
  FillReplyHeader(header.data(), conference, from, to, subject, bodyLength, now);
  return header;
}

std::optional<std::string> BuildReplyMessage(PelkMainState& state, std::string_view conference,
                                             std::string_view from, std::string_view to,
                                             std::string_view subject, std::string_view text) {
  const std::string copy(text);  // the text may be held in a slot the fields fill
  FieldViews split;
  SplitColonFieldViews(copy, kReplyKey, split);
  ReplyLayout layout;
  const bool reply = LayOutReply(split, to, layout);
  // The shared store holds the fields as the reply writer leaves them.
  const int count = reply ? layout.count : split.count;
  for (int n = 1; n <= count; ++n) {
    std::string& slot = state.MessageFields[static_cast<std::size_t>(n)];
    slot.clear();
    if (reply) AppendReplyField(layout, n, slot);
    else slot = split.field[static_cast<std::size_t>(n)];
  }
  state.MessageFields[1] = kVersionTag;
  state.FieldCount = count;
  state.FoundField = reply ? layout.found : split.found;
  if (!reply) return std::nullopt;
  std::string joined, message;
  JoinReplyFields(layout, joined);
  AppendReplyBlocks(message, joined, conference, from, to, subject, state.Pc.clock.Now());
  return message;
}

bool AppendReplyMessage(PelkMainState& state, std::string_view conference,
                        std::string_view from, std::string_view to, std::string_view subject,
                        std::string_view text, std::string_view file) {
  const std::optional<std::string> reply =
      BuildReplyMessage(state, conference, from, to, subject, text);
  if (!reply) return false;
  RunThenCloseAllFiles(state.Pc, [&] { AppendBytes(*OpenReplyFile(state.Pc, file), *reply); });
  return true;
}

// --- ReplyFilePass -----------------------------------------------------------------------

ReplyFilePass::ReplyFilePass(pc::Machine& machine, std::string_view file)
    : machine_(machine),
      file_([&machine, path = std::string(file)] { return OpenReplyFile(machine, path); }) {}

void ReplyFilePass::WriteIdBlock(std::string_view id) {
  if (gathered_.empty()) WriteIdBlockIfEmpty(file_.Get(), id);
}

bool ReplyFilePass::AppendReply(std::string_view conference, std::string_view from,
                                std::string_view to, std::string_view subject,
                                std::string_view text) {
  SplitColonFieldViews(text, kReplyKey, split_);
  return AppendReplyOfFields(conference, from, to, subject, split_);
}

bool ReplyFilePass::AppendReplyOfFields(std::string_view conference, std::string_view from,
                                        std::string_view to, std::string_view subject,
                                        const FieldViews& fields) {
  ReplyLayout layout;
  layout.blanked.swap(blanked_);  // room kept from reply to reply
  const bool reply = LayOutReply(fields, to, layout);
  if (reply) JoinReplyFields(layout, joined_);
  blanked_.swap(layout.blanked);
  if (!reply) return false;
  AppendReplyBlocks(gathered_, joined_, conference, from, to, subject, machine_.clock.Now());
  if (gathered_.size() >= kGatheredReplyBytes) AppendGathered();
  return true;
}

void ReplyFilePass::AppendGathered() {
  if (gathered_.empty()) return;
  AppendBytes(file_.Get(), gathered_);
  gathered_.clear();
}

void ReplyFilePass::Finish() {
  AppendGathered();
  file_.Close();
}

}  // namespace pelk
