#include "pc/run_program.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>

#include "pc/program/signal_end_files.h"

namespace pc {

namespace {

// Stands in for the backend while the machine is built: the real one needs the machine's
// screen, and the keyboard and speaker keep a reference to whatever backend the machine has.
class DeferredBackend : public Backend {
 public:
  void Attach(std::unique_ptr<Backend> backend) { inner_ = std::move(backend); }
  void Present(const Screen& screen) override {
    KeepShownScreen(screen);  // for the files a signal's end writes
    if (inner_) inner_->Present(screen);
  }
  std::string PollKey() override { return inner_ ? inner_->PollKey() : std::string(); }
  void WaitForInput(int milliseconds) override { if (inner_) inner_->WaitForInput(milliseconds); }
  void Beep() override { if (inner_) inner_->Beep(); }
  void Tone(double hertz, double seconds) override { if (inner_) inner_->Tone(hertz, seconds); }
  bool Closed() const override { return inner_ && inner_->Closed(); }
  bool HasKeyboard() const override { return inner_ && inner_->HasKeyboard(); }
  void Finish(const Screen& screen, int status) override { if (inner_) inner_->Finish(screen, status); }

 private:
  std::unique_ptr<Backend> inner_;
};

bool IsPathError(ErrorCode code) {
  return code == ErrorCode::FileNotFound || code == ErrorCode::PathNotFound ||
         code == ErrorCode::DiskNotReady;
}

// A second line for a path the program could not find: which host folder its drive is (the
// drive it names, else the current one), and how to give it another.
std::string DriveHint(const DosError& error, const FileSystem& files) {
  const std::string& path = error.Detail();
  char drive = files.CurrentDrive();
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
  const std::string letter(1, drive);
  const std::filesystem::path& root = files.DriveRoot(drive);
  if (root.empty())
    return "  (drive " + letter + ": has no folder; set PELK_DRIVE_" + letter +
           " to the folder that stands for it)";
  return "  (drive " + letter + ": is " + root.string() +
         "; start the program in the drive's PELK folder or set PELK_DRIVE_" + letter + ")";
}

}  // namespace

std::string JoinCommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

int RunProgram(int argc, char** argv, std::string_view programName, ProgramScreen screen,
               const std::function<void(Machine&)>& body) {
  int status = 0;
  std::vector<std::string> lines;  // for standard error, each with its line end
  auto fail = [&](int code, const std::string& text) {
    status = code;
    if (!text.empty()) lines.push_back(std::string(programName) + ": " + text + "\n");
  };
  std::unique_ptr<Machine> machine;
  try {
    Settings settings = ReadSettings();
    auto deferred = std::make_unique<DeferredBackend>();
    DeferredBackend* backend = deferred.get();
    machine = std::make_unique<Machine>(settings, screen, std::string(programName), std::move(deferred));
    machine->commandTail = JoinCommandTail(argc, argv);
    // Before the backend: a terminal's restore then runs ahead of these files on a signal.
    ArmSignalEndFiles(machine->settings, machine->screen);
    backend->Attach(MakeBackend(machine->settings, screen, machine->programName, machine->screen));
    body(*machine);
  } catch (const ProgramEnd& end) {
    fail(end.Status(), end.Message());
  } catch (const DosError& error) {
    fail(1, error.what());
    if (machine && IsPathError(error.Code())) lines.push_back(DriveHint(error, machine->files) + "\n");
  } catch (const std::exception& error) {  // DosError names the error and what it was about
    fail(1, error.what());
  } catch (...) {
    fail(1, "unexpected failure");
  }
  // However the program ended: its files reach the disk and the screen is kept.
  auto attempt = [&](auto&& step) {
    try {
      step();
    } catch (const std::exception& error) {
      fail(status == 0 ? 1 : status, error.what());
    }
  };
  DisarmSignalEndFiles();  // the ordinary end writes them from the screen as it stands
  if (machine) {
    attempt([&] { machine->files.CloseAllFiles(); });
    attempt([&] { machine->WriteEndOfRunFiles(); });
    attempt([&] { machine->backend->Finish(machine->screen, status); });
  }
  // The backend's end restores the terminal; the message comes after it, so it stays readable.
  machine.reset();
  for (const std::string& line : lines) std::cerr << line;
  std::cerr.flush();
  return status;
}

}  // namespace pc
