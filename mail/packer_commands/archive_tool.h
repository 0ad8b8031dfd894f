// Running Debian's zip and unzip for the package's packer and unpacker commands: straight
// from an argument list (never through a shell), in the command's folder, their messages
// on the command's output.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/packer_commands/command_context.h"

namespace pelk::packer {

// Runs argv[0] (looked up along PATH) with the arguments given, in the context's folder,
// with its input, and its standard output and error both on the context's output; none
// of our other descriptors reach it. Returns its exit status (128 + the signal when one
// ended it); 127 when it cannot be started, after a message.
int RunArchiveTool(const std::vector<std::string>& argv, const CommandContext& context = {});

// True when arg is "-" followed by the letter, in either case.
bool IsOption(std::string_view arg, char letter);

// A path that begins with "-" made harmless as an argument ("./-x").
std::string AsOperand(std::string_view path);

// Writes one line "programName: message" on the context's output, whole, before any tool
// run after it writes there.
void Say(const CommandContext& context, std::string_view programName, std::string_view message);

// Runs a command's work and returns its status. What the work throws ends the command as a
// failure, with the message "programName: whatFailed (reason)": a command run inside another
// program ends as a started one does, with a status, and the work's private folders are
// gone by then.
int RunReportingFailure(const CommandContext& context, std::string_view programName,
                        std::string_view whatFailed, const std::function<int()>& work);

// The whole file; nothing, with errno saying why, when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace pelk::packer
