// The supplied pictures: face files of the face format, and credit pictures that fit the
// credits panel.
#include "pictures/supplied_pictures.h"

#include "config/config_file.h"
#include "pictures/tests/picture_fixture.h"

namespace pelk::pictures::testing {
namespace {

// Has the supplied pictures written to a test machine and checks the files by their bytes and
// sizes. The face tests look for the two stock faces in the package folder and in a configured
// face folder; the credit test loads both pictures and checks that each fits either place in the
// panel.
TEST(StockFaces, AreFaceFilesInThePackageAndTheFaceDirectory) {
  pc::testing::TestMachine tm;
  tm.MakeFolder("C:\\PELK\\FACES");
  // The record must be there before WriteStockFaces runs, as it names the second folder.
  ConfigFile(tm.machine()).Append(ConfigRecord::Make('P', "C:\\PELK\\FACES\\"));
  WriteStockFaces(tm.machine());
  for (std::string_view path : {"C:\\PELK\\NPH.FCE", "C:\\PELK\\NPY.FCE", "C:\\PELK\\FACES\\NPH.FCE",
                                "C:\\PELK\\FACES\\NPY.FCE"}) {
    const std::string face = tm.ReadFile(path);
    ASSERT_EQ(face.size(), 15007u) << path;
    EXPECT_EQ(static_cast<unsigned char>(face[0]), 0xFD);
    EXPECT_EQ(WordOf(face, 5), 15000);
    EXPECT_EQ(WordOf(face, 7), 97);
    EXPECT_EQ(WordOf(face, 9), 101);
    // Column 96 and row 100 must be black. i runs to 100 for the rows, but a row has only columns
    // 0 to 96, so 97 to 100 fall back to column 0.
    for (int i = 0; i < 101; ++i) {
      ASSERT_EQ(ImagePixel(face, 96, i), 0);
      ASSERT_EQ(ImagePixel(face, i < 97 ? i : 0, 100), 0);
    }
    EXPECT_NE(ImagePixel(face, 48, 40), ImagePixel(face, 2, 2)) << "a figure on a background";
  }
  EXPECT_NE(tm.ReadFile("C:\\PELK\\NPH.FCE"), tm.ReadFile("C:\\PELK\\NPY.FCE"));
  ImageBuffer buffer;
  LoadImageFile(tm.machine(), "C:\\PELK\\NPH.FCE", buffer);
  DrawImage(tm.machine(), buffer, 0, 0);
  tm.SavePng("stock-face-nph");
}

TEST(StockFaces, GoToThePackageAloneWithoutAConfiguration) {
  pc::testing::TestMachine tm;
  WriteStockFaces(tm.machine());
  EXPECT_TRUE(tm.Exists("C:\\PELK\\NPH.FCE"));
  EXPECT_FALSE(tm.Exists("C:\\PELK\\PELK-CFG.DAT"));
}

TEST(CreditPictures, FitSideBySideInThePanelAboveItsPrompt) {
  pc::testing::TestMachine tm;
  WriteCreditPictures(tm.machine());
  for (std::string_view path : {"C:\\PELK\\GRAFIX.001", "C:\\PELK\\GRAFIX.002"}) {
    ImageBuffer buffer;
    LoadImageFile(tm.machine(), path, buffer);
    const ImageSize size = ReadImageSize(buffer.bytes);
    // The left edges 155 and 318 leave 163 and 161 columns, so 161 is the widest that passes both;
    // from row 89 to row 307 the height may be 219.
    EXPECT_LE(155 + size.width - 1, 317) << path;     // left of the right-hand picture
    EXPECT_LE(318 + size.width - 1, 478) << path;     // inside the panel's frame
    EXPECT_LE(89 + size.height - 1, 22 * 14 - 1) << path;  // above the prompt's row
  }
}

}  // namespace
}  // namespace pelk::pictures::testing
