// ZIP packets written and read by the commands themselves, checked against Debian's zip and
// unzip: what is written unzip reads, what zip wrote is extracted as unzip extracts it, the
// members added to are kept byte for byte, and what is not taken in hand is left to them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "editors/tests/packet_members.h"
#include "mail/packer_commands/zip_directory.h"
#include "mail/packer_commands/zip_extraction.h"
#include "mail/packer_commands/zip_update.h"
#include "pc/testing/host_file.h"

namespace {

namespace fs = std::filesystem;
using namespace pelk::packer;

// Holds the in-process ZIP reading, extraction and writing against the real zip and unzip. Packets
// come either from zip, run in a source folder, or from members crafted byte by byte so that their
// two headers disagree. ReadZipDirectory gives the directory that ExtractMembers works from, and
// WritePacketWithFiles takes the old packet's bytes and writes a new file. The latter two may
// decline a packet; the tests then require that nothing was written, and otherwise compare the
// result with what the tools make of the same input.
std::string Read(const fs::path& path) { return pc::testing::ReadHostFile(path); }
void Write(const fs::path& path, const std::string& bytes) { pc::testing::WriteHostFile(path, bytes); }
// Single quotes keep the shell from interpreting the path, provided that the path holds no single
// quote itself.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Repeatable bytes with no pattern for deflate to use, so a member made of them is expected to be
// stored. The top byte of the generator's state is taken because its low bits repeat after a short
// cycle.
std::string Noise(std::size_t length) {
  std::string bytes(length, '\0');
  std::uint32_t seed = 4711;
  for (char& c : bytes) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  return bytes;
}

// Lines that differ only in their number, so that even three of them, 81 bytes in all, come out
// smaller when deflated.
std::string Text(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) text += "PELK=1.3:STARWAR:G1:X:" + std::to_string(i) + ":M\r\n";
  return text;
}

// A file's name, bytes and modification time, for comparing what two extractions wrote.
struct Extracted {
  std::string bytes;
  // Whole seconds: the MS-DOS times in a ZIP packet are no finer than two seconds.
  std::int64_t modified = 0;
  bool operator==(const Extracted&) const = default;
};

void PrintTo(const Extracted& file, std::ostream* out) {
  *out << file.bytes.size() << " bytes modified " << file.modified;
}

// Looks at one level only, which is enough because both extractions compared here drop the folders
// from member names.
std::map<std::string, Extracted> Files(const fs::path& folder) {
  std::map<std::string, Extracted> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    struct stat info;
    stat(entry.path().c_str(), &info);
    files[entry.path().filename().string()] = {Read(entry.path()), info.st_mtim.tv_sec};
  }
  return files;
}

