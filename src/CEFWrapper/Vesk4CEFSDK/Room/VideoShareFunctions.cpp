/*
 * Carries page calls for camera sharing, the local stream's record list and phone preview to the
 * engine's video streams and stream service. Each member reads its parameters with ParamReader and
 * picks a target: the local camera stream, a stream the page names, or the stream service itself.
 * It then lets AnswerStream run one engine call on that target and write the answer. The
 * desktop-capture calls get a fixed answer without touching the engine.
 */
#include "Vesk4CEFSDK/Room/VideoShareFunctions.h"

#include <glog/logging.h>

#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/StreamAnswer.h"

using OvRoomCore::IOvStreamService;
using OvRoomCore::IOvVideoStream;
using vesksdk::ParamReader;

namespace OvRoom4CEF {
namespace {

// The local user's own camera stream.
constexpr uint32_t kLocalStreamId = 0;
// More streams than a meeting can record at once: such a list is refused whole.
constexpr size_t kMaxRecordStreams = 1024;

}  // namespace

// Always targets stream 0, the local camera; the page chooses only the device.
PAGE_FUNCTION(VideoShareFunctions::StartShare) {
  const std::string deviceId = ParamReader(params).String(0);
  AnswerStream(context_, result, context_.Video(kLocalStreamId),
               [&](IOvVideoStream& video) { return video.StartShare(deviceId.c_str()); });
}

PAGE_FUNCTION(VideoShareFunctions::StopShare) {
  AnswerStream(context_, result, context_.Video(ParamReader(params).UInt(0)),
               [](IOvVideoStream& video) { return video.StopShare(); });
}

// Parameter 0 is the stream id and parameter 1 the device, whereas StartShare takes the device at
// index 0.
PAGE_FUNCTION(VideoShareFunctions::ChangeShareDevice) {
  const ParamReader reader(params);
  const std::string deviceId = reader.String(1);
  AnswerStream(context_, result, context_.Video(reader.UInt(0)),
               [&](IOvVideoStream& video) { return video.ChangeShareDevice(deviceId.c_str()); });
}

PAGE_FUNCTION(VideoShareFunctions::UpdateRecordList) {
  if (!HasStreamService(context_, result)) return;
  const std::optional<std::vector<uint32_t>> streamIds =
      ReadNumberList<uint32_t>(ParamReader(params).List(0), kMaxRecordStreams);
  // When ReadNumberList gives nothing, for instance for more than 1024 ids, the engine is never
  // asked and the answer is (true, false).
  if (!streamIds) {
    LOG(INFO) << context_.logPrefix << "UpdateRecordList, not a list of at most " << kMaxRecordStreams << " ids";
    vesksdk::SetResult(result, true, false);
    return;
  }
  AnswerStream(context_, result, context_.Video(kLocalStreamId),
               [&](IOvVideoStream& video) { return video.UpdateRecordList(*streamIds); });
}

PAGE_FUNCTION(VideoShareFunctions::StartIPhonePreView) {
  const ParamReader reader(params);
  // Both strings are copied out of the parameters first, so their c_str pointers stay valid for
  // the whole engine call.
  const std::string first = reader.String(0);
  const std::string second = reader.String(1);
  AnswerStream(context_, result, context_.streams,
               [&](IOvStreamService& streams) { return streams.StartIPhonePreView(first.c_str(), second.c_str()); });
}

PAGE_FUNCTION(VideoShareFunctions::StopIPhonePreView) {
  const ParamReader reader(params);
  const std::string first = reader.String(0);
  const std::string second = reader.String(1);
  AnswerStream(context_, result, context_.streams,
               [&](IOvStreamService& streams) { return streams.StopIPhonePreView(first.c_str(), second.c_str()); });
}

// Answers with false in both places without looking at the engine or the parameters.
PAGE_FUNCTION(VideoShareFunctions::DesktopCaptureUnavailable) { vesksdk::SetResult(result, false, false); }

}  // namespace OvRoom4CEF
