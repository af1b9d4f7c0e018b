// Hardware clone buffers over the software stand-in: memory frames, shared textures, textures
// filled from memory and decoder surfaces, with their size checks, reuse and failures.
#include <vector>

#include <gtest/gtest.h>

#include "Platform/linux/HWCloneBuffer.h"
#include "support/LogCapture.h"

namespace {

using vesksdk::CreateHWBuffer;
using vesksdk::HWFrameInfo;
using vesksdk::IHWBuffer;
namespace softgpu = vesksdk::softgpu;

// Builds width*height*4 bytes that count up from `first` and wrap at 256, so Pattern(2, 2, 7) is
// the 16 bytes 7, 8, ..., 22. Different `first` values let a test tell one frame's copy from
// another's by value alone.
std::vector<uint8_t> Pattern(int32_t width, int32_t height, uint8_t first) {
  std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(first + i);
  return bytes;
}

// Takes a snapshot of the GetSize() bytes at GetData(), so a buffer's contents can be compared by
// value with a Pattern result even after the buffer is cloned again.
std::vector<uint8_t> CopyOf(const IHWBuffer& buffer) {
  return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

// Each test gets its own softgpu::Adapter, so texture counts, injected faults and shared handles
// always start fresh.
class HWCloneBufferTest : public testing::Test {
 protected:
  // Describes a frame only by a shared handle. The adapter makes a width x height texture filled
  // with Pattern bytes and returns its handle, while data and size keep HWFrameInfo's defaults.
  // The buffer must therefore open the texture to get any pixels.
  HWFrameInfo SharedFrame(int32_t width, int32_t height, uint8_t first) {
    HWFrameInfo info;
    info.width = width;
    info.height = height;
    info.sharedHandle = adapter_.ShareTexture(width, height, Pattern(width, height, first));
    return info;
  }

  // Every buffer in the fixture is made on this adapter, except the single default-adapter check
  // at the end of the factory test.
  softgpu::Adapter adapter_;
};

// Checks the concrete class CreateHWBuffer returns for each pixel type by dynamic_cast. Type 6
// gives Dx11Buffer, 3 and 8 give Dx11BufferFromMem, 5 gives Dx9Buffer, and 0 and 7 give
// MemoryBuffer.
TEST_F(HWCloneBufferTest, FactoryPicksTheKindByPixelType) {
  struct Case {
    int32_t pixelType;
    // A plain function pointer, so each captureless lambda in the table converts to it.
    bool (*isKind)(IHWBuffer*);
  };
  const Case cases[] = {
      {6, [](IHWBuffer* b) { return dynamic_cast<vesksdk::Dx11Buffer*>(b) != nullptr; }},
      {3, [](IHWBuffer* b) { return dynamic_cast<vesksdk::Dx11BufferFromMem*>(b) != nullptr; }},
      {8, [](IHWBuffer* b) { return dynamic_cast<vesksdk::Dx11BufferFromMem*>(b) != nullptr; }},
      {5, [](IHWBuffer* b) { return dynamic_cast<vesksdk::Dx9Buffer*>(b) != nullptr; }},
      {0, [](IHWBuffer* b) { return dynamic_cast<vesksdk::MemoryBuffer*>(b) != nullptr; }},
      {7, [](IHWBuffer* b) { return dynamic_cast<vesksdk::MemoryBuffer*>(b) != nullptr; }},
  };
  for (const Case& c : cases) {
    auto buffer = CreateHWBuffer(c.pixelType, adapter_);
    // Streams the pixel type into the failure message so a failing row can be identified.
    EXPECT_TRUE(c.isKind(buffer.get())) << c.pixelType;
  }
  // The one-argument overload uses the default adapter. Only a non-null result is checked here,
  // not its class.
  EXPECT_NE(nullptr, CreateHWBuffer(6));  // on the default adapter
}

// A MemoryBuffer refers to the caller's bytes rather than copying them: GetData() is bytes.data()
// and the size is 2*2*4 = 16. ReleaseSource drops the pointer, so the buffer does not read the
// frame after the caller's call ends.
TEST_F(HWCloneBufferTest, MemoryBufferRefersToTheFrameBytes) {
  auto buffer = CreateHWBuffer(0, adapter_);
  std::vector<uint8_t> bytes = Pattern(2, 2, 7);
  HWFrameInfo info;
  info.data = bytes.data();
  info.size = static_cast<uint32_t>(bytes.size());
  info.width = 2;
  info.height = 2;
  ASSERT_TRUE(buffer->CloneHWBuffer(&info));
  EXPECT_EQ(bytes.data(), buffer->GetData());
  EXPECT_EQ(16u, buffer->GetSize());
  EXPECT_EQ(2, buffer->GetWidth());
  buffer->ReleaseSource();
  EXPECT_EQ(nullptr, buffer->GetData());  // the engine's bytes are not kept past its call
}

// Three refusals. A null info is logged as a warning. The other two are a data pointer whose size
// is left at 0, and a size of 4 with no data pointer.
TEST_F(HWCloneBufferTest, MemoryBufferFailsWithoutInfoBytesOrSize) {
  auto buffer = CreateHWBuffer(0, adapter_);
  vesktest::LogCapture log;
  EXPECT_FALSE(buffer->CloneHWBuffer(nullptr));
  EXPECT_TRUE(log.Contains("MemoryBuffer::CloneHWBuffer info is NULL", google::GLOG_WARNING));
  uint8_t byte = 0;
  HWFrameInfo empty;
  empty.data = &byte;
  EXPECT_FALSE(buffer->CloneHWBuffer(&empty));  // size 0
  HWFrameInfo noBytes;
  noBytes.size = 4;
  EXPECT_FALSE(buffer->CloneHWBuffer(&noBytes));
}

// Dx11Buffer reads the shared texture back through a staging texture. The first 4x2 clone creates
// that staging texture and a query, as the log shows. A second clone of the same size must not
// raise TexturesCreated. A larger 8x2 frame adds exactly one texture, and the size becomes 8*2*4 =
// 64.
TEST_F(HWCloneBufferTest, Dx11CopiesTheSharedTextureAndReusesStaging) {
  vesktest::LogCapture log;
  auto buffer = CreateHWBuffer(6, adapter_);
  EXPECT_TRUE(log.Contains("GlobalHWD3D11Device is OK"));
  const HWFrameInfo first = SharedFrame(4, 2, 1);
  ASSERT_TRUE(buffer->CloneHWBuffer(&first));
  EXPECT_EQ(Pattern(4, 2, 1), CopyOf(*buffer));
  EXPECT_EQ(4, buffer->GetWidth());
  EXPECT_EQ(2, buffer->GetHeight());
  EXPECT_TRUE(log.Contains("Dx11Buffer UpdateTextur Create tw:4 th:2"));
  EXPECT_TRUE(log.Contains("CreateQuery is OK"));
  buffer->ReleaseSource();
  // Taken after the first clone, so later comparisons count only textures made by the following
  // clones.
  const int texturesAfterFirst = adapter_.TexturesCreated();

  const HWFrameInfo second = SharedFrame(4, 2, 50);
  ASSERT_TRUE(buffer->CloneHWBuffer(&second));
  EXPECT_EQ(Pattern(4, 2, 50), CopyOf(*buffer));
  EXPECT_EQ(texturesAfterFirst, adapter_.TexturesCreated());  // same size: staging reused

  const HWFrameInfo larger = SharedFrame(8, 2, 3);
  ASSERT_TRUE(buffer->CloneHWBuffer(&larger));
  EXPECT_EQ(texturesAfterFirst + 1, adapter_.TexturesCreated());
  EXPECT_EQ(64u, buffer->GetSize());
}

// The frame claims width 2, but its texture is 3x3. The clone compares the description with the
// real texture size and logs both. It then fails, and the earlier 2x2 copy and its width stay
// readable.
TEST_F(HWCloneBufferTest, Dx11SizeMismatchFailsAndKeepsThePreviousCopy) {
  auto buffer = CreateHWBuffer(6, adapter_);
  const HWFrameInfo good = SharedFrame(2, 2, 9);
  ASSERT_TRUE(buffer->CloneHWBuffer(&good));
  HWFrameInfo lying = SharedFrame(3, 3, 100);
  lying.width = 2;
  vesktest::LogCapture log;
  EXPECT_FALSE(buffer->CloneHWBuffer(&lying));
  EXPECT_TRUE(log.Contains("Dx11Buffer CloneHWBuffer ERROR textur size w:2 h:3 tw:3 th:3"));
  EXPECT_EQ(Pattern(2, 2, 9), CopyOf(*buffer));
  EXPECT_EQ(2, buffer->GetWidth());
}

// Each case injects a single adapter fault at a different stage. The check is that the failing
// stage's code is logged, the clone fails, and no data is left behind.
TEST_F(HWCloneBufferTest, Dx11FailuresAreLoggedAndFailTheClone) {
  struct Case {
    const char* name;
    softgpu::Faults faults;
    const char* logText;
  };
  // Starts from default Faults and applies the given setter, so each table row can change a single
  // field inside an initializer.
  auto faults = [](auto set) {
    softgpu::Faults f;
    set(f);
    return f;
  };
  const Case cases[] = {
      {"open", faults([](softgpu::Faults& f) { f.openSharedResource = softgpu::kDeviceRemoved; }),
       "Dx11Buffer CloneHWBuffer ERROR OpenSharedResource hr=0x887a0005"},
      {"staging", faults([](softgpu::Faults& f) { f.createTexture = softgpu::kOutOfMemory; }),
       "Dx11Buffer UpdateTextur ERROR CreateTexture2D hr=0x8007000e"},
      {"never done", faults([](softgpu::Faults& f) { f.getData = softgpu::kFalse; }),
       "Dx11Buffer CloneHWBuffer ERROR GetData hr = 0x1"},
      {"wait", faults([](softgpu::Faults& f) { f.getData = softgpu::kDeviceRemoved; }),
       "Dx11Buffer CloneHWBuffer ERROR GetData hr = 0x887a0005"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto buffer = CreateHWBuffer(6, adapter_);
    // The frame is shared before the fault is set, so the fault hits only the buffer's own calls,
    // not ShareTexture.
    const HWFrameInfo info = SharedFrame(2, 2, 1);
    adapter_.SetFaults(c.faults);
    vesktest::LogCapture log;
    EXPECT_FALSE(buffer->CloneHWBuffer(&info));
    EXPECT_TRUE(log.Contains(c.logText)) << log.All();
    EXPECT_EQ(nullptr, buffer->GetData());
    // Clearing the faults here matters because the adapter serves every later iteration and the
    // unknown-handle check below.
    adapter_.SetFaults({});
  }
  // A handle that ShareTexture never returned. Opening it fails with a code of its own, with no
  // fault injected.
  HWFrameInfo unknown;
  unknown.sharedHandle = 987654;
  vesktest::LogCapture log;
  EXPECT_FALSE(CreateHWBuffer(6, adapter_)->CloneHWBuffer(&unknown));
  EXPECT_TRUE(log.Contains("OpenSharedResource hr=0x80070057"));
  EXPECT_FALSE(CreateHWBuffer(6, adapter_)->CloneHWBuffer(nullptr));
  EXPECT_TRUE(log.Contains("Dx11Buffer::CloneHWBuffer info is NULL"));
}

// Even when CreateQuery fails, the buffer is still built and the clone still succeeds. The
// readback proceeds without a query, and the bytes still match the pattern.
TEST_F(HWCloneBufferTest, WithoutAQueryTheCopyIsReadDirectly) {
  softgpu::Faults faults;
  faults.createQuery = softgpu::kOutOfMemory;
  adapter_.SetFaults(faults);
  vesktest::LogCapture log;
  auto buffer = CreateHWBuffer(6, adapter_);
  const HWFrameInfo info = SharedFrame(2, 1, 4);
  ASSERT_TRUE(buffer->CloneHWBuffer(&info));
  EXPECT_TRUE(log.Contains("CreateQuery is ERROR"));
  EXPECT_EQ(Pattern(2, 1, 4), CopyOf(*buffer));
}

// The device fault is active only while the buffers are constructed. Clearing it afterwards does
// not help: all three buffers keep a null device, and each clone fails with its own log line.
TEST_F(HWCloneBufferTest, FailedDeviceLeavesEveryCloneFailing) {
  softgpu::Faults faults;
  faults.createDevice = softgpu::kDeviceRemoved;
  adapter_.SetFaults(faults);
  vesktest::LogCapture log;
  auto dx11 = CreateHWBuffer(6, adapter_);
  auto fromMem = CreateHWBuffer(3, adapter_);
  auto dx9 = CreateHWBuffer(5, adapter_);
  EXPECT_TRUE(log.Contains("GlobalHWD3D11Device is ERROR:0x887a0005"));
  adapter_.SetFaults({});
  const HWFrameInfo info = SharedFrame(2, 2, 1);
  EXPECT_FALSE(dx11->CloneHWBuffer(&info));
  EXPECT_TRUE(log.Contains("Dx11Buffer::CloneHWBuffer device_ is NULL"));
  EXPECT_FALSE(fromMem->CloneHWBuffer(&info));
  EXPECT_TRUE(log.Contains("Dx11BufferFromMem::CloneHWBuffer device_ is NULL"));
  EXPECT_FALSE(dx9->CloneHWBuffer(&info));
  EXPECT_TRUE(log.Contains("Dx11Buffer::CloneHWBuffer d3d_deviveex_ is NULL"));
}

// Type 8 uploads the caller's bytes into a texture and reads them back. Cloning the same 2x2 frame
// again creates no texture and logs no ClearOldHWbuffer. A 3x2 frame clears the old textures and
// creates two new ones.
TEST_F(HWCloneBufferTest, Dx11FromMemoryUploadsReadsBackAndRebuildsOnResize) {
  auto buffer = CreateHWBuffer(8, adapter_);
  std::vector<uint8_t> bytes = Pattern(2, 2, 30);
  HWFrameInfo info;
  info.data = bytes.data();
  info.size = static_cast<uint32_t>(bytes.size());
  info.width = 2;
  info.height = 2;
  vesktest::LogCapture log;
  ASSERT_TRUE(buffer->CloneHWBuffer(&info));
  EXPECT_EQ(bytes, CopyOf(*buffer));
  const int textures = adapter_.TexturesCreated();
  ASSERT_TRUE(buffer->CloneHWBuffer(&info));
  EXPECT_EQ(textures, adapter_.TexturesCreated());
  EXPECT_FALSE(log.Contains("ClearOldHWbuffer"));

  std::vector<uint8_t> wider = Pattern(3, 2, 60);
  info.data = wider.data();
  info.size = static_cast<uint32_t>(wider.size());
  info.width = 3;
  ASSERT_TRUE(buffer->CloneHWBuffer(&info));
  EXPECT_TRUE(log.Contains("Dx11BufferFromMem::ClearOldHWbuffer"));
  EXPECT_EQ(wider, CopyOf(*buffer));
  EXPECT_EQ(textures + 2, adapter_.TexturesCreated());
}

// A size one byte short of 2*2*4 is refused. Then a CreateTexture fault logs both the failed
// upload and the missing video texture.
TEST_F(HWCloneBufferTest, Dx11FromMemoryFailures) {
  auto buffer = CreateHWBuffer(3, adapter_);
  std::vector<uint8_t> bytes = Pattern(2, 2, 1);
  HWFrameInfo info;
  info.data = bytes.data();
  info.size = static_cast<uint32_t>(bytes.size() - 1);  // short
  info.width = 2;
  info.height = 2;
  vesktest::LogCapture log;
  EXPECT_FALSE(buffer->CloneHWBuffer(nullptr));
  EXPECT_TRUE(log.Contains("Dx11BufferFromMem::CloneHWBuffer info is NULL"));
  EXPECT_FALSE(buffer->CloneHWBuffer(&info));
  info.size = static_cast<uint32_t>(bytes.size());
  softgpu::Faults faults;
  faults.createTexture = softgpu::kOutOfMemory;
  adapter_.SetFaults(faults);
  EXPECT_FALSE(buffer->CloneHWBuffer(&info));
  EXPECT_TRUE(log.Contains("Dx11BufferFromMem UpdateTextur ERROR CreateTexture2D hr=0x8007000e"));
  EXPECT_TRUE(log.Contains("Dx11BufferFromMem::CreateHWBuffer video_texture_ is nullptr"));
}

// Dx9Buffer copies the surface into its own memory. The bytes therefore survive ReleaseSource, and
// only Destroy empties the buffer to size 0. The second half builds a buffer on an adapter without
// a decoder service; a valid clone and a null info both fail.
TEST_F(HWCloneBufferTest, Dx9CopiesTheDecoderSurface) {
  auto buffer = CreateHWBuffer(5, adapter_);
  const HWFrameInfo info = SharedFrame(2, 3, 11);
  ASSERT_TRUE(buffer->CloneHWBuffer(&info));
  EXPECT_EQ(Pattern(2, 3, 11), CopyOf(*buffer));
  EXPECT_EQ(3, buffer->GetHeight());
  buffer->ReleaseSource();
  EXPECT_EQ(Pattern(2, 3, 11), CopyOf(*buffer));  // the copy outlives the surface
  buffer->Destroy();
  EXPECT_EQ(0u, buffer->GetSize());

  softgpu::Faults faults;
  faults.withoutDecoderService = true;
  adapter_.SetFaults(faults);
  auto withoutService = CreateHWBuffer(5, adapter_);
  vesktest::LogCapture log;
  EXPECT_FALSE(withoutService->CloneHWBuffer(&info));
  EXPECT_TRUE(log.Contains("Dx11Buffer::CloneHWBuffer decoder_service_ is NULL"));
  EXPECT_FALSE(withoutService->CloneHWBuffer(nullptr));
  EXPECT_TRUE(log.Contains("Dx11Buffer::CloneHWBuffer info is NULL"));
}

}  // namespace
