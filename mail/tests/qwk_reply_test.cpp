// The reply messages file: its id block and each reply, byte for byte.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "config/name_text.h"
#include "mail/message_fields.h"
#include "mail/qwk_reply.h"
#include "mail/tests/reply_as_defined.h"
#include "mail/two_digits.h"
#include "pc/testing/test_machine.h"

namespace pelk {
namespace {

// Checks the reply file byte for byte: an id block, then for each reply a header and text padded
// to whole 128-byte blocks. The expected bytes are built with Pad and Header, apart from the
// writer under test. Append returns just what its call added, so one test can write several
// replies to the same file.
constexpr char kFile[] = "C:\\PELK\\PELKWORK\\MYBBS.MSG";
const std::string kE3(1, '\xE3');

std::string Pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The header as the layout gives it, for the fixed clock of the test machine.
std::string Header(std::string to, std::string from, std::string subject, std::string blocks) {
  // The fields add up to 128: 21 up to the time, three of 25, 20 blanks, 6 for the block count,
  // then 1, 2 and 3. The zero bytes come from std::string, because a literal would end at the
  // first.
  std::string header = "*005    12-21-2614:30" + Pad(to, 25).substr(0, 25) +
                       Pad(from, 25).substr(0, 25) + Pad(subject, 25).substr(0, 25) +
                       std::string(20, ' ') + Pad(blocks, 6) + "\xE1" + std::string(2, '\0') +
                       "   ";
  return header;
}

class QwkReplyTest : public ::testing::Test {
 protected:
  std::string Append(std::string text, std::string to = "B") {
    const std::string before = tm.Exists(kFile) ? tm.ReadFile(kFile) : "";
    EXPECT_TRUE(AppendReplyMessage(state, "005", "A", to, std::string(56, 's'), text, kFile));
    return tm.ReadFile(kFile).substr(before.size());
  }
  pc::testing::TestMachine tm;
  PelkMainState state{tm.machine()};
};

TEST_F(QwkReplyTest, TemplateAndIdBlock) {
  const std::string header = QwkHeaderTemplate();
  ASSERT_EQ(header.size(), 128u);
  EXPECT_EQ(header, "*34     12-11-9307:35" + Pad("PELK", 25) + Pad("PELK", 25) + Pad("PELK", 25) +
                        std::string(20, ' ') + "2     \xE1\x22" + std::string(1, '\0') + "   ");
  for (int i = 0; i < 128; ++i) EXPECT_EQ(QwkConstantTable()[i], ' ');

  WriteRepIdBlock(tm.machine(), kFile, "MYBBS");
  EXPECT_EQ(tm.ReadFile(kFile), Pad("MYBBS", 128));
  // The file exists now, so the second id must not replace the first.
  WriteRepIdBlock(tm.machine(), kFile, "OTHER");
  EXPECT_EQ(tm.ReadFile(kFile), Pad("MYBBS", 128));
}

TEST_F(QwkReplyTest, ShortReplyBlanksOtherRecipientsTexts) {
  WriteRepIdBlock(tm.machine(), kFile, "MYBBS");
  const std::string reply = Append(
      "PELK=1.0:starwar:G1:X:7:M:MESS=3:A:JOHN:Hi john:A:ALL:to all:A:MARY:Hi mary", "JOHN");
  // The version becomes 1.3, the game name goes to capitals, blanks in the texts become \xFE, and
  // Mary's text is emptied while the one to ALL stays. The literal is split because the a after
  // \xFE would be read as another hex digit.
  const std::string text =
      "PELK=1.3:STARWAR:G1:X:7:M:MESS=3:A:JOHN:Hi\xFEjohn:A:ALL:to\xFE" "all:A:MARY:";
  EXPECT_EQ(reply, Header("JOHN", "A", std::string(25, 's'), "2") + Pad(text + kE3, 128));
  EXPECT_EQ(tm.ReadFile(kFile).size(), 3u * 128);
}

TEST_F(QwkReplyTest, LinesOf70AndBlockCounts) {
  const std::string prefix = "PELK=1.3:G:MESS=1:A:B:";  // 22 characters
  struct Case {
    std::size_t length;
    std::string body;
    std::string blocks;
  };
  const std::string t126 = prefix + std::string(104, 'x');
  const std::string t140 = prefix + std::string(118, 'x');
  const std::string t2000 = prefix + std::string(1978, 'x');
  std::string cut22;
  for (int n = 0; n < 22; ++n) cut22 += t2000.substr(n * 70, 70) + kE3;
  // The count includes the header. 126 characters and two line ends fill 128 exactly and still get
  // a further blank block, so 3. 2000 characters stop after 22 lines: 22 times 71 is 1562, padded
  // to 13 blocks, so 14.
  const std::vector<Case> cases = {
      {126, t126.substr(0, 70) + kE3 + t126.substr(70) + kE3 + std::string(128, ' '), "3"},
      {140, Pad(t140.substr(0, 70) + kE3 + t140.substr(70) + kE3, 256), "3"},
      {2000, Pad(cut22, 1664), "14"},
  };
  for (const Case& c : cases) {
    const std::string text = prefix + std::string(c.length - prefix.size(), 'x');
    EXPECT_EQ(Append(text), Header("B", "A", std::string(25, 's'), c.blocks) + c.body) << c.length;
  }
}

TEST_F(QwkReplyTest, TextHoldingALineEndIsNotCutAgain) {
  // The 102 characters before the line end stay in one piece, and no closing \xE3 is added.
  const std::string text = "PELK=1.3:G:MESS=1:A:B:" + std::string(80, 'y') + kE3 + "end";
  EXPECT_EQ(Append(text), Header("B", "A", std::string(25, 's'), "2") + Pad(text, 128));
}

TEST_F(QwkReplyTest, NoCountFieldWritesNothing) {
  EXPECT_FALSE(AppendReplyMessage(state, "005", "A", "B", "s", "PELK:G:MESS:A:B:t", kFile));
  EXPECT_FALSE(AppendReplyMessage(state, "005", "A", "B", "s", "no fields", kFile));
  // The count field in field 1 is overwritten by the version tag before it is looked for.
  EXPECT_FALSE(AppendReplyMessage(state, "005", "A", "B", "s", "MESS=1:A:B:t", kFile));
  EXPECT_FALSE(tm.Exists(kFile));
}

TEST_F(QwkReplyTest, ControlCharactersAndLongNames) {
  // A refused append gives an empty string, which fails the comparison. \x01 and c are kept apart
  // because together they would be one hex escape.
  const std::string reply =
      AppendReplyMessage(state, "005", std::string(30, 'F'), "B", "short",
                         std::string("PELK=1.3:G:MESS=1:A:B:a\tb\x01") + "c", kFile)
          ? tm.ReadFile(kFile)
          : "";
  EXPECT_EQ(reply, Header("B", std::string(25, 'F'), "short", "2") +
                       Pad("PELK=1.3:G:MESS=1:A:B:a\xFE" "b\xFE" "c" + kE3, 128));
}

// A pass opens the file once and gathers its replies, yet writes the same bytes as one open
// per reply: the id block only into an empty file, each reply after the ones before it at
// the end of the file (also beyond what one write gathers), nothing for a text without a
// count field, and nothing more once a pass ends without finishing.
TEST_F(QwkReplyTest, APassWritesWhatOneOpenPerReplyWrites) {
  const std::string first = "PELK=1.3:G:MESS=1:A:B:first";
  const std::string second = "PELK=1.3:G:MESS=1:A:B:" + std::string(150, 'y');
  const std::string subject(56, 's');
  constexpr int kReplies = 300;  // more than one write gathers
  WriteRepIdBlock(tm.machine(), kFile, "MYBBS");
  for (int n = 0; n < kReplies; ++n)
    AppendReplyMessage(state, "005", "A", "B", subject, n % 2 ? second : first, kFile);
  const std::string expected = tm.ReadFile(kFile);
  tm.machine().files.DeleteFiles(kFile);
  {
    ReplyFilePass pass(tm.machine(), kFile);
    pass.WriteIdBlock("MYBBS");
    pass.WriteIdBlock("OTHER");
    EXPECT_FALSE(pass.AppendReply("005", "A", "B", subject, "no fields"));
    for (int n = 0; n < kReplies; ++n)
      EXPECT_TRUE(pass.AppendReply("005", "A", "B", subject, n % 2 ? second : first));
    pass.WriteIdBlock("OTHER");
    pass.Finish();
  }
  EXPECT_EQ(tm.ReadFile(kFile), expected);
  {
    ReplyFilePass unfinished(tm.machine(), kFile);
    EXPECT_TRUE(unfinished.AppendReply("005", "A", "B", subject, first));
  }
  EXPECT_EQ(tm.ReadFile(kFile), expected);
}

// The reply and the fields it leaves are those of joining and splitting again, for texts
// with the second key (16 Z) before, at and after the last field, the first key (18 Z),
// blank and control characters at the ends of fields, all-blank last fields, texts of more
// than 500 fields, and random texts over the characters that matter.
TEST_F(QwkReplyTest, TheReplyIsTheFieldsJoinedAndSplitAgain) {
  const std::string z16(16, 'Z'), z18(18, 'z');
  std::vector<std::string> texts = {
      "PELK=1.0:starwar:G1:X:7:M:MESS=3:A:JOHN:Hi john:A:ALL:to all:A:MARY:Hi mary",
      "P:g:MESS=1:A:B:" + z16 + ":after:more",
      "P:g:MESS=1:A:B:x:" + z16,
      "P:g:MESS=1:A:B:x:" + z16 + ":",
      "P:g:MESS=1:" + z16 + "x:B:t",
      "P:" + z16 + ":MESS=1:A:B:t",
      "P:g:MESS=1:A:B:" + z18 + ":cut:here",
      "P:g:MESS=2:A:B: t :A:C:   ",
      "P:g:MESS=1:A:B:\t\x01x\x1f :   :",
      "P: lower case :MESS=1:A:B:t   ",
      "P:g:MESS=9:A:B",
  };
  std::string many = "P:g:MESS=1:A:B";
  for (int n = 0; n < 520; ++n) many += ": f" + std::to_string(n);
  texts.push_back(many);
  texts.push_back(many.substr(0, many.size() - 40) + ":" + z16 + ":x");
  std::string near500 = "P:g:MESS=1:A:B";
  for (int n = 6; n < 499; ++n) near500 += ":f";
  texts.push_back(near500 + ":" + z16 + ":rest:of:it  ");
  std::mt19937 random(12345);
  const std::string pieces[] = {":", ":", " ", "\t", "A", "B", "ALL", "MESS=2", "zzzzzzzzzzzzzzzz",
                                "ZZZZZZZZZZZZZZZZZZ", "x", "\x01", "PLAY", "  "};
  for (int n = 0; n < 2000; ++n) {
    std::string text = "P:g:MESS=";
    text += std::to_string(random() % 4);
    for (int k = random() % 30; k > 0; --k) text += pieces[random() % std::size(pieces)];
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    for (const char* to : {"B", "C", "ALL"}) {
      PelkMainState expected{tm.machine()};
      const std::optional<std::string> wanted =
          testing::ReplyAsDefined(expected, "005", "A", to, "s", text);
      const std::optional<std::string> got = BuildReplyMessage(state, "005", "A", to, "s", text);
      ASSERT_EQ(got, wanted) << text << " to " << to;
      ASSERT_EQ(state.FieldCount, expected.FieldCount) << text;
      ASSERT_EQ(state.FoundField, expected.FoundField) << text;
      for (int f = 1; f <= expected.FieldCount; ++f)
        ASSERT_EQ(state.MessageFields[f], expected.MessageFields[f]) << text << " field " << f;
    }
  }
}

TEST(TwoDigitsTest, TheLastTwoDigitsWithALeadingZero) {
  const std::pair<int, const char*> cases[] = {{0, "00"}, {7, "07"}, {12, "12"}, {99, "99"},
                                               {100, "00"}, {2026, "26"}, {-1, "99"}};
  for (const auto& [n, text] : cases) {
    char digits[2];
    PutTwoDigits(digits, n);
    EXPECT_EQ(std::string(digits, 2), text) << n;
  }
}

}  // namespace
}  // namespace pelk
