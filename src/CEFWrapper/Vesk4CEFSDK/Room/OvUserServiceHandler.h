// The "OvRoom4CEF.UserService" service of the joined meeting: the participants, their
// powers and user data, and the engine's user notifications as page events.
//
// Built by the room-service group on a joined report with the meeting's user service,
// to which it attaches as listener until it is destroyed. UI thread only: functions,
// notifications, construction and destruction.
#pragma once

#include <cstdint>
#include <string>

#include "Vesk4CEFSDK/HandlerFunction.h"
#include "Vesk4CEFSDK/ServiceHandler.h"
#include "vesk/engine/IOvUserService.h"

namespace OvRoom4CEF {

class OvUserServiceHandler : public OvRoomCore::IOvUserServiceEvent, public ServiceHandler {
 public:
  OvUserServiceHandler(OvRoomCore::IOvUserService* userService, uint32_t meetingId);
  ~OvUserServiceHandler();

  // IOvUserServiceEvent
  void OnUserAdded(const uint32_t* userIds, uint32_t count) override;
  void OnUserRemoved(const uint32_t* userIds, uint32_t count) override;
  void OnWaitingRoomUserAdded(const uint32_t* userIds, uint32_t count) override;
  void OnWaitingRoomUserRemoved(const uint32_t* userIds, uint32_t count) override;
  void OnUserPropertiesChanged(uint32_t userId, OvRoomCore::IOvPropertyChangeList* changes) override;
  void OnRoleLost(uint32_t operatorId, const uint32_t* roles, uint32_t count) override;
  void OnSwitchRoleFailed(uint32_t error, uint32_t fromRole, uint32_t toRole, const uint32_t* roles,
                          uint32_t count) override;
  void OnRecoverRoleFailed(uint32_t error, uint32_t fromRole, const uint32_t* roles, uint32_t count) override;

 private:
  PAGE_FUNCTION(GetUserCount);
  PAGE_FUNCTION(GetOnlineUserCount);
  PAGE_FUNCTION(GetOnlineUsers);
  PAGE_FUNCTION(GetPhoneUserCount);
  PAGE_FUNCTION(KickoutUserByID);
  PAGE_FUNCTION(GetSelf);
  PAGE_FUNCTION(GetUsers);
  PAGE_FUNCTION(GetUserByID);
  PAGE_FUNCTION(GetUsersProperty);
  PAGE_FUNCTION(SetPowers);
  PAGE_FUNCTION(AddPowers);
  PAGE_FUNCTION(RemovePowers);
  PAGE_FUNCTION(SwitchPower);
  PAGE_FUNCTION(RecoverPower);
  PAGE_FUNCTION(UpdateUserRawData);
  PAGE_FUNCTION(UpdateUserCustomStr);
  PAGE_FUNCTION(UpdateUserStoreAttribute);

  // The "[meeting-<id>] " prefix of this handler's log lines.
  std::string LogPrefix() const;

  OvRoomCore::IOvUserService* userService_;
  uint32_t meetingId_;
};

}  // namespace OvRoom4CEF
