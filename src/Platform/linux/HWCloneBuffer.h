// The hardware clone buffer kinds. The Direct3D kinds run over the software stand-in of
// SoftGpu.h with the operations, checks and log lines of the real ones.
#pragma once

#include <memory>
#include <vector>

#include "Platform/HWCloneBuffer.h"
#include "Platform/linux/SoftGpu.h"

namespace vesksdk {

// The kind for `pixelType`, on `adapter`.
std::unique_ptr<IHWBuffer> CreateHWBuffer(int32_t pixelType, softgpu::Adapter& adapter);

// Fields every kind has: the copy (or borrowed bytes) and its size.
class HWBuffer : public IHWBuffer {
 public:
  uint32_t GetSize() const override { return size_; }
  const uint8_t* GetData() const override { return data_; }
  int32_t GetWidth() const override { return width_; }
  int32_t GetHeight() const override { return height_; }

 protected:
  const uint8_t* data_ = nullptr;
  uint32_t size_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

// Frame bytes already in memory: the buffer refers to them until ReleaseSource.
class MemoryBuffer : public HWBuffer {
 public:
  bool CloneHWBuffer(const HWFrameInfo* info) override;
  // The engine's bytes are valid only during its call: forget them.
  void ReleaseSource() override { data_ = nullptr; }
  void Destroy() override;
};

// Reading textures back into memory through a staging texture, shared by both Direct3D 11 kinds.
class Dx11ReadBack : public HWBuffer {
 public:
  explicit Dx11ReadBack(softgpu::Adapter& adapter);
  void Destroy() override;

 protected:
  // Makes the staging texture when missing or of another size. `logPrefix` names the kind.
  bool UpdateStaging(int32_t width, int32_t height, const char* logPrefix);
  // Copies `texture` into the staging texture, waits for the copy and reads it into the copy.
  bool ReadBack(const softgpu::Texture& texture, const char* logPrefix);

  std::unique_ptr<softgpu::Device> device_;
  std::unique_ptr<softgpu::DeviceContext> context_;
  std::shared_ptr<softgpu::Texture> staging_;
  std::unique_ptr<softgpu::Query> query_;
  bool queryTried_ = false;
  std::vector<uint8_t> copy_;
};

// A Direct3D 11 texture shared by handle.
class Dx11Buffer : public Dx11ReadBack {
 public:
  using Dx11ReadBack::Dx11ReadBack;
  bool CloneHWBuffer(const HWFrameInfo* info) override;
  void ReleaseSource() override { sharedTexture_.reset(); }
  void Destroy() override;

 private:
  std::shared_ptr<const softgpu::Texture> sharedTexture_;
};

// Frame bytes in memory, uploaded to a video texture and read back.
class Dx11BufferFromMem : public Dx11ReadBack {
 public:
  using Dx11ReadBack::Dx11ReadBack;
  bool CloneHWBuffer(const HWFrameInfo* info) override;
  void ReleaseSource() override {}  // the bytes were copied into the video texture
  void Destroy() override;

 private:
  void ClearOldHWbuffer();
  std::shared_ptr<softgpu::Texture> videoTexture_;
};

// A Direct3D 9 decoder surface, read through the 9Ex device and the decoder service.
class Dx9Buffer : public HWBuffer {
 public:
  explicit Dx9Buffer(softgpu::Adapter& adapter);
  bool CloneHWBuffer(const HWFrameInfo* info) override;
  void ReleaseSource() override { surface_.reset(); }
  void Destroy() override;

 private:
  std::unique_ptr<softgpu::Device> deviceEx_;
  std::unique_ptr<softgpu::DecoderService> decoderService_;
  std::shared_ptr<const softgpu::Texture> surface_;
  std::vector<uint8_t> copy_;
};

}  // namespace vesksdk
