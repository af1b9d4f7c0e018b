// Copies a frame that the engine hands over as a surface (a graphics-card texture, a decoder
// surface, or bytes in its own memory) into plain memory, once per frame, so the composition
// can treat every frame as bytes.
//
//   std::unique_ptr<IHWBuffer> clone = CreateHWBuffer(pixelType);  // once per frame source
//   if (clone->CloneHWBuffer(info)) { copy clone->GetData(), clone->GetSize() bytes ... }
//   clone->ReleaseSource();
//
// Threads: a buffer is used only by its frame source, under the source's frame lock.
#pragma once

#include <cstdint>
#include <memory>

namespace vesksdk {

// Pixel types of surface frames.
constexpr int32_t kPixelTypeD3D9Surface = 5;
constexpr int32_t kPixelTypeD3D11Texture = 6;
constexpr int32_t kPixelTypeD3D11FromMemory = 3;
constexpr int32_t kPixelTypeD3D11FromMemoryAlt = 8;

// The engine's description of a surface frame; only these fields are read.
struct HWFrameInfo {
  const uint8_t* data = nullptr;  // frame bytes (memory frames and textures filled from memory)
  uint32_t size = 0;              // bytes at data
  int32_t width = 0;              // the size the engine announces for the frame
  int32_t height = 0;
  uint64_t sharedHandle = 0;      // shared texture (pixel type 6) or decoder surface (5)
};

class IHWBuffer {
 public:
  // Copies the frame; false leaves the previous copy as it was.
  virtual bool CloneHWBuffer(const HWFrameInfo* info) = 0;  // 0
  virtual uint32_t GetSize() const = 0;                     // 1 (bytes)
  virtual const uint8_t* GetData() const = 0;               // 2
  virtual int32_t GetWidth() const = 0;                     // 3
  virtual int32_t GetHeight() const = 0;                    // 4
  // Lets go of the frame's source object (the opened texture, the engine's bytes).
  virtual void ReleaseSource() = 0;                         // 5
  // Drops every device resource and the copy.
  virtual void Destroy() = 0;                               // 6
  virtual ~IHWBuffer() = default;                           // 7
};

// The buffer kind for a pixel type: 6 a Direct3D 11 texture, 3 and 8 a texture filled from
// memory, 5 a Direct3D 9 decoder surface, any other plain memory.
std::unique_ptr<IHWBuffer> CreateHWBuffer(int32_t pixelType);

}  // namespace vesksdk
