// The line index: every line end kind, a missing last line end, block edges, and the
// search scan.
#include <algorithm>
#include <string>
#include <vector>

#include "viewer/byte_scan.h"
#include "viewer/page_display.h"
#include "viewer/viewer_keys.h"
#include "viewer/tests/viewer_test_support.h"

namespace pelk::viewer::testing {
namespace {

using pc::testing::TestMachine;

// The line that holds byte position pos of the file in view, through an opening of its own.
std::int64_t LineOfPosition(ViewerState& v, std::uint64_t pos) {
  pc::BinaryFile file(v.machine.files, OpenableName(v.ViewedPath), pc::BinaryFile::Mode::Read);
  const std::int64_t line = v.LineStarts.LineAt(pos, ReaderOf(file));
  file.Close();
  return line;
}

// Shapes of the reading and of the index: blocks of one or a few lines or bytes, scans in
// pieces of a byte or two (which split every CR LF pair), and the shapes of a real run.
struct Shape {
  std::size_t readBlock;
  LineIndexShape index;
};
const Shape kShapes[] = {{1, {1, 1, 1}}, {2, {2, 3, 2}}, {3, {3, 5, 1}}, {63, {7, 64, 63}},
                         {64, {1024, 65, 64}}, {std::size_t{1} << 20, {}}};

// Entries 1 .. TotalLines + 1 of the index of a file of these bytes (a name with trailing
// blanks, as the chooser gives it). Every way of asking the index must agree on them.
std::vector<std::uint64_t> IndexedStarts(const std::string& bytes, const Shape& shape) {
  TestMachine tm(TextOptions());
  tm.WriteFile("C:\\PELK\\F.TXT", bytes);
  ViewerState v(tm.machine());
  v.tuning.readBlockBytes = shape.readBlock;
  v.tuning.index = shape.index;
  v.ViewedPath = "F.TXT   ";
  IndexLines(v);
  const LineIndex& index = v.LineStarts;
  pc::BinaryFile file(tm->files, "F.TXT", pc::BinaryFile::Mode::Read);
  const LineIndex::ReadAt read = ReaderOf(file);
  const std::vector<std::uint64_t> starts = index.Starts(1, v.TotalLines(), read);
  EXPECT_EQ(starts.size(), std::size_t(v.TotalLines() + 1));
  EXPECT_EQ(index.Last(), starts.back());
  for (std::int64_t n = 1; n <= std::int64_t(starts.size()); ++n) {
    const std::uint64_t start = starts[std::size_t(n - 1)];
    EXPECT_EQ(index.Start(n, read), start) << "line " << n;
    const std::vector<std::uint64_t> page = index.Starts(n, kPageRowCount, read);
    const auto upto = starts.begin() + std::min<std::ptrdiff_t>(n - 1 + kPageRowCount + 1, std::ptrdiff_t(starts.size()));
    EXPECT_EQ(page, std::vector<std::uint64_t>(starts.begin() + (n - 1), upto)) << "page from line " << n;
    EXPECT_EQ(index.LineAt(start, read), n) << "line " << n;
    if (start > 0) {
      EXPECT_EQ(index.LineAt(start - 1, read), n - 1) << "line " << n;
    }
  }
  return starts;
}

struct IndexCase {
  std::string name;
  std::string bytes;
  std::vector<std::uint64_t> starts;  // entries 1 .. TotalLines + 1
};

class LineIndexing : public ::testing::TestWithParam<IndexCase> {};

TEST_P(LineIndexing, FindsEveryLineStart) {
  for (const Shape& shape : kShapes)
    EXPECT_EQ(IndexedStarts(GetParam().bytes, shape), GetParam().starts) << "block " << shape.readBlock;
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
  for (const Shape& shape : kShapes)
    EXPECT_EQ(IndexedStarts(bytes, shape), ReferenceStarts(bytes)) << "block " << shape.readBlock;
}

TEST(LineIndexing, HoldsEveryLineOfALongFile) {
  TestMachine tm(TextOptions());
  tm.WriteFile("C:\\PELK\\BIG.TXT", NumberedLines(70000));
  ViewerState v(tm.machine());
  v.ViewedPath = "BIG.TXT";
  IndexLines(v);
  EXPECT_EQ(v.TotalLines(), 70000);
  EXPECT_EQ(LineOfPosition(v, LineStart(v, 65537)), 65537);
  EXPECT_EQ(LineOfPosition(v, LineStart(v, 65537) - 1), 65536);
  EXPECT_EQ(LineStart(v, 70000), tm.ReadFile("C:\\PELK\\BIG.TXT").rfind("LINE "));
  EXPECT_EQ(v.LineStarts.Last(), tm.ReadFile("C:\\PELK\\BIG.TXT").size());
}

// A file that changes after it was indexed gives other lines, but the index never runs
// backwards nor past what it held, and the view still draws.
TEST(LineIndexing, StaysInOrderWhenTheFileChangesUnderIt) {
  for (const std::string& now : {std::string(), std::string(5000, 'x'), std::string(3000, '\n'), NumberedLines(20)}) {
    TestMachine tm(TextOptions());
    tm.WriteFile("C:\\PELK\\F.TXT", NumberedLines(300));
    ViewerState v(tm.machine());
    v.tuning.index = {16, 100, 7};
    v.ViewedPath = "F.TXT";
    IndexLines(v);
    const std::uint64_t last = v.LineStarts.Last();
    tm.WriteFile("C:\\PELK\\F.TXT", now);
    pc::BinaryFile file(tm->files, "F.TXT", pc::BinaryFile::Mode::Read);
    const std::vector<std::uint64_t> starts = v.LineStarts.Starts(1, v.TotalLines(), ReaderOf(file));
    file.Close();
    ASSERT_EQ(starts.size(), 301u);
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end())) << now.size();
    EXPECT_EQ(starts.back(), last);
    for (std::uint64_t pos : {std::uint64_t{0}, std::uint64_t{50}, last - 1, last + 7}) {
      const std::int64_t line = LineOfPosition(v, pos);
      EXPECT_GE(line, 1);
      EXPECT_LE(line, 301);
    }
    for (std::int64_t top : {1, 150, 283, 301}) ShowPageAt(v, top);
  }
}

// Short lines cost the index at most a byte each, however many there are.
TEST(LineIndexing, CostsAtMostOneByteALine) {
  for (const std::string& bytes : {std::string(3000000, '\n'), NumberedLines(300000), std::string(500000, '\r')}) {
    TestMachine tm(TextOptions());
    tm.WriteFile("C:\\PELK\\BIG.TXT", bytes);
    ViewerState v(tm.machine());
    v.ViewedPath = "BIG.TXT";
    IndexLines(v);
    EXPECT_LE(v.LineStarts.MemoryBytes(), std::size_t(v.TotalLines())) << v.TotalLines() << " lines";
  }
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
