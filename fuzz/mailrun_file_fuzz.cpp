// MAILRUN.DAT, written by the programs that fill a mail run: its list item read, looked up
// for a few ids, and written back.
#include "fuzz/fuzz_drive.h"
#include "mail/mail_run_file.h"

using namespace pelk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc::Machine& machine = fuzz::FreshDrive();
  const std::string bytes = fuzz::AsText(data, size);
  fuzz::PlaceFile(std::string("C:") + std::string(kMailRunFilePath), bytes);
  fuzz::RunReader([&] {
    const std::string item = ReadMailRunList(machine);
    std::vector<std::string> named;
    for (std::string_view id : {std::string_view("LOCAL"), std::string_view("NATION"),
                                std::string_view(bytes).substr(0, 8), std::string_view("")}) {
      if (MailRunListNames(item, id)) named.emplace_back(id);
    }
    WriteMailRunList(machine, named);
    ReadMailRunList(machine);
  });
  return 0;
}
