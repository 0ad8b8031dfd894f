// Runs one step of a test in a child process, so that the step meets the file permissions
// an ordinary user meets (a test run as root gives up its power over them in the child) and
// cannot hang the test (a step that outlasts its time limit is killed).
#pragma once

#include <functional>
#include <string>

namespace pc::testing {

// What a step run in a child came to.
struct ChildRun {
  bool ran = false;    // false: the step could not be started (why says so)
  std::string why;
  std::string result;  // what the step returned, the text of the exception it ended with,
                       // "timed out", or "the child failed" when it ended otherwise
};

// Runs enter in the child, then step when enter returned "" (else enter's text is why the
// step did not run). A DosError the step throws gives its message, any other exception
// "exception: " and its text. A child still running after the limit is killed.
ChildRun RunInChild(const std::function<std::string()>& enter, const std::function<std::string()>& step,
                    int seconds);

// The text the step returns; the text of a DosError it throws ("Permission denied: X");
// "timed out" when it ran longer than the limit; or a line naming why the child failed.
// Root's override of permission bits is dropped in the child.
std::string RunStepInChild(const std::function<std::string()>& step, int seconds = 5);

}  // namespace pc::testing
