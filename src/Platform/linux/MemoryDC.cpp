/*
 * Implements the drawing surface. Create allocates a zeroed width x height buffer of 32-bit pixels
 * and wraps it in a pixman image. The copy and blend calls go through Composite, which checks the
 * rects and clips the destination to the surface. It then either lays the source on unscaled or
 * first scales just the visible part into scaled_. Fill writes through pixman, and DrawYUV
 * converts with libyuv either straight into place or into yuvScratch_ followed by Composite.
 * Saving encodes the whole surface through GraphicSystem::Encode. Drawing on a DC without a
 * surface returns false.
 */
#include "Platform/linux/MemoryDC.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <glog/logging.h>
#include <libyuv/convert_argb.h>

#include "Platform/GraphicSystem.h"

namespace vesksdk {

namespace {

// One I420 draw log line in this many: the line would otherwise fire per frame.
constexpr uint32_t kYuvLogInterval = 100;

// Addresses in log lines follow a literal "0x".
struct Hex {
  const void* address;
};
std::ostream& operator<<(std::ostream& stream, Hex hex) {
  // No prefix or padding is written; the log lines put the literal 0x before it.
  return stream << std::hex << reinterpret_cast<uintptr_t>(hex.address) << std::dec;
}

bool RectInside(const PixelRect& rect, int32_t width, int32_t height) {
  // Right and bottom edges are summed in 64 bits, so a left near the int32 maximum cannot wrap
  // into a passing check.
  return !rect.IsEmpty() && rect.left >= 0 && rect.top >= 0 &&
         static_cast<int64_t>(rect.left) + rect.width <= width && static_cast<int64_t>(rect.top) + rect.height <= height;
}

// The part of `rect` on a width x height surface (may be empty).
PixelRect Clip(const PixelRect& rect, int32_t width, int32_t height) {
  // On a 20x20 surface, {-10, 5, 30, 10} clips to left 0, top 5, right 20, bottom 15, giving {0,
  // 5, 20, 10}. The 64-bit edges keep left + width from overflowing.
  const int64_t left = std::max<int64_t>(rect.left, 0);
  const int64_t top = std::max<int64_t>(rect.top, 0);
  const int64_t right = std::min<int64_t>(static_cast<int64_t>(rect.left) + rect.width, width);
  const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(rect.top) + rect.height, height);
  // A rect that misses the surface or only touches its edge yields an empty rect, which callers
  // treat as nothing to draw.
  if (right <= left || bottom <= top) return {};
  return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
          static_cast<int32_t>(bottom - top)};
}

uint32_t Premultiplied(uint32_t colour) {
  const uint32_t alpha = colour >> 24;
  // The surface stores premultiplied colour, rounded to nearest: alpha 128 on a channel of 255
  // gives (255 * 128 + 127) / 255 = 128.
  auto channel = [alpha](uint32_t value) { return (value * alpha + 127) / 255; };
  return (alpha << 24) | (channel((colour >> 16) & 0xFF) << 16) | (channel((colour >> 8) & 0xFF) << 8) |
         channel(colour & 0xFF);
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // O_TRUNC replaces any earlier contents, and new files get mode 0644.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    LOG(INFO) << "_wfopen GetLastError:" << errno;
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // Interrupted writes are retried, and short writes continue from where they stopped.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      LOG(INFO) << "Save status:" << errno;
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // The close result counts, since a write error may be reported only on close.
  return ::close(fd) == 0;
}

}  // namespace

std::unique_ptr<IMemoryDC> CreateMemoryDC() { return std::make_unique<MemoryDC>(); }

size_t I420FrameSize(int32_t width, int32_t height) {
  if (!IsAcceptablePictureSize(width, height)) return 0;
  // Chroma planes are half size rounded up: 5x3 gives 3x2 = 6 bytes per plane, so the frame is 15
  // + 2 * 6 = 27 bytes. An unacceptable size returns 0, which callers treat as refusal.
  const size_t chroma = static_cast<size_t>((width + 1) / 2) * static_cast<size_t>((height + 1) / 2);
  return static_cast<size_t>(width) * static_cast<size_t>(height) + 2 * chroma;
}

MemoryDC::MemoryDC() { LOG(INFO) << "new MemoryDC:0x" << Hex{this}; }

MemoryDC::~MemoryDC() {
  LOG(INFO) << "~MemoryDC:0x" << Hex{this};
  Destroy();
}

