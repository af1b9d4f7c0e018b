#include "Vesk4CEFSDK/RoomServiceGroup.h"

#include "Vesk4CEFSDK/Room/OvStreamServiceHandler.h"
#include "Vesk4CEFSDK/Room/OvSttServiceHandler.h"
#include "Vesk4CEFSDK/Room/OvUserServiceHandler.h"
#include "vesk/engine/IOvUserService.h"

namespace {

// The local user's id, 0 while the engine does not know it.
uint32_t OwnUserId(vesksdk::IMeeting& meeting) {
  OvRoomCore::IOvUserService* users = meeting.GetUserService();
  OvRoomCore::IOvUser* self = users != nullptr ? users->GetSelf() : nullptr;
  return self != nullptr ? self->GetId() : 0;
}

}  // namespace

RoomServiceGroup::RoomServiceGroup(vesksdk::IMeeting* meeting, vesksdk::IMeetingGroup* group) {
  // Without a stream service the stream handler still answers, with failures.
  streamHandler_ = std::make_unique<OvRoom4CEF::OvStreamServiceHandler>(
      meeting->GetStreamService(), group != nullptr ? group->GetDeviceService() : nullptr, OwnUserId(*meeting),
      meeting->GetId());
  // The user handler attaches to the user service at construction, so it needs one.
  if (OvRoomCore::IOvUserService* users = meeting->GetUserService()) {
    userHandler_ = std::make_unique<OvRoom4CEF::OvUserServiceHandler>(users, meeting->GetId());
  }
  sttHandler_ = std::make_unique<OvRoom4CEF::OvSttServiceHandler>(meeting);
}

RoomServiceGroup::~RoomServiceGroup() {
  streamHandler_.reset();
  userHandler_.reset();
  sttHandler_.reset();
}
