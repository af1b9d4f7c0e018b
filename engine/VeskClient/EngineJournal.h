// The simulated engine's memory of what it was asked: the log of calls it received
// (object, operation, arguments) and the return values scripted for its operations.
// The log keeps the most recent kMaxCalls calls, so that a long-running host does not
// grow without bound.
// Thread-safe: engine objects are called on the UI thread, the control API may come
// from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "vesk/Variant.h"

namespace vesksim {

// A scripted return value, or none; each reader falls back to the operation's default.
class ScriptedValue {
 public:
  ScriptedValue() = default;  // none scripted: nothing is allocated
  explicit ScriptedValue(const rapidjson::Value& value) : value_(std::in_place) {
    value_->CopyFrom(value, value_->GetAllocator());
  }

  bool present() const { return value_.has_value(); }
  bool Bool(bool fallback) const;
  int32_t Int(int32_t fallback) const;
  uint32_t UInt(uint32_t fallback) const;
  uint64_t UInt64(uint64_t fallback) const;
  double Double(double fallback) const;
  std::string Text(const std::string& fallback) const;
  // A scripted JSON null stands for "no text" (a null pointer result).
  bool IsNull() const { return value_ && value_->IsNull(); }
  // JSON null when none was scripted.
  const rapidjson::Value& json() const;

 private:
  std::optional<rapidjson::Document> value_;
};

// Writes call arguments as one JSON array, straight into the text the journal keeps:
// the arguments of most calls are a few bytes, which the string holds without a
// separate buffer.
class ArgumentWriter {
 public:
  ArgumentWriter() : writer_(output_) { writer_.StartArray(); }

  void Add(bool value) { writer_.Bool(value); }
  void Add(int32_t value) { writer_.Int(value); }
  void Add(uint32_t value) { writer_.Uint(value); }
  void Add(int64_t value) { writer_.Int64(value); }
  void Add(uint64_t value) { writer_.Uint64(value); }
  void Add(double value) { writer_.Double(value); }
  void Add(const char* text);
  void Add(const std::string& text) { Add(text.c_str()); }
  void Add(const vesksdk::Variant& value);
  void Add(const std::vector<uint32_t>& values);
  void Add(const std::vector<std::string>& values);
  void AddPointer(const void* pointer);
  // Pointers other than texts would silently turn into booleans.
  template <class T>
  void Add(const T* pointer) = delete;

  std::string Finish() {
    writer_.EndArray();
    return std::move(output_.text);
  }

 private:
  // A RapidJSON output stream that appends to a std::string.
  struct TextOutput {
    using Ch = char;
    void Put(char c) { text.push_back(c); }
    void Flush() {}
    std::string text;
  };

  TextOutput output_;
  rapidjson::Writer<TextOutput> writer_;
};

struct RecordedCall {
  std::string object;
  std::string operation;
  std::string argsJson;
};

class EngineJournal {
 public:
  static EngineJournal& Instance();

  // Records a call and answers what was scripted for (object, operation).
  template <class... Args>
  ScriptedValue Record(const std::string& object, const char* operation, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      return RecordJson(object, operation, "[]");
    } else {
      ArgumentWriter writer;
      (writer.Add(args), ...);
      return RecordJson(object, operation, writer.Finish());
    }
  }
  ScriptedValue RecordJson(const std::string& object, const char* operation, std::string argsJson);

  void SetResult(const std::string& object, const std::string& operation, const rapidjson::Value& value);
  void ClearResults();
  ScriptedValue ScriptedFor(const std::string& object, const std::string& operation) const;

  static constexpr size_t kMaxCalls = 10000;

  std::vector<RecordedCall> Calls() const;
  void ClearCalls();

 private:
  mutable std::mutex mutex_;
  std::deque<RecordedCall> calls_;
  // Holds the scripted value under results_[object][operation] (looked up without
  // building a key on every call).
  ScriptedValue Scripted(const std::string& object, std::string_view operation) const;

  std::map<std::string, std::map<std::string, rapidjson::Document, std::less<>>, std::less<>> results_;
};

}  // namespace vesksim
