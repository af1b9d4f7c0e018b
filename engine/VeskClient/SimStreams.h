// The simulated meeting's streams: camera videos, desktop shares and the voice. The
// whiteboard is in SimWhiteboardStream.h.
//
// Every operation is recorded in the call log under the stream's object name
// ("VideoStream", "DesktopStream", "AudioStream", "WhiteboardStream") with the stream
// id as its first argument, and its result can be scripted. Reads of a stream's own
// facts (type, ids, device, hidden, share info, typed views) are data reads and are
// not recorded. Outcomes the engine reports later reach the listeners after the call
// has returned (SimStreamHost::Later).
//
// Threads: UI thread, except the frames, which come from each feed's render thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineJournal.h"
#include "SimFrameFeed.h"
#include "vesk/engine/IOvStream.h"
#include "vesk/engine/IOvStreamEvent.h"

namespace vesksim {

// The seven listeners of the stream service; null where none is attached.
struct SimStreamListeners {
  OvRoomCore::IOvStreamEvent* stream = nullptr;
  OvRoomCore::IOvVideoStreamEvent* video = nullptr;
  OvRoomCore::IOvAudioStreamEvent* audio = nullptr;
  OvRoomCore::IOvDesktopStreamEvent* desktop = nullptr;
  OvRoomCore::IOvWhiteboardStreamEvent* whiteboard = nullptr;
  OvRoomCore::IOvShareEvent* share = nullptr;
  OvRoomCore::IOvCommentEvent* comment = nullptr;
};

// What a stream needs of its service.
class SimStreamHost {
 public:
  // Runs `notify` with the listeners attached by then, after the current call has
  // returned, unless the service is gone. Capture values, not streams: a stream may be
  // removed before it runs.
  virtual void Later(std::function<void(const SimStreamListeners&)> notify) = 0;
  // The next serial number for a figure.
  virtual int32_t NextSerial() = 0;
  // The local user: the operator of everything this client does.
  virtual uint32_t LocalUserId() const = 0;

 protected:
  ~SimStreamHost() = default;
};

// Stream type codes.
enum SimStreamType : int32_t {
  kVideoType = 1,
  kDesktopType = 2,
  kWhiteboardType = 3,
  kAudioType = 4,
  kVideo2Type = 6,
};

bool IsVideoType(int32_t type);
// Desktop shares and the further share kinds 5, 7 and 8.
bool IsShareType(int32_t type);
// The call-log object name of streams of that type.
const char* StreamObjectName(int32_t type);

// What a stream is; sourceId and deviceId change as shares start and stop.
struct SimStreamProfile {
  int32_t type = kVideoType;
  uint32_t streamId = 0;
  uint32_t sourceId = 0;
  std::string deviceId;
  int32_t width = 1280;  // native picture size
  int32_t height = 720;
  int32_t fps = 25;
  uint32_t colour = 0xFF808080;  // 0xAARRGGBB
};

// A stream of that type with its native size and rate: 1920x1080 at 15 fps for shares,
// 1920x1080 for whiteboards, else 1280x720 at 25 fps.
SimStreamProfile DefaultStreamProfile(int32_t type, uint32_t streamId, uint32_t sourceId, uint32_t colour);

// The frame feeds of one stream: one per sink, each on its own render thread.
class SimFeedSet {
 public:
  // Starts feeding `render` (a sink already fed is restarted with the new size).
  void Start(vesksdk::IMemeoryRender* render, const SimFeedSettings& settings);
  // False when `render` had no feed.
  bool Stop(vesksdk::IMemeoryRender* render);
  void StopAll() { feeds_.clear(); }
  size_t size() const { return feeds_.size(); }

 private:
  std::map<vesksdk::IMemeoryRender*, std::unique_ptr<SimFrameFeed>> feeds_;
};

// What the service needs of every stream, whatever its interface.
class SimStreamEntry {
 public:
  virtual ~SimStreamEntry() = default;
  virtual OvRoomCore::IOvStream* Stream() = 0;
  virtual const SimStreamProfile& profile() const = 0;
  // Sinks fed right now.
  virtual size_t Receiving() const { return 0; }
  virtual void StopFeeds() {}
  // Page pictures a whiteboard received while recording.
  virtual uint64_t RecordedFrames() const { return 0; }
  virtual void SetHidden(bool hidden) = 0;
};

// The operations every stream shares, over its typed interface.
template <class Interface>
class SimStreamCommon : public Interface, public SimStreamEntry {
 public:
  SimStreamCommon(SimStreamHost& host, SimStreamProfile profile)
      : host_(host), profile_(std::move(profile)), object_(StreamObjectName(profile_.type)) {}

