// What the function groups of the stream service share: the joined meeting's engine
// stream service, the local user and the meeting id of the log lines, and typed
// lookups of the meeting's streams.
//
//   if (OvRoomCore::IOvWhiteboardStream* board = context.Whiteboard(streamId)) board->Undo();
//   LOG(INFO) << context.logPrefix << "...";
//
// UI thread only. The engine objects belong to the meeting; the context is rebuilt
// with every joined meeting.
#pragma once

#include <cstdint>
#include <string>

#include "vesk/engine/IOvDeviceService.h"
#include "vesk/engine/IOvStreamService.h"

namespace OvRoom4CEF {

// Engine stream type codes.
enum StreamType : int32_t {
  kStreamVideo = 1,
  kStreamDesktop = 2,
  kStreamWhiteboard = 3,
  kStreamAudio = 4,
  kStreamVideoSecond = 6,  // handled exactly like kStreamVideo
};

inline bool IsCameraStreamType(int32_t type) { return type == kStreamVideo || type == kStreamVideoSecond; }

struct StreamContext {
  StreamContext(OvRoomCore::IOvStreamService* streams, OvRoomCore::IOvDeviceService* devices, uint32_t ownUserId,
                uint32_t conferenceId)
      : streams(streams),
        devices(devices),
        ownUserId(ownUserId),
        conferenceId(conferenceId),
        logPrefix("[meeting-" + std::to_string(conferenceId) + "] ") {}

  // Null when the engine has no such stream, or before the meeting is joined.
  OvRoomCore::IOvStream* Stream(int32_t type, uint32_t streamId) const {
    return streams != nullptr ? streams->GetStream(type, streamId) : nullptr;
  }
  OvRoomCore::IOvVideoStream* Video(uint32_t streamId, int32_t type = kStreamVideo) const {
    OvRoomCore::IOvStream* stream = Stream(type, streamId);
    return stream != nullptr ? stream->AsVideoStream() : nullptr;
  }
  OvRoomCore::IOvDesktopStream* Desktop(uint32_t streamId) const {
    OvRoomCore::IOvStream* stream = Stream(kStreamDesktop, streamId);
    return stream != nullptr ? stream->AsDesktopStream() : nullptr;
  }
  OvRoomCore::IOvWhiteboardStream* Whiteboard(uint32_t streamId) const {
    OvRoomCore::IOvStream* stream = Stream(kStreamWhiteboard, streamId);
    return stream != nullptr ? stream->AsWhiteboardStream() : nullptr;
  }
  // The meeting's voice: the audio stream of id 0.
  OvRoomCore::IOvAudioStream* Audio() const {
    OvRoomCore::IOvStream* stream = Stream(kStreamAudio, 0);
    return stream != nullptr ? stream->AsAudioStream() : nullptr;
  }

  OvRoomCore::IOvStreamService* const streams;  // null before the meeting is joined
  OvRoomCore::IOvDeviceService* const devices;  // the group's, may be null
  const uint32_t ownUserId;
  const uint32_t conferenceId;
  const std::string logPrefix;  // "[meeting-<id>] "
};

}  // namespace OvRoom4CEF
