#include "SimSdkLog.h"

#include <glog/logging.h>

#include "EngineJournal.h"

namespace vesksim {
namespace {
const char kObject[] = "SDKLog";
const char* Safe(const char* text) { return text ? text : ""; }
}  // namespace

// glog has no debug level; debug lines go out at INFO with their level named.
void SimSdkLog::Debug(const char* text) {
  EngineJournal::Instance().Record(kObject, "Debug", text);
  LOG(INFO) << "[page debug] " << Safe(text);
}

void SimSdkLog::Info(const char* text) {
  EngineJournal::Instance().Record(kObject, "Info", text);
  LOG(INFO) << "[page] " << Safe(text);
}

void SimSdkLog::Warning(const char* text) {
  EngineJournal::Instance().Record(kObject, "Warning", text);
  LOG(WARNING) << "[page] " << Safe(text);
}

void SimSdkLog::Error(const char* text) {
  EngineJournal::Instance().Record(kObject, "Error", text);
  LOG(ERROR) << "[page] " << Safe(text);
}

}  // namespace vesksim
