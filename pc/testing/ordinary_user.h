// A piece of a test run as an ordinary user, for the cases where file permissions must hold
// (root passes them all): in a child process that becomes the user "nobody" when the tests
// run as root, and stays the test's own user otherwise.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "pc/testing/child_step.h"

namespace pc::testing {

// ran is false when no ordinary user could be had (why says so); result is what the body
// returned, or the exception it ended with.
using OrdinaryUserRun = ChildRun;

// Runs body in the child and hands back its result; it does not run when the ordinary user
// cannot read, write and enter mustReach. The child shares nothing with the test
// afterwards: what it changes in memory is lost; what it changes on disk stays.
OrdinaryUserRun RunAsOrdinaryUser(const std::filesystem::path& mustReach, const std::function<std::string()>& body);

// Lets any user read, write and enter the folder and everything below it (a test's
// temporary drive is its owner's alone).
void ShareWithOrdinaryUsers(const std::filesystem::path& folder);

}  // namespace pc::testing
