// The "OvRoom4CEF.TeamService" service: breakout teams. Lives as long as the endpoint.
#pragma once

#include "Vesk4CEFSDK/ServiceHandler.h"
#include "vesk/engine/IOvTeamService.h"

namespace OvRoom4CEF {

class OvTeamServiceHandler : public ServiceHandler {
 public:
  explicit OvTeamServiceHandler(OvRoomCore::IOvTeamService* teamService);
  ~OvTeamServiceHandler();

 private:
  OvRoomCore::IOvTeamService* teamService_;
};

}  // namespace OvRoom4CEF
