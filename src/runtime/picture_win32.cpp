#include <windows.h>
// after windows.h
#include <objbase.h>
#include <wincodec.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/picture.h"
#include "runtime/picture_resample.h"

namespace parv::runtime {

Picture::Picture(Picture&& other) noexcept
    : bitmap_(std::move(other.bitmap_)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    bitmap_ = std::move(other.bitmap_);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

namespace {

// What one thread keeps for decoding pictures: COM initialised on it, one picture factory and
// the decoders' class objects of its apartment, made on the thread's first picture. The
// user-interface thread keeps them for the whole run; a worker releases them before it ends
// (not in the thread's exit, which runs under the loader's lock). Creating a factory per
// picture cost more than decoding a small GIF, and so did creating a decoder by its class name
// (a registry lookup each time). Null members when COM or the object is not available. Plain
// pointers rather than owners on purpose: nothing may release them in the thread's exit.
class ThreadDecoding {
 public:
  ThreadDecoding() {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    comStarted_ = SUCCEEDED(result);
    if (FAILED(result) && result != RPC_E_CHANGED_MODE) return;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(&factory_))))
      factory_ = nullptr;
    gif_ = ClassOf(CLSID_WICGifDecoder);
    jpeg_ = ClassOf(CLSID_WICJpegDecoder);
  }
  ThreadDecoding(const ThreadDecoding&) = delete;
  ThreadDecoding& operator=(const ThreadDecoding&) = delete;

  void Release() {
    ReleaseOnce(factory_);
    ReleaseOnce(gif_);
    ReleaseOnce(jpeg_);
    if (std::exchange(comStarted_, false)) CoUninitialize();
  }

  IWICImagingFactory* Factory() const { return factory_; }
  IClassFactory* DecoderClass(const CLSID& decoder) const {
    return IsEqualCLSID(decoder, CLSID_WICGifDecoder) ? gif_ : jpeg_;
  }

 private:
  static IClassFactory* ClassOf(const CLSID& id) {
    IClassFactory* factory = nullptr;
    if (FAILED(CoGetClassObject(id, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                reinterpret_cast<void**>(&factory))))
      return nullptr;
    return factory;
  }
  template <typename T>
  static void ReleaseOnce(T*& object) {
    if (object) std::exchange(object, nullptr)->Release();
  }

  bool comStarted_ = false;
  IWICImagingFactory* factory_ = nullptr;
  IClassFactory* gif_ = nullptr;
  IClassFactory* jpeg_ = nullptr;
};

ThreadDecoding& Decoding() {
  thread_local ThreadDecoding decoding;
  return decoding;
}

// The formats the program ships get their decoder straight from the file's signature (the
// same signatures the platform registers for them): asking the factory to find a decoder
// tries every installed one in turn, which cost more than decoding a small GIF. Any other
// content still goes to the factory.
const CLSID* DecoderForSignature(const unsigned char* head, ULONG length) {
  const auto startsWith = [&](std::string_view signature) {
    return length >= signature.size() && std::memcmp(head, signature.data(), signature.size()) == 0;
  };
  if (startsWith("GIF87a") || startsWith("GIF89a")) return &CLSID_WICGifDecoder;
  if (startsWith("\xFF\xD8\xFF")) return &CLSID_WICJpegDecoder;
  return nullptr;
}

HRESULT OpenDecoder(IWICImagingFactory& factory, IWICStream& stream, const std::vector<BYTE>& bytes,
                    ComRef<IWICBitmapDecoder>& decoder) {
  const CLSID* known = DecoderForSignature(bytes.data(), static_cast<ULONG>(bytes.size()));
  IClassFactory* decoderClass = known ? Decoding().DecoderClass(*known) : nullptr;
  if (decoderClass && SUCCEEDED(decoderClass->CreateInstance(nullptr, IID_IWICBitmapDecoder,
                                                             reinterpret_cast<void**>(decoder.Put()))))
    return decoder->Initialize(&stream, WICDecodeMetadataCacheOnDemand);
  return factory.CreateDecoderFromStream(&stream, nullptr, WICDecodeMetadataCacheOnDemand, decoder.Put());
}

// Reads the whole file in one go: the decoders read their input in small pieces, and each
// piece from a file is a call into the system.
bool ReadWholeFile(const std::string& path, std::vector<BYTE>& bytes) {
  const FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  LARGE_INTEGER size{};
  DWORD read = 0;
  return GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0 && size.QuadPart <= kMaxPictureFileBytes &&
         (bytes.resize(static_cast<size_t>(size.QuadPart)),
          ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) &&
         read == bytes.size();
}

}  // namespace

Picture ResizePicture(const Picture& picture, int width, int height) {
  if (!picture || width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return {};
  const int sourceWidth = picture.Width();
  const int sourceHeight = picture.Height();
  std::vector<std::uint32_t> source(static_cast<size_t>(sourceWidth) * static_cast<size_t>(sourceHeight));
  if (!ReadPixels(picture.Bitmap(), sourceWidth, sourceHeight, source.data())) return {};
  for (std::uint32_t& pixel : source) pixel &= 0x00FFFFFFu;
  const std::vector<std::uint32_t> resized = ResamplePixels(source, sourceWidth, sourceHeight, width, height);
  void* bits = nullptr;
  GdiBitmap bitmap = resized.empty() ? GdiBitmap() : CreatePixelBitmap(width, height, &bits);
  if (!bitmap) return {};
  std::memcpy(bits, resized.data(), resized.size() * sizeof resized[0]);
  GdiFlush();
  return Picture(std::move(bitmap), width, height);
}

void EndPictureDecodingOnThisThread() {
  Decoding().Release();
}

Picture LoadPicture(const std::string& path) {
  if (path.empty()) return {};
  IWICImagingFactory* factory = Decoding().Factory();
  if (!factory) return {};
  // The bytes outlive every object below that reads them.
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(path, bytes)) return {};
  ComRef<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.Put())) ||
      FAILED(stream->InitializeFromMemory(bytes.data(), static_cast<DWORD>(bytes.size()))))
    return {};
  ComRef<IWICBitmapDecoder> decoder;
  if (FAILED(OpenDecoder(*factory, *stream.Get(), bytes, decoder))) return {};
  ComRef<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, frame.Put()))) return {};
  UINT width = 0, height = 0;
  if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 ||
      width > static_cast<UINT>(kMaxPictureSide) || height > static_cast<UINT>(kMaxPictureSide))
    return {};
  ComRef<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.Put())) ||
      FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                   0.0, WICBitmapPaletteTypeCustom)))
    return {};

  void* bits = nullptr;
  // Top-down rows, as WIC delivers them.
  GdiBitmap bitmap = CreatePixelBitmap(static_cast<int>(width), static_cast<int>(height), &bits);
  if (!bitmap) return {};
  Picture picture(std::move(bitmap), static_cast<int>(width), static_cast<int>(height));
  const UINT stride = width * 4;
  if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) return {};
  // The fourth byte of a 32bppBGR pixel is unspecified (the decoder may write 0xFF). GDI's
  // colour-to-monochrome copy compares whole pixels with the background colour, so a stray
  // byte there would make no pixel match: clear it.
  auto* pixel = static_cast<std::uint32_t*>(bits);
  for (size_t i = 0, count = static_cast<size_t>(width) * height; i < count; ++i) pixel[i] &= 0x00FFFFFFu;
  GdiFlush();
  return picture;
}

}  // namespace parv::runtime
