/*
 * Delivers codes to the handler through the creating thread's task queue; every queued call shares
 * State, so a call that runs after destruction sees alive false and skips the handler.
 */
#include "Foundation/MessageWindow.h"

namespace vesksdk {

MessageWindow::MessageWindow(Handler handler)
    : queue_(TaskQueue::ForCurrentThread()), state_(std::make_shared<State>()) {
  state_->handler = std::move(handler);
}

MessageWindow::~MessageWindow() { state_->alive = false; }

void MessageWindow::Post(uint32_t code) {
  queue_->Post([state = state_, code] {
    if (state->alive) state->handler(code);
  });
}

void MessageWindow::Send(uint32_t code) {
  queue_->Send([state = state_, code] {
    if (state->alive) state->handler(code);
  });
}

}  // namespace vesksdk
