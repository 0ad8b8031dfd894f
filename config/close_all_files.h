// Runs one file operation of PELKMAIN and then closes all files, writing their buffers to
// disk, however the operation ends (a failure still propagates).
#pragma once

#include <type_traits>
#include <utility>

#include "pc/machine.h"

namespace pelk {

template <typename Operation>
decltype(auto) RunThenCloseAllFiles(pc::Machine& machine, Operation&& operation) {
  struct CloseOnFailure {
    pc::Machine& machine;
    bool finished = false;
    ~CloseOnFailure() {
      if (finished) return;
      try {
        machine.files.CloseAllFiles();
      } catch (...) {
        // the failure that brought us here is the one to report
      }
    }
  } guard{machine};
  if constexpr (std::is_void_v<std::invoke_result_t<Operation>>) {
    std::forward<Operation>(operation)();
    guard.finished = true;
    machine.files.CloseAllFiles();
  } else {
    auto result = std::forward<Operation>(operation)();
    guard.finished = true;
    machine.files.CloseAllFiles();
    return result;
  }
}

}  // namespace pelk
