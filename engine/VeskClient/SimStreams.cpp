/*
 * Implements the operations of the simulated video, desktop and audio streams. Each call first
 * records itself in the engine journal through Record, or through RecordJson when an argument is a
 * list; the returned ScriptedValue's Bool or Int, given the simulator's own check as the default,
 * becomes the call's answer. A successful call then updates the stream's profile or state and
 * posts its notification through host_.Later, so listeners hear of it only after the call has
 * returned. Video and desktop streams send frames through SimFeedSet, which keeps one SimFrameFeed
 * per render. Free helpers classify stream types and build default profiles.
 */
#include "SimStreams.h"

#include <algorithm>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace vesksim {
namespace {

// A null pointer becomes an empty string, so the checks below treat null and "" alike.
std::string TextOf(const char* text) { return text ? text : ""; }

// A notification code of success.
constexpr int32_t kSucceeded = 0;

}  // namespace

bool IsVideoType(int32_t type) { return type == kVideoType || type == kVideo2Type; }

// These types count as shares. DefaultStreamProfile gives them 1920x1080 at 15 fps, and
// StreamObjectName names them DesktopStream.
bool IsShareType(int32_t type) { return type == kDesktopType || type == 5 || type == 7 || type == 8; }

// Any type that is not video, whiteboard or audio falls through to DesktopStream, unknown types
// included.
const char* StreamObjectName(int32_t type) {
  if (IsVideoType(type)) return "VideoStream";
  if (type == kWhiteboardType) return "WhiteboardStream";
  if (type == kAudioType) return "AudioStream";
  return "DesktopStream";
}

// Fields not set here keep SimStreamProfile's own defaults. For example, whiteboard 3/0 gets
// 1920x1080 with the default fps, while share types get 1920x1080 at 15 fps.
SimStreamProfile DefaultStreamProfile(int32_t type, uint32_t streamId, uint32_t sourceId, uint32_t colour) {
  SimStreamProfile profile;
  profile.type = type;
  profile.streamId = streamId;
  profile.sourceId = sourceId;
  profile.colour = colour;
  if (IsShareType(type) || type == kWhiteboardType) {
    profile.width = 1920;
    profile.height = 1080;
  }
  if (IsShareType(type)) profile.fps = 15;
  return profile;
}

// ---- SimFeedSet ----

void SimFeedSet::Start(vesksdk::IMemeoryRender* render, const SimFeedSettings& settings) {
  // operator[] creates an empty slot the first time a render is seen, so each render has at most
  // one feed.
  auto& feed = feeds_[render];
  feed.reset();  // the old feed stops before the new one starts
  feed = std::make_unique<SimFrameFeed>(render, settings);
  feed->Start();
}

// Erasing the entry destroys the feed, which stops it. The result is false when this render had no
// feed.
bool SimFeedSet::Stop(vesksdk::IMemeoryRender* render) { return feeds_.erase(render) > 0; }

// ---- SimVideoStream ----

bool SimVideoStream::StartReceive(vesksdk::IMemeoryRender* render, int32_t width, int32_t height) {
  // Both the journal's answer and a non-null render are needed, so a scripted true with a null
  // render still fails.
  const bool ok = Record("StartReceive", width, height).Bool(render != nullptr);
  if (!ok || !render) return false;
  // The requested size is what the render gets. The native size, fps and a solid picture in the
  // stream's colour come from the profile.
  SimFeedSettings settings;
  settings.width = width;
  settings.height = height;
  settings.nativeWidth = profile_.width;
  settings.nativeHeight = profile_.height;
  settings.fps = profile_.fps;
  settings.picture = {SimPicture::Kind::kSolid, profile_.colour};
  feeds_.Start(render, settings);
  return true;
}

bool SimVideoStream::StopReceive(vesksdk::IMemeoryRender* render) {
  // The feed is stopped before recording, so the default answer tells whether this render was
  // being fed. The feed stops even if the scripted answer is false.
  const bool fed = feeds_.Stop(render);
  return Record("StopReceive").Bool(fed);
}

bool SimVideoStream::StopView() {
  feeds_.StopAll();
  return Record("StopView").Bool(true);
}

bool SimVideoStream::SetViewResolution(const char* windowName, const char* divName, int32_t width, int32_t height) {
  const bool ok = Record("SetViewResolution", windowName, divName, width, height).Bool(width > 0 && height > 0);
  if (ok) {
    const uint32_t streamId = profile_.streamId;
    // Only the id is captured, so the posted notification never touches the stream object, which
    // may be removed before it runs.
    host_.Later([=](const SimStreamListeners& l) {
      if (l.video) l.video->OnViewResolutionChanged(streamId, true);
    });
  }
  return ok;
}

