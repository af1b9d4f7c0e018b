// Render-process JavaScript extensions.
#pragma once

#include "include/cef_base.h"
#include "include/internal/cef_export.h"

class CEF_EXPORT CefV8Handler : public virtual CefBaseRefCounted {};

// Registers `javascript_code` as the extension `extension_name`, loaded into every
// page of the render process. False when the name is empty or already taken.
CEF_EXPORT bool CefRegisterExtension(const CefString& extension_name, const CefString& javascript_code,
                                     CefRefPtr<CefV8Handler> handler);
