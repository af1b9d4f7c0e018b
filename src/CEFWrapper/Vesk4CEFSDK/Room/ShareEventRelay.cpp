/*
 * Forwards the engine's desktop-share and share-wide callbacks to the page, one handler per
 * callback. Most handlers build an EventPayload by chaining typed setters under the keys below and
 * hand it with the event name to Fire. OnDesktopShareStopped instead passes the bare stream id to
 * N2JCallbackHandler. No state is kept between calls; the shared context is read only for its log
 * prefix, in OnDesktopDeviceStatus.
 */
#include "Vesk4CEFSDK/Room/ShareEventRelay.h"

#include <glog/logging.h>

#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/Room/EventPayload.h"

namespace OvRoom4CEF {
namespace {

// Page event names; each handler below fires exactly one of them.
const char kOnDesktopShareStarted[] = "onDesktopShareStarted";
const char kOnDesktopShareStopped[] = "onDesktopShareStopped";
const char kOnDesktopShareStopFailed[] = "onDesktopShareStopFailed";
const char kOnDesktopDeviceStatus[] = "onDesktopDeviceStatus";
const char kOnDesktopShareRect[] = "onDesktopShareRect";
const char kOnDesktopViewSize[] = "onDesktopViewSize";
const char kOnRobShareStatus[] = "onRobShareStatus";
const char kOnInstanceHidden[] = "onInstanceHidden";

// Payload keys; each handler sets its keys in the order of its own parameters.
const char kResult[] = "result";
const char kOperatorId[] = "operatorId";
const char kOwnerId[] = "ownerId";
const char kStreamId[] = "streamId";
const char kShareType[] = "shareType";
const char kShareId[] = "shareId";
const char kStatus[] = "status";
const char kLeft[] = "left";
const char kTop[] = "top";
const char kWidth[] = "width";
const char kHeight[] = "height";
const char kIsHidden[] = "isHidden";

}  // namespace

void ShareEventRelay::OnDesktopShareStarted(int32_t result, uint32_t operatorId, uint32_t streamId, int32_t shareType,
                                            uint32_t shareId) {
  // The setter follows each parameter's signedness: Int for result and shareType, UInt for the
  // three ids.
  Fire(kOnDesktopShareStarted, EventPayload()
                                   .Int(kResult, result)
                                   .UInt(kOperatorId, operatorId)
                                   .UInt(kStreamId, streamId)
                                   .Int(kShareType, shareType)
                                   .UInt(kShareId, shareId));
}

// The page learns only which share stopped: the stream id itself.
void ShareEventRelay::OnDesktopShareStopped(uint32_t streamId) {
  N2JCallbackHandler::Instance()->FireEvent(kOnDesktopShareStopped, streamId);
}

void ShareEventRelay::OnDesktopShareStopFailed(int32_t result, uint32_t ownerId, uint32_t streamId) {
  Fire(kOnDesktopShareStopFailed, EventPayload().Int(kResult, result).UInt(kOwnerId, ownerId).UInt(kStreamId, streamId));
}

void ShareEventRelay::OnDesktopDeviceStatus(uint32_t streamId, int32_t status) {
  // The only handler that also logs, and the line carries the meeting's prefix from the shared
  // context.
  LOG(INFO) << context_.logPrefix << "OnDesktopDeviceStatus: " << streamId << ", status: " << status;
  Fire(kOnDesktopDeviceStatus, EventPayload().UInt(kStreamId, streamId).Int(kStatus, status));
}

void ShareEventRelay::OnDesktopShareRect(uint32_t streamId, int32_t left, int32_t top, int32_t width, int32_t height) {
  Fire(kOnDesktopShareRect, EventPayload()
                                .UInt(kStreamId, streamId)
                                .Int(kLeft, left)
                                .Int(kTop, top)
                                .Int(kWidth, width)
                                .Int(kHeight, height));
}

void ShareEventRelay::OnDesktopViewSize(uint32_t streamId, int32_t width, int32_t height) {
  Fire(kOnDesktopViewSize, EventPayload().UInt(kStreamId, streamId).Int(kWidth, width).Int(kHeight, height));
}

// A share-wide notification, so the payload carries the status alone, with no stream id.
void ShareEventRelay::OnRobShareStatus(int32_t status) { Fire(kOnRobShareStatus, EventPayload().Int(kStatus, status)); }

void ShareEventRelay::OnInstanceHidden(uint32_t streamId, bool isHidden) {
  Fire(kOnInstanceHidden, EventPayload().UInt(kStreamId, streamId).Bool(kIsHidden, isHidden));
}

}  // namespace OvRoom4CEF
