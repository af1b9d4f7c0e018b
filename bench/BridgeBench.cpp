// Bridge benchmarks.
//
// Dispatch: a page call through J2NFunctionDispatch, beside its floor, the work any
// implementation has to do for the same call: parse the request text and write the
// answer text. Each dispatch gets a fresh result value, as from the host. Every call
// writes its "do.it" INFO line to glog's files; the minloglevel:1 variants show the
// share of that logging. "DispatchAndAnswer" adds the host's writing of the answer,
// the same work as the floor's second half.
//
// Fan-out: FireEvent of a 10-key dictionary to 1, 10 and 100 page callbacks, beside one
// serialisation of the {"CallbackData": ...} text that every fire writes once.
//
// Large objects: a request whose parameter is an object of 100,000 keys in descending,
// ascending-number and shuffled order, parsed into CEF values and its dictionary read
// once (which ranks keys that came out of order), beside RapidJSON parsing the same text
// into its document.
//
// After the run, main prints the ratios the figures are judged by.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <glog/logging.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "SummaryReporter.h"
#include "Vesk4CEFSDK/J2NCenterHandler.h"
#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "include/cef_parser.h"
#include "support/FakeBrowser.h"
#include "vesk/Vesk4CEFSDK.h"

namespace {

constexpr cef_window_handle_t kWindow = 0x2001;
const char kBenchService[] = "Bench.Service";
const char kAnswerOnly[] = "answerOnly";

const char kVersionRequest[] = R"(["OvRoom4CEF.Endpoint","getVersion",[]])";
const char kTwentyParamsRequest[] =
    R"({"serviceName":"Bench.Service","funcName":"answerOnly","params":["alpha",1,2.5,true,false,null,)"
    R"("beta",-7,1e10,"gamma \u00e9\u4e2d",[1,2,3],{"k":"v","n":1},"delta",42,0.125,true,"epsilon",[],{},"zeta"]})";

struct DispatchCase {
  const char* label;
  const char* request;
};
const DispatchCase kDispatchCases[] = {{"getVersion", kVersionRequest}, {"params20", kTwentyParamsRequest}};
const int kLogLevels[] = {google::GLOG_INFO, google::GLOG_WARNING};
const int kFanOuts[] = {1, 10, 100};

// A page's query callback that only counts what it receives.
class CountingCallback : public CefMessageRouterBrowserSide::Callback {
 public:
  explicit CountingCallback(size_t& received) : received_(received) {}
  void Success(const CefString&) override { ++received_; }
  void Failure(int, const CefString&) override {}

 private:
  size_t& received_;
  IMPLEMENT_REFCOUNTING(CountingCallback);
};

// The browser and query callback the host would pass along with each call.
struct Host {
  CefRefPtr<vesktest::FakeBrowser> browser = new vesktest::FakeBrowser(kWindow);
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  size_t received = 0;
  CefRefPtr<CountingCallback> callback = new CountingCallback(received);
};

Host& TheHost() {
  static Host* host = new Host();
  return *host;
}

// Sets glog's minimum level for one benchmark and restores it afterwards.
class MinLogLevelScope {
 public:
  explicit MinLogLevelScope(int level) : saved_(FLAGS_minloglevel) { FLAGS_minloglevel = level; }
  ~MinLogLevelScope() { FLAGS_minloglevel = saved_; }