std::uint32_t CrcOf(const std::string& bytes) {
  // zlib's crc32 called with a null buffer returns the starting value; crc32_z then takes a size_t
  // length, so the size needs no narrowing.
  return static_cast<std::uint32_t>(
      crc32_z(crc32(0, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

void PutField(std::string& record, std::size_t at, std::uint32_t value, int width) {
  // ZIP numbers are stored low byte first: the value 10 in four bytes becomes 0A 00 00 00. The
  // bytes are overwritten in place, so the record must already reach at + width.
  for (int i = 0; i < width; ++i) record[at + i] = static_cast<char>(value >> (8 * i));
}

// A stored member written field by field, so that a test can make its local header and its
// directory entry disagree.
struct CraftedMember {
  std::string local, data, central;
};

// Where the fields a test changes lie: in the local header, the method, CRC and the
// compressed and full sizes; in the directory entry, the version needed, the flags, the
// extra field's length and the local header's offset.
constexpr std::size_t kLocalFlagsField = 6, kLocalMethodField = 8, kLocalCrcField = 14,
                      kLocalCompressedField = 18, kLocalSizeField = 22;
// Offsets count from the first byte of the record's signature, in the directory entry as in the
// local header.
constexpr std::size_t kEntryNeededField = 6, kEntryFlagsField = 8, kEntryExtraLengthField = 30,
                      kEntryOffsetField = 42;

CraftedMember StoredMember(const std::string& name, const std::string& data) {
  ZipEntry entry;
  entry.name = name;
  entry.method = kStoredMethod;
  // A stored member is not compressed, so its two sizes are the same.
  entry.size = entry.compressedSize = static_cast<std::uint32_t>(data.size());
  entry.crc = CrcOf(data);
  // An MS-DOS date keeps the day in bits 0 to 4, the month in bits 5 to 8 and the years since 1980
  // above them, so this is 1 January 1980. Zero would mean day 0 of month 0, which is no date.
  entry.date = (1 << 5) | 1;
  // The upper 16 bits hold the Unix mode, here a regular file that its owner may write and
  // everyone may read.
  entry.externalAttributes = 0100644u << 16;
  // Both records come from one entry and so agree until a test changes a field in one of them.
  return {LocalHeaderOf(entry), data, DirectoryEntryOf(entry)};
}

// The member's directory entry given a Unicode path field naming it otherwise.
void GiveUnicodePath(CraftedMember& member, const std::string& name, const std::string& path) {
  constexpr std::uint16_t kUnicodePathTag = 0x7075;
  std::string field(9, '\0');
  PutField(field, 0, kUnicodePathTag, 2);
  // The length counts what follows the tag and the length itself: one version byte, four CRC bytes
  // and the path. For D.MSG that is 5 + 5 = 10.
  PutField(field, 2, static_cast<std::uint32_t>(5 + path.size()), 2);
  field[4] = 1;  // version
  // The CRC is of the ordinary name. A reader compares the two to tell whether the field still
  // belongs to that name, and ignores the field when they differ.
  PutField(field, 5, CrcOf(name), 4);
  // The field is put at the end of the entry and its length is set, not added to, so the member
  // must not have an extra field or a comment yet. For D.MSG the length becomes 9 + 5 = 14.
  member.central += field + path;
  PutField(member.central, kEntryExtraLengthField,
           static_cast<std::uint32_t>(field.size() + path.size()), 2);
}

std::string PacketOf(std::vector<CraftedMember> members) {
  std::string packet, central;
  for (CraftedMember& member : members) {
    // The offset is taken before the member is appended, so it is where its local header will
    // start. With a 30-byte header, a 5-byte name and 5 bytes of data in the first member, the
    // second starts at 40.
    PutField(member.central, kEntryOffsetField, static_cast<std::uint32_t>(packet.size()), 4);
    packet += member.local + member.data;
    central += member.central;
  }
  // The directory follows the last member directly, so the size of the members together is also
  // the directory's offset in the end record.
  return packet + central +
         EndRecordOf(members.size(), static_cast<std::uint32_t>(packet.size()),
                     static_cast<std::uint32_t>(central.size()), "");
}

// Packets unzip reads otherwise than their names and directory entries alone say.
std::vector<std::pair<std::string, std::string>> PacketsReadOtherwise() {
  std::vector<std::pair<std::string, std::string>> packets;
  // unzip drops a semicolon and the version number after it from a name, so it writes this member
  // as A.MSG.
  packets.push_back({"a version number after a semicolon", PacketOf({StoredMember("A.MSG;1", "reply")})});
  packets.push_back({"an empty version number", PacketOf({StoredMember("A.MSG;", "reply")})});
  packets.push_back({"a NUL in a folder's name",  // unzip's name ends there
                     PacketOf({StoredMember(std::string("X\0Y/A.MSG", 9), "reply")})});
  {
    CraftedMember member = StoredMember("A.MSG", "HELLO");  // its local header: 10 bytes
    member.data = "HELLOWORLD";
    // The local header now says 10 bytes with a matching CRC, while the directory entry still says
    // 5 bytes with the CRC of HELLO: each is consistent in itself and they differ only from one
    // another.
    PutField(member.local, kLocalCompressedField, 10, 4);
    PutField(member.local, kLocalSizeField, 10, 4);
    PutField(member.local, kLocalCrcField, CrcOf(member.data), 4);
    packets.push_back({"the local header holds more", PacketOf({member, StoredMember("B.MSG", "b")})});
  }
  {
    CraftedMember member = StoredMember("A.MSG", "reply");
    // The directory entry keeps the right CRC, so only a reader that compares the two records, or
    // checks against the local one, notices.
    PutField(member.local, kLocalCrcField, CrcOf("other"), 4);
    packets.push_back({"the local header's CRC differs", PacketOf({member, StoredMember("B.MSG", "b")})});
  }
  {
    CraftedMember member = StoredMember("A.MSG", "reply");
    // The data is still the plain text; a reader that trusted the local header would try to
    // inflate it.
    PutField(member.local, kLocalMethodField, kDeflatedMethod, 2);
    packets.push_back({"the local header says deflated", PacketOf({member})});
  }
  {
    CraftedMember member = StoredMember("A.MSG", "reply");
    GiveUnicodePath(member, "A.MSG", "D.MSG");
    packets.push_back({"a Unicode path field", PacketOf({member, StoredMember("B.MSG", "b")})});
  }
  {
    constexpr std::uint16_t kDataDescriptorFlag = 0x0008;
    CraftedMember member = StoredMember("A.MSG", "reply");  // but no data descriptor after it
    // The flag promises a record with the CRC and sizes after the data. It is set in both headers
    // so that they agree, but the directory follows the data at once.
    PutField(member.local, kLocalFlagsField, kDataDescriptorFlag, 2);
    PutField(member.central, kEntryFlagsField, kDataDescriptorFlag, 2);
    packets.push_back({"no room for the data descriptor", PacketOf({member})});
  }
  {
    CraftedMember member = StoredMember("A.MSG", "reply");
    PutField(member.central, kEntryNeededField, 63, 2);  // ZIP 6.3
    packets.push_back({"a newer ZIP version needed", PacketOf({member, StoredMember("B.MSG", "b")})});
  }
  return packets;
}

class ZipPackets : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zip-packets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "src");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs a shell line in the source folder; its status.
  int InSource(const std::string& line) {
    // Returns the raw status from std::system, which is 0 only when the folder was entered and the
    // line succeeded.
    return std::system(("cd " + Quoted(root_ / "src") + " && " + line + " >/dev/null 2>&1").c_str());
  }
  // A fresh empty folder under the test's root.
  fs::path Folder(const std::string& name) {
    // Loops ask for the same name once per case, so whatever the previous case extracted has to go
    // first.
    fs::remove_all(root_ / name);
    fs::create_directories(root_ / name);
    return root_ / name;
  }
  // The files given, written to the source folder; their paths.
  std::vector<fs::path> Put(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<fs::path> paths;
    for (const auto& [name, bytes] : files) {
      // Names may hold folders, such as SUB/C.MSG, whose parents must exist before the file is
      // written. The paths come back in the order given, and files from earlier calls stay in
      // place.
      fs::create_directories((root_ / "src" / name).parent_path());
      Write(root_ / "src" / name, bytes);
      paths.push_back(root_ / "src" / name);
    }
    return paths;
  }

  fs::path root_;
};

TEST_F(ZipPackets, WhatIsWrittenUnzipReadsDeflatedOrStored) {
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::uint16_t> methods;
  };
  // The expected methods show the rule: a file is deflated when that makes it smaller and stored
  // otherwise, as with no bytes, a single byte or noise.
  const std::vector<Case> cases = {
      {"text", {{"A.MSG", Text(500)}}, {kDeflatedMethod}},
      {"empty", {{"A.MSG", ""}}, {kStoredMethod}},
      {"noise", {{"A.MSG", Noise(5000)}}, {kStoredMethod}},
      {"two", {{"A.MSG", Text(3)}, {"B.TXT", "x"}}, {kDeflatedMethod, kStoredMethod}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path packet = root_ / (std::string(c.label) + ".REP");
    const PacketUpdate update = WritePacketWithFiles("", Put(c.files), packet);
    // An empty string for the old packet's bytes stands for no packet yet.
    ASSERT_EQ(update.result, PacketUpdate::Written) << update.reason;
    EXPECT_EQ(std::system(("unzip -tqq " + Quoted(packet) + " >/dev/null").c_str()), 0);
    std::map<std::string, std::string> expected(c.files.begin(), c.files.end());
    EXPECT_EQ(pelk::testing::PacketMembers(packet), expected);
    // The packet is also read back with the in-process reader, because unzip's success alone does
    // not show which method was chosen for a member.
    const auto directory = ReadZipDirectory(Read(packet));
    ASSERT_TRUE(directory && directory->complete);
    std::vector<std::uint16_t> methods;
    for (const ZipEntry& entry : directory->entries) methods.push_back(entry.method);
    EXPECT_EQ(methods, c.methods);
  }
}

TEST_F(ZipPackets, AddingReplacesAMemberWhereItStandsAndKeepsTheOthersByteForByte) {
  // zip's own packet, with its extra fields and a comment.
  Put({{"A.MSG", "old reply"}, {"README.TXT", Text(40)}, {"C.DAT", "c"}});
  ASSERT_EQ(InSource("zip -q X.REP A.MSG README.TXT C.DAT && echo 'the comment' | zip -q -z X.REP"), 0);
  const std::string before = Read(root_ / "src" / "X.REP");
  const auto old = ReadZipDirectory(before);
  ASSERT_TRUE(old && old->complete);

  fs::remove(root_ / "src" / "A.MSG");
  // The new A.MSG lies in another folder than the old one did, so replacing it depends on the bare
  // name alone.
  const std::vector<fs::path> files = Put({{"new/A.MSG", Text(20)}, {"D.MSG", "d"}});
  const fs::path packet = root_ / "Y.REP";
  ASSERT_EQ(WritePacketWithFiles(before, files, packet).result, PacketUpdate::Written);

  EXPECT_EQ(std::system(("unzip -tqq " + Quoted(packet) + " >/dev/null").c_str()), 0);
  // A.MSG keeps its first place although its contents are new, and D.MSG, which the packet did not
  // hold, comes last.
  EXPECT_EQ(pelk::testing::HostOutput("unzip -Z1 " + Quoted(packet)), "A.MSG\nREADME.TXT\nC.DAT\nD.MSG\n");
  EXPECT_EQ(pelk::testing::HostOutput("unzip -p " + Quoted(packet) + " A.MSG"), Text(20));
  EXPECT_NE(pelk::testing::HostOutput("unzip -z " + Quoted(packet)).find("the comment"), std::string::npos);
  const std::string after = Read(packet);
  for (const ZipEntry& entry : old->entries) {
    if (entry.name == "A.MSG") continue;
    SCOPED_TRACE(entry.name);
    // The span is everything that belongs to the member in the old packet, from its local header
    // to spanEnd. It is searched for instead of compared at its old offset, since the replaced
    // A.MSG has a different size and moves what follows.
    const std::string span = before.substr(entry.localOffset, entry.spanEnd - entry.localOffset);
    EXPECT_NE(after.find(span), std::string::npos);
  }
}

TEST_F(ZipPackets, WhatIsNotTakenInHandIsLeftToZipAndNothingWritten) {
  Put({{"A.MSG", Text(5)}, {"B.MSG", "b"}});
  // -fz makes zip write ZIP64 records even for a small file, which saves the test from needing a
  // huge one.
  ASSERT_EQ(InSource("zip -q -fz Z64.REP A.MSG"), 0);
  ASSERT_EQ(InSource("zip -q PLAIN.REP A.MSG"), 0);
  const std::string plain = Read(root_ / "src" / "PLAIN.REP");
  struct Case {
    const char* label;
    std::string packet;
    std::vector<fs::path> files;
  };
  const std::vector<Case> cases = {
      {"ZIP64 records", Read(root_ / "src" / "Z64.REP"), {root_ / "src" / "B.MSG"}},
      {"bytes before the first member", "MZ stub" + plain, {root_ / "src" / "B.MSG"}},
      {"bytes after the end record", plain + "junk", {root_ / "src" / "B.MSG"}},
      {"not a packet", "PK this is no packet", {root_ / "src" / "B.MSG"}},
      {"two files of one name", "", {root_ / "src" / "A.MSG", root_ / "src" / "A.MSG"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path packet = root_ / "NEW.REP";
    EXPECT_EQ(WritePacketWithFiles(c.packet, c.files, packet).result, PacketUpdate::LeftToZip);
    EXPECT_FALSE(fs::exists(packet));
  }
}

// Each file is held whole while the packet is written: files that are too large together
// are left to zip as one too large alone is. (Holes: the files take no room on the disk.)
TEST_F(ZipPackets, FilesTooLargeTogetherAreLeftToZip) {
  const std::vector<fs::path> files = Put({{"A.MSG", ""}, {"B.MSG", ""}});
  // Each file alone stays within the limit and only the sum passes it: with a limit of 100, each
  // would be 51 and both together 102.
  for (const fs::path& file : files) fs::resize_file(file, kLargestFileTakenInHand / 2 + 1);
  const fs::path packet = root_ / "NEW.REP";
  EXPECT_EQ(WritePacketWithFiles("", files, packet).result, PacketUpdate::LeftToZip);
  EXPECT_FALSE(fs::exists(packet));
}

TEST_F(ZipPackets, AFileThatCannotBeReadFailsNamingItAndWritesNothing) {
  const fs::path packet = root_ / "NEW.REP";
  // The first file can be read and the second is missing, so the test also shows that a good file
  // ahead of the bad one does not leave a partial packet.
  const PacketUpdate update =
      WritePacketWithFiles("", {Put({{"A.MSG", "a"}})[0], root_ / "src" / "NONE.MSG"}, packet);
  EXPECT_EQ(update.result, PacketUpdate::FileUnreadable);
  EXPECT_EQ(update.reason, "cannot read NONE.MSG: No such file or directory");
  EXPECT_FALSE(fs::exists(packet));
}

TEST_F(ZipPackets, ExtractionWritesWhatUnzipWrites) {
  struct Case {
    const char* label;
    std::string zip;  // run in the source folder to make P.REP
  };
  // -X: no extra fields, so that unzip also takes the times from the MS-DOS ones.
  const std::vector<Case> cases = {
      {"deflated", "zip -q -X P.REP A.MSG B.MSG"},
      {"stored", "zip -q -X -0 P.REP A.MSG B.MSG"},
      {"names in folders", "zip -q -X P.REP SUB/C.MSG A.MSG"},
      {"one bare name twice", "zip -q -X P.REP SUB/A.MSG A.MSG"},
      {"an empty member", "zip -q -X P.REP E.MSG"},
      {"no members", "zip -q -X P.REP A.MSG && zip -q -d P.REP A.MSG"},
  };
  Put({{"A.MSG", Text(300)}, {"B.MSG", "b"}, {"SUB/C.MSG", Text(7)}, {"SUB/A.MSG", "other"},
       {"E.MSG", ""}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // zip adds to a packet that exists, so without this the members of the previous case would
    // still be in P.REP.
    fs::remove(root_ / "src" / "P.REP");
    ASSERT_EQ(InSource(c.zip), 0);
    const std::string bytes = Read(root_ / "src" / "P.REP");
    const auto directory = ReadZipDirectory(bytes);
    ASSERT_TRUE(directory);
    std::string failure;
    const fs::path ours = Folder("ours");
    ASSERT_EQ(ExtractMembers(bytes, *directory, ours, failure), Extraction::Done) << failure;
    const fs::path unzips = Folder("unzips");
    // -o overwrites without asking, which would otherwise stall the test when two members share a
    // bare name; -j drops the folders. The status is not looked at, because unzip also returns a
    // non-zero one for a packet without members; the folders are what is compared.
    std::system(("unzip -o -j -qq " + Quoted(root_ / "src" / "P.REP") + " -d " + Quoted(unzips) +
                 " 2>/dev/null").c_str());
    // Compares names, bytes and times. With one bare name twice, this also settles that the same
    // one of the two members remains as with unzip.
    EXPECT_EQ(Files(ours), Files(unzips));
  }
}

TEST_F(ZipPackets, DamagedOrForeignPacketsAreLeftToUnzipWithNothingWritten) {
  Put({{"A.MSG", Text(300)}, {"B.MSG", "b"}});
  // B.MSG is named first, so the compressible A.MSG is the last entry, and the damage done below
  // lies behind a member that could be extracted.
  ASSERT_EQ(InSource("zip -q -X GOOD.REP B.MSG A.MSG"), 0);
  ASSERT_EQ(InSource("zip -q -X -Z bzip2 BZIP2.REP A.MSG"), 0);
  ASSERT_EQ(InSource("zip -q -X -P secret LOCKED.REP A.MSG"), 0);
  const std::string good = Read(root_ / "src" / "GOOD.REP");
  const auto directory = ReadZipDirectory(good);
  ASSERT_TRUE(directory && directory->entries.size() == 2);
  const ZipEntry& last = directory->entries[1];
  const std::size_t data = last.dataOffset;

  std::string crc = good;  // the deflated data changed
  // Changes a byte in the middle of the compressed data, leaving the headers as they were, so the
  // damage comes to light only while inflating or checking the CRC.
  crc[data + last.compressedSize / 2] ^= 0x55;
  std::string backslash = good;  // a name unzip takes as a folder in a DOS packet
  // Turns B.MSG into B\\MSG, of the same length, in the local header and the directory alike. The
  // loop ends because the old name is no longer found.
  for (std::size_t at; (at = backslash.find("B.MSG")) != std::string::npos;) backslash[at + 1] = '\\';
  std::string shortened = good;  // the directory's size for A.MSG one less
  {
    constexpr std::size_t kSizeField = 24;
    // The last directory entry is that of A.MSG. Its full size is read low byte first, lowered by
    // one and written back, so the data inflates to one byte more than the entry allows.
    const std::size_t at = shortened.rfind(std::string("PK\x01\x02", 4)) + kSizeField;
    std::uint32_t size = 0;
    for (int i = 3; i >= 0; --i) size = (size << 8) | static_cast<unsigned char>(shortened[at + i]);
    --size;
    for (int i = 0; i < 4; ++i) shortened[at + i] = static_cast<char>(size >> (8 * i));
  }
  struct Case {
    const char* label;
    std::string packet;
  };
  const std::vector<Case> cases = {
      {"data changed", crc},
      {"longer than the directory says", shortened},
      {"a backslash in a name", backslash},
      {"a bzip2 member", Read(root_ / "src" / "BZIP2.REP")},
      {"an encrypted member", Read(root_ / "src" / "LOCKED.REP")},
      {"bytes before the first member", "MZ stub" + good},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto read = ReadZipDirectory(c.packet);
    // The directory can be read in all these cases; it is ExtractMembers that has to decline.
    ASSERT_TRUE(read);
    const fs::path ours = Folder("ours");
    std::string failure;
    EXPECT_EQ(ExtractMembers(c.packet, *read, ours, failure), Extraction::LeftToUnzip);
    // In the cases that damage only A.MSG, the good B.MSG ahead of it must not be there either, or
    // unzip would start from a half-filled folder.
    EXPECT_TRUE(fs::is_empty(ours));
  }
}

TEST_F(ZipPackets, WhatIsExtractedInHandIsWhatUnzipExtractsOrItIsLeftToUnzip) {
  for (const auto& [label, bytes] : PacketsReadOtherwise()) {
    SCOPED_TRACE(label);
    Write(root_ / "P.REP", bytes);
    const fs::path unzips = Folder("unzips");
    const int status = std::system(("unzip -o -j -qq " + Quoted(root_ / "P.REP") + " -d " +
                                    Quoted(unzips) + " >/dev/null 2>&1").c_str());
    const auto directory = ReadZipDirectory(bytes);
    ASSERT_TRUE(directory);
    const fs::path ours = Folder("ours");
    std::string failure;
    const Extraction extraction = ExtractMembers(bytes, *directory, ours, failure);
    // Declining is a right answer for any of these packets, as long as the folder is still empty
    // for unzip to fill.
    if (extraction == Extraction::LeftToUnzip) {
      EXPECT_TRUE(fs::is_empty(ours));
      continue;
    }
    ASSERT_EQ(extraction, Extraction::Done) << failure;
    // unzip's status 1 means that it finished with warnings, so it still counts as success; a
    // higher one is a failure that the in-process extraction should have shared.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "unzip failed where we did not";
    std::map<std::string, std::string> oursFiles, unzipsFiles;
    // Only names and bytes are compared here; the modification times are left out.
    for (const auto& [name, file] : Files(ours)) oursFiles[name] = file.bytes;
    for (const auto& [name, file] : Files(unzips)) unzipsFiles[name] = file.bytes;
    EXPECT_EQ(oursFiles, unzipsFiles);
  }
}

TEST_F(ZipPackets, AddingInHandWritesWhatZipWritesOrLeavesItToZip) {
  const std::vector<fs::path> files = Put({{"D.MSG", "added"}});
  for (const auto& [label, bytes] : PacketsReadOtherwise()) {
    SCOPED_TRACE(label);
    Write(root_ / "src" / "Z.REP", bytes);
    // zip changes Z.REP in place, so it is written afresh for each packet. -j drops folders, -X
    // leaves out extra fields, -nw turns off wildcards in names, and -MM makes a missing input
    // file an error.
    ASSERT_EQ(InSource("zip -j -q -X -nw -MM Z.REP D.MSG"), 0);
    const fs::path packet = root_ / "P.REP";
    // The previous packet's result is removed, so that finding a file after a declined update can
    // only mean that this call wrote it.
    fs::remove(packet);
    const PacketUpdate update = WritePacketWithFiles(bytes, files, packet);
    if (update.result == PacketUpdate::LeftToZip) {
      EXPECT_FALSE(fs::exists(packet));
      continue;
    }
    ASSERT_EQ(update.result, PacketUpdate::Written) << update.reason;
    const std::string zips = Quoted(root_ / "src" / "Z.REP"), ours = Quoted(packet);
    // Asks only that the two packets pass or fail unzip's test alike, not that they pass: a member
    // that was odd before the update may be kept as it was by both.
    EXPECT_EQ(std::system(("unzip -tqq " + zips + " >/dev/null 2>&1").c_str()) == 0,
              std::system(("unzip -tqq " + ours + " >/dev/null 2>&1").c_str()) == 0);
    // The lists are compared as text, so the order of the members must match zip's too.
    EXPECT_EQ(pelk::testing::HostOutput("unzip -Z1 " + ours + " 2>/dev/null"),
              pelk::testing::HostOutput("unzip -Z1 " + zips + " 2>/dev/null"));
  }
}

}  // namespace
