/*
 * Turns encoded pictures into pixel buffers and back. DecodeFile reads a size-capped regular file
 * through ReadSmallFile, then hands the bytes to DecodeMemory, which picks PNG, JPEG or BMP by
 * their leading bytes. Encode checks the pixel view and dispatches by the requested format. Each
 * entry clears its output first, so a false result leaves it empty.
 */
#include "Platform/GraphicSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include <glog/logging.h>

#include "Platform/linux/PictureCodec.h"

namespace vesksdk {

namespace {

// Reads a whole regular file of at most `limit` bytes.
bool ReadSmallFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    LOG(INFO) << "open picture failed, errno:" << errno << ", path:" << path;
    return false;
  }
  struct stat info {};
  // fstat on the open descriptor checks the very file being read. Non-regular files such as FIFOs
  // or devices are refused, since their size would not bound the read.
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= limit;
  if (!ok) {
    LOG(INFO) << "picture file refused (not a regular file or larger than " << limit << " bytes), path:" << path;
  } else {
    try {
      // An allocation failure becomes a false result instead of an exception.
      bytes.resize(static_cast<size_t>(info.st_size));
    } catch (const std::bad_alloc&) {
      ok = false;
    }
    size_t done = 0;
    while (ok && done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // A zero-byte read before the expected size means the file shrank after fstat, so it fails
      // instead of looping forever.
      if (n <= 0) {
        LOG(INFO) << "read picture failed, errno:" << errno << ", path:" << path;
        ok = false;
      } else {
        done += static_cast<size_t>(n);
      }
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool GraphicSystem::DecodeFile(const std::string& path, Picture& out) {
  out.Clear();
  std::vector<uint8_t> bytes;
  // The read cap kMaxEncodedBytes bounds memory before any decoder sees the data.
  return ReadSmallFile(path, kMaxEncodedBytes, bytes) && DecodeMemory(bytes.data(), bytes.size(), out);
}

bool GraphicSystem::DecodeMemory(const uint8_t* bytes, size_t size, Picture& out) {
  out.Clear();
  if (bytes == nullptr || size == 0) {
    LOG(INFO) << "decode picture: no data";
    return false;
  }
  // Formats are tried by signature, so a file name extension plays no part.
  if (codec::LooksLikePng(bytes, size)) return codec::DecodePng(bytes, size, out);
  if (codec::LooksLikeJpeg(bytes, size)) return codec::DecodeJpeg(bytes, size, out);
  if (codec::LooksLikeBmp(bytes, size)) return codec::DecodeBmp(bytes, size, out);
  LOG(INFO) << "decode picture: unknown format, size:" << size;
  return false;
}

bool GraphicSystem::Encode(const PixelView& picture, ImageFormat format, std::vector<uint8_t>& out) {
  out.clear();
  // The stride must hold a full row of 4-byte pixels: a width of 100 needs a stride of at least
  // 400 bytes.
  if (picture.pixels == nullptr || !IsAcceptablePictureSize(picture.width, picture.height) ||
      picture.stride < picture.width * 4) {
    LOG(INFO) << "encode picture refused, width:" << picture.width << ", height:" << picture.height;
    return false;
  }
  switch (format) {
    case ImageFormat::kBmp:
      return codec::EncodeBmp(picture, out);
    case ImageFormat::kPng:
      return codec::EncodePng(picture, out);
    // JPEG has no encoder here; it falls through to the log and returns false.
    case ImageFormat::kJpeg:
      break;
  }
  LOG(INFO) << "encode picture: format not written";
  return false;
}

}  // namespace vesksdk
