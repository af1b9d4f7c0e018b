// The "OvRoom4CEF.UserService" service of the joined meeting.
#pragma once

#include <cstdint>

#include "Vesk4CEFSDK/ServiceHandler.h"
#include "vesk/engine/IOvUserService.h"

namespace OvRoom4CEF {

class OvUserServiceHandler : public ServiceHandler {
 public:
  OvUserServiceHandler(OvRoomCore::IOvUserService* userService, uint32_t meetingId);
  ~OvUserServiceHandler();

 private:
  OvRoomCore::IOvUserService* userService_;
  uint32_t meetingId_;
};

}  // namespace OvRoom4CEF
