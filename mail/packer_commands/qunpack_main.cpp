/*
 * Passes the arguments after the program name to RunQunpack and exits with its status.
 */
#include "mail/packer_commands/packer_commands.h"

int main(int argc, char** argv) {
  return pelk::packer::RunQunpack(std::vector<std::string>(argv + 1, argv + argc));
}
