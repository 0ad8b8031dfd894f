// A private folder made inside another one under a prefix and a random suffix, and removed
// with all it holds when it goes out of scope.
#pragma once

#include <filesystem>
#include <string_view>

namespace pc {

// A prefix beginning with a dot gives a hidden name, which is no DOS name: nothing of the
// package takes what a killed program left there for one of its files. Path() is empty
// when the folder could not be made (errno says why).
class PrivateFolder {
 public:
  PrivateFolder(const std::filesystem::path& inside, std::string_view prefix);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace pc