bool MemoryDC::CreateFromImage(const uint8_t* bytes, size_t size) {
  Picture picture;
  if (!GraphicSystem::DecodeMemory(bytes, size, picture)) {
    LOG(INFO) << "create image failed, uSize:" << size;
    return false;
  }
  LOG(INFO) << "picturePtr w:" << picture.width << ", h:" << picture.height;
  if (!Create(picture.width, picture.height)) {
    LOG(INFO) << "Create MemoryDC failed";
    return false;
  }
  // Create sized the surface to the decoded picture, and its pixels are copied in.
  std::memcpy(GetPixels(), picture.pixels.data(), picture.pixels.size());
  return true;
}

bool MemoryDC::Create(int32_t width, int32_t height) {
  LOG(INFO) << "Create DC size:" << width << "x" << height << ", this:0x" << Hex{this};
  // Destroy runs first, so a failed Create leaves the DC with no surface rather than the old one.
  Destroy();
  if (!IsAcceptablePictureSize(width, height)) {
    LOG(INFO) << "CreateDIBSection GetLastError:" << EINVAL;
    return false;
  }
  // The trailing () zero-fills the pixels, so a new DC starts fully transparent black. nothrow
  // turns an allocation failure into the null check below.
  pixels_.reset(new (std::nothrow) uint32_t[static_cast<size_t>(width) * static_cast<size_t>(height)]());
  if (!pixels_) {
    LOG(INFO) << "CreateDIBSection GetLastError:" << ENOMEM;
    return false;
  }
  // The pixman image draws straight into pixels_ with a stride of width * 4 bytes. It does not own
  // that buffer, so Destroy drops surface_ before pixels_.
  surface_.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels_.get(), width * 4));
  if (!surface_) {
    LOG(INFO) << "CreateDIBSection GetLastError:" << ENOMEM;
    pixels_.reset();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void MemoryDC::Destroy() {
  // pixels_ exists only alongside surface_, so no surface means nothing to free.
  if (!surface_) return;
  LOG(INFO) << "Destroy 0x" << Hex{this};
  surface_.reset();
  pixels_.reset();
  width_ = 0;
  height_ = 0;
}

// The stride is width * 4 because the surface rows have no padding.
PixelView MemoryDC::View() const { return {GetPixels(), width_, height_, width_ * 4}; }

bool MemoryDC::CreateFrom(const IMemoryDC& source) {
  if (!source.IsValid() || !Create(source.GetWidth(), source.GetHeight())) {
    LOG(INFO) << "err! Create DC width:" << source.GetWidth() << ", height:" << source.GetHeight() << "err! from:0x"
              << Hex{&source};
    return false;
  }
  // Create sized this DC to the source, so both buffers hold GetPixelSize bytes.
  std::memcpy(GetPixels(), source.GetPixels(), GetPixelSize());
  return true;
}

bool MemoryDC::Composite(pixman_op_t op, const PixelView& source, const PixelRect& sourceRect,
                         const PixelRect& destination) {
  if (!surface_) {
    LOG(INFO) << "err! this:0x" << Hex{this} << ", no surface";
    return false;
  }
  if (source.pixels == nullptr || source.stride < source.width * 4 ||
      !RectInside(sourceRect, source.width, source.height)) {
    LOG(INFO) << "err! this:0x" << Hex{this} << ", source rect outside source, from:0x" << Hex{source.pixels};
    return false;
  }
  // Larger destinations are refused: the scaling arithmetic works in 16.16 fixed point.
  if (destination.IsEmpty() || destination.width > kMaxPictureSide || destination.height > kMaxPictureSide) {
    LOG(INFO) << "err! this:0x" << Hex{this} << ", destination " << destination.width << "x" << destination.height;
    return false;
  }
  const PixelRect visible = Clip(destination, width_, height_);
  // A destination wholly off the surface succeeds without drawing.
  if (visible.IsEmpty()) return true;

  if (sourceRect.width == destination.width && sourceRect.height == destination.height) {
    // Equal sizes mean no scaling. fromX and fromY skip the clipped-off part of the source: a
    // destination starting at x = -10 gives fromX = 10.
    return LayOn(op, source, sourceRect, visible.left - destination.left, visible.top - destination.top, visible);
  }
  // A scaled draw scales only the visible part of the destination, then lays it on.
  const size_t bytes = static_cast<size_t>(visible.width) * static_cast<size_t>(visible.height) * 4;
  // scaled_ only grows, so repeated draws of similar size do not reallocate.
  if (scaled_.size() < bytes) scaled_.resize(bytes);
  // window is the visible part in destination-relative coordinates, so the scaler computes only
  // pixels that will land on the surface.
  const PixelRect window{visible.left - destination.left, visible.top - destination.top, visible.width,
                         visible.height};
  if (!scaler_.Scale(source, sourceRect, destination.width, destination.height, window, scaled_.data(),
                     visible.width * 4)) {
    LOG(INFO) << "err! this:0x" << Hex{this} << ", scaling failed";
    return false;
  }
  return LayOn(op, {scaled_.data(), visible.width, visible.height, visible.width * 4},
               {0, 0, visible.width, visible.height}, 0, 0, visible);
}

bool MemoryDC::LayOn(pixman_op_t op, const PixelView& source, const PixelRect& sourceRect, int32_t fromX,
                     int32_t fromY, const PixelRect& visible) {
  // Points at the top-left pixel of sourceRect within the source rows.
  const uint8_t* origin = source.pixels + static_cast<size_t>(sourceRect.top) * source.stride +
                          static_cast<size_t>(sourceRect.left) * 4;
  // pixman only reads a source image; its interface is not const.
  PixmanImage image(pixman_image_create_bits(PIXMAN_a8r8g8b8, sourceRect.width, sourceRect.height,
                                             reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(origin)), source.stride));
  if (!image) {
    LOG(INFO) << "err! this:0x" << Hex{this} << ", pixman image failed";
    return false;
  }
  // Reads from the source at fromX/fromY, uses no mask and writes to the clipped destination,
  // copying or blending by op.
  pixman_image_composite32(op, image.get(), nullptr, surface_.get(), fromX, fromY, 0, 0, visible.left, visible.top,
                           visible.width, visible.height);
  return true;
}

