/*
 * Implements the chainable builder for event payloads and the helpers that turn engine lists and
 * figures into page values. Each setter writes one key into the builder's dictionary and returns
 * the builder. Take hands out that same dictionary, and Fire passes it to N2JCallbackHandler's
 * FireEvent.
 */
#include "Vesk4CEFSDK/Room/EventPayload.h"

#include <limits>

#include "Vesk4CEFSDK/N2JCallbackHandler.h"

namespace OvRoom4CEF {
namespace {

const char kPageId[] = "pageId";
const char kPageWidth[] = "pageWidth";
const char kPageHeight[] = "pageHeight";
const char kStreamId[] = "streamId";
const char kType[] = "type";
const char kFigureId[] = "figureId";
const char kUserId[] = "userId";
const char kData[] = "data";
const char kColor[] = "color";
const char kStyle[] = "style";
const char kWidth[] = "width";
const char kPoints[] = "points";

}  // namespace

EventPayload& EventPayload::Int(const char* key, int32_t value) {
  dictionary_->SetInt(key, value);
  return *this;
}

EventPayload& EventPayload::UInt(const char* key, uint32_t value) {
  // Values up to INT_MAX stay integers. Larger ones become doubles, which hold any uint32_t
  // exactly: 3000000000 is stored as the double 3e9 rather than wrapping to a negative int.
  if (value <= static_cast<uint32_t>(std::numeric_limits<int>::max())) {
    dictionary_->SetInt(key, static_cast<int>(value));
  } else {
    dictionary_->SetDouble(key, value);
  }
  return *this;
}

EventPayload& EventPayload::Bool(const char* key, bool value) {
  dictionary_->SetBool(key, value);
  return *this;
}

EventPayload& EventPayload::Text(const char* key, const char* value) {
  dictionary_->SetString(key, value != nullptr ? value : "");
  return *this;
}

EventPayload& EventPayload::List(const char* key, CefRefPtr<CefListValue> value) {
  dictionary_->SetList(key, value);
  return *this;
}

CefString Text(const char* text) { return text != nullptr ? text : ""; }

bool Fire(const char* event, CefRefPtr<CefDictionaryValue> payload) {
  return N2JCallbackHandler::Instance()->FireEvent(event, payload);
}

// Take shares the builder's dictionary rather than copying it, so the builder and the fired
// payload refer to one object.
bool Fire(const char* event, EventPayload& payload) { return Fire(event, payload.Take()); }

CefRefPtr<CefListValue> IntList(const std::vector<int32_t>& values) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  // List positions follow vector indices, so an empty vector gives an empty list.
  for (size_t i = 0; i < values.size(); ++i) list->SetInt(i, values[i]);
  return list;
}

CefRefPtr<CefListValue> PageList(const std::vector<OvRoomCore::OvPageInfo>& pages) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  for (size_t i = 0; i < pages.size(); ++i) {
    list->SetDictionary(i, EventPayload()
                               .Int(kPageId, pages[i].pageId)
                               .Int(kPageWidth, pages[i].pageWidth)
                               .Int(kPageHeight, pages[i].pageHeight)
                               .Take());
  }
  return list;
}

// streamId, userId and color go through UInt so that large values stay non-negative; points become
// a nested integer list.
CefRefPtr<CefDictionaryValue> FigureRecord(const OvRoomCore::OvFigure& figure) {
  return EventPayload()
      .UInt(kStreamId, figure.streamId)
      .Int(kType, figure.type)
      .Int(kFigureId, figure.figureId)
      .UInt(kUserId, figure.userId)
      .Int(kPageId, figure.pageId)
      .Text(kData, figure.data.c_str())
      .UInt(kColor, figure.color)
      .Int(kStyle, figure.style)
      .Int(kWidth, figure.width)
      .List(kPoints, IntList(figure.points))
      .Take();
}

}  // namespace OvRoom4CEF
