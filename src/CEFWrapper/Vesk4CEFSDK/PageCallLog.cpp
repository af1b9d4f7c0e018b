/*
 * Writes one INFO line per page call. It skips the logger service and two frequent property reads,
 * and it masks the parameters of any function whose name suggests a secret.
 */
#include "Vesk4CEFSDK/PageCallLog.h"

#include <algorithm>
#include <cctype>

#include "Foundation/Logging.h"

namespace vesksdk {
namespace {

const char kLoggerService[] = "OvRoom4CEF.Logger";
const char kMaskedParams[] = "[masked]";

std::string Lowercase(std::string text) {
  // Each char goes through unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

bool CarriesSecret(const std::string& function) {
  // Matching is on lowercased substrings, so "setUserPassword" and "checkPSW" both count.
  const std::string name = Lowercase(function);
  return name.find("password") != std::string::npos || name.find("psw") != std::string::npos ||
         name.find("passwd") != std::string::npos;
}

void LogPageCall(const std::string& service, const std::string& function, const CefString& request,
                 const void* browser) {
  // Returning early avoids building the request text when INFO logging is off.
  if (!VESK_LOG_IS_ON(INFO)) return;
  if (service == kLoggerService || function == "getConfigDataItem" || function == "getPropertyValue") return;
  LOG(INFO) << "do.it " << service << ", func:" << function
            << ", param:" << (CarriesSecret(function) ? std::string(kMaskedParams) : request.ToString())
            << ", browser:" << browser;
}

}  // namespace vesksdk
