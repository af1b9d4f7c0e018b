#include "ProtocolParse.h"

#include <vector>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "Foundation/JsonEscapes.h"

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

}  // namespace

std::string ParseProtocolMessage(const std::string& text, rapidjson::Document& message) {
  if (!DepthFits(text)) return "nesting deeper than " + std::to_string(kMaxMessageDepth) + " levels";
  const std::vector<size_t> loneSurrogates = vesksdk::FindLoneSurrogateEscapes(text);
  if (loneSurrogates.empty()) {
    message.Parse(text.c_str(), text.size());
  } else {
    std::string rewritten = text;
    vesksdk::ReplaceLoneSurrogateEscapes(rewritten, loneSurrogates);
    message.Parse(rewritten.c_str(), rewritten.size());
  }
  if (message.HasParseError() || !message.IsObject()) return "not a JSON object";
  return {};
}

}  // namespace veskhost
