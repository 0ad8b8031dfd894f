// Reading a ZIP packet from a test: its members and their contents, through unzip.
#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace pelk::testing {

// What a host command line prints on its standard output.
inline std::string HostOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
    pclose(pipe);
  }
  return out;
}

// Every member of the packet by name, with its contents (empty for no packet).
inline std::map<std::string, std::string> PacketMembers(const std::filesystem::path& packet) {
  std::map<std::string, std::string> members;
  const std::string quoted = "'" + packet.string() + "'";
  const std::string names = HostOutput("unzip -Z1 " + quoted + " 2>/dev/null");
  std::size_t start = 0;
  for (std::size_t end; (end = names.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string name = names.substr(start, end - start);
    members[name] = HostOutput("unzip -p " + quoted + " '" + name + "' 2>/dev/null");
  }
  return members;
}

}  // namespace pelk::testing
