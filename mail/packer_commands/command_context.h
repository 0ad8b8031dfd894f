// Where a packer command runs: the folder its relative paths are taken in and zip and unzip
// run in, and the descriptors its tools read from and its messages and the tools' output
// and errors go to. Run as a program it is the current folder and the standard streams;
// run inside another program it is the folder and output that program gives it.
#pragma once

#include <unistd.h>

#include <filesystem>

namespace pelk::packer {

struct CommandContext {
  std::filesystem::path folder = ".";
  int input = STDIN_FILENO;  // -1: /dev/null
  int output = STDOUT_FILENO;

  // The path as the command's own file operations take it: relative ones within the folder.
  std::filesystem::path Resolve(const std::filesystem::path& path) const {
    return path.is_absolute() ? path : folder / path;
  }
};

}  // namespace pelk::packer
