// The meeting's streams: video, voice, desktop share and whiteboard, with the value
// records they report.
//
// Stream types (engine codes): 1 video, 2 desktop share, 3 whiteboard, 4 audio,
// 6 video of the second kind (handled like 1); 5, 7 and 8 are further share kinds
// reported like video and desktop streams. The local user's own streams have id 0.
//
// Threads: every operation is called on the browser UI thread, except
// IOvWhiteboardStream::DeliverRecordFrame (the thread that paints the page).
// Frames go to the `IMemeoryRender` sinks on the engine's render threads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vesksdk {

class IMemeoryRender;

// Phone participants handed to a call or hang-up; implemented by the SDK and read
// by the engine during the call only.
class IPhoneInfoList {
 public:
  virtual ~IPhoneInfoList() = default;                    // 0
  virtual uint32_t GetCount() const = 0;                  // 1
  virtual uint32_t GetUserId(uint32_t index) const = 0;   // 2 (0 beyond the count)
  virtual const char* GetPhoneNum(uint32_t index) const = 0;  // 3 (null beyond the count)
  virtual const char* GetUserName(uint32_t index) const = 0;  // 4 (null beyond the count)
};

}  // namespace vesksdk

namespace OvRoomCore {

class IOvVideoStream;
class IOvAudioStream;
class IOvDesktopStream;
class IOvWhiteboardStream;

// Picture and share facts of a video or share stream (types 1, 2, 5, 6, 7, 8).
struct OvShareInfo {
  int32_t width = 0;
  int32_t height = 0;
  bool isCommentOn = false;
  uint32_t commentId = 0;
  bool isWatermarkOn = false;
  int32_t shareLeft = 0;
  int32_t shareTop = 0;
  int32_t shareWidth = 0;
  int32_t shareHeight = 0;
  int32_t deviceStatus = 0;
  int32_t shareType = 0;  // desktop: the kind given to StartShare (10 = a camera)
  uint32_t shareId = 0;
};

struct OvPageInfo {
  int32_t pageId = 0;
  int32_t pageWidth = 0;
  int32_t pageHeight = 0;
};

struct OvWhiteboardInfo {
  uint32_t commentId = 0;
  int32_t pageCount = 0;
  uint32_t associateId = 0;
  int32_t currentPage = 0;
  std::string strAttribute;
  std::vector<OvPageInfo> pages;
  int32_t width = 0;
  int32_t height = 0;
};

struct OvVoiceInfo {
  bool muteAll = false;
  uint32_t muteOperator = 0;
  bool recording = false;
  bool muteAssociate = false;
  bool lockAssociate = false;
  bool phoneRecording = false;
  bool phoneLock = false;
};

// Where a share thumbnail window goes, in screen pixels.
struct OvThumbnailRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// Any stream of the meeting; owned by the engine.
class IOvStream {
 public:
  virtual ~IOvStream() = default;
  virtual int32_t GetType() = 0;
  virtual uint32_t GetStreamId() = 0;
  // The user who provides the stream (the sharer of a share).
  virtual uint32_t GetSourceId() = 0;
  // The camera's device id for camera streams, else "".
  virtual const char* GetDeviceId() = 0;
  virtual bool IsHidden() = 0;
  // False for streams without picture facts (whiteboard, audio).
  virtual bool GetShareInfo(OvShareInfo& info) = 0;
  // Comment layer over a video or desktop stream.
  virtual bool OpenComment() = 0;
  virtual bool CloseComment() = 0;
  virtual bool ShowComment() = 0;
  // The typed view of this stream, or null when it is of another kind.
  virtual IOvVideoStream* AsVideoStream() = 0;
  virtual IOvAudioStream* AsAudioStream() = 0;
  virtual IOvDesktopStream* AsDesktopStream() = 0;
  virtual IOvWhiteboardStream* AsWhiteboardStream() = 0;
};

// A camera stream (types 1 and 6), local (id 0) or received.
class IOvVideoStream : public IOvStream {
 public:
  // Starts delivering frames of the requested size into `render`.
  virtual bool StartReceive(vesksdk::IMemeoryRender* render, int32_t width, int32_t height) = 0;
  virtual bool StopReceive(vesksdk::IMemeoryRender* render) = 0;
  // Stops reception after its last view went away.
  virtual bool StopView() = 0;
  virtual bool SetViewResolution(const char* windowName, const char* divName, int32_t width, int32_t height) = 0;
  virtual bool RemoveView(const char* windowName, const char* divId) = 0;
  // Local stream: shares the camera with that device id.
  virtual bool StartShare(const char* deviceId) = 0;
  virtual bool StopShare() = 0;
  virtual bool ChangeShareDevice(const char* deviceId) = 0;
  // The stream ids to record (a plain id list; the engine defines its use).
  virtual bool UpdateRecordList(const std::vector<uint32_t>& streamIds) = 0;
  virtual bool IsVideoQualityLevelSupport(int32_t level) = 0;
};

// The meeting's voice (type 4, id 0).
class IOvAudioStream : public IOvStream {
 public:
  virtual bool StartVoip() = 0;
  virtual bool StopVoip() = 0;
  virtual bool StartShareSystemSound() = 0;
  virtual bool StopShareSystemSound() = 0;
  virtual bool Call(const vesksdk::IPhoneInfoList* members) = 0;
  virtual bool Hangup(const vesksdk::IPhoneInfoList* numbers) = 0;
  virtual bool EnableHearInMute(bool enable) = 0;
  virtual bool EnableBroadcastTone(bool enable) = 0;
  virtual bool BindPhoneToUser(const char* phoneNum, uint32_t userId) = 0;
  virtual bool UpdatePhoneUserName(const char* phoneNum, const char* userName) = 0;
  virtual bool GetVoiceInfo(OvVoiceInfo& info) = 0;
  virtual bool MuteAll() = 0;
  virtual bool UnmuteAll() = 0;
  virtual bool MuteUser(uint32_t userId) = 0;
  virtual bool UnmuteUser(uint32_t userId) = 0;
  virtual bool EnablePhoneUserHandUpSupport(bool enable) = 0;
  virtual bool UpdateAudioDeviceInfo() = 0;
};

// The desktop share (type 2; the local one has id 0).
class IOvDesktopStream : public IOvStream {
 public:
  virtual bool StartReceive(vesksdk::IMemeoryRender* render) = 0;
  virtual bool StopReceive(vesksdk::IMemeoryRender* render) = 0;
  // Stops reception after its last view went away.
  virtual bool StopView() = 0;
  // kind: the share kind (3 an application with process id `b`, 10 a camera, ...).
  virtual bool StartShare(int32_t kind, int32_t a, int32_t b) = 0;
  virtual bool StopShare() = 0;
  virtual int32_t GetScreenCount() = 0;
  virtual bool LoadScreenInfo() = 0;
  // Path of the thumbnail file of screen `index`; null when there is none.
  virtual const char* GetScreenThumbnailFile(int32_t index) = 0;
  virtual bool ShowUpdateThumbnail(const std::vector<OvThumbnailRect>& places) = 0;
  virtual bool CloseViewThumbnail() = 0;
  virtual bool ComposeDesktopCommentToFile(int32_t width, int32_t height, const char* path, const char* extra) = 0;
  virtual bool SetMaxFrameRate(int32_t frameRate) = 0;
};

// A whiteboard (type 3; the local one has id 0). Unnamed integers are the engine's.
class IOvWhiteboardStream : public IOvStream {
 public:
  virtual bool GetWhiteboardInfo(OvWhiteboardInfo& info) = 0;
  virtual bool StartView() = 0;
  virtual bool StopView() = 0;
  virtual bool StartShare(int32_t kind, int32_t a, int32_t b) = 0;
  virtual bool StartShareWithAttribute(int32_t kind, int32_t a, int32_t b, const char* attribute) = 0;
  virtual bool StopShare() = 0;
  virtual bool TurnToPage(int32_t pageId) = 0;
  virtual bool AddPage(int32_t pageWidth, int32_t pageHeight) = 0;
  virtual bool RemovePage(int32_t pageId) = 0;
  virtual int32_t GetPageCount() = 0;
  virtual int32_t GetCurrentPageId() = 0;
  virtual bool StartRecord() = 0;
  virtual bool StopRecord() = 0;
  // One page picture while recording: 4 bytes per pixel, `size` bytes.
  virtual void DeliverRecordFrame(const uint8_t* data, uint32_t size, int32_t width, int32_t height) = 0;
  virtual bool RecordUserHead(int32_t a, int32_t b, int32_t c, const char* text) = 0;
  virtual bool UpdateAttribute(int32_t value, const char* attribute) = 0;
  virtual const char* GetCurrentAttribute() = 0;
  virtual bool ClearPage(int32_t pageId, int32_t option) = 0;
  virtual bool AddGraffiti(int32_t pageId, uint32_t color, int32_t style, int32_t width,
                           const std::vector<int32_t>& points) = 0;  // points: x0, y0, x1, y1, ...
  virtual bool AddFigure(int32_t graphicId, const char* figure) = 0;
  virtual bool DelFigure(int32_t figureId) = 0;
  virtual bool AddArrowLaser(int32_t graphicId, const char* data) = 0;
  virtual bool DelArrowLaser(int32_t graphicId) = 0;
  virtual bool CleanUndoData() = 0;
  virtual bool CanUndo() = 0;
  virtual bool Undo() = 0;
  virtual bool CanRedo() = 0;
  virtual bool Redo() = 0;
  // The page's figures arrive later through IOvCommentEvent::OnAddFigure(s).
  virtual bool PullFigure(int32_t pageId) = 0;
  virtual bool UpdateLaserPointer(int32_t x, int32_t y) = 0;
  virtual bool DelLaserPointer() = 0;
  virtual bool ResizePage(int32_t pageId, int32_t width, int32_t height) = 0;
};

}  // namespace OvRoomCore
