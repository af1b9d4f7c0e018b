// The engine's log sink: writes what pages log through glog, marked as page text.
#pragma once

#include "vesk/engine/IMeetingGroup.h"

namespace vesksim {

class SimSdkLog : public vesksdk::ISDKLog {
 public:
  void Debug(const char* text) override;
  void Info(const char* text) override;
  void Warning(const char* text) override;
  void Error(const char* text) override;
};

}  // namespace vesksim
