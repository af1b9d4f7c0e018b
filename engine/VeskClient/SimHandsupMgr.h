// The simulated hands-up manager of a joined meeting. It starts with one raised hand
// of each kind (a client user, a phone participant, a live-stream viewer); requests,
// cancellations and permissions change that list and report the outcome to the
// listener after the call has returned, as the real engine does. Every call is
// recorded; the bool results are scriptable (true by default) and a refused call
// changes nothing.
//
// Notifications (object "HandsupMgr"), a member being a JSON object with the keys of
// `SimHandsupMember::Fields` ("type", "userID", "phoneNum", "liveID", ...):
//   OnHandsupUserListSucceed [], OnHandsupUserListFailed [error],
//   OnRequestHandsupNotify [member, fromLive] (adds or replaces the member),
//   OnRequestHandsupErr [member, error],
//   OnCancelHandsup [[members]] (removes them), OnCancelHandsupErr [[members], error],
//   OnAllowToSpeakNotify [member] (adds or replaces it), OnAllowToSpeakErr [member, error],
//   OnInviteToSpeakNotify [fromId, invitedId], OnInviteToSpeakErr [invitedId, error].
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "vesk/engine/IHandsupMgr.h"

namespace vesksim {

class SimHandsupMember final : public vesksdk::IHandsupMember {
 public:
  struct Fields {
    uint32_t type = 0;
    uint32_t operType = 0;
    uint32_t userID = 0;
    uint32_t status = 0;
    std::string phoneNum;
    std::string name;
    std::string liveID;
    std::string faceURL;
    std::string email;
    std::string extend;
    uint64_t handsupStamp = 0;
    uint64_t allowSpeakStamp = 0;
    std::string content;
  };

  explicit SimHandsupMember(Fields fields) : fields_(std::move(fields)) {}
  // Reads a member object of a notification; missing keys read as 0 or "".
  static Fields FromJson(const rapidjson::Value& json);

  Fields& fields() { return fields_; }
  // Same kind and same id (user id, phone number or live id by kind).
  bool SameMemberAs(const Fields& other) const;

  uint32_t GetType() const override { return fields_.type; }
  uint32_t GetOperType() const override { return fields_.operType; }
  uint32_t GetUserID() const override { return fields_.userID; }
  uint32_t GetStatus() const override { return fields_.status; }
  const char* GetPhoneNum() const override { return fields_.phoneNum.c_str(); }
  const char* GetName() const override { return fields_.name.c_str(); }
  const char* GetLiveID() const override { return fields_.liveID.c_str(); }
  const char* GetFaceURL() const override { return fields_.faceURL.c_str(); }
  const char* GetEmail() const override { return fields_.email.c_str(); }
  const char* GetExtend() const override { return fields_.extend.c_str(); }
  uint64_t GetHandsupStamp() const override { return fields_.handsupStamp; }
  uint64_t GetAllowSpeakStamp() const override { return fields_.allowSpeakStamp; }
  const char* GetContent() const override { return fields_.content.c_str(); }

 private:
  Fields fields_;
};

class SimHandsupMgr final : public vesksdk::IHandsupMgr {
 public:
  // The simulated client's own user id (the user service's local user): its requests
  // raise this user's hand.
  static constexpr uint32_t kLocalUserId = 10001;
  // Error codes of the simulated outcomes.
  static constexpr uint32_t kErrorAlreadyRaised = 1;
  static constexpr uint32_t kErrorNotFound = 2;
  // Member status codes.
  static constexpr uint32_t kStatusRaised = 1;
  static constexpr uint32_t kStatusAllowedToSpeak = 2;

  SimHandsupMgr();
  ~SimHandsupMgr();
  SimHandsupMgr(const SimHandsupMgr&) = delete;
  SimHandsupMgr& operator=(const SimHandsupMgr&) = delete;

  void SetEventHandler(vesksdk::IHandsupMgrEvent* listener) override;
  uint32_t GetHandsupMemberCount() override;
  // Valid until the list changes; null past the end.
  vesksdk::IHandsupMember* GetHandsupMember(uint32_t index) override;
  bool RequestHandsup(const char* text) override;
  bool CancelHandsup(const std::vector<uint32_t>& userIds, const std::vector<std::string>& phoneNums,
                     const std::vector<std::string>& liveIds) override;
  bool AllowClientMemberSpeak(uint32_t userId) override;
  bool AllowPhoneMemberSpeak(const char* phoneNum) override;
  bool AllowLiveMemberSpeak(const char* liveId) override;
  bool InviteMemberToSpeak(uint32_t userId) override;

 private:
  using MemberPtr = std::shared_ptr<SimHandsupMember>;
  using Notification = std::function<void(vesksdk::IHandsupMgrEvent&)>;

  void Emit(const std::string& event, const rapidjson::Value& args);
  // Runs `notification` with the listener after the current call has returned, while
  // this manager and a listener exist.
  void NotifyLater(Notification notification);
  MemberPtr Find(const SimHandsupMember::Fields& who) const;
  // Adds the member (when of a known kind), or replaces the one with the same id.
  MemberPtr Upsert(const SimHandsupMember::Fields& fields);
  // Marks the member described by `who` as allowed to speak and reports it.
  void Allow(const SimHandsupMember::Fields& who);

  vesksdk::IHandsupMgrEvent* listener_ = nullptr;
  std::vector<MemberPtr> members_;  // in the order the hands went up
  uint64_t nextStamp_;
  // Tells posted notifications that the manager is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vesksim
