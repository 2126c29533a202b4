#pragma once
#include <windows.h>

#include <string>
#include <utility>

#include "runtime/handles.h"

// A loaded picture: one move-only owner of a 32-bit bitmap and its pixel size.
namespace parv::runtime {

class Picture {
 public:
  Picture() = default;
  Picture(GdiBitmap bitmap, int width, int height)
      : bitmap_(std::move(bitmap)), width_(width), height_(height) {}
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;

  explicit operator bool() const { return static_cast<bool>(bitmap_); }
  HBITMAP Bitmap() const { return bitmap_.Get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  GdiBitmap bitmap_;
  int width_ = 0;
  int height_ = 0;
};

// Loads a picture file with the platform's picture loader (WIC): GIF and JPEG (and any other
// format the platform reads); the file's content decides the format, not its name. Returns an
// empty picture when the file is missing, unreadable, malformed or larger than kMaxPictureSide.
Picture LoadPicture(const std::string& path);

// Releases what this thread keeps for decoding pictures (its picture factory and its COM
// initialisation; the next LoadPicture on it would make them anew). A worker thread that loaded
// pictures calls it before it ends; the user-interface thread keeps them for the whole run.
void EndPictureDecodingOnThisThread();

// The picture smoothly resized to width x height (picture_resample.h); an empty picture when
// it is empty, a size is not positive or exceeds kMaxPictureSide, or the system refuses.
Picture ResizePicture(const Picture& picture, int width, int height);

// Pictures beyond this many pixels on a side are refused: a hostile file cannot make us
// allocate gigabytes.
inline constexpr int kMaxPictureSide = 4096;
// Picture files beyond this many bytes are refused unread, for the same reason.
inline constexpr long long kMaxPictureFileBytes = 64ll * 1024 * 1024;

}  // namespace parv::runtime
