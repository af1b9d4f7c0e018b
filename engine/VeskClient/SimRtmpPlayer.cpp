/*
 * Implements the simulated RTMP player's operations. Each call first records itself in the engine
 * journal, and the journal's answer decides the result; only then does the call change any state.
 * A play session is the sink in render_ plus the frame feed in feed_. StartPlay sets both,
 * PausePlay drops only the feed, ResumPlay rebuilds the feed into the same sink, and StopPlay and
 * Stop drop both. Every status change goes through SetStatus, which stores the value for
 * DescribeState and then hands it to the report callback given at construction.
 */
#include "SimRtmpPlayer.h"

#include "EngineJournal.h"

namespace vesksim {
namespace {

const char kObject[] = "RtmpPlayer";
const char kName[] = "Simulated RTMP Player";
constexpr int32_t kPlayFps = 25;

EngineJournal& Journal() { return EngineJournal::Instance(); }

// Null C strings read as empty, so the emptiness checks below treat a null url or path exactly
// like "".
std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

SimRtmpPlayer::SimRtmpPlayer(StatusReport statusReport)
    : SimDevice(OvRoomCore::kDeviceRtmpPlayer, "", kName), statusReport_(std::move(statusReport)) {}

SimRtmpPlayer::~SimRtmpPlayer() { Stop(); }

void SimRtmpPlayer::Stop() {
  feed_.reset();  // stops the frames before the sink is forgotten
  render_ = nullptr;
}

void SimRtmpPlayer::DescribeState(JsonWriter& writer) const {
  writer.Key("color");
  writer.String(ColourText(kColour).c_str());
  writer.Key("status");
  writer.Int(status_);
  writer.Key("playing");
  writer.Bool(playing());
  writer.Key("url");
  writer.String(url_.c_str());
  writer.Key("option");
  writer.Int(option_);
  writer.Key("cycle");
  writer.Bool(cycle_);
  writer.Key("position");
  writer.Int(position_);
  writer.Key("png");
  writer.String(png_.c_str());
}

// Builds a fresh feed and replaces any earlier one. render_ must already hold the sink, because
// the feed is handed the sink as it is now.
void SimRtmpPlayer::StartFeed() {
  SimFeedSettings settings;
  settings.fps = kPlayFps;
  settings.picture = {SimPicture::Kind::kSolid, kColour};
  feed_ = std::make_unique<SimFrameFeed>(render_, settings);
  feed_->Start();
}

void SimRtmpPlayer::SetStatus(int32_t status) {
  status_ = status;
  statusReport_(status);
}

bool SimRtmpPlayer::ChangeCycle(bool cycle) {
  const bool ok = Journal().Record(kObject, "ChangeCycle", id(), cycle).Bool(true);
  if (ok) cycle_ = cycle;
  return ok;
}

bool SimRtmpPlayer::StartPlay(vesksdk::IMemeoryRender* render, const char* url, int32_t option) {
  const std::string address = Text(url);
  const bool usable = render && !address.empty();
  // Bool(usable) gives the journal's result, with usable as the outcome when nothing is scripted.
  // A scripted success with a null sink or an empty url therefore returns true but leaves the
  // player untouched.
  const bool ok = Journal().Record(kObject, "StartPlay", id(), render != nullptr, address, option).Bool(usable);
  if (!ok || !usable) return ok;
  // Ends delivery into any previous sink before the new sink is remembered.
  Stop();
  render_ = render;
  url_ = address;
  option_ = option;
  position_ = 0;
  StartFeed();
  SetStatus(kPlaying);
  return true;
}

bool SimRtmpPlayer::StopPlay() {
  const bool ok = Journal().Record(kObject, "StopPlay", id()).Bool(true);
  if (!ok) return false;
  // A paused player still holds its sink, so it reports kStopped. A player that was never started
  // reports nothing, yet StopPlay still returns true.
  const bool wasActive = render_ != nullptr;
  Stop();
  if (wasActive) SetStatus(kStopped);
  return true;
}

bool SimRtmpPlayer::PausePlay() {
  const bool ok = Journal().Record(kObject, "PausePlay", id()).Bool(playing());
  if (!ok || !playing()) return ok;
  feed_.reset();
  SetStatus(kPaused);
  return true;
}

bool SimRtmpPlayer::ResumPlay() {
  // Paused means there is a sink but no feed. A fresh or stopped player has no sink, so resuming
  // it fails.
  const bool paused = render_ && !playing();
  const bool ok = Journal().Record(kObject, "ResumPlay", id()).Bool(paused);
  if (!ok || !paused) return ok;
  StartFeed();
  SetStatus(kPlaying);
  return true;
}

bool SimRtmpPlayer::SeekToPlayPosition(int32_t position) {
  const bool active = render_ != nullptr;
  const bool ok = Journal().Record(kObject, "SeekToPlayPosition", id(), position).Bool(active);
  // Only stored, for DescribeState; the frames do not change. StartPlay resets it to 0.
  if (ok && active) position_ = position;
  return ok;
}

bool SimRtmpPlayer::ShowPng(const char* imagePath) {
  const std::string path = Text(imagePath);
  const bool ok = Journal().Record(kObject, "ShowPng", id(), path).Bool(!path.empty());
  if (ok && !path.empty()) png_ = path;
  return ok;
}

bool SimRtmpPlayer::StopShowPng() {
  const bool ok = Journal().Record(kObject, "StopShowPng", id()).Bool(true);
  if (ok) png_.clear();
  return ok;
}

}  // namespace vesksim
