// User-service benchmark: "getUsers" of a meeting with 1,000 participants of 20
// properties each, dispatched through J2NFunctionDispatch (and its answer written as
// the host does), beside its floor: parsing the request and building and writing the
// byte-identical answer text with RapidJSON's Writer straight from the users' plain values.
//
// The simulated engine is scripted through its control API, as a test would. The
// engine's call log grows by one entry per user look-up; it is emptied between
// iterations, outside the measured time.
//
// After the run, main prints the ratio the figures are judged by (target: within 2x).
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <glog/logging.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Foundation/TaskQueue.h"
#include "SummaryReporter.h"
#include "VeskEngineControl.h"
#include "include/cef_parser.h"
#include "support/FakeBrowser.h"
#include "vesk/Vesk4CEFSDK.h"

namespace {

constexpr int kParticipants = 1000;
constexpr int kPropertiesPerUser = 20;
// The simulated engine's own properties per user; the rest are added by the script.
constexpr int kEngineProperties = 12;
constexpr uint32_t kFirstGuestId = 20001;
const uint32_t kResidentIds[] = {10001, 10002, 10003, 10004};

const char kGetUsersRequest[] = R"(["OvRoom4CEF.UserService","getUsers",[]])";
const char kFloor[] = "Floor/getUsers";

// The page and browser the host would pass along with each call.
struct Host {
  CefRefPtr<vesktest::FakeBrowser> browser = new vesktest::FakeBrowser(0x3001);
};

Host& TheHost() {
  static Host* host = new Host();
  return *host;
}

void PumpUiQueue() { vesksdk::TaskQueue::ForCurrentThread()->RunUntilIdle(); }

bool Dispatch(const CefString& request, CefRefPtr<CefValue> result) {
  Host& host = TheHost();
  return J2NFunctionDispatch(host.browser.get(), host.browser->GetMainFrame(), 1, request, false, nullptr, result);
}

std::string AnswerText(const char* request) {
  CefRefPtr<CefValue> result = CefValue::Create();
  if (!Dispatch(request, result)) return {};
  return CefWriteJSON(result, JSON_WRITER_DEFAULT).ToString();
}

// The extra properties that bring a user to kPropertiesPerUser: texts, numbers and a flag.
std::string ExtraProperties(uint32_t id) {
  std::string json;
  for (int p = 0; p < kPropertiesPerUser - kEngineProperties; ++p) {
    json += ",\"extra" + std::to_string(p) + "\":";
    switch (p % 3) {
      case 0: json += "\"value " + std::to_string(id) + "-" + std::to_string(p) + "\""; break;
      case 1: json += std::to_string(id * 7 + p); break;
      default: json += (id + p) % 2 ? "true" : "false"; break;
    }
  }
  return json;
}

// Joins a meeting and fills it with kParticipants users of kPropertiesPerUser properties.
bool PrepareMeeting() {
  if (AnswerText(R"(["OvRoom4CEF.Endpoint","joinMeeting",["bench-room"]])").empty()) return false;
  PumpUiQueue();
  std::string users;
  auto add = [&users](uint32_t id, const std::string& name) {
    if (!users.empty()) users += ",";
    users += "{\"id\":" + std::to_string(id) + (name.empty() ? "" : ",\"userName\":\"" + name + "\"") +
             ExtraProperties(id) + "}";
  };
  for (uint32_t id : kResidentIds) add(id, "");
  const uint32_t guests = kParticipants - static_cast<uint32_t>(std::size(kResidentIds));
  for (uint32_t i = 0; i < guests; ++i) add(kFirstGuestId + i, "Participant " + std::to_string(i));
  const std::string answer =
      VeskEngineControl(R"({"cmd":"notify","object":"UserService","event":"OnUserAdded","args":[[)" + users + "]]}");
  PumpUiQueue();
  VeskEngineControl(R"({"cmd":"clearCalls"})");
  return answer == R"({"ok":true})";
}

// The users' plain values, as any implementation holds them before writing the answer.
struct PlainValue {
  enum Kind { kInteger, kDouble, kBool, kText, kList, kNull } kind = kNull;
  int64_t integer = 0;
  double number = 0;
  bool flag = false;
  std::string text;
  std::vector<PlainValue> list;
};
using PlainUser = std::vector<std::pair<std::string, PlainValue>>;

PlainValue ToPlain(const rapidjson::Value& value) {
  PlainValue plain;
  if (value.IsBool()) {
    plain.kind = PlainValue::kBool;
    plain.flag = value.GetBool();
  } else if (value.IsInt64()) {
    plain.kind = PlainValue::kInteger;
    plain.integer = value.GetInt64();
  } else if (value.IsNumber()) {
    plain.kind = PlainValue::kDouble;
    plain.number = value.GetDouble();
  } else if (value.IsString()) {
    plain.kind = PlainValue::kText;
    plain.text.assign(value.GetString(), value.GetStringLength());
  } else if (value.IsArray()) {
    plain.kind = PlainValue::kList;
    for (const auto& element : value.GetArray()) plain.list.push_back(ToPlain(element));
  }
  return plain;
}

void Write(const PlainValue& plain, rapidjson::Writer<rapidjson::StringBuffer>& writer) {
  switch (plain.kind) {
    case PlainValue::kInteger: writer.Int64(plain.integer); break;
    case PlainValue::kDouble: writer.Double(plain.number); break;
    case PlainValue::kBool: writer.Bool(plain.flag); break;
    case PlainValue::kText:
      writer.String(plain.text.data(), static_cast<rapidjson::SizeType>(plain.text.size()));
      break;
    case PlainValue::kList:
      writer.StartArray();
      for (const PlainValue& element : plain.list) Write(element, writer);
      writer.EndArray();
      break;
    case PlainValue::kNull: writer.Null(); break;
  }
}

// The answer text straight from the plain values, with one writer and buffer kept from
// call to call.
void WriteAnswer(const std::vector<PlainUser>& users, rapidjson::StringBuffer& buffer,
                 rapidjson::Writer<rapidjson::StringBuffer>& writer) {
  buffer.Clear();
  writer.Reset(buffer);
  writer.StartObject();
  writer.Key("ResultData");
  writer.StartArray();
  for (const PlainUser& user : users) {
    writer.StartObject();
    for (const auto& [key, value] : user) {
      writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
      Write(value, writer);
    }
    writer.EndObject();
  }
  writer.EndArray();
  writer.Key("ResultStatus");
  writer.Bool(true);
  writer.EndObject();
}

void BM_Floor(benchmark::State& state) {
  const std::string expected = AnswerText(kGetUsersRequest);
  rapidjson::Document answer;
  answer.Parse(expected.c_str());
  if (answer.HasParseError() || !answer.IsObject() || !answer.HasMember("ResultData") ||
      answer["ResultData"].Size() != static_cast<rapidjson::SizeType>(kParticipants)) {
    state.SkipWithError("getUsers did not answer every participant");
    return;
  }
  std::vector<PlainUser> users;
  for (const auto& record : answer["ResultData"].GetArray()) {
    PlainUser& user = users.emplace_back();
    for (const auto& member : record.GetObject()) user.emplace_back(member.name.GetString(), ToPlain(member.value));
  }
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  WriteAnswer(users, buffer, writer);
  if (expected != buffer.GetString()) {
    state.SkipWithError("the floor does not write the product's answer byte for byte");
    return;
  }
  const std::string request(kGetUsersRequest);
  for (auto _ : state) {
    rapidjson::Document parsed;
    parsed.Parse(request.data(), request.size());
    benchmark::DoNotOptimize(parsed.HasParseError());
    WriteAnswer(users, buffer, writer);
    benchmark::DoNotOptimize(buffer.GetString());
  }
}

// Sets glog's minimum level for one benchmark and restores it afterwards.
class MinLogLevelScope {
 public:
  explicit MinLogLevelScope(int level) : saved_(FLAGS_minloglevel) { FLAGS_minloglevel = level; }
  ~MinLogLevelScope() { FLAGS_minloglevel = saved_; }

