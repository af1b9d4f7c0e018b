// A hidden message window: delivers numeric messages to a handler on the thread that
// created it, like a message-only window on the thread's message queue.
//
// Owned by its creating thread and destroyed there. Messages still queued when the
// window is destroyed are dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Foundation/Export.h"
#include "Foundation/TaskQueue.h"

namespace vesksdk {

class VESK_FOUNDATION_EXPORT MessageWindow {
 public:
  using Handler = std::function<void(uint32_t code)>;

  explicit MessageWindow(Handler handler);
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // Queues the message and returns at once.
  void Post(uint32_t code);
  // Delivers the message and waits until the handler returned (inline on the owner).
  void Send(uint32_t code);

 private:
  // Shared with queued messages so that they can tell the window is gone.
  struct State {
    Handler handler;
    bool alive = true;  // only read and written on the owner thread
  };

  std::shared_ptr<TaskQueue> queue_;
  std::shared_ptr<State> state_;
};

}  // namespace vesksdk
