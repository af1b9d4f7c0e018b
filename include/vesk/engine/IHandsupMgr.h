// The meeting's hands-up manager, its members and its listener.
//
// Threads: `IHandsupMgrEvent` is called on the thread that created the meeting group
// (the browser UI thread).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vesksdk {

// One raised hand. type: 1 client user, 2 live-stream viewer, 3 phone participant.
// Owned by the engine.
class IHandsupMember {
 public:
  virtual uint32_t GetType() const = 0;               // 0
  virtual uint32_t GetOperType() const = 0;           // 1
  virtual uint32_t GetUserID() const = 0;             // 2
  virtual uint32_t GetStatus() const = 0;             // 3
  virtual const char* GetPhoneNum() const = 0;        // 4
  virtual const char* GetName() const = 0;            // 5
  virtual const char* GetLiveID() const = 0;          // 6
  virtual const char* GetFaceURL() const = 0;         // 7
  virtual const char* GetEmail() const = 0;           // 8
  virtual const char* GetExtend() const = 0;          // 9
  virtual uint64_t GetHandsupStamp() const = 0;       // 10
  virtual uint64_t GetAllowSpeakStamp() const = 0;    // 11
  virtual const char* GetContent() const = 0;         // 12

 protected:
  ~IHandsupMember() = default;
};

// Hands-up notifications; no destructor in the interface.
class IHandsupMgrEvent {
 public:
  virtual void OnHandsupUserListSucceed() = 0;                                               // 0
  virtual void OnHandsupUserListFailed(uint32_t error) = 0;                                  // 1
  virtual void OnRequestHandsupNotify(IHandsupMember* member, bool fromLive) = 0;            // 2
  virtual void OnRequestHandsupErr(IHandsupMember* member, uint32_t error) = 0;              // 3
  virtual void OnCancelHandsup(std::vector<IHandsupMember*> members) = 0;                    // 4
  // The member list passes by reference here (the engine's choice of form is free).
  virtual void OnCancelHandsupErr(const std::vector<IHandsupMember*>& members, uint32_t error) = 0;  // 5
  virtual void OnAllowToSpeakNotify(IHandsupMember* member) = 0;                             // 6
  virtual void OnAllowToSpeakErr(IHandsupMember* member, uint32_t error) = 0;                // 7
  virtual void OnInviteToSpeakNotify(uint32_t fromId, uint32_t invitedId) = 0;               // 8
  virtual void OnInviteToSpeakErr(uint32_t invitedId, uint32_t error) = 0;                   // 9

 protected:
  ~IHandsupMgrEvent() = default;
};

// The hands-up manager of one meeting; owned by the engine.
class IHandsupMgr {
 public:
  virtual void SetEventHandler(IHandsupMgrEvent* listener) = 0;                    // 0
  virtual uint32_t GetHandsupMemberCount() = 0;                                    // 1
  virtual IHandsupMember* GetHandsupMember(uint32_t index) = 0;                    // 2
  virtual bool RequestHandsup(const char* text) = 0;                               // 3
  virtual bool CancelHandsup(const std::vector<uint32_t>& userIds, const std::vector<std::string>& phoneNums,
                             const std::vector<std::string>& liveIds) = 0;        // 4
  virtual bool AllowClientMemberSpeak(uint32_t userId) = 0;                        // 5
  virtual bool AllowPhoneMemberSpeak(const char* phoneNum) = 0;                    // 6
  virtual bool AllowLiveMemberSpeak(const char* liveId) = 0;                       // 7
  virtual bool InviteMemberToSpeak(uint32_t userId) = 0;                           // 8

 protected:
  ~IHandsupMgr() = default;
};

}  // namespace vesksdk
