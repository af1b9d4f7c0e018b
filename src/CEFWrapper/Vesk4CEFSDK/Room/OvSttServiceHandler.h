// The "OvRoom4CEF.SttService" service of the joined meeting: switches live subtitles
// and their translation and relays the service's charge message to pages. Captions
// themselves reach pages through the chat service.
//
// Built by the room-service group on a joined report; attached as the speech-to-text
// service's listener, when the meeting has that service, until it is destroyed.
// UI thread only.
#pragma once

#include "Vesk4CEFSDK/HandlerFunction.h"
#include "Vesk4CEFSDK/ServiceHandler.h"
#include "vesk/engine/IMeeting.h"
#include "vesk/engine/IOvSttService.h"

namespace OvRoom4CEF {

class OvSttServiceHandler : public vesksdk::IOvSttServiceHandlerEvent, public ServiceHandler {
 public:
  explicit OvSttServiceHandler(vesksdk::IMeeting* meeting);
  ~OvSttServiceHandler();

  // IOvSttServiceHandlerEvent
  void OnSendChargeMessage(const char* message) override;

 private:
  PAGE_FUNCTION(SetSourceLang);
  PAGE_FUNCTION(StartSubtitle);
  PAGE_FUNCTION(StopSubtitle);
  PAGE_FUNCTION(StartTranslate);
  PAGE_FUNCTION(StopTranslate);

  vesksdk::IMeeting* meeting_;
  OvRoomCore::IOvSttService* sttService_;  // null when the meeting has no speech-to-text service
};

}  // namespace OvRoom4CEF
