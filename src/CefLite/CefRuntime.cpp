// The runtime side of the subset: the UI thread binding and the extension registry.
#include <memory>
#include <mutex>

#include "Foundation/TaskQueue.h"
#include "include/cef_lite_host.h"
#include "include/cef_task.h"
#include "include/cef_v8.h"
#include "include/wrapper/cef_closure_task.h"

namespace {

// Guards both g_uiQueue and g_extensions.
std::mutex g_mutex;
std::shared_ptr<vesksdk::TaskQueue> g_uiQueue;
std::map<std::u16string, std::u16string> g_extensions;

// Hands back a copy of the pointer, so a caller can keep using the queue after the lock is
// released, even if another thread rebinds it meanwhile.
std::shared_ptr<vesksdk::TaskQueue> UIQueue() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_uiQueue;
}

class ClosureTask : public CefTask {
 public:
  explicit ClosureTask(std::function<void()> closure) : closure_(std::move(closure)) {}
  void Execute() override { closure_(); }

 private:
  std::function<void()> closure_;
  IMPLEMENT_REFCOUNTING(ClosureTask);
};

}  // namespace

namespace cef_lite {

// A later call replaces the bound queue; tasks posted afterwards go to the new thread.
void BindCurrentThreadAsUI() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_uiQueue = vesksdk::TaskQueue::ForCurrentThread();
}

std::map<std::u16string, std::u16string> RegisteredExtensions() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_extensions;
}

void ResetRegisteredExtensions() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_extensions.clear();
}

}  // namespace cef_lite

// Only the UI thread is served, and only once one is bound; otherwise the task is refused with
// false.
bool CefPostTask(CefThreadId thread_id, CefRefPtr<CefTask> task) {
  if (thread_id != TID_UI || !task) return false;
  auto queue = UIQueue();
  if (!queue) return false;
  // The lambda's copy of the reference keeps the task alive until the queue runs it.
  queue->Post([task] { task->Execute(); });
  return true;
}

bool CefCurrentlyOn(CefThreadId thread_id) {
  if (thread_id != TID_UI) return false;
  auto queue = UIQueue();
  return queue && queue->RunsTasksOnCurrentThread();
}

CefRefPtr<CefTask> CefCreateClosureTask(std::function<void()> closure) {
  return new ClosureTask(std::move(closure));
}

// The handler is ignored; only the name and code are stored.
bool CefRegisterExtension(const CefString& extension_name, const CefString& javascript_code,
                          CefRefPtr<CefV8Handler> /*handler*/) {
  if (extension_name.empty()) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  // An empty name is refused earlier; a name already registered also gets false and keeps its
  // first code.
  return g_extensions.emplace(extension_name.ToString16(), javascript_code.ToString16()).second;
}
