// DOS wildcards over 8.3 names, and the directory search built on them.
#include <gtest/gtest.h>

#include "pc/testing/test_machine.h"

namespace pc {
namespace {

TEST(WildcardTest, MatchesLikeDos) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A pattern without a dot asks for an empty extension, so "*" rejects A.TXT though "*.*" accepts
  // NOEXT. A "?" at the end of a part may match nothing, and whatever follows "*" in a part is
  // ignored: A*Z.TXT matches ABC.TXT. LONGNAMES is cut to eight characters. Names that are not 8.3
  // never match, even "*.*".
  const Case cases[] = {
      {"*.*", "PELK-CFG.DAT", true},   {"*.*", "NOEXT", true},
      {"*", "NOEXT", true},            {"*", "A.TXT", false},
      {"*.TXT", "readme.txt", true},   {"*.TXT", "README.DOC", false},
      {"?.FCE", "A.FCE", true},        {"?.FCE", "AB.FCE", false},
      {"A?.FCE", "A.FCE", true},       {"TEMPSCR.00?", "TEMPSCR.001", true},
      {"TEMPSCR.00?", "TEMPSCR.010", false}, {"A*Z.TXT", "ABC.TXT", true},
      {"*.T*", "X.TXT", true},         {"MAILRUN.DAT", "mailrun.dat", true},
      {"MAILRUN.DAT", "MAILRUN.DA", false}, {"LONGNAMES.TXT", "LONGNAME.TXT", true},
      {"*.*", "toolongname.txt", false}, {"*.*", ".hidden", false},
      {"*.*", "a.b.c", false},         {"", "A", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(ShortNameTest, TellsValidDosNames) {
  for (const char* name : {"A", "PELK-CFG.DAT", "mixed.Txt", "12345678.123", "A_B$~!.X"})
    EXPECT_TRUE(IsValidShortName(name)) << name;
  // Just past each limit: nine characters in the name, four in the extension, and a dot with no
  // extension after it.
  for (const char* name : {"", ".", "..", ".profile", "123456789", "A.1234", "A.", "A B", "a.b.c", "caf\xc3\xa9"})
    EXPECT_FALSE(IsValidShortName(name)) << name;
}

// Two of the files have names too long for 8.3 and must stay out of every listing. Each file holds
// four bytes, which the size check relies on.
class SearchTest : public ::testing::Test {
 protected:
  SearchTest() {
    for (const char* name : {"zeta.txt", "ALPHA.TXT", "Beta.Doc", "long file name.txt", "NOEXT",
                             "verylongname.txt"})
      tm_.WriteFile(std::string("C:\\PELK\\DOCS\\") + name, "1234");
    tm_.MakeFolder("C:\\PELK\\DOCS\\SUB");
  }
  std::vector<std::string> Names(std::string_view pattern, SearchKind kind = SearchKind::FilesOnly) {
    std::vector<std::string> names;
    for (const DirEntry& entry : tm_->files.FindEntries(pattern, kind)) names.push_back(entry.name);
    return names;
  }
  testing::TestMachine tm_;
};

TEST_F(SearchTest, ListsMatchingShortNamesInUpperCaseSortedByName) {
  using List = std::vector<std::string>;
  EXPECT_EQ(Names("DOCS\\*.*"), (List{"ALPHA.TXT", "BETA.DOC", "NOEXT", "ZETA.TXT"}));
  // A path ending in a backslash lists the folder as "*.*" would.
  EXPECT_EQ(Names("C:\\PELK\\DOCS\\"), (List{"ALPHA.TXT", "BETA.DOC", "NOEXT", "ZETA.TXT"}));
  EXPECT_EQ(Names("docs\\*.txt"), (List{"ALPHA.TXT", "ZETA.TXT"}));
  EXPECT_EQ(Names("DOCS\\*.*", SearchKind::FilesAndFolders),
            (List{"ALPHA.TXT", "BETA.DOC", "NOEXT", "SUB", "ZETA.TXT"}));
  // No match is an empty list, not an error, as long as the folder exists.
  EXPECT_EQ(Names("DOCS\\NOSUCH.TXT"), List{});
  std::vector<DirEntry> entries = tm_->files.FindEntries("DOCS\\*.*", SearchKind::FilesAndFolders);
  EXPECT_EQ(entries[0].size, 4u);
  EXPECT_TRUE(entries[0].isRegularFile);
  // Entry 3 is SUB, sorted in among the files after ALPHA.TXT, BETA.DOC and NOEXT.
  EXPECT_TRUE(entries[3].isDirectory);
}

TEST_F(SearchTest, AMissingFolderIsPathNotFound) {
  try {
    tm_->files.FindEntries("C:\\NOPE\\*.*");
    FAIL();
  } catch (const DosError& error) {
    EXPECT_EQ(error.Code(), ErrorCode::PathNotFound);
  }
}

}  // namespace
}  // namespace pc
