// A QWK messages file (MESSAGES.DAT, or a BBS's .MSG reply file taken as one): walked the
// way a reader walks it, each header's block count (text, as the packet holds it) giving
// where the message text starts and how long it is, every text read through the message
// text reader.
#include <cmath>
#include <cstdlib>

#include "fuzz/fuzz_drive.h"
#include "mail/message_readers.h"
#include "mail/qwk_reply.h"

using namespace pelk;

namespace {
constexpr int kMessagesRead = 64;
constexpr std::size_t kBlockCountOffset = 116, kBlockCountWidth = 6;  // header bytes 117-122
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc::Machine& machine = fuzz::FreshDrive();
  const std::string bytes = fuzz::AsText(data, size);
  fuzz::PlaceFile(std::string("C:") + std::string(kQwkMessagesPath), bytes);
  fuzz::RunReader([&] {
    // The first block names the packet; messages follow it.
    std::size_t header = kQwkBlockLength;
    for (int n = 0; n < kMessagesRead && header + kBlockCountOffset < bytes.size(); ++n) {
      const std::string count = bytes.substr(header + kBlockCountOffset, kBlockCountWidth);
      const double blocks = std::strtod(count.c_str(), nullptr);
      const double position = static_cast<double>(header) + kQwkBlockLength + 1;
      ReadQwkMessageText(machine, position, blocks);
      if (!(blocks >= 1 && blocks < 1e6)) break;
      header += static_cast<std::size_t>(blocks) * kQwkBlockLength;
    }
    // Positions and counts a careless caller could pass: halves, far ends, nothing.
    for (double position : {0.5, 1.5, 129.0, 1e300, -1e300, double(bytes.size())})
      for (double blocks : {1.5, 2.0, 0.0, -3.0, 1e300, std::nan("")})
        ReadQwkMessageText(machine, position, blocks);
  });
  return 0;
}
