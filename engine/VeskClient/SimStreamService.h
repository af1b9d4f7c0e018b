// The simulated stream service of a joined meeting.
//
// Streams, in this order (ids are the engine's; colours 0xAARRGGBB):
//   video 1/0      the local user's camera (source 10001), yellow  #fdd835
//   video 1/20002  Alice (10002), red     #e53935   (a participant's stream id is
//   video 1/20003  Bob   (10003), green   #43a047    its user id + 10000)
//   video 1/20004  Carol (10004), blue    #1e88e5
//   desktop 2/0    the local desktop share, no provider (source 0) until shared, teal #00897b
//   whiteboard 3/0 the local whiteboard (source 10001), one page of 1920x1080
//   audio 4/0      the meeting's voice (source 10001)
// followed by the streams added through the control API ("addStream"). Videos are
// 1280x720 at 25 fps, desktops 1920x1080 at 15 fps.
//
// Service operations are recorded under "StreamService", the streams' under their own
// names (SimStreams.h). Outcomes the engine reports by itself are posted to the UI
// thread and reach the listeners after the call has returned. Every notification of
// the seven listeners can be emitted through the control API under "StreamService"
// (see Emit in the .cpp for the arguments).
//
// Threads: UI thread; frames run on each feed's render thread. All feeds stop before
// the service is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "SimStreams.h"
#include "vesk/engine/IOvStreamService.h"

namespace vesksim {

class NotificationArgs;

class SimStreamService final : public OvRoomCore::IOvStreamService, private SimStreamHost {
 public:
  static constexpr uint32_t kRemoteStreamIdOffset = 10000;

  SimStreamService();
  ~SimStreamService();
  SimStreamService(const SimStreamService&) = delete;
  SimStreamService& operator=(const SimStreamService&) = delete;

  // Runs `task` on the UI thread with the service of the latest joined meeting (null
  // when there is none) and waits for it; inline when called on the UI thread, which
  // must be pumping otherwise.
  static void WithCurrent(const std::function<void(SimStreamService*)>& task);

  void SetStreamEventHandler(OvRoomCore::IOvStreamEvent* listener) override;
  void SetVideoStreamEventHandler(OvRoomCore::IOvVideoStreamEvent* listener) override;
  void SetAudioStreamEventHandler(OvRoomCore::IOvAudioStreamEvent* listener) override;
  void SetDesktopStreamEventHandler(OvRoomCore::IOvDesktopStreamEvent* listener) override;
  void SetWhiteboardStreamEventHandler(OvRoomCore::IOvWhiteboardStreamEvent* listener) override;
  void SetShareEventHandler(OvRoomCore::IOvShareEvent* listener) override;
  void SetCommentEventHandler(OvRoomCore::IOvCommentEvent* listener) override;
  bool GetStreamList(std::vector<OvRoomCore::IOvStream*>& streams) override;
  OvRoomCore::IOvStream* GetStream(int32_t type, uint32_t streamId) override;
  bool GetShareInstances(std::vector<OvRoomCore::IOvStream*>& shares) override;
  bool CheckShare(int32_t& status, uint32_t& oldShareUserId) override;
  bool AssignVideoToHardware(uint32_t streamId, int32_t hardware) override;
  bool QueryVideoAssignedToHardware() override;
  bool StartCarousel() override;
  bool StopCarousel() override;
  bool QueryCarouselStatus() override;
  bool StartIPhonePreView(const char* first, const char* second) override;
  bool StopIPhonePreView(const char* first, const char* second) override;
  bool GetVideoDevicesIdMap(std::vector<OvRoomCore::OvVideoDeviceIndex>& devices) override;
  int32_t GetNextSerial() override;

  // Control API: adds a stream and reports it (OnStreamAdded, and
  // OnWhiteboardInstanceAdded for a whiteboard); false when one of that type and id
  // exists.
  bool AddStream(const SimStreamProfile& profile);
  // Control API: stops its feeds, removes it and reports OnStreamRemoved (and
  // OnWhiteboardInstanceRemoved); false when there is no such stream.
  bool RemoveStream(int32_t type, uint32_t streamId);
  // Every stream in order, for the control API's listing.
  std::vector<const SimStreamEntry*> Entries() const;

 private:
  // SimStreamHost
  void Later(std::function<void(const SimStreamListeners&)> notify) override;
  int32_t NextSerial() override { return nextSerial_++; }
  uint32_t LocalUserId() const override;

  SimStreamEntry* Find(int32_t type, uint32_t streamId) const;
  std::unique_ptr<SimStreamEntry> MakeStream(const SimStreamProfile& profile);
  using Emitter = std::function<void(SimStreamService&, const SimStreamListeners&, const NotificationArgs&,
                                     const rapidjson::Value&)>;
  // The notifications by name.
  static const std::map<std::string, Emitter>& EmitterTable();
  void Emit(const std::string& event, const rapidjson::Value& args);
  // A share stream whose provider is someone (the first), or null.
  const SimStreamEntry* RunningShare() const;

  SimStreamListeners listeners_;
  std::vector<std::unique_ptr<SimStreamEntry>> streams_;
  int32_t nextSerial_ = 1;
  uint32_t hardwareStreamId_ = 0;  // the video assigned to the hardware output
  bool carouselOn_ = false;
  std::shared_ptr<bool> alive_;  // tells posted notifications that the service is gone
};

}  // namespace vesksim
