// The "OvRoom4CEF.SttService" service of the joined meeting.
#pragma once

#include "Vesk4CEFSDK/ServiceHandler.h"
#include "vesk/engine/IMeeting.h"
#include "vesk/engine/IOvSttService.h"

namespace OvRoom4CEF {

class OvSttServiceHandler : public ServiceHandler {
 public:
  explicit OvSttServiceHandler(vesksdk::IMeeting* meeting);
  ~OvSttServiceHandler();

 private:
  vesksdk::IMeeting* meeting_;
};

}  // namespace OvRoom4CEF
