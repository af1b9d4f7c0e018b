#include "ProtocolParse.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "Foundation/JsonEscapes.h"
#include "Foundation/TextConversion.h"

namespace veskhost {
namespace {

// Counts the nesting of a JSON text as the reader goes; stops the reader beyond the cap.
class DepthCounter : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DepthCounter> {
 public:
  bool StartObject() { return ++depth_ <= kMaxMessageDepth; }
  bool StartArray() { return ++depth_ <= kMaxMessageDepth; }
  bool EndObject(rapidjson::SizeType) {
    --depth_;
    return true;
  }
  bool EndArray(rapidjson::SizeType) {
    --depth_;
    return true;
  }
  bool TooDeep() const { return depth_ > kMaxMessageDepth; }

 private:
  int depth_ = 0;
};

// False when `text` nests deeper than kMaxMessageDepth. The iterative reader keeps its
// nesting on the heap, so this check cannot overflow the stack itself.
bool DepthFits(const std::string& text) {
  rapidjson::Reader reader;
  rapidjson::MemoryStream input(text.data(), text.size());
  DepthCounter counter;
  reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(input, counter);
  return !counter.TooDeep();
}

// Whatever the host writes is valid UTF-8, also where it echoes input, directly or
// through the SDK and the engine: a message is made valid before it is read. Each
// invalid sequence becomes U+FFFD, and so does each escaped lone surrogate.
std::string ValidText(const std::string& text) {
  std::string valid = vesksdk::IsValidUtf8(text) ? text : vesksdk::Utf16ToUtf8(vesksdk::Utf8ToUtf16(text));
  vesksdk::ReplaceLoneSurrogateEscapes(valid, vesksdk::FindLoneSurrogateEscapes(valid));
  return valid;
}

}  // namespace

std::string ParseProtocolMessage(const std::string& text, rapidjson::Document& message) {
  if (!DepthFits(text)) return "nesting deeper than " + std::to_string(kMaxMessageDepth) + " levels";
  if (vesksdk::IsValidUtf8(text) && vesksdk::FindLoneSurrogateEscapes(text).empty()) {
    message.Parse(text.c_str(), text.size());
  } else {
    const std::string valid = ValidText(text);
    message.Parse(valid.c_str(), valid.size());
  }
  if (message.HasParseError() || !message.IsObject()) return "not a JSON object";
  return {};
}

}  // namespace veskhost
