// The "do.it" line written for every page call.
#pragma once

#include <string>

#include "include/internal/cef_string.h"

namespace vesksdk {

// Functions whose parameters carry secrets: their request text never reaches the log.
bool CarriesSecret(const std::string& function);

// Logs "do.it <service>, func:<function>, param:<request>, browser:<address>" at INFO,
// except for the Logger service and the frequent property reads. Requests of
// functions that carry secrets are logged with their parameters masked.
void LogPageCall(const std::string& service, const std::string& function, const CefString& request,
                 const void* browser);

}  // namespace vesksdk
