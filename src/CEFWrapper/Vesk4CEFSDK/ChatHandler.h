// The "OvRoom4CEF.Chat" service of the joined meeting: sends chat, custom and
// waiting-room messages through the meeting's chat manager and turns received
// messages and speech-to-text captions into page events; drives the bullet-chat
// overlay of a named composition window.
//
// Owned by the meeting handler; UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "Vesk4CEFSDK/ServiceHandler.h"
#include "vesk/engine/IChatMgr.h"

class ChatHandler final : public vesksdk::IChatMgrEvent, public ServiceHandler {
 public:
  ChatHandler(vesksdk::IChatMgr* chatMgr, uint32_t meetingId);
  ~ChatHandler();

  // IChatMgrEvent
  void OnRecvChatMessage(const vesksdk::IChatMessage* message) override;
  void OnRecvChatCustomMsg(const vesksdk::IChatMessage* message) override;
  void OnRecvWaitingRoomChatMessage(const vesksdk::IChatMessage* message) override;
  void OnRecvSttData(const vesksdk::IChatMessage* message) override;
  void OnRecvSttTransData(const vesksdk::IChatMessage* message) override;

 private:
  PAGE_FUNCTION(SendChatMessage);
  PAGE_FUNCTION(SaveMessages);
  PAGE_FUNCTION(SetBulletChatConfig);
  PAGE_FUNCTION(AddBulletChat);
  PAGE_FUNCTION(ClearBulletChat);
  PAGE_FUNCTION(SetBulletChatOffsetX);

  vesksdk::IChatMgr* chatMgr_;
  const uint32_t meetingId_;
  const std::string logPrefix_;
};
