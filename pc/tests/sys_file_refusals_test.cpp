// Refused file operations name their real cause: permission (also for a test run as root,
// whose override is dropped in a child), symbolic-link loops, and files that are not
// regular files (a FIFO or socket is refused before anything could block on it).
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "pc/testing/child_step.h"
#include "pc/testing/test_machine.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// Each test sets up one awkward host situation and then hands Check a table of cases. Check runs
// each step in a child process through RunStepInChild and compares the one string that comes back
// with the expected one. A step that succeeds returns a small result, such as "open" or a record's
// text, and a refusal comes back as the error's message, so the same comparison serves both.
struct RefusalCase {
  const char* what;
  std::function<std::string(Machine&)> step;
  // The whole message is compared, with the name spelled as the step gave it: "pipe.dat" stays in
  // lower case.
  const char* expected;
};

class RefusalTest : public ::testing::Test {
 protected:
  void Check(const std::vector<RefusalCase>& cases) {
    for (const RefusalCase& c : cases)
      EXPECT_EQ(testing::RunStepInChild([&] { return c.step(tm_.machine()); }), c.expected) << c.what;
  }
  testing::TestMachine tm_;
};

// A constructor that throws never gets here, so "open" in a failure report means the refusal did
// not happen.
std::string Opened(OpenFile& file) { return file.IsOpen() ? "open" : "closed"; }

TEST_F(RefusalTest, ACreateRefusedByPermissionSaysPermissionDenied) {
  tm_.MakeFolder("C:\\PELK\\RO");
  tm_.WriteFile("C:\\PELK\\RO\\OLD.DAT", "old!");
  tm_.WriteFile("C:\\PELK\\LOCKED.DAT", "data");
  // Mode 0555 takes away the right to add names but keeps reading and searching, so NEW.DAT is
  // refused while OLD.DAT still opens. OLD.DAT has to be written before this, as an ordinary user
  // could not add it afterwards.
  chmod(tm_.Host("C:\\PELK\\RO").c_str(), 0555);
  chmod(tm_.Host("C:\\PELK\\LOCKED.DAT").c_str(), 0444);
  using M = Machine&;
  Check({
      {"record file", [](M m) { RecordFile f(m.files, "RO\\NEW.DAT", 4); return Opened(f); },
       "Permission denied: RO\\NEW.DAT"},
      {"binary read/write", [](M m) { BinaryFile f(m.files, "RO\\NEW.DAT", BinaryFile::Mode::ReadWrite); return Opened(f); },
       "Permission denied: RO\\NEW.DAT"},
      {"binary create", [](M m) { BinaryFile f(m.files, "RO\\NEW.DAT", BinaryFile::Mode::Create); return Opened(f); },
       "Permission denied: RO\\NEW.DAT"},
      {"text output", [](M m) { TextOutput f(m.files, "RO\\NEW.TXT"); return Opened(f); },
       "Permission denied: RO\\NEW.TXT"},
      {"folder", [](M m) { m.files.MakeDirectory("RO\\SUB"); return "made"; },
       "Permission denied: RO\\SUB"},
      {"redirection", [](M m) { return std::to_string(m.commands.Run("echoargs >RO\\OUT")); },
       "Permission denied: RO\\OUT"},
      // A read-only file still opens for records and reads; only writing it is refused.
      {"read-only file read", [](M m) { RecordFile f(m.files, "LOCKED.DAT", 4); return f.ReadText(1); },
       "data"},
      {"read-only file written", [](M m) { RecordFile f(m.files, "LOCKED.DAT", 4); f.WriteText(1, "x"); return "written"; },
       "Permission denied: LOCKED.DAT"},
      {"existing file in a read-only folder", [](M m) { RecordFile f(m.files, "RO\\OLD.DAT", 4); return f.ReadText(1); },
       "old!"},
  });
  // Deleting OLD.DAT needs write permission on its folder, so an ordinary user could not clear the
  // tree while RO stayed at 0555.
  chmod(tm_.Host("C:\\PELK\\RO").c_str(), 0755);
}