  // IOvStream
  int32_t GetType() override { return profile_.type; }
  uint32_t GetStreamId() override { return profile_.streamId; }
  uint32_t GetSourceId() override { return profile_.sourceId; }
  const char* GetDeviceId() override { return profile_.deviceId.c_str(); }
  bool IsHidden() override { return hidden_; }
  bool GetShareInfo(OvRoomCore::OvShareInfo& info) override;
  bool OpenComment() override;
  bool CloseComment() override;
  bool ShowComment() override;
  OvRoomCore::IOvVideoStream* AsVideoStream() override { return nullptr; }
  OvRoomCore::IOvAudioStream* AsAudioStream() override { return nullptr; }
  OvRoomCore::IOvDesktopStream* AsDesktopStream() override { return nullptr; }
  OvRoomCore::IOvWhiteboardStream* AsWhiteboardStream() override { return nullptr; }

  // SimStreamEntry
  OvRoomCore::IOvStream* Stream() override { return this; }
  const SimStreamProfile& profile() const override { return profile_; }
  void SetHidden(bool hidden) override { hidden_ = hidden; }

 protected:
  // Records `operation` with the stream id and `args`.
  template <class... Args>
  ScriptedValue Record(const char* operation, const Args&... args) {
    return EngineJournal::Instance().Record(object_, operation, profile_.streamId, args...);
  }
  // Streams with a picture carry a comment layer; the others answer false.
  bool HasPicture() const { return IsVideoType(profile_.type) || IsShareType(profile_.type); }

  SimStreamHost& host_;
  SimStreamProfile profile_;
  const std::string object_;
  bool hidden_ = false;
  bool commentOn_ = false;
  uint32_t commentId_ = 0;
  int32_t shareType_ = 0;
  uint32_t shareId_ = 0;
};

// A camera stream (types 1 and 6): remote ones are received, the local one (id 0)
// also shares the local user's camera. Received frames show the stream's colour.
class SimVideoStream final : public SimStreamCommon<OvRoomCore::IOvVideoStream> {
 public:
  SimVideoStream(SimStreamHost& host, SimStreamProfile profile) : SimStreamCommon(host, std::move(profile)) {}

  OvRoomCore::IOvVideoStream* AsVideoStream() override { return this; }
  size_t Receiving() const override { return feeds_.size(); }
  void StopFeeds() override { feeds_.StopAll(); }

  bool StartReceive(vesksdk::IMemeoryRender* render, int32_t width, int32_t height) override;
  bool StopReceive(vesksdk::IMemeoryRender* render) override;
  bool StopView() override;
  bool SetViewResolution(const char* windowName, const char* divName, int32_t width, int32_t height) override;
  bool RemoveView(const char* windowName, const char* divId) override;
  bool StartShare(const char* deviceId) override;
  bool StopShare() override;
  bool ChangeShareDevice(const char* deviceId) override;
  bool UpdateRecordList(const std::vector<uint32_t>& streamIds) override;
  bool IsVideoQualityLevelSupport(int32_t level) override;

 private:
  SimFeedSet feeds_;
  bool sharing_ = false;
};

// A desktop share (type 2, and the share kinds 5, 7, 8). The local one (id 0) has no
// provider (source 0) until the local user starts sharing. Received frames show a
// gradient of the stream's colour.
class SimDesktopStream final : public SimStreamCommon<OvRoomCore::IOvDesktopStream> {
 public:
  static constexpr int32_t kScreenCount = 2;

  SimDesktopStream(SimStreamHost& host, SimStreamProfile profile) : SimStreamCommon(host, std::move(profile)) {}

  OvRoomCore::IOvDesktopStream* AsDesktopStream() override { return this; }
  size_t Receiving() const override { return feeds_.size(); }
  void StopFeeds() override { feeds_.StopAll(); }

