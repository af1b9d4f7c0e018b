// The simulated engine's RTMP player (kind 5, the current device with the empty id).
// Nothing is fetched: while it plays, a frame feed delivers moving synthetic frames of
// the player's colour into the frame sink given to StartPlay.
//
// Every operation is recorded under "RtmpPlayer" (device id "" first, results
// scriptable). Playing, pausing, resuming and stopping report the play status
// (kPlaying, kPaused, kStopped) after the call has returned. Pausing stops the frames
// and keeps the sink, resuming starts them again; StopPlay and StartPlay into another
// sink end delivery to the previous sink before they return. ShowPng only remembers
// the path: no file is read.
//
// Threads: UI thread only; the feed delivers frames from its own render thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "SimDevices.h"
#include "SimFrameFeed.h"

namespace vesksim {

class SimRtmpPlayer final : public SimDevice<OvRoomCore::IOvRtmpService> {
 public:
  static constexpr int32_t kStopped = 0;
  static constexpr int32_t kPlaying = 1;
  static constexpr int32_t kPaused = 2;
  static constexpr uint32_t kColour = 0xFF8E24AA;

  // Told every new play status.
  using StatusReport = std::function<void(int32_t status)>;

  explicit SimRtmpPlayer(StatusReport statusReport);
  ~SimRtmpPlayer() override;

  bool playing() const { return feed_ != nullptr; }

  void Stop() override;
  void DescribeState(JsonWriter& writer) const override;

  bool ChangeCycle(bool cycle) override;
  bool StartPlay(vesksdk::IMemeoryRender* render, const char* url, int32_t option) override;
  bool StopPlay() override;
  bool PausePlay() override;
  bool ResumPlay() override;
  bool SeekToPlayPosition(int32_t position) override;
  bool ShowPng(const char* imagePath) override;
  bool StopShowPng() override;

 private:
  void StartFeed();
  void SetStatus(int32_t status);

  const StatusReport statusReport_;
  vesksdk::IMemeoryRender* render_ = nullptr;  // the sink from StartPlay until StopPlay
  std::unique_ptr<SimFrameFeed> feed_;          // null while paused or stopped
  int32_t status_ = kStopped;
  std::string url_;
  int32_t option_ = 0;
  bool cycle_ = false;
  int32_t position_ = 0;
  std::string png_;  // empty while no picture is shown
};

}  // namespace vesksim
