// Writing QWK reply messages.
#include "mail/qwk_reply.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "config/close_all_files.h"
#include "config/name_text.h"
#include "mail/message_fields.h"
#include "mail/two_digits.h"
#include "mail/work_paths.h"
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

std::string TemplateBytes() {
  std::string header;
  header += '*';
  header += "34     ";
  header += "12-11-93";
  header += "07:35";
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

void Put(std::string& header, int position, std::string_view value) {
  header.replace(position - 1, value.size(), value);
}

// The text cut or padded with blanks to width.
void PutFixed(std::string& header, int position, std::string_view text, std::size_t width) {
  const std::string_view value = text.substr(0, width);
  header.replace(position - 1, value.size(), value);
  header.replace(position - 1 + value.size(), width - value.size(), width - value.size(), ' ');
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

std::string BuildReplyBody(std::string_view text) {
  std::string lines;
  if (text.find(kQwkLineEnd) != std::string_view::npos) {
    lines = text;
  } else {
    lines.reserve(std::min(text.size(), std::size_t{kMaxLines * kLineLength}) + kMaxLines);
    for (int n = 0; n < kMaxLines; ++n) {
      const std::size_t pos = static_cast<std::size_t>(n) * kLineLength;
      if (pos >= text.size()) break;
      const std::string_view piece = text.substr(pos, kLineLength);
      if (TrimBlanksView(piece).empty()) break;
      lines += piece;
      lines += kQwkLineEnd;
    }
  }
  lines.resize(TrimTrailingBlanksView(lines).size());
  lines.resize((lines.size() / kQwkBlockLength + 1) * kQwkBlockLength, ' ');
  return lines;
}

std::string BuildReplyHeader(std::string_view conference, std::string_view from,
                             std::string_view to, std::string_view subject,
                             std::size_t bodyLength, const pc::DateTime& now) {
  const auto& table = QwkConstantTable();
  std::string header(table.begin() + kQwkBlockLength, table.end());
  PutFixed(header, kToPos, to, kNameWidth);
  PutFixed(header, kFromPos, from, kNameWidth);
  PutFixed(header, kSubjectPos, subject, kNameWidth);
  Put(header, 1, "*");
  PutFixed(header, kConferencePos, conference, 3);
  const std::string date = TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + TwoDigits(now.year);
  Put(header, kDatePos, date);
  Put(header, kTimePos, TwoDigits(now.hour) + ":" + TwoDigits(now.minute));
  PutFixed(header, kBlockCountPos, std::to_string(bodyLength / kQwkBlockLength + 1), 6);
  Put(header, kConfWordPos, std::string_view("\0\0", 2));
  PutFixed(header, kReferencePos, "", 8);
  return header;
}

std::optional<std::string> BuildReplyMessage(PelkMainState& state, std::string_view conference,
                                             std::string_view from, std::string_view to,
                                             std::string_view subject, std::string_view text) {
  SplitColonFields(state, text, "ZZZZZZZZZZZZZZZZZZ");
  state.MessageFields[1] = kVersionTag;
  const int countField = FindCountField(state, "MESS=");
  if (countField == 0) return std::nullopt;
  const int triples = TriplesHeld(state, countField);
  for (int k = 0; k < triples; ++k) {
    const std::string_view recipient =
        TrimTrailingBlanksView(MessageField(state, countField + 2 + 3 * k));
    const int textField = countField + 3 + 3 * k;
    if (recipient != to && recipient != "ALL" && textField <= state.FieldCount) {
      std::string& tripleText = state.MessageFields[textField];
      tripleText.assign(tripleText.size(), ' ');
    }
  }
  std::string reply = JoinMessageFields(state);
  reply.resize(TrimTrailingBlanksView(reply).size());
  for (char& c : reply) {
    if (static_cast<unsigned char>(c) <= ' ') c = kQwkBlankMark;
  }

  SplitColonFields(state, reply, "ZZZZZZZZZZZZZZZZ");
  state.MessageFields[1] = kVersionTag;
  state.MessageFields[2] = UpperCaseLetters(state.MessageFields[2]);
  const std::string body = BuildReplyBody(JoinMessageFields(state, /*trim=*/true));
  std::string message =
      BuildReplyHeader(conference, from, to, subject, body.size(), state.Pc.clock.Now());
  message += body;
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
    : file_([&machine, path = std::string(file)] { return OpenReplyFile(machine, path); }) {}

void ReplyFilePass::WriteIdBlock(std::string_view id) {
  if (gathered_.empty()) WriteIdBlockIfEmpty(file_.Get(), id);
}

bool ReplyFilePass::AppendReply(PelkMainState& state, std::string_view conference,
                                std::string_view from, std::string_view to,
                                std::string_view subject, std::string_view text) {
  const std::optional<std::string> reply =
      BuildReplyMessage(state, conference, from, to, subject, text);
  if (!reply) return false;
  gathered_ += *reply;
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
