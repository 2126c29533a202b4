#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/picture.h"

namespace {

using parv::runtime::LoadPicture;

std::filesystem::path ShippedImage(const char* name) {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path().parent_path() / "bin" / "Images" / name;
}

COLORREF PixelOf(const parv::runtime::Picture& picture, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, picture.Bitmap());
  const COLORREF color = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return color;
}

class TempFile {
 public:
  explicit TempFile(const std::string& name) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    path_ = std::filesystem::path(temp) / (std::to_string(GetCurrentProcessId()) + name);
  }
  ~TempFile() { std::filesystem::remove(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(LoadPicture, ReadsGifAndJpegWithTheirSizes) {
  const struct {
    const char* name;
    int width, height;
  } cases[] = {
      {"frmDialogTop.gif", 400, 34}, {"frmDialogBack.jpg", 128, 128}, {"frmDialogClose.gif", 22, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto picture = LoadPicture(ShippedImage(c.name).string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.Width(), c.width);
    EXPECT_EQ(picture.Height(), c.height);
  }
}

TEST(LoadPicture, TheContentDecidesTheFormatNotTheName) {
  TempFile renamed("-jpeg-named.gif");
  std::filesystem::copy_file(ShippedImage("frmDialogBack.jpg"), renamed.Path());
  const auto picture = LoadPicture(renamed.Path().string());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture.Width(), 128);
  // The title's transparent colour is black: its corner pixel is exactly black.
  const auto title = LoadPicture(ShippedImage("buntitleALL.gif").string());
  ASSERT_TRUE(title);
  EXPECT_EQ(PixelOf(title, 0, 0), RGB(0, 0, 0));
}

TEST(LoadPicture, MissingOrMalformedFilesGiveNoPicture) {
  EXPECT_FALSE(LoadPicture(""));
  EXPECT_FALSE(LoadPicture(ShippedImage("no-such-picture.gif").string()));
  TempFile garbage("-garbage.gif");
  {
    std::ofstream out(garbage.Path(), std::ios::binary);
    out << "GIF89a\x10\x00\x10\x00 this is not really a picture";
  }
  EXPECT_FALSE(LoadPicture(garbage.Path().string()));
  TempFile vendor("-vendor.gif");
  std::filesystem::copy_file(ShippedImage("vendor.gif"), vendor.Path());
  EXPECT_FALSE(LoadPicture(vendor.Path().string())) << "the vendor file is text";
}

}  // namespace
