// The engine library's exports.
#include <glog/logging.h>

#include "EngineJournal.h"
#include "SimMeetingGroup.h"

#define VESK_ENGINE_EXPORT __attribute__((visibility("default")))

extern "C" {

VESK_ENGINE_EXPORT void* CreateSDKLog(vesksdk::IOvConfig* config) {
  vesksim::EngineJournal::Instance().Record("Engine", "CreateSDKLog", config != nullptr);
  return nullptr;
}

VESK_ENGINE_EXPORT vesksdk::IMeetingGroup* CreateMeetingGroup(vesksdk::IOvConfig* config,
                                                              vesksdk::IMeetingGroupEvent* listener) {
  if (!listener) return nullptr;
  // A scripted null stands for an engine that cannot make its group.
  if (vesksim::EngineJournal::Instance().Record("Engine", "CreateMeetingGroup").IsNull()) return nullptr;
  return new vesksim::SimMeetingGroup(config, listener);
}

VESK_ENGINE_EXPORT void DestorySDKLog() { vesksim::EngineJournal::Instance().Record("Engine", "DestorySDKLog"); }

}  // extern "C"
