#include "Vesk4CEFSDK/Room/OvSttServiceHandler.h"

namespace OvRoom4CEF {

OvSttServiceHandler::OvSttServiceHandler(vesksdk::IMeeting* meeting) : meeting_(meeting) {}

OvSttServiceHandler::~OvSttServiceHandler() = default;

}  // namespace OvRoom4CEF
