/*
 * Prepares the environment SDL reads when it starts, then runs a private Xvfb or falls back on the
 * present DISPLAY. Shared() must therefore be called before SDL's video starts. The outcome is
 * kept in available_ and reason_, and server_ tells the destructor whether there is a child to
 * stop.
 */
#include "pc/backends/tests/virtual_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace pc::testing {

namespace {

// The longest wait for each byte of Xvfb's answer.
constexpr int kServerStartMs = 15000;

// Gives the first executable match, or an empty string; execl needs this path because it does not
// search PATH itself.
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

const VirtualDisplay& VirtualDisplay::Shared() {
  static VirtualDisplay display;
  return display;
}

VirtualDisplay::VirtualDisplay() {
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Drawing without OpenGL keeps the graphics drivers (and their leaks at exit) out.
  setenv("SDL_RENDER_DRIVER", "software", 1);
  const std::string xvfb = FindOnPath("Xvfb");
  if (xvfb.empty()) {
    const char* display = std::getenv("DISPLAY");
    available_ = display != nullptr && *display != '\0';
    if (!available_) reason_ = "neither Xvfb nor a DISPLAY";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    reason_ = "no pipe for Xvfb";
    return;
  }
  server_ = fork();
  if (server_ == 0) {
    close(fds[0]);
    // Xvfb picks a free display number itself and writes it to the descriptor.
    std::string fd = std::to_string(fds[1]);
    execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
          "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Without this close, a server that dies early would not show as end of file, and the loop below
  // would wait out its time.
  close(fds[1]);
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  while (poll(&wait, 1, kServerStartMs) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    reason_ = "Xvfb did not start";
    return;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  available_ = true;
}

VirtualDisplay::~VirtualDisplay() {
  // This also keeps kill from being given -1, which would signal every process it may reach.
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
}

}  // namespace pc::testing
