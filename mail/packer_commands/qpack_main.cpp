#include <signal.h>

#include "mail/packer_commands/packer_commands.h"

int main(int argc, char** argv) {
  // A write past a file-size limit then fails as on a full disk, and the command removes
  // what it had begun instead of being killed midway.
  signal(SIGXFSZ, SIG_IGN);
  return pelk::packer::RunQpack(std::vector<std::string>(argv + 1, argv + argc));
}