 private:
  int saved_;
};

std::string Name(const std::string& family, const std::string& label, int logLevel) {
  return family + "/" + label + "/minloglevel:" + std::to_string(logLevel);
}

bool DispatchOnce(const CefString& request, const CefRefPtr<CefValue>& result) {
  Host& host = TheHost();
  return J2NFunctionDispatch(host.browser.get(), host.frame, 1, request, false, host.callback.get(), result);
}

// The answer text that the host sends back for `request`.
std::string AnswerText(const char* request) {
  CefRefPtr<CefValue> result = CefValue::Create();
  if (!DispatchOnce(request, result)) return {};
  return CefWriteJSON(result, JSON_WRITER_DEFAULT).ToString();
}

void BM_Floor(benchmark::State& state, const char* request) {
  const std::string requestText(request);
  rapidjson::Document answer;
  answer.Parse(AnswerText(request).c_str());
  if (answer.HasParseError() || !answer.IsObject()) {
    state.SkipWithError("the request was not answered");
    return;
  }
  // The parser's and writer's memory is kept from call to call, as the product keeps
  // its own: the document's values live in a pool over a fixed buffer that each call
  // empties, and the writer refills one buffer.
  std::vector<char> poolMemory(64 * 1024);
  rapidjson::MemoryPoolAllocator<> pool(poolMemory.data(), poolMemory.size());
  rapidjson::Document parsed(&pool);
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  for (auto _ : state) {
    pool.Clear();
    parsed.Parse(requestText.data(), requestText.size());
    benchmark::DoNotOptimize(parsed.HasParseError());
    buffer.Clear();
    writer.Reset(buffer);
    answer.Accept(writer);
    benchmark::DoNotOptimize(buffer.GetString());
  }
}

void BM_Dispatch(benchmark::State& state, const char* request, int logLevel, bool writeAnswer) {
  const CefString requestText(request);
  if (AnswerText(request).empty()) {
    state.SkipWithError("the request was not answered");
    return;
  }
  MinLogLevelScope level(logLevel);
  for (auto _ : state) {
    CefRefPtr<CefValue> result = CefValue::Create();
    benchmark::DoNotOptimize(DispatchOnce(requestText, result));
    if (writeAnswer) {
      CefString answer = CefWriteJSON(result, JSON_WRITER_DEFAULT);
      benchmark::DoNotOptimize(answer);
    }
  }
}

CefRefPtr<CefDictionaryValue> TenKeyPayload() {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetInt("userId", 100234);
  payload->SetString("name", "Meeting participant");
  payload->SetString("role", "presenter");
  payload->SetBool("audioOn", true);
  payload->SetBool("videoOn", false);
  payload->SetDouble("volume", 0.75);
  payload->SetInt("rowIndex", 7);
  payload->SetString("deviceId", "camera-0001-usb");
  payload->SetDouble("joinedAt", 1700000000123.0);
  CefRefPtr<CefListValue> streams = CefListValue::Create();
  streams->SetInt(0, 1);
  streams->SetInt(1, 2);
  streams->SetInt(2, 5);
  payload->SetList("streams", streams);
  return payload;
}

std::string FanOutEventName(int callbacks) { return "benchFanOut" + std::to_string(callbacks); }

// Registers persistent queries for the event until it has `callbacks` of them, each
// with its own query id, as separate pages' registrations would be.
void RegisterFanOut(const std::string& eventName, int callbacks) {
  Host& host = TheHost();
  N2JCallbackHandler* events = N2JCallbackHandler::Instance();
  for (int64 queryId = 1; events->pageEvents().CountFor(eventName, kWindow) < static_cast<size_t>(callbacks);
       ++queryId) {
    CefRefPtr<CefListValue> params = CefListValue::Create();
    params->SetString(0, eventName);
    events->RegisterEvent(params, host.browser.get(), host.browser->GetMainFrame(), queryId, true,
                          new CountingCallback(host.received), CefValue::Create());
  }
}

void BM_FireEvent(benchmark::State& state, int callbacks, int logLevel) {
  const std::string eventName = FanOutEventName(callbacks);
  RegisterFanOut(eventName, callbacks);
  const CefString name(eventName);
  CefRefPtr<CefDictionaryValue> payload = TenKeyPayload();
  N2JCallbackHandler* events = N2JCallbackHandler::Instance();
  Host& host = TheHost();
  MinLogLevelScope level(logLevel);
  const size_t receivedBefore = host.received;
  for (auto _ : state) benchmark::DoNotOptimize(events->FireEvent(name, payload));
  const size_t expected = static_cast<size_t>(state.iterations()) * static_cast<size_t>(callbacks);
  if (host.received - receivedBefore != expected) state.SkipWithError("not every callback received each fire");
}

void BM_WriteCallbackData(benchmark::State& state) {
  CefRefPtr<CefDictionaryValue> wrapper = CefDictionaryValue::Create();
  wrapper->SetDictionary("CallbackData", TenKeyPayload());
  CefRefPtr<CefValue> value = CefValue::Create();
  value->SetDictionary(wrapper);
  for (auto _ : state) {
    CefString json = CefWriteJSON(value, JSON_WRITER_DEFAULT);
    benchmark::DoNotOptimize(json);
  }
}

constexpr size_t kLargeObjectKeys = 100000;
const char* const kKeyOrders[] = {"descending", "ascendingNumbers", "shuffled"};

// ["OvRoom4CEF.Endpoint","getVersion",[{"99999":0,...}]] with the keys in `order`.
std::string LargeObjectRequest(const std::string& order) {
  std::vector<size_t> keys(kLargeObjectKeys);
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = order == "descending" ? keys.size() - 1 - i : i;
  if (order == "shuffled") {
    uint32_t state = 2463534242u;
    for (size_t i = keys.size(); i > 1; --i) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      std::swap(keys[i - 1], keys[state % i]);
    }
  }
  std::string request = R"(["OvRoom4CEF.Endpoint","getVersion",[{)";
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) request += ',';
    request += '"' + std::to_string(keys[i]) + "\":0";
  }
  return request + "}]]";
}

void BM_ParseLargeObject(benchmark::State& state, std::string order) {
  const CefString text(LargeObjectRequest(order));
  for (auto _ : state) {
    CefRefPtr<CefValue> value = CefParseJSON(text, JSON_PARSER_ALLOW_TRAILING_COMMAS);
    CefRefPtr<CefDictionaryValue> object = value->GetList()->GetList(2)->GetDictionary(0);
    if (object->GetSize() != kLargeObjectKeys) state.SkipWithError("keys lost");
  }
}

