// The simulated user service of a joined meeting: its participants (the local user
// first), phone users, the waiting room, and the users' powers and roles.
//
// Every service operation is recorded in the call log under "UserService" and its
// result can be scripted; a scripted null makes the user look-ups return no user.
// Reads of a user's own properties (IOvUser) are not recorded: they are data reads.
//
// The service changes its state as a real one would and tells its listener after the
// call has returned: powers set, added or removed become property changes, a kicked
// out user is removed. Every notification can also be emitted through the control
// API; the ones about users arriving, leaving or changing keep the state in step
// (see Emit).
//
// Threads: UI thread only (the thread that created the meeting group).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "vesk/engine/IOvUserService.h"

namespace vesksim {

// One participant: an id and an ordered list of properties.
class SimUser final : public OvRoomCore::IOvUser {
 public:
  using Properties = std::vector<std::pair<std::string, vesksdk::Variant>>;

  SimUser(uint32_t id, Properties properties) : id_(id), properties_(std::move(properties)) {}

  uint32_t GetId() override { return id_; }
  void Reserved1() override {}
  void Reserved2() override {}
  void Reserved3() override {}
  void Reserved4() override {}
  void Reserved5() override {}
  void Reserved6() override {}
  void Reserved7() override {}
  bool GetProperty(const char* name, vesksdk::Variant& value) override;
  OvRoomCore::IOvNameList* GetPropertyNames() override;

  // The property's value, or an empty one.
  vesksdk::Variant Get(const std::string& name) const;
  // Replaces the value, or appends the property when the user has none of that name.
  void Set(const std::string& name, const vesksdk::Variant& value);
  bool Flag(const std::string& name) const;

 private:
  class NameList;

  uint32_t id_;
  Properties properties_;
  size_t nextLookup_ = 0;  // where GetProperty looks first
};

class SimUserService final : public OvRoomCore::IOvUserService {
 public:
  static constexpr uint32_t kSelfId = 10001;

  SimUserService();
  ~SimUserService();
  SimUserService(const SimUserService&) = delete;
  SimUserService& operator=(const SimUserService&) = delete;

  void SetEventHandler(OvRoomCore::IOvUserServiceEvent* listener) override;
  void Reserved1() override {}
  uint32_t GetUserCount() override;
  void Reserved3() override {}
  uint32_t GetOnlineUserCount() override;
  void GetOnlineUsers(std::vector<OvRoomCore::IOvUser*>& users) override;
  uint32_t GetPhoneUserCount() override;
  OvRoomCore::IOvUser* GetUserByIndex(uint32_t index) override;
  void Reserved8() override {}
  void Reserved9() override {}
  OvRoomCore::IOvUser* GetSelf() override;
  OvRoomCore::IOvUser* GetUserByID(uint32_t userId) override;
  OvRoomCore::IOvUser* GetWaitingRoomUserByID(uint32_t userId) override;
  bool SetPowers(uint32_t userId, const uint32_t* powers, uint32_t count) override;
  bool AddPowers(const std::vector<uint32_t>& userIds, const uint32_t* powers, uint32_t count) override;
  bool RemovePowers(const std::vector<uint32_t>& userIds, const uint32_t* powers, uint32_t count) override;
  bool SwitchPower(uint32_t first, uint32_t second, int32_t third) override;
  bool RecoverPower(uint32_t first, int32_t second) override;
  bool KickoutUserByID(uint32_t userId) override;
  bool UpdateUserRawData(uint32_t userId, const std::string& data) override;
  bool UpdateUserCustomStr(const char* text, uint32_t userId) override;
  bool UpdateUserStoreAttribute(uint32_t userId, const char* first, const char* second) override;

 private:
  using UserList = std::vector<std::unique_ptr<SimUser>>;
  using PropertyUpdate = std::vector<std::pair<std::string, vesksdk::Variant>>;

  void Emit(const std::string& event, const rapidjson::Value& args);
  // Adds the users described by `descriptions` (ids, or objects with "id" and
  // properties) to `list`; returns their ids.
  std::vector<uint32_t> AddUsers(UserList& list, const rapidjson::Value& descriptions);
  void RemoveUsers(UserList& list, const std::vector<uint32_t>& ids);
  // Applies the new values and tells the listener (nothing when `update` is empty).
  void ChangeProperties(uint32_t userId, const PropertyUpdate& update);
  // Runs `change` after the current call has returned, unless the service is gone.
  void Later(std::function<void()> change);
  // Changes a user's "powers" set by `edit` after the call, as the engine does.
  void ChangePowersLater(uint32_t userId, std::function<void(vesksdk::Variant&)> edit);
  void Reindex();
  static SimUser* Find(const UserList& list, uint32_t userId);

  OvRoomCore::IOvUserServiceEvent* listener_ = nullptr;
  UserList users_;        // participants in row order; "index" is the position
  UserList waitingRoom_;
  std::shared_ptr<bool> alive_;  // tells posted changes that the service is gone
};

}  // namespace vesksim
