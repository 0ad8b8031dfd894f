// Runs one step of a test in a child process, so that the step meets the file permissions
// an ordinary user meets (a test run as root drops its override of them in the child) and
// cannot hang the test (a step that outlasts its time limit is killed).
#pragma once

#include <functional>
#include <string>

namespace pc::testing {

// The text the step returns; the text of a DosError it throws ("Permission denied: X");
// "timed out" when it ran longer than the limit; or a line naming why the child failed.
std::string RunStepInChild(const std::function<std::string()>& step, int seconds = 5);

}  // namespace pc::testing
