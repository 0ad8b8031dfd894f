/*
 * Starts an archive program and gives the packer commands shared helpers for arguments, messages,
 * files and failures. RunArchiveTool passes the context's folder and descriptors to the host
 * process layer and turns a failed start into status 127. RunReportingFailure wraps a command's
 * whole work and reports through Say what it throws, so an exception derived from std::exception
 * becomes status 1.
 */
#include "mail/packer_commands/archive_tool.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

#include "pc/host_process.h"

namespace pelk::packer {

int RunArchiveTool(const std::vector<std::string>& argv, const CommandContext& context) {
  pc::HostCommand tool;
  // An empty argv throws std::out_of_range here, before anything is started.
  tool.program = argv.at(0);
  tool.arguments = argv;
  tool.workingFolder = context.folder.string();
  tool.input = context.input;
  tool.output = tool.error = context.output;
  const int status = pc::RunHostCommand(tool);
  if (status >= 0) return status;
  // The errno text is taken first, since building or writing the message could change errno.
  const std::string reason = std::strerror(errno);
  const std::string message = "cannot run " + tool.program + ": " + reason + "\n";
  pc::WriteWhole(context.output, message);
  return 127;
}

bool IsOption(std::string_view arg, char letter) {
  // The casts keep bytes above 127 from reaching toupper as negative values, which is undefined
  // behaviour.
  return arg.size() == 2 && arg[0] == '-' &&
         std::toupper(static_cast<unsigned char>(arg[1])) ==
             std::toupper(static_cast<unsigned char>(letter));
}

std::string AsOperand(std::string_view path) {
  return path.starts_with('-') ? "./" + std::string(path) : std::string(path);
}

void Say(const CommandContext& context, std::string_view programName, std::string_view message) {
  pc::WriteWhole(context.output, std::string(programName) + ": " + std::string(message) + "\n");
}

int RunReportingFailure(const CommandContext& context, std::string_view programName,
                        std::string_view whatFailed, const std::function<int()>& work) {
  constexpr int kFailedStatus = 1;
  try {
    return work();
  } catch (const std::exception& failure) {
    Say(context, programName, std::string(whatFailed) + " (" + failure.what() + ")");
  }
  return kFailedStatus;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace pelk::packer
