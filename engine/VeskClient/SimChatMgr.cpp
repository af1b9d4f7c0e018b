/*
 * Bridges the notification hub to the chat listener and records outgoing messages in the journal.
 * The constructor subscribes this object to five chat events. Each arriving event becomes a
 * SimChatMessage on the stack, which is passed by pointer to the listener method of the same name,
 * so that pointer is good only during the call. Sends never reach the listener: each is recorded
 * and returns the scripted boolean, or true when nothing is scripted.
 */
#include "SimChatMgr.h"

#include "EngineJournal.h"
#include "Foundation/TextConversion.h"
#include "NotificationArgs.h"
#include "NotificationHub.h"

namespace vesksim {
namespace {

const char kObject[] = "ChatMgr";

EngineJournal& Journal() { return EngineJournal::Instance(); }

}  // namespace

// Fields are read by position from the argument array, so this order must match the notification's
// argument order.
SimChatMessage::SimChatMessage(const rapidjson::Value& json) {
  const NotificationArgs args(json);
  stamp_ = args.Text(0);
  senderId_ = args.UInt(1);
  senderName_ = args.Text(2);
  receiverId_ = args.UInt(3);
  receiverName_ = args.Text(4);
  content_ = args.Text(5);
  srcLang_ = args.Text(6);
  dstLang_ = args.Text(7);
}

SimChatMgr::SimChatMgr() {
  NotificationHub::Instance().Add(kObject, this,
                                  {"OnRecvChatMessage", "OnRecvChatCustomMsg", "OnRecvWaitingRoomChatMessage",
                                   "OnRecvSttData", "OnRecvSttTransData"},
                                  [this](const std::string& event, const rapidjson::Value& args) { Emit(event, args); });
}

// Unregistering here stops the hub from calling Emit on a destroyed manager.
SimChatMgr::~SimChatMgr() { NotificationHub::Instance().Remove(kObject, this); }

void SimChatMgr::Emit(const std::string& event, const rapidjson::Value& args) {
  // Without a listener the arguments are not even parsed.
  if (!listener_) return;
  const SimChatMessage message(args);
  if (event == "OnRecvChatMessage") {
    listener_->OnRecvChatMessage(&message);
  } else if (event == "OnRecvChatCustomMsg") {
    listener_->OnRecvChatCustomMsg(&message);
  } else if (event == "OnRecvWaitingRoomChatMessage") {
    listener_->OnRecvWaitingRoomChatMessage(&message);
  } else if (event == "OnRecvSttData") {
    listener_->OnRecvSttData(&message);
  } else if (event == "OnRecvSttTransData") {
    listener_->OnRecvSttTransData(&message);
  }
}

void SimChatMgr::SetEventHandler(vesksdk::IChatMgrEvent* listener) {
  Journal().Record(kObject, "SetEventHandler", listener != nullptr);
  listener_ = listener;
}

bool SimChatMgr::SendChatMessage(const char* target, const char16_t* message) {
  // A null message is recorded as null rather than as an empty text, so the journal can tell the
  // two apart.
  const std::string utf8 = message ? vesksdk::Utf16ToUtf8(message) : std::string();
  return Journal().Record(kObject, "SendChatMessage", target, message ? utf8.c_str() : nullptr).Bool(true);
}

bool SimChatMgr::SendCustomMsg(const char* target, const char* message) {
  return Journal().Record(kObject, "SendCustomMsg", target, message).Bool(true);
}

bool SimChatMgr::SendWaitingRoomMessage(const char* target, const char* message) {
  return Journal().Record(kObject, "SendWaitingRoomMessage", target, message).Bool(true);
}

}  // namespace vesksim
