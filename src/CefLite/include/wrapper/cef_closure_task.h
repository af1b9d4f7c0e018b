// Tasks made from closures.
#pragma once

#include <functional>

#include "include/cef_task.h"
#include "include/internal/cef_export.h"

CEF_EXPORT CefRefPtr<CefTask> CefCreateClosureTask(std::function<void()> closure);
