// The "OvRoom4CEF.HandsupMgr" service of the joined meeting: raised hands of client
// users, live-stream viewers and phone participants, forwarded to the meeting's
// hands-up manager, whose notifications become page events.
//
// Owned by the meeting handler; UI thread only. Keeps no state of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "Vesk4CEFSDK/ServiceHandler.h"
#include "vesk/engine/IHandsupMgr.h"

class HandsupMgrHandler final : public vesksdk::IHandsupMgrEvent, public ServiceHandler {
 public:
  HandsupMgrHandler(vesksdk::IHandsupMgr* handsupMgr, uint32_t meetingId);
  ~HandsupMgrHandler();

  // IHandsupMgrEvent
  void OnHandsupUserListSucceed() override;
  void OnHandsupUserListFailed(uint32_t error) override;
  void OnRequestHandsupNotify(vesksdk::IHandsupMember* member, bool fromLive) override;
  void OnRequestHandsupErr(vesksdk::IHandsupMember* member, uint32_t error) override;
  void OnCancelHandsup(std::vector<vesksdk::IHandsupMember*> members) override;
  void OnCancelHandsupErr(const std::vector<vesksdk::IHandsupMember*>& members, uint32_t error) override;
  void OnAllowToSpeakNotify(vesksdk::IHandsupMember* member) override;
  void OnAllowToSpeakErr(vesksdk::IHandsupMember* member, uint32_t error) override;
  void OnInviteToSpeakNotify(uint32_t fromId, uint32_t invitedId) override;
  void OnInviteToSpeakErr(uint32_t invitedId, uint32_t error) override;

 private:
  PAGE_FUNCTION(GetHandsupMembers);
  PAGE_FUNCTION(CancelHandsup);

  vesksdk::IHandsupMgr* handsupMgr_;
  const uint32_t meetingId_;
};
