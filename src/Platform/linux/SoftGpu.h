// A software stand-in for the graphics card of the hardware frame buffers: shared textures in a
// table, device and context calls that copy bytes, and result codes shaped like Direct3D's.
// Linux has no Direct3D; the stand-in keeps the buffers' logic (size checks, reuse of staging
// textures, waiting for copies, every failure path) running and testable. A test makes any
// step fail through `Faults`.
//
// Threads: any; the adapter locks its tables. Devices and contexts belong to one buffer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace vesksdk {
namespace softgpu {

using HResult = int32_t;
constexpr HResult kOk = 0;
constexpr HResult kInvalidArg = static_cast<HResult>(0x80070057u);
constexpr HResult kOutOfMemory = static_cast<HResult>(0x8007000Eu);
constexpr HResult kFalse = 1;  // the query's copies are not done yet
constexpr HResult kDeviceRemoved = static_cast<HResult>(0x887A0005u);
inline bool Failed(HResult result) { return result < 0; }

// 32-bit pixels, rows of width * 4 bytes.
struct Texture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bytes;
};

// Results the adapter's next calls give; kOk everywhere is a working card.
struct Faults {
  HResult createDevice = kOk;
  HResult openSharedResource = kOk;
  HResult createTexture = kOk;
  HResult createQuery = kOk;
  HResult getData = kOk;  // kFalse: copies never finish
  HResult map = kOk;
  bool withoutDecoderService = false;
};

class Adapter;

// An event query: signalled once the copies issued before it are done.
struct Query {
  bool signalled = false;
};

class Device {
 public:
  explicit Device(Adapter& adapter) : adapter_(adapter) {}
  HResult OpenSharedResource(uint64_t handle, std::shared_ptr<const Texture>& texture);
  HResult CreateTexture2D(int32_t width, int32_t height, std::shared_ptr<Texture>& texture);
  HResult CreateQuery(std::unique_ptr<Query>& query);

 private:
  Adapter& adapter_;
};

// The immediate context: copies and maps.
class DeviceContext {
 public:
  explicit DeviceContext(Adapter& adapter) : adapter_(adapter) {}
  void CopyResource(Texture& destination, const Texture& source);
  void UpdateSubresource(Texture& destination, const uint8_t* bytes);
  void End(Query& query) { query.signalled = true; }
  HResult GetData(const Query& query);
  HResult Map(const Texture& texture, const uint8_t*& rows);

 private:
  Adapter& adapter_;
};

// The decoder service of the Direct3D 9 path: hands out decoder surfaces by handle.
class DecoderService {
 public:
  explicit DecoderService(Adapter& adapter) : adapter_(adapter) {}
  HResult LockSurface(uint64_t handle, std::shared_ptr<const Texture>& surface);

 private:
  Adapter& adapter_;
};

class Adapter {
 public:
  // The adapter the buffers made by CreateHWBuffer(pixelType) use.
  static Adapter& Default();

  // Publishes a texture (or decoder surface) under a new non-zero handle.
  uint64_t ShareTexture(int32_t width, int32_t height, std::vector<uint8_t> bytes);
  void UnshareTexture(uint64_t handle);

  void SetFaults(const Faults& faults);
  Faults GetFaults() const;
  // Textures made through CreateTexture2D so far.
  int TexturesCreated() const;

  HResult CreateDevice(std::unique_ptr<Device>& device, std::unique_ptr<DeviceContext>& context);
  HResult CreateDevice9Ex(std::unique_ptr<Device>& device, std::unique_ptr<DecoderService>& decoderService);

 private:
  friend class Device;
  friend class DecoderService;
  friend class DeviceContext;
  std::shared_ptr<const Texture> Find(uint64_t handle) const;
  void CountTexture();

  mutable std::mutex lock_;
  std::map<uint64_t, std::shared_ptr<const Texture>> shared_;
  uint64_t nextHandle_ = 1;
  Faults faults_;
  int texturesCreated_ = 0;
};

}  // namespace softgpu
}  // namespace vesksdk
