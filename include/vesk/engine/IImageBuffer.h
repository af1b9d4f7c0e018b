// A reference-counted video frame as it crosses between the engine and the SDK.
//
// Threads: any; the reference count is thread-safe. Each holder takes its own
// reference with AddRef and gives it back with Release.
#pragma once

#include <cstdint>

namespace vesksdk {

class IImageBuffer {
 public:
  // Pixel-type code of the producer: 1 = 32-bit pixels made by the SDK.
  virtual int32_t GetFormat() const = 0;     // 0
  virtual int32_t GetWidth() const = 0;      // 1
  virtual int32_t GetHeight() const = 0;     // 2
  virtual uint8_t* GetData() = 0;            // 3
  virtual uint8_t* GetBuffer() = 0;          // 4 (the same bytes as GetData)
  virtual uint32_t GetSize() const = 0;      // 5 (bytes)
  virtual void AddRef() = 0;                 // 6
  virtual void Release() = 0;                // 7

 protected:
  ~IImageBuffer() = default;
};

}  // namespace vesksdk
