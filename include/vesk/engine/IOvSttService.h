// Live subtitles and translation of the joined meeting.
//
// Threads: `IOvSttServiceHandlerEvent` is called on the thread that created the
// meeting group (the browser UI thread).
#pragma once

#include <string>

namespace vesksdk {

// Listener of the speech-to-text service; a single operation, no destructor.
class IOvSttServiceHandlerEvent {
 public:
  virtual void OnSendChargeMessage(const char* message) = 0;  // 0

 protected:
  ~IOvSttServiceHandlerEvent() = default;
};

}  // namespace vesksdk

namespace OvRoomCore {

// The meeting's speech-to-text service; owned by the engine. Captions themselves
// arrive through the chat manager's listener.
class IOvSttService {
 public:
  virtual bool SetSourceLang(const std::string& language) = 0;                 // 0
  virtual bool StartSubtitle(bool flag) = 0;                                   // 1
  virtual bool StopSubtitle() = 0;                                             // 2
  virtual bool StartTranslate(const std::string& language) = 0;                // 3
  virtual bool StopTranslate() = 0;                                            // 4
  virtual void Reserved5() = 0;                                                // 5
  // Told by the meeting service when the meeting's "status" property changes.
  virtual void NotifyMeetingStatus(bool active) = 0;                           // 6
  // Null detaches the current listener.
  virtual void SetEventHandler(vesksdk::IOvSttServiceHandlerEvent* listener) = 0;  // 7

 protected:
  ~IOvSttService() = default;
};

}  // namespace OvRoomCore
