/*
 * Connects the engine's chat manager to the page in both directions. The constructor makes the
 * handler the chat manager's listener and registers page functions under "OvRoom4CEF.Chat". Each
 * page function reads positional parameters with ParamReader, calls the chat manager or a
 * composition window, and answers with AnswerFlag or AnswerDone. Incoming engine messages become
 * dictionaries in MessageRecord and are fired as page events through N2JCallbackHandler; only
 * speech-to-text events add the two language keys. The destructor detaches the listener, so
 * chatMgr_ must still be valid when the handler is destroyed.
 */
#include "Vesk4CEFSDK/ChatHandler.h"

#include <glog/logging.h>

#include "Foundation/TextConversion.h"
#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/EventPayload.h"
#include "VideoComposition/PagePicture.h"
#include "VideoComposition/RenderWndMgr.h"
#include "vesk/composition/IBrowserRenderWnd.h"

using OvRoom4CEF::Text;
using vesksdk::AnswerDone;
using vesksdk::AnswerFlag;
using vesksdk::IChatMgr;
using vesksdk::ParamReader;

namespace {

// The namespace the page uses to reach every function registered below.
const char kChat[] = "OvRoom4CEF.Chat";

// Names of the page events fired for the five kinds of incoming messages.
const char kOnRecvChatMessage[] = "onRecvChatMessage";
const char kOnRecvChatCustomMsg[] = "onRecvChatCustomMsg";
const char kOnRecvWaitingRoomChatMessage[] = "onRecvWaitingRoomChatMessage";
const char kOnRecvSttData[] = "onRecvSttData";
const char kOnRecvSttTransData[] = "onRecvSttTransData";

// Message record keys.
const char kStamp[] = "stamp";
const char kSenderName[] = "senderName";
const char kSenderID[] = "senderID";
const char kReceiverName[] = "receiverName";
const char kReceiverID[] = "receiverID";
const char kContent[] = "content";
const char kSrcLang[] = "srcLang";
const char kDstLang[] = "dstLang";

// Selects whether MessageRecord adds srcLang and dstLang.
enum class Languages { kWithout, kWith };

CefRefPtr<CefDictionaryValue> MessageRecord(const vesksdk::IChatMessage& message, Languages languages) {
  CefRefPtr<CefDictionaryValue> record = CefDictionaryValue::Create();
  record->SetString(kStamp, Text(message.GetStamp()));
  record->SetString(kSenderName, Text(message.GetSenderName()));
  // Ids are stored as CEF ints, so an id above 2147483647 reaches the page as a negative number;
  // for example 4294967295 becomes -1.
  record->SetInt(kSenderID, static_cast<int>(message.GetSenderId()));
  record->SetString(kReceiverName, Text(message.GetReceiverName()));
  record->SetInt(kReceiverID, static_cast<int>(message.GetReceiverId()));
  record->SetString(kContent, Text(message.GetContent()));
  if (languages == Languages::kWith) {
    // Language values are stored directly, without the Text conversion the other strings go
    // through.
    record->SetString(kSrcLang, message.GetSrcLang());
    record->SetString(kDstLang, message.GetDstLang());
  }
  return record;
}

// The engine hands a message for the duration of the call; a null one carries nothing.
void FireMessage(const char* event, const vesksdk::IChatMessage* message, Languages languages) {
  if (!message) return;
  N2JCallbackHandler::Instance()->FireEvent(event, MessageRecord(*message, languages));
}

// The composition window the page names, or null (also for a name holding a NUL).
vesksdk::IBrowserRenderWnd* WindowNamed(const std::string& name) {
  // c_str would cut a name at its first NUL, which could match a different window, so such names
  // match none.
  if (vesksdk::HoldsNul(name)) return nullptr;
  return vesksdk::RenderWndMgr::Instance()->GetRenderWnd(name.c_str());
}

}  // namespace

