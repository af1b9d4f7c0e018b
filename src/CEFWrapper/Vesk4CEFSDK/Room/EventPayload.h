// Builds the dictionaries that stream events carry to pages.
//
//   FireEvent(kOnDesktopViewSize,
//             EventPayload().UInt("streamId", id).Int("width", w).Int("height", h).Take());
//
// Unsigned engine ids become JSON integers when they fit an int, else numbers
// (doubles), so that no id turns negative.
#pragma once

#include <cstdint>
#include <vector>

#include "include/cef_values.h"
#include "vesk/engine/IOvStream.h"
#include "vesk/engine/IOvStreamEvent.h"

namespace OvRoom4CEF {

class EventPayload {
 public:
  EventPayload() : dictionary_(CefDictionaryValue::Create()) {}

  EventPayload& Int(const char* key, int32_t value);
  EventPayload& UInt(const char* key, uint32_t value);
  EventPayload& Bool(const char* key, bool value);
  EventPayload& Text(const char* key, const char* value);  // null reads as ""
  EventPayload& List(const char* key, CefRefPtr<CefListValue> value);

  CefRefPtr<CefDictionaryValue> Take() { return dictionary_; }

 private:
  CefRefPtr<CefDictionaryValue> dictionary_;
};

CefRefPtr<CefListValue> IntList(const std::vector<int32_t>& values);
// [{"pageId", "pageWidth", "pageHeight"}, ...]
CefRefPtr<CefListValue> PageList(const std::vector<OvRoomCore::OvPageInfo>& pages);
// "streamId", "type", "figureId", "userId", "pageId", "data", "color", "style",
// "width", "points".
CefRefPtr<CefDictionaryValue> FigureRecord(const OvRoomCore::OvFigure& figure);

}  // namespace OvRoom4CEF
