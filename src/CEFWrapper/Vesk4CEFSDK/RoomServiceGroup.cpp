#include "Vesk4CEFSDK/RoomServiceGroup.h"

#include "Vesk4CEFSDK/Room/OvSttServiceHandler.h"
#include "Vesk4CEFSDK/Room/OvUserServiceHandler.h"

RoomServiceGroup::RoomServiceGroup(vesksdk::IMeeting* meeting, vesksdk::IMeetingGroup* /*group*/) {
  // The user handler attaches to the user service at construction, so it needs one.
  if (OvRoomCore::IOvUserService* users = meeting->GetUserService()) {
    userHandler_ = std::make_unique<OvRoom4CEF::OvUserServiceHandler>(users, meeting->GetId());
  }
  sttHandler_ = std::make_unique<OvRoom4CEF::OvSttServiceHandler>(meeting);
}

RoomServiceGroup::~RoomServiceGroup() {
  userHandler_.reset();
  sttHandler_.reset();
}
