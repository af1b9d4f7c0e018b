// The page's picture of one meeting stream (a "stream record"), sent by getStreamList,
// getStreamInfo and onStreamAdded.
//
// Keys, each only where the stream type has it: "type", "streamId", "sourceId";
// whiteboards (3): "commentId", "pageCount", "associateId", "currentPage",
// "strAttribute", "pages" (each "pageId", "pageWidth", "pageHeight"), "width", "height";
// video and share types (1, 6, 2, 5, 7, 8): "width", "height", "isCommentOn",
// "commentId", "isWatermarkOn", "shareLeft", "shareTop", "shareWidth", "shareHeight",
// "deviceStatus", "shareType", "shareId"; cameras (1, 6): "deviceId"; all: "isHidden".
// Engine ids (unsigned) travel as numbers held in doubles, engine integers as integers.
#pragma once

#include <vector>

#include "include/cef_values.h"
#include "vesk/engine/IOvStream.h"

namespace OvRoom4CEF {

// The record of `stream`; null for a null stream.
CefRefPtr<CefDictionaryValue> MakeStreamRecord(OvRoomCore::IOvStream* stream);

// One record per stream, in order; null streams are left out.
CefRefPtr<CefListValue> MakeStreamRecordList(const std::vector<OvRoomCore::IOvStream*>& streams);

}  // namespace OvRoom4CEF
