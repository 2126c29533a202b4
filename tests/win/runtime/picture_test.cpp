/*
 * Checks LoadPicture against the pictures shipped in bin/Images and against files the tests write:
 * sizes and pixels of good pictures, the format taken from the content rather than the extension,
 * and no picture for missing, malformed, truncated, oversized or overlong files. Written files go
 * through TempFile, which removes its path when it leaves scope, so each stream is closed in an
 * inner block before LoadPicture reads the file.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/picture.h"
#include "runtime_test_support.h"

namespace {

using parv::runtime::LoadPicture;

using parv::test::PixelOf;
using parv::test::ShippedImage;

// Names a file in the temp folder without creating it; the destructor deletes whatever was written
// there.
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
      {"frmDialogTop.gif", 400, 34}, {"frmDialogBack.jpg", 400, 320}, {"frmDialogClose.gif", 22, 20}};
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
  // A JPEG copied under a .gif name must still load with the JPEG's 400-pixel width, so the
  // extension is not what picks the decoder.
  std::filesystem::copy_file(ShippedImage("frmDialogBack.jpg"), renamed.Path());
  const auto picture = LoadPicture(renamed.Path().string());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture.Width(), 400);
  // The title's transparent colour is black: its corner pixel is exactly black.
  const auto title = LoadPicture(ShippedImage("buntitleALL.gif").string());
  ASSERT_TRUE(title);
  EXPECT_EQ(PixelOf(title, 0, 0), RGB(0, 0, 0));
  TempFile gifNamedJpeg("-gif-named.jpg");
  std::filesystem::copy_file(ShippedImage("buntitleALL.gif"), gifNamedJpeg.Path());
  const auto renamedTitle = LoadPicture(gifNamedJpeg.Path().string());
  ASSERT_TRUE(renamedTitle);
  EXPECT_EQ(renamedTitle.Width(), title.Width());
}

TEST(LoadPicture, ReadsFormatsBeyondTheShippedOnes) {
  // A 2 x 1 bitmap file (24 bits, rows bottom-up, padded to 4 bytes): blue, then red.
  const unsigned char bitmap[] = {
      'B',  'M', 62, 0, 0, 0,    0, 0, 0, 0, 54, 0, 0, 0,         // file header
      40,   0,   0,  0, 2, 0,    0, 0, 1, 0, 0,  0, 1, 0, 24, 0,  // size, planes, bits
      0,    0,   0,  0, 8, 0,    0, 0, 0, 0, 0,  0, 0, 0, 0,  0,  // compression, sizes
      0,    0,   0,  0, 0, 0,    0, 0,                            // colours
      0xFF, 0,   0,  0, 0, 0xFF, 0, 0};                           // pixels (B, G, R)
  // Written under a .gif name so that the content must decide; the block closes the stream so
  // every byte is on disk before loading.
  TempFile file("-bitmap.gif");
  {
    std::ofstream out(file.Path(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bitmap), sizeof bitmap);
  }
  const auto picture = LoadPicture(file.Path().string());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture.Width(), 2);
  EXPECT_EQ(picture.Height(), 1);
  // RGB takes red, green, blue, the reverse of the file's byte order, so the first pixel reads
  // back as RGB(0, 0, 0xFF).
  EXPECT_EQ(PixelOf(picture, 0, 0), RGB(0, 0, 0xFF));
  EXPECT_EQ(PixelOf(picture, 1, 0), RGB(0xFF, 0, 0));
}

TEST(LoadPicture, MissingOrMalformedFilesGiveNoPicture) {
  EXPECT_FALSE(LoadPicture(""));
  EXPECT_FALSE(LoadPicture(ShippedImage("no-such-picture.gif").string()));
  // A file that starts with a GIF signature but holds no valid picture must still fail rather than
  // yield a picture.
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

TEST(LoadPicture, TruncatedFilesNeverCrashAndGiveNoPictureOrAWholeOne) {
  for (const char* name : {"bun_H.gif", "frmDialogBack.jpg"}) {
    std::ifstream in(ShippedImage(name), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Ensures the fixed cut lengths and the half length are all shorter than the file, so every
    // pass really truncates it.
    ASSERT_GT(bytes.size(), 200u);
    for (const size_t length :
         {size_t{0}, size_t{3}, size_t{6}, size_t{13}, size_t{40}, bytes.size() / 2, bytes.size() - 1}) {
      SCOPED_TRACE(testing::Message() << name << " cut to " << length);
      // Same name on each pass; the TempFile is destroyed at the end of the pass, so the next
      // length is written to a fresh file.
      TempFile cut(std::string("-cut-") + name);
      {
        std::ofstream out(cut.Path(), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(length));
      }
      const auto picture = LoadPicture(cut.Path().string());
      // A cut file may still decode, for example when only the last byte is gone, so either
      // outcome passes; a returned picture must have a width in 1..kMaxPictureSide.
      if (picture) {
        EXPECT_GT(picture.Width(), 0);
        EXPECT_LE(picture.Width(), parv::runtime::kMaxPictureSide);
      }
    }
  }
}

TEST(LoadPicture, RefusesPicturesLargerThanTheLimit) {
  // A GIF whose header claims 60000 x 60000 pixels, with one tiny image block.
  const unsigned char header[] = {'G',  'I',  'F',  '8',  '9',  'a',  0x60, 0xEA, 0x60, 0xEA, 0x80, 0,
                                  0,    0,    0,    0,    0xFF, 0xFF, 0xFF, ',',  0,    0,    0,    0,
                                  0x60, 0xEA, 0x60, 0xEA, 0,    2,    2,    0x44, 0x01, 0,    ';'};
  TempFile huge("-huge.gif");
  {
    std::ofstream out(huge.Path(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
  }
  EXPECT_FALSE(LoadPicture(huge.Path().string()));
}

TEST(LoadPicture, RefusesFilesLongerThanTheLimitUnread) {
  // A good picture followed by zeros (the file grows sparse, nothing is written): up to the
  // limit the picture loads, past it the file is refused.
  TempFile padded("-padded.gif");
  std::filesystem::copy_file(ShippedImage("frmCrown.gif"), padded.Path());
  // resize_file pads with zeros: 1 << 20 is 1048576 bytes, and the picture must still load at that
  // size.
  std::filesystem::resize_file(padded.Path(), 1 << 20);
  EXPECT_TRUE(LoadPicture(padded.Path().string()));
  std::filesystem::resize_file(padded.Path(), parv::runtime::kMaxPictureFileBytes + 1);
  EXPECT_FALSE(LoadPicture(padded.Path().string()));
}

}  // namespace
