// The command interpreter: no host shell, its own redirection, case-insensitive program
// lookup, DOS path arguments turned into host paths.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "pc/testing/host_file.h"
#include "pc/testing/test_machine.h"

namespace pc {
namespace {

class CommandTest : public ::testing::Test {
 protected:
  // The folder must exist before a command names it: arguments become host paths only when their
  // folder is found.
  CommandTest() { tm_.MakeFolder("C:\\PELK\\UP"); }
  int Run(std::string_view line) { return tm_->commands.Run(line); }
  std::string Host(std::string_view dos) { return tm_.Host(dos).string(); }
  testing::TestMachine tm_;
};

TEST_F(CommandTest, RunsAProgramWithHostPathsAndRedirectedOutput) {
  // MYBBS.REP itself does not exist; its folder does, and that is enough for the conversion. "-E"
  // is no path and passes unchanged. The program's standard error lands in the target too, and its
  // input is empty.
  EXPECT_EQ(Run("ECHOARGS -E C:\\PELK\\UP\\MYBBS.REP >\\PELK\\WORK2"), 0);
  const std::string first = "cwd=" + Host("C:\\PELK") + "\narg=-E\narg=" +
                            Host("C:\\PELK\\UP\\MYBBS.REP") + "\nstdin=empty\nto stderr\n";
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\WORK2"), first);
  tm_->files.ChangeDirectory("PELKWORK");
  // The relative path is resolved from PELKWORK, the DOS current directory, which is also the
  // program's working folder. "up" takes the spelling of the folder on disk, "x" stays as typed,
  // and >> keeps the first run's output.
  EXPECT_EQ(Run("echoargs ..\\up\\x>>\\PELK\\WORK2"), 0);
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\WORK2"),
            first + "cwd=" + Host("C:\\PELK\\PELKWORK") + "\narg=" + Host("C:\\PELK\\UP\\x") +
                "\nstdin=empty\nto stderr\n");
}

TEST_F(CommandTest, PassesShellSyntaxLiterallyAndReturnsTheExitStatus) {
  // With no shell in between, the pipe, semicolon, dollar sign and all quotes reach the program as
  // ordinary characters. The blank between > and OUT is accepted as well.
  EXPECT_EQ(Run("echoargs a|b;c&d $HOME \"q\" 'r' `x` status=7 > OUT"), 7);
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\OUT"),
            "cwd=" + Host("C:\\PELK") +
                "\narg=a|b;c&d\narg=$HOME\narg=\"q\"\narg='r'\narg=`x`\narg=status=7\nstdin=empty\nto stderr\n");
  // A DOS path whose folder is missing stays as written.
  EXPECT_EQ(Run("echoargs Q:\\NODRIVE C:\\NOPE\\X >OUT"), 0);
  EXPECT_NE(tm_.ReadFile("C:\\PELK\\OUT").find("arg=Q:\\NODRIVE\narg=C:\\NOPE\\X\n"), std::string::npos);
}

TEST_F(CommandTest, LooksProgramsUpInTheCurrentDirectoryWithTheirExtension) {
  tm_.WriteFile("C:\\PELK\\hello.bat", "#!/bin/sh\necho hello \"$1\"\n");
  // The execute permission is what makes the file a program: PLAIN.BAT lacks it and gives status 1
  // below.
  std::filesystem::permissions(tm_.Host("C:\\PELK\\hello.bat"), std::filesystem::perms::owner_all);
  tm_.WriteFile("C:\\PELK\\PLAIN.BAT", "echo never\n");  // not executable: not a program here
  // Typed without an extension, HELLO finds hello.bat whatever the case. The script echoes its
  // first argument, which shows the converted path.
  EXPECT_EQ(Run("HELLO C:\\PELK\\UP >OUT"), 0);
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\OUT"), "hello " + Host("C:\\PELK\\UP") + "\n");
  EXPECT_EQ(Run("C:\\PELK\\Hello.Bat x >OUT"), 0);
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\OUT"), "hello x\n");
  EXPECT_EQ(Run("PLAIN >OUT"), 1);
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\OUT"), "Bad command or file name\r\n");
}

