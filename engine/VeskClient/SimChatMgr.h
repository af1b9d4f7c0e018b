// The simulated chat manager of a joined meeting: records every send (results
// scriptable, true by default) and hands received messages and captions to its
// listener when the control API asks for them.
//
// Notifications (object "ChatMgr"): OnRecvChatMessage, OnRecvChatCustomMsg,
// OnRecvWaitingRoomChatMessage, OnRecvSttData, OnRecvSttTransData, each with the
// message as [stamp, senderId, senderName, receiverId, receiverName, content,
// srcLang, dstLang] (missing ones read as 0 or ""). Sending does not echo: what the
// others receive is theirs to report.
#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "vesk/engine/IChatMgr.h"

namespace vesksim {

// One message, built from notification arguments and valid for one notification.
class SimChatMessage final : public vesksdk::IChatMessage {
 public:
  explicit SimChatMessage(const rapidjson::Value& args);

  const char* GetStamp() const override { return stamp_.c_str(); }
  uint32_t GetSenderId() const override { return senderId_; }
  const char* GetSenderName() const override { return senderName_.c_str(); }
  uint32_t GetReceiverId() const override { return receiverId_; }
  const char* GetReceiverName() const override { return receiverName_.c_str(); }
  const char* GetContent() const override { return content_.c_str(); }
  std::string GetSrcLang() const override { return srcLang_; }
  std::string GetDstLang() const override { return dstLang_; }

 private:
  std::string stamp_;
  uint32_t senderId_;
  std::string senderName_;
  uint32_t receiverId_;
  std::string receiverName_;
  std::string content_;
  std::string srcLang_;
  std::string dstLang_;
};

class SimChatMgr final : public vesksdk::IChatMgr {
 public:
  SimChatMgr();
  ~SimChatMgr();
  SimChatMgr(const SimChatMgr&) = delete;
  SimChatMgr& operator=(const SimChatMgr&) = delete;

  void SetEventHandler(vesksdk::IChatMgrEvent* listener) override;
  // Recorded with the message converted to UTF-8.
  bool SendChatMessage(const char* target, const char16_t* message) override;
  bool SendCustomMsg(const char* target, const char* message) override;
  bool SendWaitingRoomMessage(const char* target, const char* message) override;

 private:
  void Emit(const std::string& event, const rapidjson::Value& args);

  vesksdk::IChatMgrEvent* listener_ = nullptr;
};

}  // namespace vesksim
