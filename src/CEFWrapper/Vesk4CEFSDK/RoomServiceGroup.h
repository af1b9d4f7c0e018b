// The room services of a joined meeting: the stream, user and speech-to-text handlers,
// built in that order from the meeting's engine objects and destroyed in the same order.
#pragma once

#include <memory>

#include "vesk/engine/IMeeting.h"
#include "vesk/engine/IMeetingGroup.h"

namespace OvRoom4CEF {
class OvStreamServiceHandler;
class OvUserServiceHandler;
class OvSttServiceHandler;
}  // namespace OvRoom4CEF

class RoomServiceGroup {
 public:
  RoomServiceGroup(vesksdk::IMeeting* meeting, vesksdk::IMeetingGroup* group);
  ~RoomServiceGroup();
  RoomServiceGroup(const RoomServiceGroup&) = delete;
  RoomServiceGroup& operator=(const RoomServiceGroup&) = delete;

 private:
  std::unique_ptr<OvRoom4CEF::OvStreamServiceHandler> streamHandler_;
  std::unique_ptr<OvRoom4CEF::OvUserServiceHandler> userHandler_;
  std::unique_ptr<OvRoom4CEF::OvSttServiceHandler> sttHandler_;
};
