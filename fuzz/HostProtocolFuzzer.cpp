// Feeds arbitrary bytes to a host session as protocol lines, as vesk-host's stdin
// reader does: each input is split at newlines, every line is handled and the UI
// queue pumped after it, and the session ends as at end of input.
//
// Every line the host writes must be one valid UTF-8 JSON object. Files the lines
// name live in a folder of the fuzzer's own; the engine forgets scripted values and its
// call journal after each input, so each input starts from the same engine.
#include "FuzzHarness.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <glog/logging.h>
#include <rapidjson/document.h>

#include "Foundation/TaskQueue.h"
#include "HostSession.h"
#include "VeskEngineControl.h"
#include "include/cef_lite_host.h"

namespace {

void CheckOutputLine(const std::string& line) {
  rapidjson::Document document;
  document.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(line.c_str(), line.size());
  if (document.HasParseError() || !document.IsObject()) {
    LOG(FATAL) << "host wrote a line that is not a UTF-8 JSON object: " << line;
  }
}

std::filesystem::path* g_filesFolder = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  InitFuzzLogging((*argv)[0]);
  cef_lite::BindCurrentThreadAsUI();
  char folder[] = "/tmp/vesk-protocol-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  g_filesFolder = new std::filesystem::path(folder);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(*g_filesFolder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto ui = vesksdk::TaskQueue::ForCurrentThread();
  {
    veskhost::HostSession session(CheckOutputLine, *g_filesFolder);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
      const size_t end = input.find('\n');
      const std::string line(input.substr(0, end));
      input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
      if (line.empty()) continue;
      const bool goOn = session.HandleLine(line);
      ui->RunUntilIdle();
      if (!goOn) break;
    }
    session.Finish();
    ui->RunUntilIdle();
  }
  VeskEngineControl(R"({"cmd":"clearResults"})");
  VeskEngineControl(R"({"cmd":"clearCalls"})");
  return 0;
}
