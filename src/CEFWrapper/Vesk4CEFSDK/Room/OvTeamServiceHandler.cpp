#include "Vesk4CEFSDK/Room/OvTeamServiceHandler.h"

namespace OvRoom4CEF {

OvTeamServiceHandler::OvTeamServiceHandler(OvRoomCore::IOvTeamService* teamService) : teamService_(teamService) {}

OvTeamServiceHandler::~OvTeamServiceHandler() = default;

}  // namespace OvRoom4CEF
