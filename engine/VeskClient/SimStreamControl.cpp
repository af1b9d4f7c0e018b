/*
 * Handles the control-API commands that add, remove and list streams on the current meeting's
 * stream service. Each command first reads every member it needs through RequestReader, which
 * keeps only the first problem it meets, and answers that error before any service is touched.
 * Only after that does OnService ask SimStreamService::WithCurrent for the current service,
 * answering "no joined meeting" when there is none. Answers are JSON text: kOkAnswer, an
 * ErrorAnswer, or the streams list written by hand with a rapidjson Writer.
 */
#include "SimStreamControl.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <optional>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "ControlAnswers.h"
#include "SimStreamService.h"

namespace vesksim {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

const char kNoMeeting[] = "no joined meeting";

// Colours of added streams that name none, picked by stream id.
const uint32_t kPalette[] = {0xFF8E24AA, 0xFFFB8C00, 0xFF00ACC1, 0xFF6D4C41, 0xFFD81B60, 0xFF3949AB};

const rapidjson::Value* Member(const rapidjson::Value& request, const char* key) {
  auto it = request.FindMember(key);
  return it == request.MemberEnd() ? nullptr : &it->value;
}

// Reads the request's members, remembering the first problem.
class RequestReader {
 public:
  explicit RequestReader(const rapidjson::Value& request) : request_(request) {}

  // A missing optional member gives nullopt with no error. A member that is present must be an int
  // from low to high, both inclusive. For example, "type":9 checked against 1..8 fails with "type
  // must be an integer from 1 to 8".
  std::optional<int32_t> Int(const char* key, int32_t low, int32_t high, bool required) {
    const rapidjson::Value* value = Member(request_, key);
    if (!value) {
      if (required) Fail(std::string("missing ") + key);
      return std::nullopt;
    }
    if (!value->IsInt() || value->GetInt() < low || value->GetInt() > high) {
      Fail(std::string(key) + " must be an integer from " + std::to_string(low) + " to " + std::to_string(high));
      return std::nullopt;
    }
    return value->GetInt();
  }

  // Always required. A missing, negative, fractional or over-large value fails.
  std::optional<uint32_t> UInt(const char* key) {
    const rapidjson::Value* value = Member(request_, key);
    if (!value || !value->IsUint()) {
      Fail(std::string(key) + " must be an unsigned 32-bit integer");
      return std::nullopt;
    }
    return value->GetUint();
  }

  // Optional: a missing member gives nullopt without an error, and only a member of another type
  // fails.
  std::optional<std::string> Text(const char* key) {
    const rapidjson::Value* value = Member(request_, key);
    if (!value) return std::nullopt;
    if (!value->IsString()) {
      Fail(std::string(key) + " must be a string");
      return std::nullopt;
    }
    return std::string(value->GetString(), value->GetStringLength());
  }

