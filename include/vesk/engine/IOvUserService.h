// Participants of the joined meeting: the user service, its users, their property
// lists and the user listener.
//
// Threads: `IOvUserServiceEvent` is called on the thread that created the meeting
// group (the browser UI thread).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vesk/Variant.h"

namespace OvRoomCore {

// The property names of one user; the receiver releases it when done.
class IOvNameList {
 public:
  virtual uint32_t GetCount() = 0;                 // 0
  virtual void Reserved1() = 0;                    // 1
  virtual const char* GetName(uint32_t index) = 0; // 2 (null beyond the count)
  virtual void Reserved3() = 0;                    // 3
  virtual void Release() = 0;                      // 4

 protected:
  ~IOvNameList() = default;
};

// Property changes of one user, valid during the notification that hands it over.
class IOvPropertyChangeList {
 public:
  virtual ~IOvPropertyChangeList() = default;      // 0
  virtual uint32_t GetCount() = 0;                 // 1
  // Fills the three parts of entry `index`; false beyond the count.
  virtual bool GetChange(uint32_t index, std::string& name, vesksdk::Variant& oldValue,
                         vesksdk::Variant& newValue) = 0;  // 2
};

// One participant; owned by the engine.
class IOvUser {
 public:
  virtual uint32_t GetId() = 0;                                                 // 0
  virtual void Reserved1() = 0;                                                 // 1
  virtual void Reserved2() = 0;                                                 // 2
  virtual void Reserved3() = 0;                                                 // 3
  virtual void Reserved4() = 0;                                                 // 4
  virtual void Reserved5() = 0;                                                 // 5
  virtual void Reserved6() = 0;                                                 // 6
  virtual void Reserved7() = 0;                                                 // 7
  // True when the user has the property; `value` then holds it.
  virtual bool GetProperty(const char* name, vesksdk::Variant& value) = 0;      // 8
  // Null when the user has no properties; otherwise released by the caller.
  virtual IOvNameList* GetPropertyNames() = 0;                                  // 9

 protected:
  ~IOvUser() = default;
};

// User notifications; no destructor in the interface. Id and role arrays are
// contiguous unsigned 32-bit values; a role array may be null.
class IOvUserServiceEvent {
 public:
  virtual void OnUserAdded(const uint32_t* userIds, uint32_t count) = 0;                        // 0
  virtual void OnUserRemoved(const uint32_t* userIds, uint32_t count) = 0;                      // 1
  virtual void OnWaitingRoomUserAdded(const uint32_t* userIds, uint32_t count) = 0;             // 2
  virtual void OnWaitingRoomUserRemoved(const uint32_t* userIds, uint32_t count) = 0;           // 3
  virtual void OnUserPropertiesChanged(uint32_t userId, IOvPropertyChangeList* changes) = 0;    // 4
  virtual void OnRoleLost(uint32_t operatorId, const uint32_t* roles, uint32_t count) = 0;      // 5
  virtual void OnSwitchRoleFailed(uint32_t error, uint32_t fromRole, uint32_t toRole, const uint32_t* roles,
                                  uint32_t count) = 0;                                           // 6
  virtual void OnRecoverRoleFailed(uint32_t error, uint32_t fromRole, const uint32_t* roles,
                                   uint32_t count) = 0;                                          // 7

 protected:
  ~IOvUserServiceEvent() = default;
};

// The meeting's user service; owned by the engine.
class IOvUserService {
 public:
  // Null detaches the current listener.
  virtual void SetEventHandler(IOvUserServiceEvent* listener) = 0;                             // 0
  virtual void Reserved1() = 0;                                                                // 1
  virtual uint32_t GetUserCount() = 0;                                                         // 2
  virtual void Reserved3() = 0;                                                                // 3
  virtual uint32_t GetOnlineUserCount() = 0;                                                   // 4
  virtual void GetOnlineUsers(std::vector<IOvUser*>& users) = 0;                               // 5
  virtual uint32_t GetPhoneUserCount() = 0;                                                    // 6
  virtual IOvUser* GetUserByIndex(uint32_t index) = 0;                                         // 7
  virtual void Reserved8() = 0;                                                                // 8
  virtual void Reserved9() = 0;                                                                // 9
  virtual IOvUser* GetSelf() = 0;                                                              // 10 (null: none)
  virtual IOvUser* GetUserByID(uint32_t userId) = 0;                                           // 11 (null: none)
  virtual IOvUser* GetWaitingRoomUserByID(uint32_t userId) = 0;                                // 12
  virtual bool SetPowers(uint32_t userId, const uint32_t* powers, uint32_t count) = 0;         // 13
  virtual bool AddPowers(const std::vector<uint32_t>& userIds, const uint32_t* powers, uint32_t count) = 0;     // 14
  virtual bool RemovePowers(const std::vector<uint32_t>& userIds, const uint32_t* powers, uint32_t count) = 0;  // 15
  virtual bool SwitchPower(uint32_t first, uint32_t second, int32_t third) = 0;                // 16
  virtual bool RecoverPower(uint32_t first, int32_t second) = 0;                               // 17
  virtual bool KickoutUserByID(uint32_t userId) = 0;                                           // 18
  virtual bool UpdateUserRawData(uint32_t userId, const std::string& data) = 0;                // 19
  virtual bool UpdateUserCustomStr(const char* text, uint32_t userId) = 0;                     // 20
  virtual bool UpdateUserStoreAttribute(uint32_t userId, const char* first, const char* second) = 0;  // 21

 protected:
  ~IOvUserService() = default;
};

}  // namespace OvRoomCore