void BM_RapidJsonLargeObject(benchmark::State& state, std::string order) {
  const std::string text = LargeObjectRequest(order);
  for (auto _ : state) {
    rapidjson::Document parsed;
    parsed.Parse<rapidjson::kParseTrailingCommasFlag>(text.data(), text.size());
    if (parsed.HasParseError() || parsed[2][0].MemberCount() != kLargeObjectKeys) state.SkipWithError("not parsed");
  }
}

PAGE_FUNCTION(AnswerOnly) { vesksdk::SetResult(result, true, true); }

void RegisterBenchmarks() {
  for (const DispatchCase& dispatch : kDispatchCases) {
    benchmark::RegisterBenchmark(("Floor/" + std::string(dispatch.label)).c_str(), BM_Floor, dispatch.request);
    for (int logLevel : kLogLevels) {
      benchmark::RegisterBenchmark(Name("Dispatch", dispatch.label, logLevel).c_str(), BM_Dispatch, dispatch.request,
                                   logLevel, false);
      benchmark::RegisterBenchmark(Name("DispatchAndAnswer", dispatch.label, logLevel).c_str(), BM_Dispatch,
                                   dispatch.request, logLevel, true);
    }
  }
  for (int logLevel : kLogLevels) {
    for (int callbacks : kFanOuts) {
      benchmark::RegisterBenchmark(Name("FireEvent", "callbacks:" + std::to_string(callbacks), logLevel).c_str(),
                                   BM_FireEvent, callbacks, logLevel);
    }
  }
  benchmark::RegisterBenchmark("WriteCallbackData/keys:10", BM_WriteCallbackData);
  for (const char* order : kKeyOrders) {
    benchmark::RegisterBenchmark(("ParseLargeObject/" + std::string(order)).c_str(), BM_ParseLargeObject, order)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("RapidJsonLargeObject/" + std::string(order)).c_str(), BM_RapidJsonLargeObject,
                                 order)
        ->Unit(benchmark::kMillisecond);
  }
}

void PrintRatio(const SummaryReporter& times, const std::string& numerator, const std::string& denominator) {
  const auto top = times.Nanoseconds(numerator);
  const auto bottom = times.Nanoseconds(denominator);
  if (!top || !bottom) return;
  std::printf("  %-45s %9.1f ns / %-22s %9.1f ns = %5.2fx\n", numerator.c_str(), *top, denominator.c_str(),
              *bottom, *top / *bottom);
}

void PrintDispatchSummary(const SummaryReporter& times) {
  std::printf("\nDispatch against its floor (target: within 2x)\n");
  for (const DispatchCase& dispatch : kDispatchCases) {
    const std::string floor = "Floor/" + std::string(dispatch.label);
    for (int logLevel : kLogLevels) {
      PrintRatio(times, Name("Dispatch", dispatch.label, logLevel), floor);
      PrintRatio(times, Name("DispatchAndAnswer", dispatch.label, logLevel), floor);
    }
  }
}

void PrintLargeObjectSummary(const SummaryReporter& times) {
  std::printf("\nParsing a %zu-key object against RapidJSON (target: within 3x)\n", kLargeObjectKeys);
  for (const char* order : kKeyOrders) {
    PrintRatio(times, "ParseLargeObject/" + std::string(order), "RapidJsonLargeObject/" + std::string(order));
  }
}

void PrintFanOutSummary(const SummaryReporter& times) {
  const auto serialisation = times.Nanoseconds("WriteCallbackData/keys:10");
  if (!serialisation) return;
  std::printf("\nFan-out (target: each extra callback under 10%% of one serialisation, %.1f ns)\n", *serialisation);
  for (int logLevel : kLogLevels) {
    const auto one = times.Nanoseconds(Name("FireEvent", "callbacks:1", logLevel));
    if (!one) continue;
    for (int callbacks : kFanOuts) {
      if (callbacks == 1) continue;
      const auto many = times.Nanoseconds(Name("FireEvent", "callbacks:" + std::to_string(callbacks), logLevel));
      if (!many) continue;
      const double perExtra = (*many - *one) / (callbacks - 1);
      std::printf("  minloglevel:%d  1 -> %3d callbacks: %8.1f ns per extra callback = %5.1f%% of one serialisation\n",
                  logLevel, callbacks, perExtra, 100.0 * perExtra / *serialisation);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FLAGS_logtostderr = false;
  FLAGS_stderrthreshold = google::GLOG_FATAL;
  google::InitGoogleLogging(argv[0]);

  if (!InitializVeskSDK("bench-first", "bench-second")) return 1;
  J2NCenterHandler::Instance()->Register(kBenchService, kAnswerOnly, AnswerOnly, 0);
  RegisterBenchmarks();

  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintDispatchSummary(reporter);
  PrintFanOutSummary(reporter);
  std::printf("\nWindow paint against its floor (scaling the same nine frames)\n");
  PrintRatio(reporter, "BM_PaintNineViews/real_time", "BM_PaintNineViewsFloor/real_time");
  PrintLargeObjectSummary(reporter);

  J2NCenterHandler::Instance()->Unregister(kBenchService, kAnswerOnly);
  UninitializVeskSDK();
  benchmark::Shutdown();
  return 0;
}
