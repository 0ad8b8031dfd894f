// Running the packer and unpacker over a reply packet.
#include "mail/packet_handling.h"

#include "config/close_all_files.h"
#include "config/name_text.h"
#include "mail/packer_lookup.h"
#include "mail/qwk_reply.h"
#include "mail/text_file_replacement.h"
#include "mail/work_paths.h"
#include "pc/dos_name.h"
#include "pc/files.h"
#include "pc/folder_files.h"

namespace pelk {

namespace {

// "\UP" and "C:\UP" are absolute; "UP" and "C:UP" are not, as they depend on a current directory.
bool IsAbsoluteDosPath(std::string_view path) {
  return path.starts_with('\\') || (path.size() >= 3 && path[1] == ':' && path[2] == '\\');
}

// The last line that is not blank in the scratch file; then the file is deleted.
std::string TakeScratchOutput(pc::Machine& machine) {
  if (!machine.files.FileExists(kScratchFile)) return {};
  std::string last = RunThenCloseAllFiles(machine, [&] {
    std::string line;
    pc::TextInput input(machine.files, kScratchFile);
    while (!input.AtEnd()) {
      std::string next = input.ReadLine();
      // Each line that is not blank replaces the one before, so the last one remains.
      if (!TrimBlanks(next).empty()) line = TrimBlanks(next);
    }
    return line;
  });
  // Deleted only after the read above has closed it.
  machine.files.DeleteFiles(kScratchFile);
  return last;
}

// Runs a command line in the work directory and comes back to the directory it started
// in, however the run ends.
PacketStep RunInWorkDirectory(pc::Machine& machine, const std::string& line,
                              std::string_view what) {
  const std::string saved = machine.files.CurrentDirectory();
  PacketStep step;
  try {
    // Nothing has run yet when this fails, so there is no directory to go back to and no output to
    // take.
    machine.files.ChangeDirectory(kWorkDirectory);
  } catch (const pc::DosError& error) {
    step.ok = false;
    step.reason = "Cannot change to " + std::string(kWorkDirectory) + ": " + error.what();
    return step;
  }
  int status = 0;
  try {
    // An exception from the run must not leave the program in the work directory, so the old one
    // is restored before it is passed on.
    status = machine.commands.Run(line);
  } catch (...) {
    machine.files.ChangeDirectory(saved);
    throw;
  }
  machine.files.ChangeDirectory(saved);
  // Taken after success too, which removes the scratch file before the next command writes its
  // own.
  step.output = TakeScratchOutput(machine);
  if (status != 0) {
    step.ok = false;
    step.reason = std::string(what) + " failed (exit status " + std::to_string(status) + ")";
  }
  return step;
}

PacketStep Failed(std::string reason) { return {false, std::move(reason), ""}; }

// The folder part of a packet path, with its closing backslash.
std::string FolderOf(std::string_view path) {
  return std::string(path.substr(0, path.rfind('\\') + 1));
}

}  // namespace

// UploadDir is joined without a separator and so must end in one: "C:\UP\" and "ABC" give
// "C:\UP\ABC.REP". Any other directory is made a full path, because the commands run in the work
// directory, where a relative path would lead elsewhere.
std::string ReplyPacketPath(PelkMainState& state, std::string_view id) {
  const std::string& uploadDir = state.DirectorySettings.UploadDir;
  const std::string path = uploadDir + std::string(id) + ".REP";
  return IsAbsoluteDosPath(uploadDir) ? path : state.Pc.files.FullDosPath(path);
}

// The command brings its own options. Its output goes to the scratch file, from which
// RunInWorkDirectory takes the last line for the listing.
std::string BuildUnpackCommandLine(std::string_view command, std::string_view packet) {
  return std::string(command) + " " + std::string(packet) + " >" + std::string(kScratchFile);
}

// Names one file to pack, the .MSG file of this BBS. With packer "qpack -A", id ABC and work
// directory C:\W the line reads qpack -A, the packet, C:\W\ABC.MSG and the redirection.
std::string BuildPackCommandLine(std::string_view command, std::string_view packet,
                                 std::string_view workDirectory, std::string_view id) {
  return std::string(command) + " " + std::string(packet) + " " +
         TrimTrailingBlanks(workDirectory) + "\\" + std::string(id) + ".MSG >" +
         std::string(kScratchFile);
}

PacketCommands PreparePacketCommands(PelkMainState& state, std::string_view id,
                                     std::string_view unpacker, std::string_view packer) {
  PacketCommands commands;
  commands.id = id;
  commands.packet = ReplyPacketPath(state, id);
  commands.staging = StagingNameOf(commands.packet);
  commands.unpackLine =
      BuildUnpackCommandLine(LookupPackerCommand(state, unpacker, 'U'), commands.packet);
  commands.leaveEmptyPacket = state.InitFlag == "Y";
  commands.packLine = BuildPackCommandLine(LookupPackerCommand(state, packer, 'P'),
                                           commands.staging,
                                           state.Pc.files.FullDosPath(kWorkDirectory), id);
  for (const std::string* line : {&commands.unpackLine, &commands.packLine}) {
    if (line->size() > kMaxCommandLine && commands.check.ok) {
      commands.check.ok = false;
      commands.check.reason = "Command line too long (" + std::to_string(line->size()) +
                              " characters, at most " + std::to_string(kMaxCommandLine) + ")";
      commands.check.output = *line;
    }
  }
  return commands;
}

PacketStep PrepareNewPacket(PelkMainState& state, const PacketCommands& commands) {
  pc::Machine& machine = state.Pc;
  const std::string folder = FolderOf(commands.packet);
  try {
    pc::SplitDosPath(commands.packet);
  } catch (const pc::DosError&) {
    return Failed("upload directory " + pc::ShownName(folder) + " is not a DOS path");
  }
  if (!machine.files.FolderExists(folder))
    return Failed("upload directory " + pc::ShownName(folder) + " does not exist");
  // The unpacker would wait for ever on a pipe, and no other kind of file is a packet.
  const std::vector<pc::DirEntry> found =
      machine.files.FindEntries(commands.packet, pc::SearchKind::FilesAndFolders);
  if (!found.empty() && !found.front().isRegularFile)
    return Failed("packet " + pc::ShownName(commands.packet) + " is not a file");
  DeleteIfPresent(machine, commands.staging);  // left by a run cut short
  // Making the staging file shows that the folder can be written, before anything runs.
  const bool hasPacket = machine.files.FileExists(commands.packet);
  RunThenCloseAllFiles(machine, [&] {
    pc::BinaryFile staging(machine.files, commands.staging, pc::BinaryFile::Mode::Create);
    if (!hasPacket) return;
    pc::BinaryFile packet(machine.files, commands.packet, pc::BinaryFile::Mode::Read);
    std::vector<std::uint8_t> bytes(packet.Length());
    bytes.resize(packet.Read(0, bytes));
    staging.Write(0, bytes);
  });
  if (!hasPacket && !commands.leaveEmptyPacket) machine.files.DeleteFiles(commands.staging);
  return {};
}

PacketStep UnpackReplyPacket(PelkMainState& state, const PacketCommands& commands) {
  pc::Machine& machine = state.Pc;
  ClearWorkDirectory(machine);  // nothing of an earlier run goes into this packet
  PacketStep step = RunInWorkDirectory(machine, commands.unpackLine, "Unpacker");
  if (!step.ok) ClearWorkDirectory(machine);
  machine.files.CloseAllFiles();
  return step;
}

PacketStep RepackReplyPacket(PelkMainState& state, const PacketCommands& commands,
                             bool& packed) {
  pc::Machine& machine = state.Pc;
  packed = false;
  if (!machine.files.FileExists(ReplyMessageFilePath(commands.id))) {
    // No reply messages file: nothing to pack, and a packer given a missing file can only
    // fail. The packet stays as it is.
    ClearWorkDirectory(machine);
    return {};
  }
  PacketStep step = RunInWorkDirectory(machine, commands.packLine, "Packer");
  if (step.ok && (!machine.files.FileExists(commands.staging) ||
                  machine.files.FileLength(commands.staging) == 0)) {
    step.ok = false;
    step.reason = "Packer wrote no packet";
  }
  ClearWorkDirectory(machine);
  packed = step.ok;
  return step;
}

void DiscardNewPacket(pc::Machine& machine, const PacketCommands& commands) {
  DeleteIfPresent(machine, commands.staging);
  DeleteIfPresent(machine, kScratchFile);
}

void ClearWorkDirectory(pc::Machine& machine) {
  pc::DeleteEveryFileIn(machine.files, kWorkDirectory);
}

}  // namespace pelk
