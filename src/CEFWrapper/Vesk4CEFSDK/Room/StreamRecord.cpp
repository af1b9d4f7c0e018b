/*
 * Builds the page's dictionary for one meeting stream, and an ordered list of such dictionaries.
 * MakeStreamRecord always writes the type, the stream and source ids and the hidden flag.
 * Depending on the stream type it then adds whiteboard facts, share facts or the camera device id.
 * The whiteboard and share helpers add nothing when the engine cannot fill its info struct, so the
 * record still carries its common keys. Engine ids are stored with SetDouble, and plain engine
 * integers with SetInt.
 */
#include "Vesk4CEFSDK/Room/StreamRecord.h"

#include <cstdint>

#include "Vesk4CEFSDK/Room/EventPayload.h"
#include "Vesk4CEFSDK/Room/StreamContext.h"

namespace OvRoom4CEF {
namespace {

const char kType[] = "type";
const char kStreamId[] = "streamId";
const char kSourceId[] = "sourceId";
const char kCommentId[] = "commentId";
const char kPageCount[] = "pageCount";
const char kAssociateId[] = "associateId";
const char kCurrentPage[] = "currentPage";
const char kStrAttribute[] = "strAttribute";
const char kPages[] = "pages";
const char kPageId[] = "pageId";
const char kPageWidth[] = "pageWidth";
const char kPageHeight[] = "pageHeight";
const char kWidth[] = "width";
const char kHeight[] = "height";
const char kIsCommentOn[] = "isCommentOn";
const char kIsWatermarkOn[] = "isWatermarkOn";
const char kShareLeft[] = "shareLeft";
const char kShareTop[] = "shareTop";
const char kShareWidth[] = "shareWidth";
const char kShareHeight[] = "shareHeight";
const char kDeviceStatus[] = "deviceStatus";
const char kShareType[] = "shareType";
const char kShareId[] = "shareId";
const char kDeviceId[] = "deviceId";
const char kIsHidden[] = "isHidden";

// Share kinds reported with the picture facts of video and desktop streams.
bool HasShareInfo(int32_t type) {
  // Types not listed here, whiteboards among them, skip AddShareFacts, so their records carry no
  // share keys.
  switch (type) {
    case kStreamVideo:
    case kStreamVideoSecond:
    case kStreamDesktop:
    case 5:  // further share kinds, reported like desktop shares
    case 7:
    case 8:
      return true;
    default:
      return false;
  }
}

// Appending at GetSize keeps the engine's page order, so the list entry at index i describes
// pages[i]; an empty vector yields an empty list rather than null.
CefRefPtr<CefListValue> PageList(const std::vector<OvRoomCore::OvPageInfo>& pages) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  for (const OvRoomCore::OvPageInfo& page : pages) {
    CefRefPtr<CefDictionaryValue> entry = CefDictionaryValue::Create();
    entry->SetInt(kPageId, page.pageId);
    entry->SetInt(kPageWidth, page.pageWidth);
    entry->SetInt(kPageHeight, page.pageHeight);
    list->SetDictionary(list->GetSize(), entry);
  }
  return list;
}

// Silently adds nothing when the stream has no whiteboard interface or the engine fails to fill
// info. commentId and associateId go in as doubles, the counts and sizes as integers.
void AddWhiteboardFacts(CefDictionaryValue& record, OvRoomCore::IOvWhiteboardStream* whiteboard) {
  OvRoomCore::OvWhiteboardInfo info;
  if (whiteboard == nullptr || !whiteboard->GetWhiteboardInfo(info)) return;
  record.SetDouble(kCommentId, info.commentId);
  record.SetInt(kPageCount, info.pageCount);
  record.SetDouble(kAssociateId, info.associateId);
  record.SetInt(kCurrentPage, info.currentPage);
  record.SetString(kStrAttribute, info.strAttribute);
  record.SetList(kPages, PageList(info.pages));
  record.SetInt(kWidth, info.width);
  record.SetInt(kHeight, info.height);
}

// The "width", "height" and "commentId" keys are the same ones AddWhiteboardFacts uses; on any one
// record only the helper that runs last would leave its values there.
void AddShareFacts(CefDictionaryValue& record, OvRoomCore::IOvStream& stream) {
  OvRoomCore::OvShareInfo info;
  if (!stream.GetShareInfo(info)) return;
  record.SetInt(kWidth, info.width);
  record.SetInt(kHeight, info.height);
  record.SetBool(kIsCommentOn, info.isCommentOn);
  record.SetDouble(kCommentId, info.commentId);
  record.SetBool(kIsWatermarkOn, info.isWatermarkOn);
  record.SetInt(kShareLeft, info.shareLeft);
  record.SetInt(kShareTop, info.shareTop);
  record.SetInt(kShareWidth, info.shareWidth);
  record.SetInt(kShareHeight, info.shareHeight);
  record.SetInt(kDeviceStatus, info.deviceStatus);
  record.SetInt(kShareType, info.shareType);
  record.SetDouble(kShareId, info.shareId);
}

}  // namespace

// The order of the steps fixes which keys exist: the common ids first, then the facts chosen by
// type, with isHidden written last for every non-null stream. For a camera stream the record ends
// up with type, streamId, sourceId, any share facts, deviceId and isHidden.
CefRefPtr<CefDictionaryValue> MakeStreamRecord(OvRoomCore::IOvStream* stream) {
  if (stream == nullptr) return nullptr;
  const int32_t type = stream->GetType();
  CefRefPtr<CefDictionaryValue> record = CefDictionaryValue::Create();
  record->SetInt(kType, type);
  record->SetDouble(kStreamId, stream->GetStreamId());
  record->SetDouble(kSourceId, stream->GetSourceId());
  if (type == kStreamWhiteboard) AddWhiteboardFacts(*record, stream->AsWhiteboardStream());
  if (HasShareInfo(type)) AddShareFacts(*record, *stream);
  if (IsCameraStreamType(type)) record->SetString(kDeviceId, Text(stream->GetDeviceId()));
  record->SetBool(kIsHidden, stream->IsHidden());
  return record;
}

// A null stream gives a null record and is skipped, so list indices stay dense: for streams {a,
// null, b} the list has two entries, a at 0 and b at 1.
CefRefPtr<CefListValue> MakeStreamRecordList(const std::vector<OvRoomCore::IOvStream*>& streams) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  for (OvRoomCore::IOvStream* stream : streams) {
    if (CefRefPtr<CefDictionaryValue> record = MakeStreamRecord(stream)) list->SetDictionary(list->GetSize(), record);
  }
  return list;
}

}  // namespace OvRoom4CEF
