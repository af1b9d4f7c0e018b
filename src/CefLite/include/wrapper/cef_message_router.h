// The browser side of the message router: the callback through which a page query is
// answered. Persistent queries may be answered with Success any number of times.
#pragma once

#include "include/cef_base.h"
#include "include/internal/cef_export.h"

class CEF_EXPORT CefMessageRouterBrowserSide : public virtual CefBaseRefCounted {
 public:
  class Callback : public CefBaseRefCounted {
   public:
    virtual void Success(const CefString& response) = 0;
    virtual void Failure(int error_code, const CefString& error_message) = 0;
  };
};