ChatHandler::ChatHandler(vesksdk::IChatMgr* chatMgr, uint32_t meetingId)
    : chatMgr_(chatMgr), meetingId_(meetingId), logPrefix_("[meeting-" + std::to_string(meetingId) + "] ") {
  // The handler is attached before the page functions are registered, so engine messages can
  // arrive from construction on.
  chatMgr_->SetEventHandler(this);
  RegisterPageEventFunctions(kChat, 2);
  // The last argument matches how many parameters each handler reads; for example addBulletChat
  // reads indices 0 to 3 and passes 4.
  RegisterMember(kChat, "sendMessage", this, &ChatHandler::SendChatMessage, 2);
  // These two calls bind chat manager methods directly, with no member wrapper on this class.
  RegisterForward<&IChatMgr::SendCustomMsg>(kChat, "sendCustomMsg", chatMgr_, 2);
  RegisterForward<&IChatMgr::SendWaitingRoomMessage>(kChat, "sendWaitingRoomMessage", chatMgr_, 2);
  RegisterMember(kChat, "saveMessages", this, &ChatHandler::SaveMessages, 0);
  RegisterMember(kChat, "setBulletChatConfig", this, &ChatHandler::SetBulletChatConfig, 2);
  RegisterMember(kChat, "addBulletChat", this, &ChatHandler::AddBulletChat, 4);
  RegisterMember(kChat, "clearBulletChat", this, &ChatHandler::ClearBulletChat, 1);
  RegisterMember(kChat, "setBulletChatOffsetX", this, &ChatHandler::SetBulletChatOffsetX, 2);
  LOG(INFO) << logPrefix_ << "ChatHandler ctor. meetingID:" << meetingId_;
}

ChatHandler::~ChatHandler() {
  LOG(INFO) << logPrefix_ << "ChatHandler dtor. meetingID:" << meetingId_;
  // Detached so that the engine cannot reach a destroyed listener.
  chatMgr_->SetEventHandler(nullptr);
}

PAGE_FUNCTION(ChatHandler::SendChatMessage) {
  const ParamReader reader(params);
  // The message itself travels to the engine as UTF-16.
  const std::u16string message = vesksdk::Utf8ToUtf16(reader.String(1));
  // Only the second parameter is converted to UTF-16; the first goes to the engine as the UTF-8
  // text it arrived as.
  AnswerFlag(result, chatMgr_->SendChatMessage(reader.String(0).c_str(), message.c_str()));
}

// The engine keeps the conversation; there is nothing to save and no answer to write.
PAGE_FUNCTION(ChatHandler::SaveMessages) {}

PAGE_FUNCTION(ChatHandler::SetBulletChatConfig) {
  const ParamReader reader(params);
  // The two unsigned parameters go to the window manager as they are, for every window, with no
  // window name.
  vesksdk::RenderWndMgr::Instance()->SetBulletChatConfig(reader.UInt(0), reader.UInt(1));
  AnswerDone(result);
}

// The page renders the message into a picture file and sends it as Base64 text. A
// picture that does not decode still scrolls, as an empty item (the reader logs why).
PAGE_FUNCTION(ChatHandler::AddBulletChat) {
  const ParamReader reader(params);
  // A missing or unusable window name skips the work but still answers done.
  vesksdk::IBrowserRenderWnd* window = WindowNamed(reader.String(0));
  if (window != nullptr) {
    const std::string id = reader.String(1);
    const std::string text = reader.String(3);
    const vesksdk::Picture picture = vesksdk::PagePicture::FromBase64(text.c_str(), text.size());
    // The byte count is narrowed to 32 bits for the window call.
    window->AddBulletChat(reader.Int(2), id.c_str(), picture.width, picture.height, picture.pixels.data(),
                          static_cast<uint32_t>(picture.pixels.size()));
  }
  // The answer is the same whether or not a window was found, so the page cannot tell the two
  // cases apart.
  AnswerDone(result);
}

PAGE_FUNCTION(ChatHandler::ClearBulletChat) {
  const ParamReader reader(params);
  vesksdk::IBrowserRenderWnd* window = WindowNamed(reader.String(0));
  if (window != nullptr) window->ClearBulletChat();
  AnswerDone(result);
}

PAGE_FUNCTION(ChatHandler::SetBulletChatOffsetX) {
  const ParamReader reader(params);
  vesksdk::IBrowserRenderWnd* window = WindowNamed(reader.String(0));
  // The offset is passed as a signed int, so negative values reach the window unchanged.
  if (window != nullptr) window->SetBulletChatOffset(reader.Int(1));
  AnswerDone(result);
}

void ChatHandler::OnRecvChatMessage(const vesksdk::IChatMessage* message) {
  FireMessage(kOnRecvChatMessage, message, Languages::kWithout);
}

void ChatHandler::OnRecvChatCustomMsg(const vesksdk::IChatMessage* message) {
  FireMessage(kOnRecvChatCustomMsg, message, Languages::kWithout);
}

void ChatHandler::OnRecvWaitingRoomChatMessage(const vesksdk::IChatMessage* message) {
  FireMessage(kOnRecvWaitingRoomChatMessage, message, Languages::kWithout);
}

void ChatHandler::OnRecvSttData(const vesksdk::IChatMessage* message) {
  FireMessage(kOnRecvSttData, message, Languages::kWith);
}

void ChatHandler::OnRecvSttTransData(const vesksdk::IChatMessage* message) {
  FireMessage(kOnRecvSttTransData, message, Languages::kWith);
}
