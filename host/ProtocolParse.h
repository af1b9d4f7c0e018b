// Reads one protocol message (a stdio line or a page socket's text) into a document.
#pragma once

#include <string>

#include <rapidjson/document.h>

namespace veskhost {

// Messages nest at most as deep as page requests may: RapidJSON's document parser and
// its writer recurse once per level, so a deeper message would overflow the stack.
constexpr int kMaxMessageDepth = 200;

// Parses `text` into `message`. Invalid UTF-8 and escaped lone surrogates read as
// U+FFFD, as in page requests, so that whatever echoes the message is valid UTF-8. Answers an empty text on success, else the error to send back: too deep, or
// not a JSON object.
std::string ParseProtocolMessage(const std::string& text, rapidjson::Document& message);

}  // namespace veskhost