  // "#rrggbb" as an opaque 0xAARRGGBB colour.
  std::optional<uint32_t> Colour(const char* key) {
    const std::optional<std::string> text = Text(key);
    if (!text) return std::nullopt;
    // Only exactly seven characters pass: '#' and six hex digits. This also guarantees that stoul
    // below cannot throw.
    const bool hex = text->size() == 7 && (*text)[0] == '#' &&
                     std::all_of(text->begin() + 1, text->end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!hex) {
      Fail(std::string(key) + " must be \"#rrggbb\"");
      return std::nullopt;
    }
    // "#102030" gives 0x102030, which is ORed with the alpha byte to give 0xFF102030.
    return 0xFF000000u | static_cast<uint32_t>(std::stoul(text->substr(1), nullptr, 16));
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  // Keeps only the first error, so the answer names the earliest problem in reading order.
  void Fail(const std::string& error) {
    if (error_.empty()) error_ = error;
  }

  const rapidjson::Value& request_;
  std::string error_;
};

std::string ColourText(uint32_t colour) {
  char text[8];
  // The buffer holds '#', six hex digits and the terminator; alpha is masked off. For example,
  // 0xFF102030 becomes "#102030", with digits in lower case.
  std::snprintf(text, sizeof text, "#%06" PRIx32, colour & 0xFFFFFF);
  return text;
}

// The service's answer, or the error when there is no joined meeting.
std::string OnService(const std::function<std::string(SimStreamService&)>& command) {
  std::string answer;
  // answer is filled inside the callback. A null service means there is no joined meeting.
  SimStreamService::WithCurrent([&](SimStreamService* service) {
    answer = service ? command(*service) : ErrorAnswer(kNoMeeting);
  });
  return answer;
}

}  // namespace

std::string AddStreamCommand(const rapidjson::Value& request) {
  RequestReader reader(request);
  // Every member is read before ok() is checked, so only the first problem is reported. Once ok()
  // holds, type, streamId and sourceId are all present and can be dereferenced.
  const std::optional<int32_t> type = reader.Int("type", 1, 8, true);
  const std::optional<uint32_t> streamId = reader.UInt("streamId");
  const std::optional<uint32_t> sourceId = reader.UInt("sourceId");
  const std::optional<int32_t> width = reader.Int("width", SimFrameFeed::kMinSize, SimFrameFeed::kMaxWidth, false);
  const std::optional<int32_t> height = reader.Int("height", SimFrameFeed::kMinSize, SimFrameFeed::kMaxHeight, false);
  const std::optional<int32_t> fps = reader.Int("fps", SimFrameFeed::kMinFps, SimFrameFeed::kMaxFps, false);
  const std::optional<uint32_t> colour = reader.Colour("colour");
  const std::optional<std::string> deviceId = reader.Text("deviceId");
  if (!reader.ok()) return ErrorAnswer(reader.error());

  // Without a colour, the palette is indexed by streamId modulo its six entries; for example,
  // streamId 7 picks index 1.
  SimStreamProfile profile = DefaultStreamProfile(*type, *streamId, *sourceId,
                                         colour.value_or(kPalette[*streamId % (sizeof kPalette / sizeof kPalette[0])]));
  // Width, height and fps fall back to the profile defaults for the type when they are absent.
  profile.width = width.value_or(profile.width);
  profile.height = height.value_or(profile.height);
  profile.fps = fps.value_or(profile.fps);
  profile.deviceId = deviceId.value_or("");
  return OnService([&profile](SimStreamService& service) {
    // AddStream fails only when a stream with the same type and id already exists.
    return service.AddStream(profile) ? std::string(kOkAnswer) : ErrorAnswer("stream exists");
  });
}

std::string RemoveStreamCommand(const rapidjson::Value& request) {
  RequestReader reader(request);
  const std::optional<int32_t> type = reader.Int("type", 1, 8, true);
  const std::optional<uint32_t> streamId = reader.UInt("streamId");
  if (!reader.ok()) return ErrorAnswer(reader.error());
  return OnService([&](SimStreamService& service) {
    return service.RemoveStream(*type, *streamId) ? std::string(kOkAnswer) : ErrorAnswer("no such stream");
  });
}

// Takes no members; the request is ignored.
std::string ListStreamsCommand(const rapidjson::Value&) {
  return OnService([](SimStreamService& service) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("ok");
    writer.Bool(true);
    writer.Key("streams");
    writer.StartArray();
    for (const SimStreamEntry* entry : service.Entries()) {
      const SimStreamProfile& profile = entry->profile();
      writer.StartObject();
      writer.Key("type");
      writer.Int(profile.type);
      writer.Key("streamId");
      writer.Uint(profile.streamId);
      writer.Key("sourceId");
      writer.Uint(profile.sourceId);
      writer.Key("colour");
      writer.String(ColourText(profile.colour).c_str());
      writer.Key("width");
      writer.Int(profile.width);
      writer.Key("height");
      writer.Int(profile.height);
      writer.Key("fps");
      writer.Int(profile.fps);
      writer.Key("receiving");
      writer.Uint64(entry->Receiving());
      // Only whiteboard streams add recordedFrames.
      if (profile.type == kWhiteboardType) {
        writer.Key("recordedFrames");
        writer.Uint64(entry->RecordedFrames());
      }
      writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString());
  });
}

}  // namespace vesksim