  bool StartReceive(vesksdk::IMemeoryRender* render) override;
  bool StopReceive(vesksdk::IMemeoryRender* render) override;
  bool StopView() override;
  bool StartShare(int32_t kind, int32_t a, int32_t b) override;
  bool StopShare() override;
  int32_t GetScreenCount() override;
  bool LoadScreenInfo() override;
  const char* GetScreenThumbnailFile(int32_t index) override;
  bool ShowUpdateThumbnail(const std::vector<OvRoomCore::OvThumbnailRect>& places) override;
  bool CloseViewThumbnail() override;
  bool ComposeDesktopCommentToFile(int32_t width, int32_t height, const char* path, const char* extra) override;
  bool SetMaxFrameRate(int32_t frameRate) override;

 private:
  SimFeedSet feeds_;
  std::string lastText_;  // backs texts handed out by pointer
};

// The meeting's voice (type 4, id 0): VoIP, system sound, phone calls and muting,
// with the state that GetVoiceInfo reports.
class SimAudioStream final : public SimStreamCommon<OvRoomCore::IOvAudioStream> {
 public:
  SimAudioStream(SimStreamHost& host, SimStreamProfile profile) : SimStreamCommon(host, std::move(profile)) {}

  OvRoomCore::IOvAudioStream* AsAudioStream() override { return this; }

  bool StartVoip() override;
  bool StopVoip() override;
  bool StartShareSystemSound() override;
  bool StopShareSystemSound() override;
  bool Call(const vesksdk::IPhoneInfoList* members) override;
  bool Hangup(const vesksdk::IPhoneInfoList* numbers) override;
  bool EnableHearInMute(bool enable) override;
  bool EnableBroadcastTone(bool enable) override;
  bool BindPhoneToUser(const char* phoneNum, uint32_t userId) override;
  bool UpdatePhoneUserName(const char* phoneNum, const char* userName) override;
  bool GetVoiceInfo(OvRoomCore::OvVoiceInfo& info) override;
  bool MuteAll() override;
  bool UnmuteAll() override;
  bool MuteUser(uint32_t userId) override;
  bool UnmuteUser(uint32_t userId) override;
  bool EnablePhoneUserHandUpSupport(bool enable) override;
  bool UpdateAudioDeviceInfo() override;

 private:
  // Records a phone-list operation with its entries as JSON objects.
  ScriptedValue RecordPhoneList(const char* operation, const vesksdk::IPhoneInfoList* list);

  OvRoomCore::OvVoiceInfo voice_;
  bool voipOn_ = false;
};

// ---- SimStreamCommon ----

template <class Interface>
bool SimStreamCommon<Interface>::GetShareInfo(OvRoomCore::OvShareInfo& info) {
  if (!HasPicture()) return false;
  info.width = profile_.width;
  info.height = profile_.height;
  info.isCommentOn = commentOn_;
  info.commentId = commentId_;
  info.isWatermarkOn = false;
  info.shareLeft = 0;
  info.shareTop = 0;
  info.shareWidth = IsShareType(profile_.type) ? profile_.width : 0;
  info.shareHeight = IsShareType(profile_.type) ? profile_.height : 0;
  info.deviceStatus = 0;
  info.shareType = shareType_;
  info.shareId = shareId_;
  return true;
}

template <class Interface>
bool SimStreamCommon<Interface>::OpenComment() {
  const bool ok = Record("OpenComment").Bool(HasPicture());
  if (!ok) return false;
  commentOn_ = true;
  if (commentId_ == 0) commentId_ = static_cast<uint32_t>(host_.NextSerial());
  const uint32_t streamId = profile_.streamId;
  const int32_t width = profile_.width;
  const int32_t height = profile_.height;
  const uint32_t operatorId = host_.LocalUserId();
  host_.Later([=](const SimStreamListeners& l) {
    if (l.comment) l.comment->OnCommentOpened(true, streamId, operatorId, width, height);
  });
  return true;
}

template <class Interface>
bool SimStreamCommon<Interface>::CloseComment() {
  const bool ok = Record("CloseComment").Bool(commentOn_);
  if (!ok) return false;
  commentOn_ = false;
  const uint32_t streamId = profile_.streamId;
  host_.Later([=](const SimStreamListeners& l) {
    if (l.comment) l.comment->OnCommentClosed(streamId);
  });
  return true;
}

template <class Interface>
bool SimStreamCommon<Interface>::ShowComment() {
  return Record("ShowComment").Bool(commentOn_);
}

}  // namespace vesksim
