#include "pc/run_program.h"

#include <exception>
#include <iostream>
#include <vector>

namespace pc {

namespace {

// Stands in for the backend while the machine is built: the real one needs the machine's
// screen, and the keyboard and speaker keep a reference to whatever backend the machine has.
class DeferredBackend : public Backend {
 public:
  void Attach(std::unique_ptr<Backend> backend) { inner_ = std::move(backend); }
  void Present(const Screen& screen) override { if (inner_) inner_->Present(screen); }
  std::string PollKey() override { return inner_ ? inner_->PollKey() : std::string(); }
  void WaitForInput(int milliseconds) override { if (inner_) inner_->WaitForInput(milliseconds); }
  void Beep() override { if (inner_) inner_->Beep(); }
  void Tone(double hertz, double seconds) override { if (inner_) inner_->Tone(hertz, seconds); }
  bool Closed() const override { return inner_ && inner_->Closed(); }
  bool HasKeyboard() const override { return inner_ && inner_->HasKeyboard(); }

 private:
  std::unique_ptr<Backend> inner_;
};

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
  std::vector<std::string> messages;
  auto fail = [&](int code, const std::string& text) {
    status = code;
    if (!text.empty()) messages.push_back(text);
  };
  std::unique_ptr<Machine> machine;
  try {
    Settings settings = ReadSettings();
    auto deferred = std::make_unique<DeferredBackend>();
    DeferredBackend* backend = deferred.get();
    machine = std::make_unique<Machine>(settings, screen, std::string(programName), std::move(deferred));
    machine->commandTail = JoinCommandTail(argc, argv);
    backend->Attach(MakeBackend(machine->settings, screen, machine->programName, machine->screen));
    body(*machine);
  } catch (const ProgramEnd& end) {
    fail(end.Status(), end.Message());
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
  if (machine) {
    attempt([&] { machine->files.CloseAllFiles(); });
    attempt([&] { machine->WriteEndOfRunFiles(); });
  }
  // The backend's end restores the terminal; the message comes after it, so it stays readable.
  machine.reset();
  for (const std::string& message : messages) std::cerr << programName << ": " << message << "\n";
  std::cerr.flush();
  return status;
}

}  // namespace pc
