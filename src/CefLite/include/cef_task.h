// Posting work to the named threads of the browser process.
#pragma once

#include "include/cef_base.h"
#include "include/internal/cef_export.h"

class CEF_EXPORT CefTask : public virtual CefBaseRefCounted {
 public:
  virtual void Execute() = 0;
};

// False when the thread is not running (for TID_UI: no thread was bound as the UI thread).
CEF_EXPORT bool CefPostTask(CefThreadId thread_id, CefRefPtr<CefTask> task);
CEF_EXPORT bool CefCurrentlyOn(CefThreadId thread_id);