bool SimVideoStream::RemoveView(const char* windowName, const char* divId) {
  return Record("RemoveView", windowName, divId).Bool(true);
}

bool SimVideoStream::StartShare(const char* deviceId) {
  // The device is copied into a string and captured by value, so the c_str handed to the listener
  // stays valid after the caller's buffer is gone.
  const std::string device = TextOf(deviceId);
  const bool ok = Record("StartShare", device).Bool(!device.empty());
  if (!ok) return false;
  sharing_ = true;
  profile_.deviceId = device;
  const uint32_t streamId = profile_.streamId;
  host_.Later([=](const SimStreamListeners& l) {
    if (l.video) l.video->OnVideoShareStarted(device.c_str(), streamId, true);
  });
  return true;
}

bool SimVideoStream::StopShare() {
  // This succeeds only while a share is running, so a second StopShare fails.
  const bool ok = Record("StopShare").Bool(sharing_);
  if (!ok) return false;
  sharing_ = false;
  const uint32_t streamId = profile_.streamId;
  host_.Later([=](const SimStreamListeners& l) {
    if (l.video) l.video->OnVideoShareStopped(streamId, true);
  });
  return true;
}

bool SimVideoStream::ChangeShareDevice(const char* deviceId) {
  const std::string device = TextOf(deviceId);
  // The device can change only while sharing. The change is reported as a fresh
  // OnVideoShareStarted carrying the new device.
  const bool ok = Record("ChangeShareDevice", device).Bool(sharing_ && !device.empty());
  if (!ok) return false;
  profile_.deviceId = device;
  const uint32_t streamId = profile_.streamId;
  host_.Later([=](const SimStreamListeners& l) {
    if (l.video) l.video->OnVideoShareStarted(device.c_str(), streamId, true);
  });
  return true;
}

bool SimVideoStream::UpdateRecordList(const std::vector<uint32_t>& streamIds) {
  return Record("UpdateRecordList", streamIds).Bool(true);
}

// Quality levels 0 (low) to 3 (full HD).
bool SimVideoStream::IsVideoQualityLevelSupport(int32_t level) {
  return Record("IsVideoQualityLevelSupport", level).Bool(level >= 0 && level <= 3);
}

// ---- SimDesktopStream ----

bool SimDesktopStream::StartReceive(vesksdk::IMemeoryRender* render) {
  // Unlike video, no size is requested: only the native size, the fps and a gradient in the
  // stream's colour are set.
  const bool ok = Record("StartReceive").Bool(render != nullptr);
  if (!ok || !render) return false;
  SimFeedSettings settings;
  settings.nativeWidth = profile_.width;
  settings.nativeHeight = profile_.height;
  settings.fps = profile_.fps;
  settings.picture = {SimPicture::Kind::kGradient, profile_.colour};
  feeds_.Start(render, settings);
  return true;
}

bool SimDesktopStream::StopReceive(vesksdk::IMemeoryRender* render) {
  const bool fed = feeds_.Stop(render);
  return Record("StopReceive").Bool(fed);
}

bool SimDesktopStream::StopView() {
  feeds_.StopAll();
  return Record("StopView").Bool(true);
}

bool SimDesktopStream::StartShare(int32_t kind, int32_t a, int32_t b) {
  if (!Record("StartShare", kind, a, b).Bool(true)) return false;
  // The local user becomes the provider. The share id comes from the host's serial counter; since
  // the service's counter starts at 1, the first serial taken yields share id 1.
  profile_.sourceId = host_.LocalUserId();
  shareType_ = kind;
  shareId_ = static_cast<uint32_t>(host_.NextSerial());
  const uint32_t streamId = profile_.streamId;
  // These values are copied before posting, so the notification reports the share as it was
  // started.
  const uint32_t operatorId = profile_.sourceId;
  const uint32_t shareId = shareId_;
  host_.Later([=](const SimStreamListeners& l) {
    if (l.desktop) l.desktop->OnDesktopShareStarted(kSucceeded, operatorId, streamId, kind, shareId);
  });
  return true;
}

