/*
 * Turns the engine's whiteboard notifications into page events fired through N2JCallbackHandler.
 * Instance notifications read the whiteboard's info and send its ids, page count, current page and
 * pages, adding the attribute text only for the attribute variant. Page notifications send status,
 * operator, stream and page. A removed instance first clears the recorder's state for that stream,
 * then sends only its id.
 */
#include "Vesk4CEFSDK/Room/WhiteboardEventRelay.h"

#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/Room/EventPayload.h"
#include "Vesk4CEFSDK/Room/WhiteboardRecorder.h"
#include "vesk/engine/IOvStream.h"

namespace OvRoom4CEF {
namespace {

const char kOnWhiteboardInstanceAdded[] = "onWhiteboardInstanceAdded";
const char kOnWhiteboardWiteAttributeInstanceAdded[] = "onWhiteboardWiteAttributeInstanceAdded";
const char kOnWhiteboardInstanceRemoved[] = "onWhiteboardInstanceRemoved";
const char kOnWhiteboardInstanceAttributeUpdated[] = "onWhiteboardInstanceAttributeUpdated";
const char kOnPageAdded[] = "onPageAdded";
const char kOnPageRemoved[] = "onPageRemoved";
const char kOnTurnToPage[] = "onTurnToPage";

const char kStreamId[] = "streamId";
const char kProviderId[] = "providerId";
const char kPageCount[] = "pageCount";
const char kAssociateId[] = "associateId";
const char kCurrentPage[] = "currentPage";
const char kPages[] = "pages";
const char kStrAttribute[] = "strAttribute";
const char kStatus[] = "status";
const char kOperatorId[] = "operatorId";
const char kPageId[] = "pageId";
const char kPageWidth[] = "pageWidth";
const char kPageHeight[] = "pageHeight";

// Chooses whether FireInstance adds the strAttribute key; only
// OnWhiteboardWiteAttributeInstanceAdded asks for it.
enum class Attribute { kWithout, kWith };

// The whiteboard is valid for the notification only; a null one fires nothing.
void FireInstance(const char* event, OvRoomCore::IOvWhiteboardStream* whiteboard, Attribute attribute) {
  if (whiteboard == nullptr) return;
  OvRoomCore::OvWhiteboardInfo info;
  // The info is read once, while the whiteboard is still valid, and every payload field comes from
  // it or from the whiteboard's ids.
  whiteboard->GetWhiteboardInfo(info);
  EventPayload payload;
  payload.UInt(kStreamId, whiteboard->GetStreamId())
      .UInt(kProviderId, whiteboard->GetSourceId())
      .Int(kPageCount, info.pageCount)
      .UInt(kAssociateId, info.associateId)
      .Int(kCurrentPage, info.currentPage)
      .List(kPages, PageList(info.pages));
  // Only the attribute variant carries strAttribute, so the two added events differ in that key
  // alone.
  if (attribute == Attribute::kWith) payload.Text(kStrAttribute, info.strAttribute.c_str());
  Fire(event, payload);
}

// Shared by page removal and page turning, whose payloads are the same four fields; OnPageAdded
// builds its own because it adds the page size.
void FirePageChange(const char* event, int32_t status, uint32_t operatorId, uint32_t streamId, int32_t pageId) {
  Fire(event,
       EventPayload().Int(kStatus, status).UInt(kOperatorId, operatorId).UInt(kStreamId, streamId).Int(kPageId, pageId));
}

}  // namespace

void WhiteboardEventRelay::OnWhiteboardInstanceAdded(OvRoomCore::IOvWhiteboardStream* whiteboard) {
  FireInstance(kOnWhiteboardInstanceAdded, whiteboard, Attribute::kWithout);
}

void WhiteboardEventRelay::OnWhiteboardWiteAttributeInstanceAdded(OvRoomCore::IOvWhiteboardStream* whiteboard) {
  FireInstance(kOnWhiteboardWiteAttributeInstanceAdded, whiteboard, Attribute::kWith);
}

// The page learns only which whiteboard went: the stream id itself.
void WhiteboardEventRelay::OnWhiteboardInstanceRemoved(uint32_t streamId) {
  // The recorder drops the stream before the page is told, so its state for that whiteboard is
  // gone by the time the event is fired.
  recorder_.ForgetWhiteboard(streamId);
  // Fired with the bare id instead of an EventPayload dictionary.
  N2JCallbackHandler::Instance()->FireEvent(kOnWhiteboardInstanceRemoved, streamId);
}

void WhiteboardEventRelay::OnWhiteboardInstanceAttributeUpdated(uint32_t streamId, const char* attribute) {
  Fire(kOnWhiteboardInstanceAttributeUpdated, EventPayload().UInt(kStreamId, streamId).Text(kStrAttribute, attribute));
}

void WhiteboardEventRelay::OnPageAdded(int32_t status, uint32_t operatorId, uint32_t streamId, int32_t pageId,
                                       int32_t pageWidth, int32_t pageHeight) {
  // The same four fields as FirePageChange, plus pageWidth and pageHeight.
  Fire(kOnPageAdded, EventPayload()
                         .Int(kStatus, status)
                         .UInt(kOperatorId, operatorId)
                         .UInt(kStreamId, streamId)
                         .Int(kPageId, pageId)
                         .Int(kPageWidth, pageWidth)
                         .Int(kPageHeight, pageHeight));
}

void WhiteboardEventRelay::OnPageRemoved(int32_t status, uint32_t operatorId, uint32_t streamId, int32_t pageId) {
  FirePageChange(kOnPageRemoved, status, operatorId, streamId, pageId);
}

void WhiteboardEventRelay::OnTurnToPage(int32_t status, uint32_t operatorId, uint32_t streamId, int32_t pageId) {
  FirePageChange(kOnTurnToPage, status, operatorId, streamId, pageId);
}

}  // namespace OvRoom4CEF
