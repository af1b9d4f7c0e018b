// Feeds arbitrary bytes to J2NFunctionDispatch as a page request.
//
// The first byte chooses how the rest becomes the request text: even means UTF-8
// bytes, odd means UTF-16LE code units (an odd trailing byte is dropped). Both reach
// the router as a CefString, as requests from the host do.
//
// The SDK is initialised once, so every Window, Event, Logger and Endpoint function is
// registered; after each input the thread's task queue is pumped, so engine
// notifications that the call caused (joins, quits) run and fire their page events.
#include "FuzzHarness.h"

#include <cstdlib>
#include <string>

#include <glog/logging.h>

#include "Foundation/TaskQueue.h"
#include "Platform/IUriOpener.h"
#include "VeskEngineControl.h"
#include "include/cef_parser.h"
#include "support/FakeBrowser.h"
#include "vesk/Vesk4CEFSDK.h"

namespace {

constexpr cef_window_handle_t kWindow = 0x1234;
constexpr int64 kQueryId = 7;
// The engine journal records every engine call; clearing it now and then keeps the
// fuzzer's memory flat over millions of inputs.
constexpr unsigned kInputsPerJournalClear = 512;

// Receives event payloads that the registries deliver; each must be JSON text.
class JsonCheckingCallback : public CefMessageRouterBrowserSide::Callback {
 public:
  void Success(const CefString& response) override {
    if (!CefParseJSON(response, JSON_PARSER_RFC)) {
      LOG(FATAL) << "event payload is not JSON: " << response.ToString();
    }
  }
  void Failure(int, const CefString&) override {}
  IMPLEMENT_REFCOUNTING(JsonCheckingCallback);
};

CefString RequestFromBytes(const uint8_t* data, size_t size) {
  if (size == 0) return CefString();
  const bool utf16 = (data[0] & 1) != 0;
  ++data;
  --size;
  if (!utf16) return CefString(std::string(reinterpret_cast<const char*>(data), size));
  std::u16string units;
  units.reserve(size / 2);
  for (size_t i = 0; i + 1 < size; i += 2) {
    units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  return CefString(units);
}

// A member answers through the result value; whatever it wrote must be writable JSON.
void CheckResult(const CefRefPtr<CefValue>& result) {
  if (result->GetType() == VTYPE_NULL || result->GetType() == VTYPE_INVALID) return;
  if (CefWriteJSON(result, JSON_WRITER_DEFAULT).empty()) {
    LOG(FATAL) << "result of type " << result->GetType() << " cannot be written as JSON";
  }
}

// Settings pages are not opened while fuzzing: millions of desktop openers would be spawned.
class NoUriOpener : public vesksdk::IUriOpener {
 public:
  bool Open(const std::string&) override { return true; }
};

struct FuzzEnvironment {
  CefRefPtr<vesktest::FakeBrowser> browser = new vesktest::FakeBrowser(kWindow);
  CefRefPtr<JsonCheckingCallback> callback = new JsonCheckingCallback();
  NoUriOpener uriOpener;
  unsigned inputs = 0;
};

FuzzEnvironment* g_environment = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  InitFuzzLogging((*argv)[0]);
  if (!InitializVeskSDK("fuzz-first", "fuzz-second")) std::abort();
  g_environment = new FuzzEnvironment();
  vesksdk::SetUriOpenerForTesting(&g_environment->uriOpener);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzEnvironment& env = *g_environment;
  const CefString request = RequestFromBytes(data, size);
  CefRefPtr<CefValue> result = CefValue::Create();
  J2NFunctionDispatch(env.browser.get(), env.browser->GetMainFrame(), kQueryId, request, true, env.callback.get(),
                      result);
  CheckResult(result);
  vesksdk::TaskQueue::ForCurrentThread()->RunUntilIdle();
  env.browser->frame().messages.clear();
  if (++env.inputs % kInputsPerJournalClear == 0) VeskEngineControl(R"({"cmd":"clearCalls"})");
  return 0;
}
