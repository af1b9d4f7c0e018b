// Builds the dictionaries that events carry to pages, and fires them.
//
//   Fire(kOnDesktopViewSize, EventPayload().UInt("streamId", id).Int("width", w).Int("height", h));
//   record->SetString("name", Text(member->GetName()));   // a null engine text reads as ""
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

// Engine texts may be null; pages see "" then.
CefString Text(const char* text);

// Sends `payload` to the pages registered for `event`; false when none is.
bool Fire(const char* event, CefRefPtr<CefDictionaryValue> payload);
bool Fire(const char* event, EventPayload& payload);

CefRefPtr<CefListValue> IntList(const std::vector<int32_t>& values);
// [{"pageId", "pageWidth", "pageHeight"}, ...]
CefRefPtr<CefListValue> PageList(const std::vector<OvRoomCore::OvPageInfo>& pages);
// "streamId", "type", "figureId", "userId", "pageId", "data", "color", "style",
// "width", "points".
CefRefPtr<CefDictionaryValue> FigureRecord(const OvRoomCore::OvFigure& figure);

}  // namespace OvRoom4CEF