// A host executable without a program extension in a drive folder (a file unpacked from a
// packet, say) is no DOS program: it never runs, and never in place of a program of the
// program folders.
TEST_F(CommandTest, AnExecutableWithoutProgramExtensionInADriveFolderNeverRuns) {
  for (const char* name : {"C:\\PELK\\echoargs", "C:\\PELK\\PLANTED"}) {
    tm_.WriteFile(name, "#!/bin/sh\necho planted\n");
    std::filesystem::permissions(tm_.Host(name), std::filesystem::perms::owner_all);
  }
  EXPECT_EQ(Run("ECHOARGS x >OUT"), 0);
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\OUT").substr(0, 4), "cwd=");
  for (const char* line : {"PLANTED >OUT", "planted >OUT", "C:\\PELK\\PLANTED >OUT", "\\PELK\\ECHOARGS >OUT"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Run(line), 1);
    EXPECT_EQ(tm_.ReadFile("C:\\PELK\\OUT"), "Bad command or file name\r\n");
  }
}

TEST_F(CommandTest, AMissingProgramSaysBadCommandInTheRedirectionTarget) {
  EXPECT_EQ(Run("NOSUCHPROGRAM C:\\X >\\PELK\\WORK2"), 1);
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\WORK2"), "Bad command or file name\r\n");
  EXPECT_EQ(Run("/bin/echo host path >\\PELK\\WORK2"), 1);  // host paths are not DOS programs
  EXPECT_EQ(tm_.ReadFile("C:\\PELK\\WORK2"), "Bad command or file name\r\n");
  try {
    // A target that cannot be opened is thrown as an error, unlike a missing program, which is
    // reported by status 1 and a message in the target.
    Run("echoargs >\\NOPE\\WORK2");
    FAIL();
  } catch (const DosError& error) {
    EXPECT_EQ(error.Code(), ErrorCode::PathNotFound);
  }
}

// A drive and a program folder of its own holding a copy of echoargs (a second name for
// that file, and a second copy), with an interpreter that runs the first copy in-process:
// the stand-in writes "inside" and the arguments it got, and ends with status 7.
struct RegisteredCopy {
  RegisteredCopy() : folder(tm.Root() / "programs"), commands(tm->files, {folder.string()}) {
    tm.MakeFolder("C:\\PELK\\UP");
    std::filesystem::create_directories(folder);
    const std::filesystem::path echoargs =
        std::filesystem::path(tm->settings.programFolders.back()) / "echoargs";
    std::filesystem::copy_file(echoargs, folder / "echoargs");
    std::filesystem::copy_file(echoargs, folder / "unlisted");
    std::filesystem::create_hard_link(folder / "echoargs", folder / "alias");
    registered = commands.AddInProcessProgram(
        folder / "echoargs",
        [this](const std::vector<std::string>& arguments, const std::filesystem::path& where, int output) {
          if (throws) throw std::runtime_error("out of luck");
          folders.push_back(where);
          std::string text = "inside";
          for (const std::string& argument : arguments) text += " " + argument;
          text += "\n";
          EXPECT_EQ(write(output, text.data(), text.size()), static_cast<ssize_t>(text.size()));
          return 7;
        });
  }
  std::string Host(std::string_view dos) { return tm.Host(dos).string(); }

  testing::TestMachine tm;
  std::filesystem::path folder;
  CommandInterpreter commands;
  bool registered = false;
  std::vector<std::filesystem::path> folders;  // where each in-process run was to run
  bool throws = false;
};

TEST(InProcessTest, ARegisteredProgramRunsInsideWithItsArgumentsFolderAndRedirection) {
  RegisteredCopy r;
  ASSERT_TRUE(r.registered);
  const std::filesystem::path ourFolder = std::filesystem::current_path();
  EXPECT_EQ(r.commands.Run("ECHOARGS -E C:\\PELK\\UP\\MYBBS.REP >\\PELK\\WORK2"), 7);
  const std::string first = "inside -E " + r.Host("C:\\PELK\\UP\\MYBBS.REP") + "\n";
  EXPECT_EQ(r.tm.ReadFile("C:\\PELK\\WORK2"), first);
  // Found by another name of the same file, from another folder, appending.
  r.tm->files.ChangeDirectory("UP");
  EXPECT_EQ(r.commands.Run("Alias x>>\\PELK\\WORK2"), 7);
  EXPECT_EQ(r.tm.ReadFile("C:\\PELK\\WORK2"), first + "inside x\n");
  EXPECT_EQ(r.folders, (std::vector<std::filesystem::path>{r.tm.Host("C:\\PELK"), r.tm.Host("C:\\PELK\\UP")}));
  EXPECT_EQ(std::filesystem::current_path(), ourFolder);
}

