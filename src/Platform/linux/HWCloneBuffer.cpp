/*
 * Copies a captured video frame, wherever it lives, into memory the layer can read. CreateHWBuffer
 * picks a kind by pixel type, and each kind's CloneHWBuffer validates the frame info, fetches the
 * frame and sets data_, size_, width_ and height_ for the HWBuffer getters. Both Direct3D 11 kinds
 * share Dx11ReadBack: they copy into a staging texture sized to the frame, wait on an event query,
 * then map it and copy the bytes into copy_. The memory kind only borrows the caller's pointer
 * until ReleaseSource. The other kinds' copy_ stays valid until the next clone or Destroy.
 */
#include "Platform/linux/HWCloneBuffer.h"

#include <cstring>

#include <glog/logging.h>

#include "Platform/Picture.h"

namespace vesksdk {

namespace {

// Polls of an event query before the copy is given up: the copy of one frame either finishes
// at once or the device is in trouble.
constexpr int kMaxQueryPolls = 100;

// Log prefixes that name the kind inside the shared read-back helpers.
const char kDx11[] = "Dx11Buffer";
const char kDx11FromMem[] = "Dx11BufferFromMem";

// Result codes are logged the way the platform prints them, as 0x-prefixed hex.
struct HexCode {
  softgpu::HResult code;
};
// std::dec is restored so later numbers on the same stream print in decimal again.
std::ostream& operator<<(std::ostream& stream, HexCode hex) {
  return stream << "0x" << std::hex << static_cast<uint32_t>(hex.code) << std::dec;
}

}  // namespace

// Uses the process-wide default adapter.
std::unique_ptr<IHWBuffer> CreateHWBuffer(int32_t pixelType) {
  return CreateHWBuffer(pixelType, softgpu::Adapter::Default());
}

std::unique_ptr<IHWBuffer> CreateHWBuffer(int32_t pixelType, softgpu::Adapter& adapter) {
  switch (pixelType) {
    case kPixelTypeD3D11Texture:
      return std::make_unique<Dx11Buffer>(adapter);
    case kPixelTypeD3D11FromMemory:
    case kPixelTypeD3D11FromMemoryAlt:
      return std::make_unique<Dx11BufferFromMem>(adapter);
    case kPixelTypeD3D9Surface:
      return std::make_unique<Dx9Buffer>(adapter);
    // Any pixel type not listed falls back to the in-memory kind.
    default:
      return std::make_unique<MemoryBuffer>();
  }
}

// --- MemoryBuffer

bool MemoryBuffer::CloneHWBuffer(const HWFrameInfo* info) {
  if (info == nullptr) {
    LOG(WARNING) << "MemoryBuffer::CloneHWBuffer info is NULL";
    return false;
  }
  // Only the pointer is kept and no bytes are copied. The fields are set even when the result
  // below is false.
  data_ = info->data;
  size_ = info->size;
  width_ = info->width;
  height_ = info->height;
  return data_ != nullptr && size_ > 0;
}

void MemoryBuffer::Destroy() {
  data_ = nullptr;
  size_ = 0;
  width_ = 0;
  height_ = 0;
}

// --- Direct3D 11 read-back

Dx11ReadBack::Dx11ReadBack(softgpu::Adapter& adapter) {
  // A failed device creation is only logged; CloneHWBuffer checks device_ and context_ before
  // every use.
  const softgpu::HResult result = adapter.CreateDevice(device_, context_);
  if (softgpu::Failed(result)) {
    LOG(INFO) << "GlobalHWD3D11Device is ERROR:" << HexCode{result};
  } else {
    LOG(INFO) << "GlobalHWD3D11Device is OK";
  }
}

void Dx11ReadBack::Destroy() {
  staging_.reset();
  query_.reset();
  queryTried_ = false;
  copy_.clear();
  // shrink_to_fit gives the frame-sized copy back to the allocator, and clearing queryTried_ lets
  // the next clone try the event query again.
  copy_.shrink_to_fit();
  data_ = nullptr;
  size_ = 0;
  width_ = 0;
  height_ = 0;
}

bool Dx11ReadBack::UpdateStaging(int32_t width, int32_t height, const char* logPrefix) {
  // The staging texture is kept across frames of one size: a 1920x1080 stream creates it once, and
  // a switch to 1280x720 makes a new one.
  if (staging_ && staging_->width == width && staging_->height == height) return true;
  // Dropped before creating, so a failed create never leaves a texture of the old size behind.
  staging_.reset();
  LOG(INFO) << logPrefix << " UpdateTextur Create tw:" << width << " th:" << height;
  const softgpu::HResult result = device_->CreateTexture2D(width, height, staging_);
  if (softgpu::Failed(result)) {
    LOG(INFO) << logPrefix << " UpdateTextur ERROR CreateTexture2D hr=" << HexCode{result};
    staging_.reset();
    return false;
  }
  return true;
}

bool Dx11ReadBack::ReadBack(const softgpu::Texture& texture, const char* logPrefix) {
  // Needs staging_ of the texture's size, which UpdateStaging provides just before every call.
  context_->CopyResource(*staging_, texture);
  // The query is created at most once until Destroy. If creating it fails, reads go on without
  // waiting for the copy.
  if (!queryTried_) {
    queryTried_ = true;
    const softgpu::HResult created = device_->CreateQuery(query_);
    LOG(INFO) << (softgpu::Failed(created) ? "CreateQuery is ERROR" : "CreateQuery is OK");
  }
  if (query_) {
    context_->End(*query_);
    softgpu::HResult waited = softgpu::kFalse;
    // Polls while GetData answers kFalse, up to kMaxQueryPolls times. A copy still pending after
    // the last poll counts as failure below, like any other answer that is not kOk.
    for (int poll = 0; poll < kMaxQueryPolls && waited == softgpu::kFalse; ++poll) waited = context_->GetData(*query_);
    if (waited != softgpu::kOk) {
      LOG(INFO) << logPrefix << " CloneHWBuffer ERROR GetData hr = " << HexCode{waited};
      return false;
    }
  }
  const uint8_t* rows = nullptr;
  const softgpu::HResult mapped = context_->Map(*staging_, rows);
  if (softgpu::Failed(mapped)) {
    LOG(INFO) << logPrefix << " CloneHWBuffer ERROR Map hr=" << HexCode{mapped};
    return false;
  }
  // The mapped staging bytes are copied into copy_ and data_ points at that copy, so GetData stays
  // valid until the next clone or Destroy.
  copy_.assign(rows, rows + staging_->bytes.size());
  data_ = copy_.data();
  size_ = static_cast<uint32_t>(copy_.size());
  width_ = staging_->width;
  height_ = staging_->height;
  return true;
}

// --- Dx11Buffer

bool Dx11Buffer::CloneHWBuffer(const HWFrameInfo* info) {
  if (info == nullptr) {
    LOG(INFO) << "Dx11Buffer::CloneHWBuffer info is NULL";
    return false;
  }
  if (!device_) {
    LOG(INFO) << "Dx11Buffer::CloneHWBuffer device_ is NULL";
    return false;
  }
  if (!context_) {
    LOG(INFO) << "Dx11Buffer::CloneHWBuffer device_context_ is NULL";
    return false;
  }
  // The shared handle is opened anew on every frame.
  const softgpu::HResult opened = device_->OpenSharedResource(info->sharedHandle, sharedTexture_);
  if (softgpu::Failed(opened)) {
    LOG(INFO) << "Dx11Buffer CloneHWBuffer ERROR OpenSharedResource hr=" << HexCode{opened};
    return false;
  }
  // The opened texture must match the size the frame info claims, because the staging texture and
  // the copy are sized from the info.
  if (sharedTexture_->width != info->width || sharedTexture_->height != info->height) {
    LOG(INFO) << "Dx11Buffer CloneHWBuffer ERROR textur size w:" << info->width << " h:" << info->height
              << " tw:" << sharedTexture_->width << " th:" << sharedTexture_->height;
    sharedTexture_.reset();
    return false;
  }
  // Short-circuits: there is no read-back without a staging texture.
  return UpdateStaging(info->width, info->height, kDx11) && ReadBack(*sharedTexture_, kDx11);
}

void Dx11Buffer::Destroy() {
  sharedTexture_.reset();
  Dx11ReadBack::Destroy();
}

// --- Dx11BufferFromMem

bool Dx11BufferFromMem::CloneHWBuffer(const HWFrameInfo* info) {
  if (info == nullptr) {
    LOG(INFO) << "Dx11BufferFromMem::CloneHWBuffer info is NULL";
    return false;
  }
  if (!device_) {
    LOG(INFO) << "Dx11BufferFromMem::CloneHWBuffer device_ is NULL";
    return false;
  }
  if (!context_) {
    LOG(INFO) << "Dx11BufferFromMem::CloneHWBuffer device_context_ is NULL";
    return false;
  }
  if (info->data == nullptr || !IsAcceptablePictureSize(info->width, info->height) ||
      info->size < static_cast<uint64_t>(info->width) * static_cast<uint64_t>(info->height) * 4) {
    LOG(INFO) << "Dx11BufferFromMem::CloneHWBuffer frame size:" << info->size << " w:" << info->width
              << " h:" << info->height;
    return false;
  }
  // A frame of a new size drops both the video texture and the staging texture, so both are
  // rebuilt at the new size.
  if (videoTexture_ && (videoTexture_->width != info->width || videoTexture_->height != info->height)) {
    ClearOldHWbuffer();
  }
  if (!videoTexture_) {
    const softgpu::HResult created = device_->CreateTexture2D(info->width, info->height, videoTexture_);
    if (softgpu::Failed(created)) {
      LOG(INFO) << "Dx11BufferFromMem UpdateTextur ERROR CreateTexture2D hr=" << HexCode{created};
    }
  }
  // Also reached when the creation above failed, which was logged there.
  if (!videoTexture_) {
    LOG(INFO) << "Dx11BufferFromMem::CreateHWBuffer video_texture_ is nullptr";
    return false;
  }
  // The bytes are uploaded into the video texture, which is why ReleaseSource has nothing to
  // release for this kind.
  context_->UpdateSubresource(*videoTexture_, info->data);
  return UpdateStaging(info->width, info->height, kDx11FromMem) && ReadBack(*videoTexture_, kDx11FromMem);
}

void Dx11BufferFromMem::ClearOldHWbuffer() {
  LOG(INFO) << "Dx11BufferFromMem::ClearOldHWbuffer";
  videoTexture_.reset();
  staging_.reset();
}

void Dx11BufferFromMem::Destroy() {
  videoTexture_.reset();
  Dx11ReadBack::Destroy();
}

// --- Dx9Buffer

Dx9Buffer::Dx9Buffer(softgpu::Adapter& adapter) {
  // As with Direct3D 11, a failure is only logged, and CloneHWBuffer refuses while either object
  // is missing.
  const softgpu::HResult result = adapter.CreateDevice9Ex(deviceEx_, decoderService_);
  if (softgpu::Failed(result)) LOG(INFO) << "Dx9Buffer device ERROR:" << HexCode{result};
}

bool Dx9Buffer::CloneHWBuffer(const HWFrameInfo* info) {
  if (info == nullptr) {
    LOG(INFO) << "Dx11Buffer::CloneHWBuffer info is NULL";
    return false;
  }
  if (!deviceEx_) {
    LOG(INFO) << "Dx11Buffer::CloneHWBuffer d3d_deviveex_ is NULL";
    return false;
  }
  if (!decoderService_) {
    LOG(INFO) << "Dx11Buffer::CloneHWBuffer decoder_service_ is NULL";
    return false;
  }
  // Locks the decoder surface named by the shared handle into surface_.
  const softgpu::HResult locked = decoderService_->LockSurface(info->sharedHandle, surface_);
  if (softgpu::Failed(locked)) {
    LOG(INFO) << "Dx9Buffer CloneHWBuffer ERROR LockRect hr=" << HexCode{locked};
    return false;
  }
  if (surface_->width != info->width || surface_->height != info->height) {
    LOG(INFO) << "Dx9Buffer CloneHWBuffer ERROR surface size w:" << info->width << " h:" << info->height
              << " tw:" << surface_->width << " th:" << surface_->height;
    surface_.reset();
    return false;
  }
  // No staging texture is involved: the surface bytes go straight into copy_, which backs data_.
  copy_.assign(surface_->bytes.begin(), surface_->bytes.end());
  data_ = copy_.data();
  size_ = static_cast<uint32_t>(copy_.size());
  width_ = surface_->width;
  height_ = surface_->height;
  return true;
}

void Dx9Buffer::Destroy() {
  // Releases the surface and the copy; shrink_to_fit returns the frame-sized buffer.
  surface_.reset();
  copy_.clear();
  copy_.shrink_to_fit();
  data_ = nullptr;
  size_ = 0;
  width_ = 0;
  height_ = 0;
}

}  // namespace vesksdk
