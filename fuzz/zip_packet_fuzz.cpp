// A ZIP packet from outside, as qunpack and qpack take it: its directory read, its members
// extracted, and a file added to it. What is extracted must stay inside the extraction
// folder, and a packet written must read back complete with every old member but the one
// replaced.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "fuzz/fuzz_drive.h"
#include "mail/packer_commands/zip_directory.h"
#include "mail/packer_commands/zip_extraction.h"
#include "mail/packer_commands/zip_update.h"
#include "pc/testing/host_file.h"

namespace fs = std::filesystem;
using namespace pelk::packer;

namespace {

// The run's folders, made once and removed when the run ends.
struct Folders {
  fs::path root, extracted, added, packet;
  Folders() {
    std::string pattern = (fs::temp_directory_path() / "zip-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    extracted = root / "out";
    added = root / "A.MSG";
    packet = root / "NEW.REP";
    pc::testing::WriteHostFile(added, "PELK=1.3:STARWAR:G1:X:7:M");
  }
  ~Folders() {
    std::error_code error;
    fs::remove_all(root, error);
  }
};

void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "zip_packet: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Folders folders;
  const std::string bytes = pelk::fuzz::AsText(data, size);
  fs::remove(folders.packet);
  const auto directory = ReadZipDirectory(bytes);
  if (directory) {
    fs::remove_all(folders.extracted);
    fs::create_directories(folders.extracted);
    std::string failure;
    const Extraction extraction = ExtractMembers(bytes, *directory, folders.extracted, failure);
    // Only plain files, straight in the folder; nothing stays of a packet left to unzip.
    for (const fs::directory_entry& entry : fs::directory_iterator(folders.extracted))
      Require(fs::is_regular_file(fs::symlink_status(entry.path())), "extracted a non-file");
    if (extraction == Extraction::LeftToUnzip)
      Require(fs::is_empty(folders.extracted), "left to unzip with files written");
    for (const fs::directory_entry& entry : fs::directory_iterator(folders.root))
      Require(entry.path() == folders.extracted || entry.path() == folders.added,
              "wrote beside the extraction folder");
  }

  const PacketUpdate update = WritePacketWithFiles(bytes, {folders.added}, folders.packet);
  if (update.result != PacketUpdate::Written) {
    Require(!fs::exists(folders.packet), "a packet left after a failure");
    return 0;
  }
  const auto written = ReadZipDirectory(pc::testing::ReadHostFile(folders.packet));
  Require(written && written->complete, "the written packet does not read back complete");
  std::multiset<std::string> expected{"A.MSG"}, names;
  if (directory)
    for (const ZipEntry& entry : directory->entries)
      if (entry.name != "A.MSG") expected.insert(entry.name);
  for (const ZipEntry& entry : written->entries) names.insert(entry.name);
  Require(names == expected, "the written packet's members are not the old ones and the new");
  return 0;
}