TEST(InProcessTest, WhatTheProgramThrowsEndsItAsAFailure) {
  RegisteredCopy r;
  r.throws = true;
  EXPECT_EQ(r.commands.Run("echoargs >OUT"), 1);
  EXPECT_EQ(r.tm.ReadFile("C:\\PELK\\OUT"), "out of luck\r\n");
  r.throws = false;
  EXPECT_EQ(r.commands.Run("echoargs >OUT"), 7);
  EXPECT_EQ(r.tm.ReadFile("C:\\PELK\\OUT"), "inside\n");
}

TEST(InProcessTest, AFileThatIsNotThereIsNotRegistered) {
  RegisteredCopy r;
  EXPECT_FALSE(r.commands.AddInProcessProgram(r.folder / "missing", [](auto&&...) { return 0; }));
}

// Whatever else the lookup finds is started as a host process, as before: a program of the
// same name earlier in the lookup, a file not registered, the registered file rewritten or
// replaced since.
TEST(InProcessTest, AnyOtherFileTheLookupFindsRunsAsAHostProcess) {
  const std::string script = "#!/bin/sh\necho started \"$1\"\n";
  const std::vector<std::pair<std::string, std::function<void(RegisteredCopy&)>>> cases = {
      {"echoargs x", [&](RegisteredCopy& r) {
         r.tm.WriteFile("C:\\PELK\\EchoArgs.Exe", script);
         std::filesystem::permissions(r.tm.Host("C:\\PELK\\EchoArgs.Exe"), std::filesystem::perms::owner_all);
       }},
      {"unlisted x", [](RegisteredCopy&) {}},
      {"echoargs x", [&](RegisteredCopy& r) { testing::WriteHostFile(r.folder / "echoargs", script); }},
      {"echoargs x", [&](RegisteredCopy& r) {
         testing::WriteHostFile(r.folder / "new", script);
         std::filesystem::permissions(r.folder / "new", std::filesystem::perms::owner_all);
         std::filesystem::rename(r.folder / "new", r.folder / "echoargs");
       }},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    RegisteredCopy r;
    ASSERT_TRUE(r.registered);
    cases[i].second(r);
    const int status = r.commands.Run(cases[i].first + " >OUT");
    const std::string output = r.tm.ReadFile("C:\\PELK\\OUT");
    EXPECT_TRUE(r.folders.empty());
    EXPECT_EQ(status, 0) << output;
    EXPECT_TRUE(output == "started x\n" || output.starts_with("cwd=" + r.Host("C:\\PELK") + "\narg=x\n"))
        << output;
  }
}

// Records what the machine shows: the screen's change count at every present.
class PresentRecorder : public Backend {
 public:
  // Keeps a reference, so the vector must outlive the recorder. The machine owns the recorder, and
  // the test declares the vector before the machine for that reason.
  explicit PresentRecorder(std::vector<std::uint64_t>& shown) : shown_(shown) {}
  void Present(const Screen& screen) override { shown_.push_back(screen.ChangeCount()); }

 private:
  std::vector<std::uint64_t>& shown_;
};

TEST(CommandScreenTest, TheScreenIsShownBeforeAProgramStartsWhenItChanged) {
  testing::TestMachine tm;
  std::vector<std::uint64_t> shown;
  // A second machine on the same settings, since the recording backend has to be handed over at
  // construction.
  Machine machine(tm->settings, ProgramScreen::Graphics, "TEST",
                  std::make_unique<PresentRecorder>(shown));
  machine.screen.Print("PACKING");
  EXPECT_EQ(machine.commands.Run("echoargs >OUT"), 0);
  // One present, made with the count that Print left: the text was already on the screen state
  // that was shown, and running the program changed nothing further.
  ASSERT_EQ(shown, std::vector<std::uint64_t>{machine.screen.ChangeCount()});
  // Unchanged since: neither the next program nor the next key poll shows it again.
  EXPECT_EQ(machine.commands.Run("echoargs >OUT"), 0);
  machine.keyboard.UseScript("x");
  EXPECT_EQ(machine.keyboard.Poll(), "x");
  EXPECT_EQ(shown.size(), 1u);
  // New output makes the screen differ from what was last shown, so the next program start
  // presents it once more.
  machine.screen.Print("UNPACKING");
  EXPECT_EQ(machine.commands.Run("echoargs >OUT"), 0);
  EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
}  // namespace pc
