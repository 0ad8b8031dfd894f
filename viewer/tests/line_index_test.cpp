// The line index: every line end kind, a missing last line end, block edges, and the
// search scan.
#include <string>
#include <vector>

#include "viewer/byte_scan.h"
#include "viewer/page_display.h"
#include "viewer/tests/viewer_test_support.h"

namespace pelk::viewer::testing {
namespace {

using pc::testing::TestMachine;

// Entries 1 .. TotalLines + 1 of the index of a file of these bytes, read in blocks of
// the size given (a name with trailing blanks, as the chooser gives it).
std::vector<std::uint64_t> IndexedStarts(const std::string& bytes, std::size_t block) {
  TestMachine tm(TextOptions());
  tm.WriteFile("C:\\PELK\\F.TXT", bytes);
  ViewerState v(tm.machine());
  v.tuning.readBlockBytes = block;
  v.ViewedPath = "F.TXT   ";
  IndexLines(v);
  std::vector<std::uint64_t> starts;
  for (std::int64_t n = 1; n <= v.TotalLines() + 1; ++n) starts.push_back(v.LineStarts.Start(n));
  return starts;
}

struct IndexCase {
  std::string name;
  std::string bytes;
  std::vector<std::uint64_t> starts;  // entries 1 .. TotalLines + 1
};

class LineIndexing : public ::testing::TestWithParam<IndexCase> {};

TEST_P(LineIndexing, FindsEveryLineStart) {
  // Blocks of 1 and 2 bytes split every CR LF pair across a block edge.
  for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 20})
    EXPECT_EQ(IndexedStarts(GetParam().bytes, block), GetParam().starts) << "block " << block;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineIndexing,
    ::testing::Values(IndexCase{"CrLf", "A\r\nB\r\nC\r\n", {0, 3, 6, 9}},
                      IndexCase{"Cr", "A\rB\rC\r", {0, 2, 4, 6}},
                      IndexCase{"Lf", "A\nB\nC\n", {0, 2, 4, 6}},
                      IndexCase{"NoLastEnd", "A\r\nB\r\nC", {0, 3, 6, 7}},
                      IndexCase{"EmptyLines", "\r\n\n\r\rX", {0, 2, 3, 4, 5, 6}},
                      IndexCase{"LfThenCr", "A\n\rB", {0, 2, 3, 4}},
                      IndexCase{"LeadingLf", "\nA", {0, 1, 2}}),
    [](const auto& info) { return info.param.name; });

// The line starts as a plain reading of the rules gives them.
std::vector<std::uint64_t> ReferenceStarts(const std::string& bytes) {
  std::vector<std::uint64_t> starts = {0};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    if (bytes[i] == '\r' || bytes[i] == '\n') starts.push_back(i + 1);
  }
  if (starts.back() < bytes.size()) starts.push_back(bytes.size());
  return starts;
}

// Line ends of every kind at and around the edges of 64-byte scans and of blocks.
TEST(LineIndexing, AgreesWithThePlainRulesAtEveryEdge) {
  std::string bytes;
  const char* ends[] = {"\r\n", "\r", "\n", "\n\r", "\r\r\n"};
  for (int n = 0; n < 400; ++n) bytes += std::string(std::size_t(n * 7 % 67), 'x') + ends[n % 5];
  for (std::size_t block : {std::size_t{63}, std::size_t{64}, std::size_t{65}, std::size_t{128}, std::size_t{1} << 20})
    EXPECT_EQ(IndexedStarts(bytes, block), ReferenceStarts(bytes)) << "block " << block;
}

TEST(LineIndexing, HoldsEveryLineOfALongFile) {
  TestMachine tm(TextOptions());
  tm.WriteFile("C:\\PELK\\BIG.TXT", NumberedLines(70000));
  ViewerState v(tm.machine());
  v.ViewedPath = "BIG.TXT";
  IndexLines(v);
  EXPECT_EQ(v.TotalLines(), 70000);
  EXPECT_EQ(v.LineStarts.LineAt(v.LineStarts.Start(65537)), 65537);
  EXPECT_EQ(v.LineStarts.LineAt(v.LineStarts.Start(65537) - 1), 65536);
  EXPECT_EQ(v.LineStarts.Last(), tm.ReadFile("C:\\PELK\\BIG.TXT").size());
}

struct FindCase {
  std::string data;
  std::string wanted;  // upper case
  std::size_t at;
};

TEST(ByteScan, FindsTheFirstPlaceInUpperCase) {
  const std::string longText = std::string(100, 'x') + "Needle" + std::string(40, 'y');
  for (const FindCase& c : {FindCase{"abc", "B", 1}, FindCase{"xaBx", "AB", 1},
                            FindCase{"xAAAx", "AA", 1}, FindCase{"abc", "ABCD", kNotFound},
                            FindCase{longText, "NEEDLE", 100}, FindCase{longText, "NEEDLEX", kNotFound},
                            FindCase{"\xe9\xc9" "e", "E", 2}, FindCase{"a-b_c", "_C", 3},
                            FindCase{std::string(40, 'n') + "nE", "NE", 40}})
    EXPECT_EQ(FindUpperCase(reinterpret_cast<const std::uint8_t*>(c.data.data()), c.data.size(), c.wanted), c.at)
        << c.data << " / " << c.wanted;
}

}  // namespace
}  // namespace pelk::viewer::testing
