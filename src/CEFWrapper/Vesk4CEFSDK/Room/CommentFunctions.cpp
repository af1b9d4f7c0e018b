/*
 * Implements the comment page functions: each reads its parameters with ParamReader, finds the
 * target with CommentedStream (camera or desktop share) or Board (whiteboard), and passes that
 * pointer and a call on it to AnswerStream, which answers the page. Only the engine's
 * GetNextSerial goes to the stream service itself instead of a stream. AddGraffiti is the one
 * function that checks the service and validates its input before the board is looked up.
 */
#include "Vesk4CEFSDK/Room/CommentFunctions.h"

#include <glog/logging.h>

#include <string>

#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/Room/StreamAnswer.h"

using OvRoomCore::IOvStream;
using OvRoomCore::IOvStreamService;
using OvRoomCore::IOvWhiteboardStream;
using vesksdk::ParamReader;

namespace OvRoom4CEF {
namespace {

// Log texts: the first two name the render CloseComment could not find; the last three label the
// stream and graphic ids of AddFigure and AddArrowLaser.
const char kCloseCommentNoDesktop[] = "OvStreamServiceHandler::CloseComment, why _desktopRender is nil? streamID:";
const char kCloseCommentNoVideo[] = "OvStreamServiceHandler::CloseComment, why _videoRender is nil? streamID:";
const char kAddFigureLog[] = " OvStreamServiceHandler::AddFigure, streamID: ";
const char kAddArrowLaserLog[] = " OvStreamServiceHandler::AddArrowLaser, streamID: ";
const char kGraphicIdLog[] = " , graphicID ";

// The stream whose comment layer (streamId, type) names: the desktop share for type 2,
// else the camera stream of that type (the first kind unless the second is named).
IOvStream* CommentedStream(const StreamContext& context, const ParamReader& reader) {
  // Parameter 0 is the stream id and parameter 1 the type, e.g. (7, kStreamDesktop) gives
  // Desktop(7), (7, kStreamVideoSecond) gives Video(7, kStreamVideoSecond), and (7, any other
  // type) gives Video(7, kStreamVideo).
  const uint32_t streamId = reader.UInt(0);
  const int32_t type = reader.Int(1);
  if (type == kStreamDesktop) return context.Desktop(streamId);
  return context.Video(streamId, type == kStreamVideoSecond ? kStreamVideoSecond : kStreamVideo);
}

// The type is not read here, so every whiteboard function needs only the stream id in parameter 0.
IOvWhiteboardStream* Board(const StreamContext& context, const ParamReader& reader) {
  return context.Whiteboard(reader.UInt(0));
}

}  // namespace

PAGE_FUNCTION(CommentFunctions::OpenComment) {
  AnswerStream(context_, result, CommentedStream(context_, ParamReader(params)),
               [](IOvStream& stream) { return stream.OpenComment(); });
}

PAGE_FUNCTION(CommentFunctions::CloseComment) {
  const ParamReader reader(params);
  IOvStream* stream = CommentedStream(context_, reader);
  // Logged only when the service exists, so an absent service is not reported as a missing render.
  if (stream == nullptr && context_.streams != nullptr) {
    // The type chooses the text: kStreamDesktop logs the desktop text, any other type the video
    // text.
    LOG(INFO) << context_.logPrefix << (reader.Int(1) == kStreamDesktop ? kCloseCommentNoDesktop : kCloseCommentNoVideo)
              << reader.UInt(0);
  }
  // A null stream still goes to AnswerStream, so the page gets an answer either way.
  AnswerStream(context_, result, stream, [](IOvStream& commented) { return commented.CloseComment(); });
}

PAGE_FUNCTION(CommentFunctions::ShowComment) {
  AnswerStream(context_, result, CommentedStream(context_, ParamReader(params)),
               [](IOvStream& stream) { return stream.ShowComment(); });
}

PAGE_FUNCTION(CommentFunctions::ClearPage) {
  const ParamReader reader(params);
  AnswerStream(context_, result, Board(context_, reader),
               [&](IOvWhiteboardStream& board) { return board.ClearPage(reader.Int(1), reader.Int(2)); });
}

PAGE_FUNCTION(CommentFunctions::AddGraffiti) {
  // The service is checked first, so without it the answer is the service failure and the points
  // are never parsed.
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
  // An empty optional means parameter 5 is not a list or holds more than kMaxGraffitiCoordinates
  // entries.
  std::optional<std::vector<int32_t>> points = ReadNumberList<int32_t>(reader.List(5), kMaxGraffitiCoordinates);
  if (!points) {
    LOG(INFO) << context_.logPrefix << "AddGraffiti, points are not a list of at most " << kMaxGraffitiCoordinates
              << " numbers";
    // Same shape as a missing stream, so the page sees one failure form for bad input.
    vesksdk::SetResult(result, true, false);
    return;
  }
  // The engine reads (x, y) pairs.
  if (points->size() % 2 != 0) points->pop_back();
  // Parameters 1 to 4 are pageId, color (read unsigned), style and width; the board is looked up
  // only after the points are known good.
  AnswerStream(context_, result, Board(context_, reader), [&](IOvWhiteboardStream& board) {
    return board.AddGraffiti(reader.Int(1), reader.UInt(2), reader.Int(3), reader.Int(4), *points);
  });
}

PAGE_FUNCTION(CommentFunctions::AddFigure) {
  const ParamReader reader(params);
  // The string is held in a local so the c_str pointer handed to the engine stays valid throughout
  // the call.
  const std::string figure = reader.String(2);
  // Logged before the board lookup, so the ids appear even when the stream is missing.
  LOG(INFO) << context_.logPrefix << kAddFigureLog << reader.UInt(0) << kGraphicIdLog << reader.Int(1);
  AnswerStream(context_, result, Board(context_, reader),
               [&](IOvWhiteboardStream& board) { return board.AddFigure(reader.Int(1), figure.c_str()); });
}

PAGE_FUNCTION(CommentFunctions::DelFigure) {
  const ParamReader reader(params);
  AnswerStream(context_, result, Board(context_, reader),
               [&](IOvWhiteboardStream& board) { return board.DelFigure(reader.Int(1)); });
}

PAGE_FUNCTION(CommentFunctions::AddArrowLaser) {
  const ParamReader reader(params);
  // Kept in a local for the same c_str lifetime reason as AddFigure.
  const std::string data = reader.String(2);
  LOG(INFO) << context_.logPrefix << kAddArrowLaserLog << reader.UInt(0) << kGraphicIdLog << reader.Int(1);
  AnswerStream(context_, result, Board(context_, reader),
               [&](IOvWhiteboardStream& board) { return board.AddArrowLaser(reader.Int(1), data.c_str()); });
}

PAGE_FUNCTION(CommentFunctions::DelArrowLaser) {
  const ParamReader reader(params);
  AnswerStream(context_, result, Board(context_, reader),
               [&](IOvWhiteboardStream& board) { return board.DelArrowLaser(reader.Int(1)); });
}

PAGE_FUNCTION(CommentFunctions::CleanUndoData) {
  AnswerStream(context_, result, Board(context_, ParamReader(params)),
               [](IOvWhiteboardStream& board) { return board.CleanUndoData(); });
}

PAGE_FUNCTION(CommentFunctions::CanUndo) {
  AnswerStream(context_, result, Board(context_, ParamReader(params)),
               [](IOvWhiteboardStream& board) { return board.CanUndo(); });
}

PAGE_FUNCTION(CommentFunctions::Undo) {
  AnswerStream(context_, result, Board(context_, ParamReader(params)),
               [](IOvWhiteboardStream& board) { return board.Undo(); });
}

PAGE_FUNCTION(CommentFunctions::CanRedo) {
  AnswerStream(context_, result, Board(context_, ParamReader(params)),
               [](IOvWhiteboardStream& board) { return board.CanRedo(); });
}

PAGE_FUNCTION(CommentFunctions::Redo) {
  AnswerStream(context_, result, Board(context_, ParamReader(params)),
               [](IOvWhiteboardStream& board) { return board.Redo(); });
}

PAGE_FUNCTION(CommentFunctions::PullFigure) {
  const ParamReader reader(params);
  AnswerStream(context_, result, Board(context_, reader),
               [&](IOvWhiteboardStream& board) { return board.PullFigure(reader.Int(1)); });
}

PAGE_FUNCTION(CommentFunctions::GetNextSerial) {
  // No stream id is read; a null service goes to AnswerStream like a missing stream.
  AnswerStream(context_, result, context_.streams, [](IOvStreamService& streams) { return streams.GetNextSerial(); });
}

PAGE_FUNCTION(CommentFunctions::UpdateLaserPointer) {
  const ParamReader reader(params);
  // x and y come from parameters 1 and 2, truncated to integers.
  AnswerStream(context_, result, Board(context_, reader),
               [&](IOvWhiteboardStream& board) { return board.UpdateLaserPointer(reader.Int(1), reader.Int(2)); });
}

PAGE_FUNCTION(CommentFunctions::DelLaserPointer) {
  AnswerStream(context_, result, Board(context_, ParamReader(params)),
               [](IOvWhiteboardStream& board) { return board.DelLaserPointer(); });
}

PAGE_FUNCTION(CommentFunctions::ResizePage) {
  const ParamReader reader(params);
  AnswerStream(context_, result, Board(context_, reader), [&](IOvWhiteboardStream& board) {
    // Parameters 1 to 3 are pageId, width and height.
    return board.ResizePage(reader.Int(1), reader.Int(2), reader.Int(3));
  });
}

}  // namespace OvRoom4CEF
