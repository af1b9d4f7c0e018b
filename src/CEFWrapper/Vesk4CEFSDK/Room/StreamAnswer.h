// The common answer of the stream service's functions that reach one engine stream:
// {"ResultStatus": false} without the engine's stream service, (true, false) when
// the stream is missing, else (true, the operation's value).
//
//   AnswerStream(context_, result, context_.Whiteboard(id),
//                [&](OvRoomCore::IOvWhiteboardStream& board) { return board.Undo(); });
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/StreamContext.h"
#include "include/cef_values.h"

namespace OvRoom4CEF {

inline void AnswerValue(const CefRefPtr<CefValue>& result, bool value) { vesksdk::SetResult(result, true, value); }
inline void AnswerValue(const CefRefPtr<CefValue>& result, int32_t value) {
  vesksdk::SetResult(result, true, static_cast<int>(value));
}
inline void AnswerValue(const CefRefPtr<CefValue>& result, const std::string& value) {
  vesksdk::SetStringResult(result, true, value);
}

// Answers (false) and returns false when the meeting has no stream service.
inline bool HasStreamService(const StreamContext& context, const CefRefPtr<CefValue>& result) {
  if (context.streams != nullptr) return true;
  vesksdk::SetResult(result, false, false);
  return false;
}

template <class Stream, class Operation>
void AnswerStream(const StreamContext& context, const CefRefPtr<CefValue>& result, Stream* stream,
                  Operation operation) {
  if (!HasStreamService(context, result)) return;
  if (stream == nullptr) {
    vesksdk::SetResult(result, true, false);
    return;
  }
  AnswerValue(result, operation(*stream));
}

// The numbers of a page's list, truncated to `Number`; other elements are skipped.
// Empty when the value is not a list or holds more than `maxCount` elements.
template <class Number>
std::optional<std::vector<Number>> ReadNumberList(CefRefPtr<CefListValue> list, size_t maxCount) {
  static_assert(std::is_same_v<Number, int32_t> || std::is_same_v<Number, uint32_t>);
  if (!list || list->GetSize() > maxCount) return std::nullopt;
  const vesksdk::ParamReader reader(list);
  std::vector<Number> numbers;
  numbers.reserve(reader.Count());
  for (size_t i = 0; i < reader.Count(); ++i) {
    if (!reader.IsNumber(i)) continue;
    if constexpr (std::is_same_v<Number, int32_t>) {
      numbers.push_back(reader.Int(i));
    } else {
      numbers.push_back(reader.UInt(i));
    }
  }
  return numbers;
}

}  // namespace OvRoom4CEF
