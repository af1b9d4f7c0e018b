/*
 * Implements the software adapter. Textures are plain byte vectors, and shared ones live in a map
 * keyed by handle under the adapter's mutex. Each device, context and decoder-service call reads
 * the adapter's Faults first and returns the injected failure before doing any work. Devices,
 * contexts and decoder services keep a reference to their adapter, so the adapter must outlive
 * them. Opened textures are shared_ptr copies, so unsharing a handle leaves an already opened
 * texture alive.
 */
#include "Platform/linux/SoftGpu.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vesksdk {
namespace softgpu {

Adapter& Adapter::Default() {
  static Adapter* adapter = new Adapter();  // never destroyed: buffers may outlive static teardown
  return *adapter;
}

uint64_t Adapter::ShareTexture(int32_t width, int32_t height, std::vector<uint8_t> bytes) {
  auto texture = std::make_shared<Texture>();
  texture->width = width;
  texture->height = height;
  texture->bytes = std::move(bytes);
  // The bytes are resized to width * height * 4 whatever the caller passed, padding or truncating,
  // and negative sizes count as zero. For example, 2 × 3 gives 24 bytes.
  texture->bytes.resize(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4);
  std::lock_guard<std::mutex> guard(lock_);
  // Handles start at 1 and only grow, so 0 is never issued and an unshared handle is not handed
  // out again.
  const uint64_t handle = nextHandle_++;
  shared_[handle] = std::move(texture);
  return handle;
}

void Adapter::UnshareTexture(uint64_t handle) {
  std::lock_guard<std::mutex> guard(lock_);
  // Erasing an unknown handle does nothing.
  shared_.erase(handle);
}

void Adapter::SetFaults(const Faults& faults) {
  std::lock_guard<std::mutex> guard(lock_);
  faults_ = faults;
}

Faults Adapter::GetFaults() const {
  std::lock_guard<std::mutex> guard(lock_);
  return faults_;
}

int Adapter::TexturesCreated() const {
  std::lock_guard<std::mutex> guard(lock_);
  return texturesCreated_;
}

void Adapter::CountTexture() {
  std::lock_guard<std::mutex> guard(lock_);
  ++texturesCreated_;
}

std::shared_ptr<const Texture> Adapter::Find(uint64_t handle) const {
  std::lock_guard<std::mutex> guard(lock_);
  const auto found = shared_.find(handle);
  return found == shared_.end() ? nullptr : found->second;
}

HResult Adapter::CreateDevice(std::unique_ptr<Device>& device, std::unique_ptr<DeviceContext>& context) {
  // Faults are copied under the lock and checked after it is released.
  const HResult result = GetFaults().createDevice;
  if (Failed(result)) return result;
  device = std::make_unique<Device>(*this);
  context = std::make_unique<DeviceContext>(*this);
  return kOk;
}

HResult Adapter::CreateDevice9Ex(std::unique_ptr<Device>& device, std::unique_ptr<DecoderService>& decoderService) {
  const Faults faults = GetFaults();
  if (Failed(faults.createDevice)) return faults.createDevice;
  device = std::make_unique<Device>(*this);
  // With withoutDecoderService set, the call still reports kOk but leaves decoderService
  // untouched.
  if (!faults.withoutDecoderService) decoderService = std::make_unique<DecoderService>(*this);
  return kOk;
}

HResult Device::OpenSharedResource(uint64_t handle, std::shared_ptr<const Texture>& texture) {
  const HResult fault = adapter_.GetFaults().openSharedResource;
  if (Failed(fault)) return fault;
  texture = adapter_.Find(handle);
  // An unknown or unshared handle gives kInvalidArg with a null texture.
  return texture ? kOk : kInvalidArg;
}

HResult Device::CreateTexture2D(int32_t width, int32_t height, std::shared_ptr<Texture>& texture) {
  const HResult fault = adapter_.GetFaults().createTexture;
  if (Failed(fault)) return fault;
  // The injected fault is checked before the size, so it wins even for invalid sizes.
  if (width <= 0 || height <= 0) return kInvalidArg;
  auto made = std::make_shared<Texture>();
  made->width = width;
  made->height = height;
  try {
    // An allocation failure becomes kOutOfMemory and leaves `texture` untouched. Only successful
    // creations are counted.
    made->bytes.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  texture = std::move(made);
  adapter_.CountTexture();
  return kOk;
}

HResult Device::CreateQuery(std::unique_ptr<Query>& query) {
  const HResult fault = adapter_.GetFaults().createQuery;
  if (Failed(fault)) return fault;
  query = std::make_unique<Query>();
  return kOk;
}

void DeviceContext::CopyResource(Texture& destination, const Texture& source) {
  // Like the real call, a copy between textures of different sizes does nothing.
  if (destination.width != source.width || destination.height != source.height) return;
  destination.bytes = source.bytes;
}

void DeviceContext::UpdateSubresource(Texture& destination, const uint8_t* bytes) {
  // Copies destination.bytes.size() bytes, so `bytes` must hold at least width * height * 4 of
  // them.
  std::memcpy(destination.bytes.data(), bytes, destination.bytes.size());
}

HResult DeviceContext::GetData(const Query& query) {
  const HResult fault = adapter_.GetFaults().getData;
  // This compares against kOk rather than using Failed, so an injected kFalse also reaches the
  // caller. The copies then never appear finished.
  if (fault != kOk) return fault;
  // `signalled` is set only by DeviceContext::End.
  return query.signalled ? kOk : kFalse;
}

HResult DeviceContext::Map(const Texture& texture, const uint8_t*& rows) {
  const HResult fault = adapter_.GetFaults().map;
  if (Failed(fault)) return fault;
  // `rows` points into the texture's vector and stays usable only while that vector is neither
  // resized nor destroyed.
  rows = texture.bytes.data();
  return kOk;
}

HResult DecoderService::LockSurface(uint64_t handle, std::shared_ptr<const Texture>& surface) {
  // Locking a surface is governed by the same openSharedResource fault as opening a shared
  // texture.
  const HResult fault = adapter_.GetFaults().openSharedResource;
  if (Failed(fault)) return fault;
  surface = adapter_.Find(handle);
  return surface ? kOk : kInvalidArg;
}

}  // namespace softgpu
}  // namespace vesksdk
