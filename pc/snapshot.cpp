// Pictures of a page as PNG files (libpng) and the text dump of the visual page.
#include "pc/snapshot.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "pc/error.h"
#include "pc/font.h"

namespace pc {

namespace {

struct FileCloser {
  // The result of fclose is lost here, so this serves the failure paths; WritePng closes the file
  // itself when all went well.
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Rows of 640 RGB pixels in the EGA colours.
std::vector<std::uint8_t> RgbRows(const Screen& screen, int page) {
  constexpr std::size_t kPixelCount = std::size_t(kScreenWidth) * kScreenHeight;
  std::vector<std::uint8_t> rgb(kPixelCount * 3);
  EgaRgb(screen.PagePixels(page), kPixelCount, rgb.data());
  return rgb;
}

}  // namespace

void EgaRgb(const std::uint8_t* pixels, std::size_t count, std::uint8_t* rgb) {
  for (std::size_t i = 0; i < count; ++i) {
    // The mask keeps the index within 0 to 15 whatever the byte holds. An entry is laid out as
    // 0xRRGGBB: 0xAA5500 becomes the bytes AA, 55, 00.
    const std::uint32_t colour = kEgaPalette[pixels[i] & 15];
    rgb[3 * i] = colour >> 16 & 0xFF;
    rgb[3 * i + 1] = colour >> 8 & 0xFF;
    rgb[3 * i + 2] = colour & 0xFF;
  }
}

void WritePng(const Screen& screen, int page, const std::string& hostPath) {
  // Checked before the file is opened, so a wrong page number does not truncate a picture already
  // there.
  if (page < 0 || page >= kPageCount) throw DosError(ErrorCode::IllegalFunctionCall, "no such page");
  std::vector<std::uint8_t> rgb = RgbRows(screen, page);
  std::vector<png_bytep> rows(kScreenHeight);
  // The pointers lead into rgb, which must not be resized until the image is written. With 640
  // pixels to a row, row 2 starts at byte 3840.
  for (int y = 0; y < kScreenHeight; ++y) rows[y] = &rgb[std::size_t(y) * kScreenWidth * 3];

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(hostPath.c_str(), "wb"));
  if (!file) throw DosError(ErrorCode::DeviceIoError, hostPath);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    // Reached with png null or with png made but no info; libpng accepts both.
    png_destroy_write_struct(&png, nullptr);
    throw DosError(ErrorCode::DeviceIoError, hostPath);
  }
  // libpng reports failures by longjmp; nothing with a destructor is created after here.
  if (setjmp(png_jmpbuf(png))) {
    // Only the libpng structures are freed by hand; the throw lets the unique_ptr close the file.
    png_destroy_write_struct(&png, &info);
    throw DosError(ErrorCode::DeviceIoError, hostPath);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only at this close, so a full disk can show up here first.
  // release() keeps the deleter from closing the file a second time.
  if (std::fclose(file.release()) != 0) throw DosError(ErrorCode::DeviceIoError, hostPath);
}

std::string TextDump(const Screen& screen) {
  std::string dump;
  for (int row = 1; row <= kTextRows; ++row) {
    std::string text = Cp437ToUtf8(screen.RowText(row));
    // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // goes and only the newline is left.
    text.erase(text.find_last_not_of(' ') + 1);
    dump += text + "\n";
  }
  return dump;
}

}  // namespace pc
