// A host built against the installed SDK: it registers the page-side script found beside
// itself and uses the CEF API subset and the SDK's exports together.
#include <cstdio>

#include "include/cef_lite_host.h"
#include "include/cef_parser.h"
#include "vesk/Vesk4CEFSDK.h"

int main() {
  if (!LoadJSSDK()) {
    std::fputs("PryxVeskSDK.js was not found beside the host\n", stderr);
    return 1;
  }
  if (cef_lite::RegisteredExtensions().count(u"v8/cef_vesk_sdk") == 0) {
    std::fputs("the script's extension is not registered\n", stderr);
    return 1;
  }
  CefRefPtr<CefValue> value = CefParseJSON("[1,2.0,]", JSON_PARSER_ALLOW_TRAILING_COMMAS);
  if (!value || CefWriteJSON(value, JSON_WRITER_DEFAULT).ToString() != "[1,2]") {
    std::fputs("JSON does not round-trip\n", stderr);
    return 1;
  }
  if (GetBrowserVideoWndMgr() == nullptr) {
    std::fputs("no composition window manager\n", stderr);
    return 1;
  }
  std::puts("the installed SDK works");
  return 0;
}