bool SimDesktopStream::StopShare() {
  const uint32_t localUser = host_.LocalUserId();
  // Only the local user's own share can be stopped. A desktop with source 0 (no share) or another
  // user's id fails this check.
  const bool ok = Record("StopShare").Bool(profile_.sourceId == localUser);
  const uint32_t streamId = profile_.streamId;
  if (!ok) {
    // Someone else's share (or none) cannot be stopped from here.
    const uint32_t owner = profile_.sourceId;
    host_.Later([=](const SimStreamListeners& l) {
      // The failure is reported with the current owner, which is 0 when nothing is shared.
      if (l.desktop) l.desktop->OnDesktopShareStopFailed(1, owner, streamId);
    });
    return false;
  }
  // The stream goes back to having no provider, with no share type or share id.
  profile_.sourceId = 0;
  shareType_ = 0;
  shareId_ = 0;
  host_.Later([=](const SimStreamListeners& l) {
    if (l.desktop) l.desktop->OnDesktopShareStopped(streamId);
  });
  return true;
}

int32_t SimDesktopStream::GetScreenCount() { return Record("GetScreenCount").Int(kScreenCount); }

bool SimDesktopStream::LoadScreenInfo() { return Record("LoadScreenInfo").Bool(true); }

// A scripted null gives nullptr and any other scripted value gives its text. Otherwise an index
// from 0 to kScreenCount-1 yields a path, for example index 1 gives "thumbnails/screen-1.bmp". The
// pointer returned points into lastText_ and stays valid until the next call.
const char* SimDesktopStream::GetScreenThumbnailFile(int32_t index) {
  const ScriptedValue scripted = Record("GetScreenThumbnailFile", index);
  if (scripted.IsNull()) return nullptr;
  if (scripted.present()) {
    lastText_ = scripted.Text("");
    return lastText_.c_str();
  }
  if (index < 0 || index >= kScreenCount) return nullptr;
  lastText_ = "thumbnails/screen-" + std::to_string(index) + ".bmp";
  return lastText_.c_str();
}

bool SimDesktopStream::ShowUpdateThumbnail(const std::vector<OvRoomCore::OvThumbnailRect>& places) {
  // The arguments are journaled as [streamId, [[left, top, right, bottom, width, height], ...]],
  // one inner array per place.
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartArray();
  writer.Uint(profile_.streamId);
  writer.StartArray();
  for (const auto& place : places) {
    writer.StartArray();
    for (int32_t value : {place.left, place.top, place.right, place.bottom, place.width, place.height}) {
      writer.Int(value);
    }
    writer.EndArray();
  }
  writer.EndArray();
  writer.EndArray();
  return EngineJournal::Instance().RecordJson(object_, "ShowUpdateThumbnail", buffer.GetString()).Bool(true);
}

bool SimDesktopStream::CloseViewThumbnail() { return Record("CloseViewThumbnail").Bool(true); }

// Nothing is written: the answer says whether a picture of that size could be saved there.
bool SimDesktopStream::ComposeDesktopCommentToFile(int32_t width, int32_t height, const char* path,
                                                   const char* extra) {
  // A null path is turned into an empty file name, so it fails the check in the same way as "".
  const std::string file = TextOf(path);
  return Record("ComposeDesktopCommentToFile", width, height, file, extra)
      .Bool(width > 0 && height > 0 && !file.empty());
}

bool SimDesktopStream::SetMaxFrameRate(int32_t frameRate) {
  const bool ok = Record("SetMaxFrameRate", frameRate).Bool(frameRate > 0);
  // Feeds already running keep their rate; only the profile's fps is clamped and stored.
  if (ok) profile_.fps = SimFrameFeed::ClampFps(frameRate);  // for feeds started later
  return ok;
}

// ---- SimAudioStream ----

bool SimAudioStream::StartVoip() {
  // Starting always succeeds by default. voipOn_ is tracked so that StopVoip fails when voice is
  // not on.
  const bool ok = Record("StartVoip").Bool(true);
  if (ok) voipOn_ = true;
  return ok;
}

bool SimAudioStream::StopVoip() {
  const bool ok = Record("StopVoip").Bool(voipOn_);
  if (ok) voipOn_ = false;
  return ok;
}

bool SimAudioStream::StartShareSystemSound() {
  const bool ok = Record("StartShareSystemSound").Bool(true);
  if (ok) {
    host_.Later([](const SimStreamListeners& l) {
      if (l.audio) l.audio->OnShareSystemSound(true);
    });
  }
  return ok;
}

bool SimAudioStream::StopShareSystemSound() {
  const bool ok = Record("StopShareSystemSound").Bool(true);
  if (ok) {
    host_.Later([](const SimStreamListeners& l) {
      if (l.audio) l.audio->OnShareSystemSound(false);
    });
  }
  return ok;
}

