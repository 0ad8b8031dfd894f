// Running the packer and unpacker over a reply packet.
#include "mail/packet_handling.h"

#include "config/close_all_files.h"
#include "config/name_text.h"
#include "mail/packer_lookup.h"
#include "mail/qwk_reply.h"
#include "mail/work_paths.h"
#include "pc/files.h"

namespace pelk {

namespace {

constexpr int kWorkMarkerRecordLength = 128;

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

void DeleteIfPresent(pc::Machine& machine, std::string_view path) {
  if (machine.files.FileExists(path)) machine.files.DeleteFiles(path);
}

}  // namespace

// The existed flag tells a missing packet from one of 0 bytes; the bytes are empty in both cases,
// but RestorePacket treats them differently.
PacketSnapshot TakePacketSnapshot(pc::Machine& machine, std::string_view packet) {
  PacketSnapshot saved;
  if (!machine.files.FileExists(packet)) return saved;
  saved.existed = true;
  RunThenCloseAllFiles(machine, [&] {
    pc::BinaryFile file(machine.files, packet, pc::BinaryFile::Mode::Read);
    saved.bytes.resize(file.Length());
    // Cut to what was really read, so that a short read leaves no zero bytes at the end.
    saved.bytes.resize(file.Read(0, saved.bytes));
  });
  return saved;
}

// Undoes a run's changes: a packet that was not there before is deleted, any other is written
// again from the saved bytes, even when there are none.
void RestorePacket(pc::Machine& machine, std::string_view packet, const PacketSnapshot& saved) {
  if (!saved.existed) {
    DeleteIfPresent(machine, packet);
    return;
  }
  RunThenCloseAllFiles(machine, [&] {
    pc::BinaryFile file(machine.files, packet, pc::BinaryFile::Mode::Create);
    file.Write(0, saved.bytes);
  });
}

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

// Builds both command lines and checks their length without running anything. The caller must look
// at check.ok before it unpacks.
PacketCommands PreparePacketCommands(PelkMainState& state, std::string_view id,
                                     std::string_view unpacker, std::string_view packer) {
  PacketCommands commands;
  commands.id = id;
  commands.packet = ReplyPacketPath(state, id);
  commands.unpackLine =
      BuildUnpackCommandLine(LookupPackerCommand(state, unpacker, 'U'), commands.packet);
  // Must stand between the two lookups: InitFlag now belongs to the unpacker's record, and the
  // packer lookup below overwrites it.
  commands.leaveEmptyPacket = state.InitFlag == "Y";
  commands.packLine = BuildPackCommandLine(LookupPackerCommand(state, packer, 'P'),
                                           commands.packet,
                                           state.Pc.files.FullDosPath(kWorkDirectory), id);
  // The test of check.ok keeps the report on the first line that is too long, the unpacker's if
  // both are.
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

// On success the packet's files are in the work directory and the packet itself is gone, so the
// caller has to follow with RepackReplyPacket. On failure everything is put back and the caller
// can stop.
PacketStep UnpackReplyPacket(PelkMainState& state, const PacketCommands& commands,
                             const PacketSnapshot& saved) {
  pc::Machine& machine = state.Pc;
  PacketStep step = RunInWorkDirectory(machine, commands.unpackLine, "Unpacker");
  if (!step.ok) {
    // A failed unpacker may have extracted some files already; they must not mix with those of the
    // next BBS.
    ClearWorkDirectory(machine);
    RestorePacket(machine, commands.packet, saved);
    return step;
  }
  DeleteIfPresent(machine, commands.packet);
  if (commands.leaveEmptyPacket) {
    // Nothing is written to this file. RunQpack counts a packet of 0 bytes as none.
    RunThenCloseAllFiles(machine, [&] {
      pc::BinaryFile empty(machine.files, commands.packet, pc::BinaryFile::Mode::ReadWrite);
    });
  }
  machine.files.CloseAllFiles();
  return step;
}

PacketStep RepackReplyPacket(PelkMainState& state, const PacketCommands& commands,
                             const PacketSnapshot& saved) {
  pc::Machine& machine = state.Pc;
  if (!machine.files.FileExists(ReplyMessageFilePath(commands.id))) {
    // No reply messages file: nothing to pack, and a packer given a missing file can only
    // fail. The packet is left as it was before the run.
    RestorePacket(machine, commands.packet, saved);
    ClearWorkDirectory(machine);
    // An empty step counts as success, so this BBS is not reported as failed.
    return {};
  }
  PacketStep step = RunInWorkDirectory(machine, commands.packLine, "Packer");
  // An exit status of 0 is not enough: a packet that is missing or still has 0 bytes would mean
  // lost replies.
  if (step.ok && (!machine.files.FileExists(commands.packet) ||
                  machine.files.FileLength(commands.packet) == 0)) {
    step.ok = false;
    step.reason = "Packer wrote no packet";
  }
  // The restore comes from the bytes in memory, so clearing the work directory afterwards loses
  // nothing that is needed.
  if (!step.ok) RestorePacket(machine, commands.packet, saved);
  // Runs after success and failure alike, so the next BBS starts without files of this one.
  ClearWorkDirectory(machine);
  return step;
}

void ClearWorkDirectory(pc::Machine& machine) {
  if (!machine.files.FolderExists(kWorkDirectory)) return;
  const std::string folder(kWorkDirectory);
  // The marker is closed again before the delete below, whose pattern takes in TEMP.DAT as well.
  RunThenCloseAllFiles(machine, [&] {
    pc::RecordFile marker(machine.files, folder + "\\TEMP.DAT", kWorkMarkerRecordLength);
  });
  machine.files.DeleteFiles(folder + "\\*.*");
}

}  // namespace pelk
