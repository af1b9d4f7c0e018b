/*
 * Page functions for whiteboard streams. Each one reads its parameters with ParamReader and looks
 * the whiteboard up through the shared StreamContext. It then hands AnswerStream a lambda that
 * makes one engine call, and that call's return value becomes the page's answer. The two share
 * functions always act on the local whiteboard, id 0; every other function takes the stream id as
 * parameter 0 and its other arguments from index 1 on. Text arguments are first copied into local
 * strings, so the pointers passed to the engine stay valid for the whole call.
 */
#include "Vesk4CEFSDK/Room/WhiteboardFunctions.h"

#include <string>

#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/Room/StreamAnswer.h"

using OvRoomCore::IOvWhiteboardStream;
using vesksdk::ParamReader;

namespace OvRoom4CEF {
namespace {

// The local user's own whiteboard, the one a share starts.
constexpr uint32_t kLocalStreamId = 0;

}  // namespace

// All three parameters go to the engine; the target is fixed to the local whiteboard rather than
// read from the page.
PAGE_FUNCTION(WhiteboardFunctions::StartShare) {
  const ParamReader reader(params);
  AnswerStream(context_, result, context_.Whiteboard(kLocalStreamId), [&](IOvWhiteboardStream& board) {
    return board.StartShare(reader.Int(0), reader.Int(1), reader.Int(2));
  });
}

PAGE_FUNCTION(WhiteboardFunctions::StartShareWithAttribute) {
  const ParamReader reader(params);
  // The attribute sits after the three share arguments, at index 3, and must outlive the lambda's
  // use of c_str.
  const std::string attribute = reader.String(3);
  AnswerStream(context_, result, context_.Whiteboard(kLocalStreamId), [&](IOvWhiteboardStream& board) {
    return board.StartShareWithAttribute(reader.Int(0), reader.Int(1), reader.Int(2), attribute.c_str());
  });
}

PAGE_FUNCTION(WhiteboardFunctions::StopShare) {
  AnswerStream(context_, result, context_.Whiteboard(ParamReader(params).UInt(0)),
               [](IOvWhiteboardStream& board) { return board.StopShare(); });
}

PAGE_FUNCTION(WhiteboardFunctions::TurnToPage) {
  const ParamReader reader(params);
  AnswerStream(context_, result, context_.Whiteboard(reader.UInt(0)),
               [&](IOvWhiteboardStream& board) { return board.TurnToPage(reader.Int(1)); });
}

PAGE_FUNCTION(WhiteboardFunctions::AddPage) {
  const ParamReader reader(params);
  AnswerStream(context_, result, context_.Whiteboard(reader.UInt(0)),
               [&](IOvWhiteboardStream& board) { return board.AddPage(reader.Int(1), reader.Int(2)); });
}

PAGE_FUNCTION(WhiteboardFunctions::RemovePage) {
  const ParamReader reader(params);
  AnswerStream(context_, result, context_.Whiteboard(reader.UInt(0)),
               [&](IOvWhiteboardStream& board) { return board.RemovePage(reader.Int(1)); });
}

PAGE_FUNCTION(WhiteboardFunctions::GetPageCount) {
  AnswerStream(context_, result, context_.Whiteboard(ParamReader(params).UInt(0)),
               [](IOvWhiteboardStream& board) { return board.GetPageCount(); });
}

PAGE_FUNCTION(WhiteboardFunctions::GetCurrentPageId) {
  AnswerStream(context_, result, context_.Whiteboard(ParamReader(params).UInt(0)),
               [](IOvWhiteboardStream& board) { return board.GetCurrentPageId(); });
}

PAGE_FUNCTION(WhiteboardFunctions::RecordUserHead) {
  const ParamReader reader(params);
  const std::string text = reader.String(4);
  AnswerStream(context_, result, context_.Whiteboard(reader.UInt(0)), [&](IOvWhiteboardStream& board) {
    return board.RecordUserHead(reader.Int(1), reader.Int(2), reader.Int(3), text.c_str());
  });
}

PAGE_FUNCTION(WhiteboardFunctions::UpdateAttribute) {
  const ParamReader reader(params);
  const std::string attribute = reader.String(2);
  AnswerStream(context_, result, context_.Whiteboard(reader.UInt(0)),
               [&](IOvWhiteboardStream& board) { return board.UpdateAttribute(reader.Int(1), attribute.c_str()); });
}

// A whiteboard without an attribute answers "".
PAGE_FUNCTION(WhiteboardFunctions::GetCurrentAttribute) {
  // A std::string cannot be built from a null pointer, so a null attribute from the engine becomes
  // empty text before the copy.
  AnswerStream(context_, result, context_.Whiteboard(ParamReader(params).UInt(0)), [](IOvWhiteboardStream& board) {
    const char* attribute = board.GetCurrentAttribute();
    return std::string(attribute != nullptr ? attribute : "");
  });
}

}  // namespace OvRoom4CEF
