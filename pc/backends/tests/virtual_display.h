// An X display for window tests and benchmarks where no person sits: a private Xvfb server
// when Xvfb is installed, else the DISPLAY already set.
#pragma once

#include <sys/types.h>

#include <string>

namespace pc::testing {

class VirtualDisplay {
 public:
  // The one display of this process, started at the first call and stopped at exit (SDL
  // keeps its connection to the end of the process).
  static const VirtualDisplay& Shared();

  // Starts Xvfb and points DISPLAY at it (and SDL at X11 with silent audio).
  VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay();  // stops the server it started
  // True when a display is there to open windows on.
  bool Available() const { return available_; }
  // Why there is none.
  const std::string& Reason() const { return reason_; }

 private:
  pid_t server_ = -1;
  bool available_ = false;
  std::string reason_;
};

}  // namespace pc::testing

