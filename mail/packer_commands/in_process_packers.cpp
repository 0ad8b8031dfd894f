/*
 * Registers the packer functions with the machine's command interpreter under every program
 * folder, each behind a lambda that builds the CommandContext from the folder and output it is
 * handed.
 */
#include "mail/packer_commands/in_process_packers.h"

#include <filesystem>
#include <string>
#include <vector>

#include "mail/packer_commands/packer_commands.h"

namespace pelk::packer {

namespace {

namespace fs = std::filesystem;

using PackerCommand = int (*)(const std::vector<std::string>&, const CommandContext&);

struct PackerProgram {
  const char* fileName;
  PackerCommand run;
};
// With a program folder "/a", the first row registers "/a/qpack" to call RunQpack.
constexpr PackerProgram kPackerPrograms[] = {{"qpack", RunQpack}, {"qunpack", RunQunpack}};

}  // namespace

void UseInProcessPackers(pc::Machine& machine) {
  for (const std::string& folder : machine.settings.programFolders) {
    for (const PackerProgram& program : kPackerPrograms) {
      const PackerCommand run = program.run;
      // Input from /dev/null, as the interpreter gives a started program.
      machine.commands.AddInProcessProgram(
          fs::path(folder) / program.fileName,
          [run](const std::vector<std::string>& arguments, const fs::path& workingFolder,
                int output) {
            // A relative working folder is resolved when the command runs, against the process's
            // current folder at that moment.
            return run(arguments, CommandContext{fs::absolute(workingFolder), -1, output});
          });
    }
  }
}

}  // namespace pelk::packer
