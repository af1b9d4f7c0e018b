// The stream service of one joined meeting (IMeeting::GetStreamService).
//
// Threads: called on the browser UI thread; its listeners are called on the thread
// that created the meeting group (the same thread).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vesk/engine/IOvStream.h"
#include "vesk/engine/IOvStreamEvent.h"

namespace OvRoomCore {

// One local camera and its index in the engine's video-device numbering.
struct OvVideoDeviceIndex {
  std::string deviceId;
  int32_t indexId = 0;
};

class IOvStreamService {
 public:
  virtual ~IOvStreamService() = default;
  // One listener of each kind; null detaches it.
  virtual void SetStreamEventHandler(IOvStreamEvent* listener) = 0;
  virtual void SetVideoStreamEventHandler(IOvVideoStreamEvent* listener) = 0;
  virtual void SetAudioStreamEventHandler(IOvAudioStreamEvent* listener) = 0;
  virtual void SetDesktopStreamEventHandler(IOvDesktopStreamEvent* listener) = 0;
  virtual void SetWhiteboardStreamEventHandler(IOvWhiteboardStreamEvent* listener) = 0;
  virtual void SetShareEventHandler(IOvShareEvent* listener) = 0;
  virtual void SetCommentEventHandler(IOvCommentEvent* listener) = 0;

  // Every stream of the meeting, in the engine's order; false when there is no list.
  virtual bool GetStreamList(std::vector<IOvStream*>& streams) = 0;
  // Null when no stream of that type has that id.
  virtual IOvStream* GetStream(int32_t type, uint32_t streamId) = 0;
  // The running share instances (types 2, 5, 7, 8).
  virtual bool GetShareInstances(std::vector<IOvStream*>& shares) = 0;
  // Whether a share may start now, and who shared before.
  virtual bool CheckShare(int32_t& status, uint32_t& oldShareUserId) = 0;
  // Results arrive through IOvStreamEvent.
  virtual bool AssignVideoToHardware(uint32_t streamId, int32_t hardware) = 0;
  virtual bool QueryVideoAssignedToHardware() = 0;
  virtual bool StartCarousel() = 0;
  virtual bool StopCarousel() = 0;
  virtual bool QueryCarouselStatus() = 0;
  // Preview of a phone's screen.
  virtual bool StartIPhonePreView(const char* first, const char* second) = 0;
  virtual bool StopIPhonePreView(const char* first, const char* second) = 0;
  virtual bool GetVideoDevicesIdMap(std::vector<OvVideoDeviceIndex>& devices) = 0;
  // The next serial number for a whiteboard figure.
  virtual int32_t GetNextSerial() = 0;
};

}  // namespace OvRoomCore
