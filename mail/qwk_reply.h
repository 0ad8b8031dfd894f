// The QWK reply messages file of one BBS ("\PELK\PELKWORK\<id>.MSG"): 128-byte blocks, a
// first block naming the BBS, then each reply as a header block followed by its text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/pelkmain_state.h"
#include "mail/message_fields.h"
#include "mail/pass_file.h"
#include "pc/files.h"

namespace pelk {

constexpr int kQwkBlockLength = 128;
constexpr char kQwkLineEnd = static_cast<char>(227);
constexpr char kQwkBlankMark = static_cast<char>(254);
// The key the reply writer splits a text with.
constexpr std::string_view kReplyKey = "ZZZZZZZZZZZZZZZZZZ";

// The constant table of 256 byte values: 1-128 blanks (the id block's padding), 129-256
// the header template every reply starts from.
const std::array<std::uint8_t, 2 * kQwkBlockLength>& QwkConstantTable();
// Values 129-256 of the table.
std::string QwkHeaderTemplate();

// "\PELK\PELKWORK\" id ".MSG".
std::string ReplyMessageFilePath(std::string_view id);

// Writes the id block (the id, then blanks to 128 bytes) into an empty or missing file;
// a file that holds data is left as it is.
void WriteRepIdBlock(pc::Machine& machine, std::string_view file, std::string_view id);

// The text blocks of a reply for text as the reply writer rebuilds it: cut into lines of
// 70 characters each ended by code 227 (at most 22; a text already holding 227 is taken as
// it stands), trailing blanks removed, padded with blanks to the next multiple of 128
// above its length.
std::string BuildReplyBody(std::string_view text);
// The header block of a reply whose body is bodyLength bytes long.
std::string BuildReplyHeader(std::string_view conference, std::string_view from,
                             std::string_view to, std::string_view subject,
                             std::size_t bodyLength, const pc::DateTime& now);

// The bytes of one reply (header and text blocks) for the game message text: the texts of
// triples for other recipients than to (and "ALL") blanked, field 1 "PELK=1.3", field 2
// upper case, blanks and control characters as code 254. None when the text has no field
// beginning "MESS=". Leaves MessageFields holding the reply's fields.
std::optional<std::string> BuildReplyMessage(PelkMainState& state, std::string_view conference,
                                             std::string_view from, std::string_view to,
                                             std::string_view subject, std::string_view text);

// Appends one reply (BuildReplyMessage) at the end of file and closes all files. Returns
// false, writing nothing, when the text has no field beginning "MESS=".
bool AppendReplyMessage(PelkMainState& state, std::string_view conference,
                        std::string_view from, std::string_view to, std::string_view subject,
                        std::string_view text, std::string_view file);

// The reply messages file of one BBS while the held messages of one pass are answered:
// opened once rather than for every reply, and the replies gathered and appended at the
// end of the file in few writes (when enough have gathered, and at Finish) rather than one
// write each; nothing else writes the file during the pass. The id block goes into an empty
// file only. A pass ended without Finish (a failure) appends nothing more.
class ReplyFilePass {
 public:
  ReplyFilePass(pc::Machine& machine, std::string_view file);
  void WriteIdBlock(std::string_view id);  // as WriteRepIdBlock
  // The reply AppendReplyMessage writes; the shared field store is left as it is.
  bool AppendReply(std::string_view conference, std::string_view from, std::string_view to,
                   std::string_view subject, std::string_view text);
  // The same for a text whose split with kReplyKey gives fields (a split known already).
  bool AppendReplyOfFields(std::string_view conference, std::string_view from,
                           std::string_view to, std::string_view subject,
                           const FieldViews& fields);
  void Finish();  // appends what has gathered and closes the file

 private:
  void AppendGathered();
  pc::Machine& machine_;
  PassFile<pc::BinaryFile> file_;
  std::string gathered_;
  FieldViews split_;    // room kept from reply to reply
  std::string joined_;
  std::vector<char> blanked_;
};

}  // namespace pelk
