// The meeting's chat manager, its messages and its listener.
//
// Threads: `IChatMgrEvent` is called on the thread that created the meeting group
// (the browser UI thread).
#pragma once

#include <cstdint>
#include <string>

namespace vesksdk {

// One chat message, valid only during the notification that hands it over.
class IChatMessage {
 public:
  virtual const char* GetStamp() const = 0;          // 0
  virtual uint32_t GetSenderId() const = 0;          // 1
  virtual const char* GetSenderName() const = 0;     // 2
  virtual uint32_t GetReceiverId() const = 0;        // 3
  virtual const char* GetReceiverName() const = 0;   // 4
  virtual const char* GetContent() const = 0;        // 5
  // Set for speech-to-text captions only.
  virtual std::string GetSrcLang() const = 0;        // 6
  virtual std::string GetDstLang() const = 0;        // 7

 protected:
  ~IChatMessage() = default;
};

// Received messages and captions; no destructor in the interface.
class IChatMgrEvent {
 public:
  virtual void OnRecvChatMessage(const IChatMessage* message) = 0;             // 0
  virtual void OnRecvChatCustomMsg(const IChatMessage* message) = 0;           // 1
  virtual void OnRecvWaitingRoomChatMessage(const IChatMessage* message) = 0;  // 2
  virtual void OnRecvSttData(const IChatMessage* message) = 0;                 // 3
  virtual void OnRecvSttTransData(const IChatMessage* message) = 0;            // 4

 protected:
  ~IChatMgrEvent() = default;
};

// The chat manager of one meeting; owned by the engine. The first text of each send
// designates the receiver or target, as the engine defines it.
class IChatMgr {
 public:
  virtual void SetEventHandler(IChatMgrEvent* listener) = 0;                        // 0
  // The message itself travels as NUL-terminated UTF-16.
  virtual bool SendChatMessage(const char* target, const char16_t* message) = 0;    // 1
  virtual bool SendCustomMsg(const char* target, const char* message) = 0;          // 2
  virtual bool SendWaitingRoomMessage(const char* target, const char* message) = 0; // 3

 protected:
  ~IChatMgr() = default;
};

}  // namespace vesksdk
