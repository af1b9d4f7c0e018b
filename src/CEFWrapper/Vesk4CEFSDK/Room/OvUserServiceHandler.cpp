#include "Vesk4CEFSDK/Room/OvUserServiceHandler.h"

namespace OvRoom4CEF {

OvUserServiceHandler::OvUserServiceHandler(OvRoomCore::IOvUserService* userService, uint32_t meetingId)
    : userService_(userService), meetingId_(meetingId) {}

OvUserServiceHandler::~OvUserServiceHandler() = default;

}  // namespace OvRoom4CEF