bool MemoryDC::AlphaBlend(const PixelRect& destination, const IMemoryDC& source, const PixelRect& sourceRect) {
  if (!source.IsValid()) {
    LOG(INFO) << "err! this:0x" << Hex{this} << ", from:0x" << Hex{&source} << " has no surface";
    return false;
  }
  // The other DC's view uses width * 4 as its stride, the layout Create gives every MemoryDC.
  return Composite(PIXMAN_OP_OVER, {source.GetPixels(), source.GetWidth(), source.GetHeight(), source.GetWidth() * 4},
                   sourceRect, destination);
}

bool MemoryDC::AlphaBlend(const PixelRect& destination, const PixelView& source, const PixelRect& sourceRect) {
  if (source.pixels == nullptr) {
    LOG(INFO) << "err! this:0x" << Hex{this} << ", data is nullptr";
    return false;
  }
  return Composite(PIXMAN_OP_OVER, source, sourceRect, destination);
}

bool MemoryDC::CopyFrom(const PixelRect& destination, const IMemoryDC& source, const PixelRect& sourceRect) {
  if (!source.IsValid()) {
    LOG(INFO) << "err! this:0x" << Hex{this} << ", from:0x" << Hex{&source} << " has no surface";
    return false;
  }
  return Composite(PIXMAN_OP_SRC, {source.GetPixels(), source.GetWidth(), source.GetHeight(), source.GetWidth() * 4},
                   sourceRect, destination);
}

bool MemoryDC::CopyFrom(const PixelRect& destination, const PixelView& source, const PixelRect& sourceRect) {
  return Composite(PIXMAN_OP_SRC, source, sourceRect, destination);
}

bool MemoryDC::Fill(const PixelRect& rect, uint32_t colour) {
  if (!surface_) {
    LOG(INFO) << "err! this:0x" << Hex{this} << ", no surface";
    return false;
  }
  const PixelRect visible = Clip(rect, width_, height_);
  if (visible.IsEmpty()) return true;
  // pixman_fill takes the stride in 32-bit words, hence width_ and not width_ * 4. The colour is
  // premultiplied to match the surface format.
  pixman_fill(pixels_.get(), width_, 32, visible.left, visible.top, visible.width, visible.height, Premultiplied(colour));
  return true;
}