 private:
  int saved_;
};

void BM_DispatchAndAnswer(benchmark::State& state, int logLevel) {
  const CefString request(kGetUsersRequest);
  MinLogLevelScope level(logLevel);
  for (auto _ : state) {
    CefRefPtr<CefValue> result = CefValue::Create();
    benchmark::DoNotOptimize(Dispatch(request, result));
    CefString answer = CefWriteJSON(result, JSON_WRITER_DEFAULT);
    benchmark::DoNotOptimize(answer);
    state.PauseTiming();
    VeskEngineControl(R"({"cmd":"clearCalls"})");
    state.ResumeTiming();
  }
}

std::string DispatchName(int logLevel) { return "DispatchAndAnswer/getUsers/minloglevel:" + std::to_string(logLevel); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FLAGS_logtostderr = false;
  FLAGS_stderrthreshold = google::GLOG_FATAL;
  google::InitGoogleLogging(argv[0]);

  if (!InitializVeskSDK("bench-first", "bench-second")) return 1;
  if (!PrepareMeeting()) {
    std::fprintf(stderr, "could not prepare the meeting\n");
    UninitializVeskSDK();
    return 1;
  }
  benchmark::RegisterBenchmark(kFloor, BM_Floor)->Unit(benchmark::kMicrosecond);
  for (int logLevel : {google::GLOG_INFO, google::GLOG_WARNING}) {
    benchmark::RegisterBenchmark(DispatchName(logLevel).c_str(), BM_DispatchAndAnswer, logLevel)
        ->Unit(benchmark::kMicrosecond);
  }

  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\ngetUsers (%d users x %d properties) against its floor (target: within 2x)\n", kParticipants,
              kPropertiesPerUser);
  const auto floor = reporter.Nanoseconds(kFloor);
  for (int logLevel : {google::GLOG_INFO, google::GLOG_WARNING}) {
    const auto dispatch = reporter.Nanoseconds(DispatchName(logLevel));
    if (floor && dispatch) {
      std::printf("  %-45s %10.1f us / %10.1f us = %5.2fx\n", DispatchName(logLevel).c_str(), *dispatch / 1000,
                  *floor / 1000, *dispatch / *floor);
    }
  }

  // The meeting ends before the SDK goes down.
  VeskEngineControl(R"({"cmd":"notify","object":"Meeting","event":"OnQuit","args":[0]})");
  PumpUiQueue();
  UninitializVeskSDK();
  benchmark::Shutdown();
  return 0;
}