// The arguments are written as [streamId, [{userID, phoneNum, userName}, ...]], or as [streamId,
// null] for a null list. The ScriptedValue is returned so each caller can apply its own default.
ScriptedValue SimAudioStream::RecordPhoneList(const char* operation, const vesksdk::IPhoneInfoList* list) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartArray();
  writer.Uint(profile_.streamId);
  if (list) {
    writer.StartArray();
    for (uint32_t i = 0; i < list->GetCount(); ++i) {
      writer.StartObject();
      writer.Key("userID");
      writer.Uint(list->GetUserId(i));
      writer.Key("phoneNum");
      writer.String(TextOf(list->GetPhoneNum(i)).c_str());
      writer.Key("userName");
      writer.String(TextOf(list->GetUserName(i)).c_str());
      writer.EndObject();
    }
    writer.EndArray();
  } else {
    writer.Null();
  }
  writer.EndArray();
  return EngineJournal::Instance().RecordJson(object_, operation, buffer.GetString());
}

bool SimAudioStream::Call(const vesksdk::IPhoneInfoList* members) {
  // A null or empty list fails. Only Call posts a notification; Hangup posts none.
  const bool ok = RecordPhoneList("Call", members).Bool(members && members->GetCount() > 0);
  if (ok) {
    host_.Later([](const SimStreamListeners& l) {
      if (l.audio) l.audio->OnCallSuccess();
    });
  }
  return ok;
}

bool SimAudioStream::Hangup(const vesksdk::IPhoneInfoList* numbers) {
  return RecordPhoneList("Hangup", numbers).Bool(numbers && numbers->GetCount() > 0);
}

bool SimAudioStream::EnableHearInMute(bool enable) {
  const bool ok = Record("EnableHearInMute", enable).Bool(true);
  if (ok) {
    host_.Later([=](const SimStreamListeners& l) {
      if (l.audio) l.audio->OnEnableHearInMuteResult(kSucceeded, enable);
    });
  }
  return ok;
}

bool SimAudioStream::EnableBroadcastTone(bool enable) {
  const bool ok = Record("EnableBroadcastTone", enable).Bool(true);
  if (ok) {
    host_.Later([=](const SimStreamListeners& l) {
      if (l.audio) l.audio->OnEnableBroadcastToneResult(kSucceeded, enable);
    });
  }
  return ok;
}

bool SimAudioStream::BindPhoneToUser(const char* phoneNum, uint32_t userId) {
  const std::string phone = TextOf(phoneNum);
  return Record("BindPhoneToUser", phone, userId).Bool(!phone.empty());
}

bool SimAudioStream::UpdatePhoneUserName(const char* phoneNum, const char* userName) {
  const std::string phone = TextOf(phoneNum);
  return Record("UpdatePhoneUserName", phone, userName).Bool(!phone.empty());
}

bool SimAudioStream::GetVoiceInfo(OvRoomCore::OvVoiceInfo& info) {
  const bool ok = Record("GetVoiceInfo").Bool(true);
  // info is filled only on success. It holds the voice state that MuteAll and UnmuteAll change.
  if (ok) info = voice_;
  return ok;
}

bool SimAudioStream::MuteAll() {
  const bool ok = Record("MuteAll").Bool(true);
  if (ok) {
    voice_.muteAll = true;
    // Whoever mutes or unmutes everyone is recorded as the local user.
    voice_.muteOperator = host_.LocalUserId();
  }
  return ok;
}

bool SimAudioStream::UnmuteAll() {
  const bool ok = Record("UnmuteAll").Bool(true);
  if (ok) {
    voice_.muteAll = false;
    voice_.muteOperator = host_.LocalUserId();
  }
  return ok;
}

bool SimAudioStream::MuteUser(uint32_t userId) {
  // User id 0 is rejected. Per-user mutes are journaled only and are not stored in voice_.
  return Record("MuteUser", userId).Bool(userId != 0);
}

bool SimAudioStream::UnmuteUser(uint32_t userId) {
  return Record("UnmuteUser", userId).Bool(userId != 0);
}

bool SimAudioStream::EnablePhoneUserHandUpSupport(bool enable) {
  const bool ok = Record("EnablePhoneUserHandUpSupport", enable).Bool(true);
  if (ok) {
    host_.Later([=](const SimStreamListeners& l) {
      // The flag reaches the listener as 1 or 0.
      if (l.audio) l.audio->OnSetPhoneUserHandUpStatus(enable ? 1 : 0);
    });
  }
  return ok;
}

bool SimAudioStream::UpdateAudioDeviceInfo() { return Record("UpdateAudioDeviceInfo").Bool(true); }

}  // namespace vesksim
