// Per-thread task queues and hidden message windows.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Foundation/MessageWindow.h"
#include "Foundation/TaskQueue.h"

namespace vesksdk {
namespace {

TEST(TaskQueueTest, TasksRunOnTheOwnerInPostOrderIncludingFollowUps) {
  auto queue = TaskQueue::ForCurrentThread();
  std::vector<int> order;
  queue->Post([&] {
    order.push_back(1);
    // The follow-up is queued behind task 2, which is already waiting, so it runs third, and
    // RunUntilIdle also counts it, giving 3.
    queue->Post([&] { order.push_back(3); });
  });
  queue->Post([&] { order.push_back(2); });
  EXPECT_FALSE(queue->IsIdle());
  EXPECT_EQ(queue->RunUntilIdle(), 3u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(queue->IsIdle());
}

TEST(TaskQueueTest, SendRunsInlineOnTheOwnerAndWaitsFromAnotherThread) {
  auto queue = TaskQueue::ForCurrentThread();
  bool ranInline = false;
  queue->Send([&] { ranInline = true; });
  EXPECT_TRUE(ranInline) << "Send on the owning thread must not need the loop";

  std::atomic<bool> sent{false};
  std::thread::id ranOn;
  // From a thread other than the owner, Send blocks until the owner's Run loop has executed the
  // task, so ranOn is written on the main thread before sent becomes true.
  std::thread sender([&] {
    queue->Send([&] { ranOn = std::this_thread::get_id(); });
    sent = true;
    // Quit comes only after Send has returned, so Run cannot exit before the sent task has run.
    queue->Quit();
  });
  queue->Run();  // returns when the sender quits, after its task ran here
  sender.join();
  EXPECT_TRUE(sent);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(TaskQueueTest, EachThreadHasItsOwnQueue) {
  auto mine = TaskQueue::ForCurrentThread();
  std::shared_ptr<TaskQueue> other;
  std::thread([&] {
    // A new thread has no queue until ForCurrentThread creates one for it.
    EXPECT_EQ(TaskQueue::Current(), nullptr);
    other = TaskQueue::ForCurrentThread();
    EXPECT_TRUE(other->RunsTasksOnCurrentThread());
  }).join();
  EXPECT_NE(mine, other);
  EXPECT_FALSE(other->RunsTasksOnCurrentThread());
}

TEST(MessageWindowTest, DeliversCodesOnItsThreadAndDropsThemOnceDestroyed) {
  auto queue = TaskQueue::ForCurrentThread();
  std::vector<uint32_t> received;
  {
    MessageWindow window([&](uint32_t code) { received.push_back(code); });
    window.Send(7);  // inline on the owner
    // Post only queues the code, so 8 arrives only once the queue is drained.
    window.Post(8);
    EXPECT_EQ(received, std::vector<uint32_t>{7});
    queue->RunUntilIdle();
    EXPECT_EQ(received, (std::vector<uint32_t>{7, 8}));
    // Code 9 is still queued when the window goes out of scope.
    window.Post(9);
  }
  queue->RunUntilIdle();
  EXPECT_EQ(received, (std::vector<uint32_t>{7, 8})) << "a message queued before destruction is dropped";
}

}  // namespace
}  // namespace vesksdk
