/*
 * Keeps a bounded log of calls made to the simulated engine and a table of scripted return values
 * keyed by object and operation. Record turns the arguments into one JSON array text through
 * ArgumentWriter. RecordJson appends that text to the log and, under the same lock, copies out
 * whatever was scripted for the pair. The caller's typed reader then returns either the scripted
 * value or its own default. One mutex guards both the log and the table.
 */
#include "EngineJournal.h"

#include <cinttypes>
#include <cstdio>

namespace vesksim {

bool ScriptedValue::Bool(bool fallback) const {
  // With nothing scripted the fallback wins. A number counts as true when it is nonzero, so 0.5
  // gives true and 0 gives false. A string, null or array also yields the fallback.
  if (!value_) return fallback;
  if (value_->IsBool()) return value_->GetBool();
  if (value_->IsNumber()) return value_->GetDouble() != 0;
  return fallback;
}

int32_t ScriptedValue::Int(int32_t fallback) const {
  // Only values that fit int32 are taken, so 3000000000 or 2.0 return the fallback; a bool reads
  // as 1 or 0.
  if (value_ && value_->IsInt()) return value_->GetInt();
  if (value_ && value_->IsBool()) return value_->GetBool() ? 1 : 0;
  return fallback;
}

uint32_t ScriptedValue::UInt(uint32_t fallback) const {
  if (value_ && value_->IsUint()) return value_->GetUint();
  // A negative int wraps here: -1 reads as 4294967295.
  if (value_ && value_->IsInt()) return static_cast<uint32_t>(value_->GetInt());
  return fallback;
}

uint64_t ScriptedValue::UInt64(uint64_t fallback) const {
  return value_ && value_->IsUint64() ? value_->GetUint64() : fallback;
}

double ScriptedValue::Double(double fallback) const {
  return value_ && value_->IsNumber() ? value_->GetDouble() : fallback;
}

std::string ScriptedValue::Text(const std::string& fallback) const {
  // Copies with the stored length, so a text with embedded NUL characters stays whole.
  return value_ && value_->IsString() ? std::string(value_->GetString(), value_->GetStringLength()) : fallback;
}

const rapidjson::Value& ScriptedValue::json() const {
  // A default Value is JSON null, and being static it outlives the call, so the returned reference
  // stays valid.
  static const rapidjson::Value kNone;
  if (!value_) return kNone;
  return *value_;
}

void ArgumentWriter::Add(const char* text) {
  if (text) {
    writer_.String(text);
  } else {
    writer_.Null();
  }
}

void ArgumentWriter::Add(const vesksdk::Variant& value) {
  switch (value.vt) {
    case vesksdk::VT_BOOL: writer_.Bool(value.value.boolVal); break;
    case vesksdk::VT_INT: writer_.Int(value.value.intVal); break;
    case vesksdk::VT_UINT: writer_.Uint(value.value.uintVal); break;
    case vesksdk::VT_INT64: writer_.Int64(value.value.int64Val); break;
    case vesksdk::VT_UINT64: writer_.Uint64(value.value.uint64Val); break;
    case vesksdk::VT_FLOAT: writer_.Double(value.value.floatVal); break;
    case vesksdk::VT_DOUBLE: writer_.Double(value.value.doubleVal); break;
    // Routes through Add(const char*), so a null string pointer is written as JSON null.
    case vesksdk::VT_STRING: Add(value.value.strVal); break;
    default: writer_.Null(); break;
  }
}

void ArgumentWriter::Add(const std::vector<uint32_t>& values) {
  writer_.StartArray();
  for (uint32_t value : values) writer_.Uint(value);
  writer_.EndArray();
}

void ArgumentWriter::Add(const std::vector<std::string>& values) {
  writer_.StartArray();
  for (const auto& value : values) writer_.String(value.c_str());
  writer_.EndArray();
}

void ArgumentWriter::AddPointer(const void* pointer) {
  if (pointer) {
    writer_.Bool(true);  // a pointer argument is recorded by presence only
  } else {
    writer_.Null();
  }
}

EngineJournal& EngineJournal::Instance() {
  static EngineJournal* journal = new EngineJournal();  // lives as long as the process
  return *journal;
}

ScriptedValue EngineJournal::RecordJson(const std::string& object, const char* operation, std::string argsJson) {
  std::lock_guard<std::mutex> lock(mutex_);
  // At 10000 entries the oldest call is dropped first, so the 10001st call evicts the first and
  // the log never exceeds kMaxCalls.
  if (calls_.size() == kMaxCalls) calls_.pop_front();
  calls_.push_back({object, operation, std::move(argsJson)});
  // The lookup runs under the lock already held, and the result owns a copy, so a later SetResult
  // cannot change it.
  return Scripted(object, operation);
}

ScriptedValue EngineJournal::Scripted(const std::string& object, std::string_view operation) const {
  // Takes no lock itself; RecordJson and ScriptedFor hold mutex_ when they call it.
  auto forObject = results_.find(object);
  if (forObject == results_.end()) return ScriptedValue();
  auto it = forObject->second.find(operation);
  return it == forObject->second.end() ? ScriptedValue() : ScriptedValue(it->second);
}

void EngineJournal::SetResult(const std::string& object, const std::string& operation,
                              const rapidjson::Value& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  // operator[] creates the entry on first use; a second SetResult for the same pair replaces the
  // earlier value.
  rapidjson::Document& stored = results_[object][operation];
  stored.CopyFrom(value, stored.GetAllocator());
}

void EngineJournal::ClearResults() {
  std::lock_guard<std::mutex> lock(mutex_);
  results_.clear();
}

ScriptedValue EngineJournal::ScriptedFor(const std::string& object, const std::string& operation) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return Scripted(object, operation);
}

std::vector<RecordedCall> EngineJournal::Calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {calls_.begin(), calls_.end()};
}

void EngineJournal::ClearCalls() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
}

}  // namespace vesksim
