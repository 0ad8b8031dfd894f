// pelk-setup [--sample] DIR: lays out a drive folder for the package.
#include <iostream>

#include "setup/setup_command.h"

int main(int argc, char** argv) { return pelk::RunSetupCommand(argc, argv, std::cout, std::cerr); }
