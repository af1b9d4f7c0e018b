// The simulated speech-to-text service of a joined meeting.
//
// Every operation is recorded in the call log under "SttService" and answers true
// unless a result was scripted. The charge message reaches the listener through the
// control API: "OnSendChargeMessage" [text], where a JSON null stands for a null text.
//
// Threads: UI thread only (the thread that created the meeting group).
#pragma once

#include <string>

#include <rapidjson/document.h>

#include "vesk/engine/IOvSttService.h"

namespace vesksim {

class SimSttService final : public OvRoomCore::IOvSttService {
 public:
  SimSttService();
  ~SimSttService();
  SimSttService(const SimSttService&) = delete;
  SimSttService& operator=(const SimSttService&) = delete;

  bool SetSourceLang(const std::string& language) override;
  bool StartSubtitle(bool flag) override;
  bool StopSubtitle() override;
  bool StartTranslate(const std::string& language) override;
  bool StopTranslate() override;
  void Reserved5() override {}
  void NotifyMeetingStatus(bool active) override;
  void SetEventHandler(vesksdk::IOvSttServiceHandlerEvent* listener) override;

 private:
  void Emit(const std::string& event, const rapidjson::Value& args);

  vesksdk::IOvSttServiceHandlerEvent* listener_ = nullptr;
};

}  // namespace vesksim
