// The answers and request reading shared by the control API's commands.
#pragma once

#include <string>

#include <rapidjson/document.h>

namespace vesksim {

// {"ok":true}: the command did what it was asked.
extern const char kOkAnswer[];

// {"ok":false,"error":message}.
std::string ErrorAnswer(const std::string& message);

// The request's text member `key`, or "" when it is absent or not a text.
std::string StringMember(const rapidjson::Value& request, const char* key);

}  // namespace vesksim