TEST_F(RefusalTest, ASymbolicLinkLoopIsAPathError) {
  // A relative target is looked up in the link's own folder, so this link leads to itself.
  fs::create_symlink("LOOP.DAT", tm_.Host("C:\\PELK\\LOOP.DAT"));
  // PING leads to PONG and PONG back to PING; the first link dangles until the second is made,
  // which the host allows.
  fs::create_symlink("PONG.DAT", tm_.Host("C:\\PELK\\PING.DAT"));
  fs::create_symlink("PING.DAT", tm_.Host("C:\\PELK\\PONG.DAT"));
  // Here the loop sits in the folder part, so CIRCLE\X.TXT fails before its last name is looked
  // at.
  fs::create_directory_symlink("CIRCLE", tm_.Host("C:\\PELK\\CIRCLE"));
  using M = Machine&;
  Check({
      {"lookup", [](M m) { return m.files.ResolveExisting("LOOP.DAT").string(); }, "Path not found: LOOP.DAT"},
      {"record file", [](M m) { RecordFile f(m.files, "LOOP.DAT", 4); return Opened(f); }, "Path not found: LOOP.DAT"},
      {"text input", [](M m) { TextInput f(m.files, "PING.DAT"); return Opened(f); }, "Path not found: PING.DAT"},
      {"text output", [](M m) { TextOutput f(m.files, "PONG.DAT"); return Opened(f); }, "Path not found: PONG.DAT"},
      {"length", [](M m) { return std::to_string(m.files.FileLength("LOOP.DAT")); }, "Path not found: LOOP.DAT"},
      {"through a folder", [](M m) { TextOutput f(m.files, "CIRCLE\\X.TXT"); return Opened(f); },
       "Path not found: CIRCLE\\X.TXT"},
      {"search", [](M m) { return std::to_string(m.files.FindEntries("CIRCLE\\*.*").size()); },
       "Path not found: CIRCLE\\*.*"},
  });
}

// Opening one end of a FIFO normally waits for the other, and nobody opens the other here, so code
// that simply opened it could hang.
TEST_F(RefusalTest, AFileThatIsNotARegularFileIsRefusedWithoutBlocking) {
  // The mode asks for reading and writing, so that the file's kind and not its permissions is what
  // gets it refused.
  ASSERT_EQ(mkfifo(tm_.Host("C:\\PELK\\PIPE.DAT").c_str(), 0666), 0);
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string socketPath = tm_.Host("C:\\PELK\\SOCKET.DAT").string();
  // sun_path is a small fixed array, and a deep temporary folder could overflow it. The strict
  // comparison leaves room for the ending zero that address{} supplied.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  // Binding is what creates the socket's file; no listener is needed.
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The FIFO is refused before it is opened at all, so its other end never sees a reader
  // or writer come and go.
  int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // The watch must be in place before the cases run, since inotify reports only later events. It
  // is tied to the file, so it also sees opens made by the children.
  ASSERT_GE(inotify_add_watch(watch, tm_.Host("C:\\PELK\\PIPE.DAT").c_str(), IN_OPEN), 0);
  using M = Machine&;
  Check({
      {"record file", [](M m) { RecordFile f(m.files, "PIPE.DAT", 4); return Opened(f); },
       "Path/File access error: PIPE.DAT"},
      {"binary read", [](M m) { BinaryFile f(m.files, "PIPE.DAT", BinaryFile::Mode::Read); return Opened(f); },
       "Path/File access error: PIPE.DAT"},
      {"binary create", [](M m) { BinaryFile f(m.files, "PIPE.DAT", BinaryFile::Mode::Create); return Opened(f); },
       "Path/File access error: PIPE.DAT"},
      {"text input", [](M m) { TextInput f(m.files, "pipe.dat"); return Opened(f); },
       "Path/File access error: pipe.dat"},
      {"text output", [](M m) { TextOutput f(m.files, "PIPE.DAT"); return Opened(f); },
       "Path/File access error: PIPE.DAT"},
      {"text append", [](M m) { TextOutput f(m.files, "PIPE.DAT", true); return Opened(f); },
       "Path/File access error: PIPE.DAT"},
      {"redirection", [](M m) { return std::to_string(m.commands.Run("echoargs >PIPE.DAT")); },
       "Path/File access error: PIPE.DAT"},
      {"appending redirection", [](M m) { return std::to_string(m.commands.Run("echoargs >>PIPE.DAT")); },
       "Path/File access error: PIPE.DAT"},
      {"socket", [](M m) { TextInput f(m.files, "SOCKET.DAT"); return Opened(f); },
       "Path/File access error: SOCKET.DAT"},
      {"socket written", [](M m) { RecordFile f(m.files, "SOCKET.DAT", 4); return Opened(f); },
       "Path/File access error: SOCKET.DAT"},
  });
  // The buffer has room for an event with a long name. A buffer too small would also make read
  // fail, and that would look like no event.
  char event[sizeof(inotify_event) + 256];
  // With IN_NONBLOCK an empty queue makes read return -1 at once; without the flag this line would
  // wait forever.
  EXPECT_LT(read(watch, event, sizeof event), 0) << "the FIFO was opened";
  close(watch);
  close(sock);
}

}  // namespace
}  // namespace pc
