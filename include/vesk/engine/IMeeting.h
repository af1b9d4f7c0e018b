// The joined meeting and its listener.
//
// Threads: the engine calls `IMeetingEvent` on the thread that created the meeting
// group (the browser UI thread). `IMeeting` is called on that thread too.
#pragma once

#include <cstdint>

#include "vesk/Variant.h"

namespace OvRoomCore {
class IOvUserService;
class IOvSttService;
class IOvStreamService;
}  // namespace OvRoomCore

namespace vesksdk {

class IChatMgr;
class IHandsupMgr;

// Notifications of one meeting, in the engine's declaration order (0 is the destructor).
class IMeetingEvent {
 public:
  virtual ~IMeetingEvent() = default;                                                                // 0
  virtual void OnPropertyChanged(const char* name, const Variant& oldValue, const Variant& newValue) = 0;  // 1
  virtual void OnReciveCustomMessage(uint32_t fromUserId, const char* message) = 0;                  // 2
  virtual void OnConfigDataChanged(int32_t index, const char* oldText, const char* newText) = 0;     // 3
  virtual void OnStartRecordResult(uint32_t result) = 0;                                             // 4
  virtual void OnStopRecordResult(uint32_t result) = 0;                                              // 5
  virtual void OnCallMCUResult(int32_t status, const char* address, const char* config) = 0;         // 6
  virtual void OnHungupMCUResult(int32_t status, const char* address, const char* config) = 0;       // 7
  virtual void OnUpdateLayoutMCUResult(int32_t status) = 0;                                          // 8
  virtual void OnQueryConferenceContinued() = 0;                                                     // 9
  virtual void OnNetWorkWarning() = 0;                                                               // 10
  virtual void OnBeforeQuit() = 0;                                                                   // 11
  // The listener may destroy the objects of this meeting from inside this call.
  virtual void OnQuit(uint32_t reason) = 0;                                                          // 12
  // Two engine notifications whose meaning this SDK does not use.
  virtual void OnReserved13(uint32_t first, uint32_t second, uint32_t third) = 0;                    // 13
  virtual void OnReserved14(uint32_t first, uint32_t second, uint32_t third) = 0;                    // 14
  virtual void OnSettingChanged(uint32_t userId, const char* changedSetting) = 0;                    // 15
  virtual void OnLiveOperationFailed(int32_t type, int32_t errorId) = 0;                             // 16
  virtual void OnSetWaitingRoomStatusChanged(bool isOpen, uint32_t userId) = 0;                      // 17
  virtual void OnQueryWaitingStatus(bool succeeded) = 0;                                             // 18
  virtual void OnReciveSTTStatusMessage(int32_t sttStatus) = 0;                                      // 19
};

// One joined meeting; owned by the engine. Texts are NUL-terminated UTF-8; a bool
// result is the engine's success flag. Operations are listed by position; the
// reserved ones exist in the engine and are never called by the SDK.
class IMeeting {
 public:
  virtual ~IMeeting() = default;                                                      // 0
  // Null detaches the current listener.
  virtual void SetEventHandler(IMeetingEvent* listener) = 0;                          // 1
  virtual void Reserved2() = 0;                                                       // 2
  virtual uint32_t GetId() = 0;                                                       // 3
  virtual bool Lock() = 0;                                                            // 4
  virtual bool Unlock() = 0;                                                          // 5
  virtual bool SendCustomMessage(const uint32_t* receiverIds, uint32_t count, const char* text) = 0;  // 6
  virtual bool SetConfigDataItem(int32_t index, const char* text) = 0;                // 7
  // Null when the meeting has no item at that index.
  virtual const char* GetConfigDataItem(int32_t index) = 0;                           // 8
  virtual bool StartRecord(int32_t value) = 0;                                        // 9
  virtual bool StopRecord(int32_t value) = 0;                                         // 10
  virtual bool QueryRecordTime() = 0;                                                 // 11
  virtual bool SetRecordPassword(const char* password) = 0;                           // 12
  virtual bool StartLive(const char* first, const char* second) = 0;                  // 13
  virtual bool StopLive() = 0;                                                        // 14
  virtual bool GetLiveStatus() = 0;                                                   // 15
  virtual bool ChangeLiveLayout(const char* layout) = 0;                              // 16
  virtual bool PauseLive() = 0;                                                       // 17
  virtual bool ResumeLive() = 0;                                                      // 18
  virtual bool ChangeLiveUser() = 0;                                                  // 19
  virtual bool CallMCU(const char* text) = 0;                                         // 20
  virtual bool HungupMCU(const char* text) = 0;                                       // 21
  virtual bool UpdateMCULayout(const char* layout, const char* extra) = 0;            // 22
  virtual bool SetConferenceContinued(bool continued) = 0;                            // 23
  virtual void SetIsCommentConfigOpen(bool open) = 0;                                 // 24
  virtual void Reserved25() = 0;                                                      // 25
  // True when the property exists; `value` then holds it.
  virtual bool GetPropertyValue(const char* name, Variant& value) = 0;                // 26
  virtual void Reserved27() = 0;                                                      // 27
  virtual OvRoomCore::IOvUserService* GetUserService() = 0;                           // 28
  virtual IChatMgr* GetChatMgr() = 0;                                                 // 29 (null: no chat)
  virtual IHandsupMgr* GetHandsupMgr() = 0;                                           // 30 (null: no hands-up)
  virtual bool Reconnect() = 0;                                                       // 31
  virtual void LeaveConf() = 0;                                                       // 32
  virtual void EndConf() = 0;                                                         // 33
  virtual void Reserved34() = 0;                                                      // 34
  virtual void Reserved35() = 0;                                                      // 35
  // Never null.
  virtual const char* GetSetting() = 0;                                               // 36
  virtual bool UpdateSetting(const char* first, const char* second) = 0;              // 37
  virtual bool SetWaitingRoomStatus(bool open) = 0;                                   // 38
  virtual bool QueryWaitingRoomUserList() = 0;                                        // 39
  // direction: 0 admits the users into the meeting, 1 drops them into the waiting room.
  virtual bool MoveWaitingRoomUsers(const uint32_t* userIds, uint32_t count, int32_t direction) = 0;  // 40
  virtual bool InteractiveDataToBMS(const char* text) = 0;                            // 41
  virtual bool QuerySTTStatusMessage() = 0;                                           // 42
  virtual OvRoomCore::IOvSttService* GetSttService() = 0;                             // 43 (null: none)
  virtual bool SetFollowMuteForMcu(bool follow) = 0;                                  // 44
  // The meeting's streams; the stream service handler is built from it.
  virtual OvRoomCore::IOvStreamService* GetStreamService() = 0;                       // 45
};

}  // namespace vesksdk