bool MemoryDC::DrawCursor(const CursorImage& cursor) {
  // An invisible or empty cursor returns false, not success.
  if (!cursor.visible || cursor.image.IsEmpty()) return false;
  // The hotspot lands on the cursor position: at (100, 50) with hotspot (4, 2) the image starts at
  // (96, 48). Composite clips any part that falls off the surface.
  const PixelRect destination{cursor.x - cursor.hotspotX, cursor.y - cursor.hotspotY, cursor.image.width,
                              cursor.image.height};
  return AlphaBlend(destination, PixelView::Of(cursor.image), {0, 0, cursor.image.width, cursor.image.height});
}

bool MemoryDC::SaveToMemory(ImageFormat format, std::vector<uint8_t>& out) const {
  out.clear();
  if (!surface_) {
    LOG(INFO) << "GlobalAlloc GetLastError:" << EINVAL;
    return false;
  }
  // Encodes the whole surface; Encode clears out and refuses formats it cannot write.
  if (!GraphicSystem::Encode(View(), format, out)) {
    LOG(INFO) << "CreateStreamOnHGlobal GetLastError:" << EINVAL;
    return false;
  }
  return true;
}

bool MemoryDC::SaveToPngFile(const std::string& path) const {
  if (path.empty()) {
    LOG(INFO) << "SaveToFile pFileName is nullptr";
    return false;
  }
  if (!surface_) {
    LOG(INFO) << "GetDIBits is GetLastError:" << EINVAL;
    return false;
  }
  std::vector<uint8_t> encoded;
  // The PNG is built fully in memory before the file is opened, so an encode failure leaves any
  // existing file untouched.
  if (!GraphicSystem::Encode(View(), ImageFormat::kPng, encoded)) {
    LOG(INFO) << "Save status:" << EINVAL;
    return false;
  }
  return WriteWholeFile(path, encoded);
}

bool MemoryDC::DrawYUV(const uint8_t* data, size_t size, int32_t width, int32_t height) {
  // Targets the whole surface, so a frame of another size is scaled to fit.
  return DrawYUV(data, size, width, height, {0, 0, width_, height_});
}

bool MemoryDC::DrawYUV(const uint8_t* data, size_t size, int32_t width, int32_t height,
                       const PixelRect& destination) {
  // Logs on draws 0, 100, 200 and so on. The counter is unsigned, so it wraps back to 0 without
  // trouble.
  if (yuvDraws_++ % kYuvLogInterval == 0) {
    LOG(INFO) << "this:0x" << Hex{this} << ", DrawYUV pData:0x" << Hex{data} << ", width:" << width
              << ", height:" << height;
  }
  const size_t needed = I420FrameSize(width, height);
  // size must hold all three planes. A smaller buffer or an unacceptable size is refused before
  // any plane pointer is formed.
  if (data == nullptr || needed == 0 || size < needed) {
    LOG(INFO) << "err! this:0x" << Hex{this} << ", DrawYUV size:" << size << " for " << width << "x" << height;
    return false;
  }
  const uint8_t* y = data;
  // The planes follow each other: Y of width x height, then U and V, each half size rounded up.
  // For 5x3, U starts at byte 15 and V at byte 21.
  const uint8_t* u = y + static_cast<size_t>(width) * height;
  const int chromaStride = (width + 1) / 2;
  const uint8_t* v = u + static_cast<size_t>(chromaStride) * ((height + 1) / 2);
  // The frame converts straight into the surface only when it fills the destination exactly and
  // the destination lies wholly on the surface.
  const bool direct = destination.width == width && destination.height == height &&
                      RectInside(destination, width_, height_);
  if (direct) {
    // Passing the surface stride width_ * 4 makes each row land in place within a wider surface.
    uint8_t* target = GetPixels() + (static_cast<size_t>(destination.top) * width_ + destination.left) * 4;
    return libyuv::I420ToARGB(y, width, u, chromaStride, v, chromaStride, target, width_ * 4, width, height) == 0;
  }
  try {
    // The scratch buffer keeps its size, so later frames of the same size reuse it.
    yuvScratch_.resize(static_cast<size_t>(width) * height * 4);
  } catch (const std::bad_alloc&) {
    LOG(INFO) << "err! this:0x" << Hex{this} << ", DrawYUV out of memory";
    return false;
  }
  if (libyuv::I420ToARGB(y, width, u, chromaStride, v, chromaStride, yuvScratch_.data(), width * 4, width, height) != 0) {
    return false;
  }
  // Composite with SRC then scales and clips the converted frame into destination.
  return Composite(PIXMAN_OP_SRC, {yuvScratch_.data(), width, height, width * 4}, {0, 0, width, height}, destination);
}

}  // namespace vesksdk
