#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stream.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "CefStringAccess.h"
#include "CefValueAccess.h"
#include "JsonNumber.h"
#include "include/cef_parser.h"

namespace {

constexpr int kMaxDepth = 200;

// Builds CEF values from the reader's events. A list's items wait on one stack until
// the list closes and then move in at once; members go straight into their dictionary.
// Containers nest at most kMaxDepth deep; numbers arrive as their text.
class ValueBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueBuilder> {
 public:
  // Room for the usual request from the start: growing a stack from empty costs a
  // reallocation at each doubling.
  ValueBuilder() {
    open_.reserve(kInitialDepth);
    items_.reserve(kInitialItems);
  }

  CefRefPtr<CefValue> TakeRoot() { return std::move(root_); }

  bool Null() { return Add(CefValue::Create()); }
  bool Bool(bool flag) {
    CefRefPtr<CefValue> value = CefValue::Create();
    value->SetBool(flag);
    return Add(std::move(value));
  }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    JsonNumber number;
    if (!ReadJsonNumber(std::string_view(text, length), number)) return false;
    CefRefPtr<CefValue> value = CefValue::Create();
    if (number.isInt) {
      value->SetInt(number.intValue);
    } else {
      value->SetDouble(number.doubleValue);
    }
    return Add(std::move(value));
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return Add(CefValueAccess::MakeString(CefStringAccess::FromUtf8(std::string_view(text, length))));
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    // Made as any text is, so that an escaped lone surrogate, which RapidJSON passes
    // on as invalid UTF-8, becomes U+FFFD in the key too.
    open_.back().key = CefStringAccess::FromUtf8(std::string_view(text, length));
    return true;
  }
  bool StartObject() {
    CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
    CefRefPtr<CefValue> value = CefValue::Create();
    value->SetDictionary(dictionary);
    return Open(std::move(value), nullptr, dictionary.get());
  }
  bool StartArray() {
    CefRefPtr<CefListValue> list = CefListValue::Create();
    CefRefPtr<CefValue> value = CefValue::Create();
    value->SetList(list);
    return Open(std::move(value), list.get(), nullptr);
  }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool EndArray(rapidjson::SizeType count) {
    CefValueAccess::MoveItemsIn(*open_.back().list, items_.end() - count, items_.end());
    items_.resize(items_.size() - count);
    return Close();
  }

 private:
  // A container being filled; the value holding it keeps it alive.
  struct OpenContainer {
    CefRefPtr<CefValue> value;
    CefListValue* list;
    CefDictionaryValue* dictionary;
    CefString key;  // of the next member
  };

  bool Add(CefRefPtr<CefValue> value) {
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (OpenContainer& parent = open_.back(); parent.list) {
      items_.push_back(std::move(value));
    } else {
      CefValueAccess::Set(*parent.dictionary, CefStringAccess::Utf8(parent.key), std::move(value));
    }
    return true;
  }

  bool Open(CefRefPtr<CefValue> value, CefListValue* list, CefDictionaryValue* dictionary) {
    if (open_.size() >= static_cast<size_t>(kMaxDepth)) return false;
    open_.push_back({std::move(value), list, dictionary, {}});
    return true;
  }

  bool Close() {
    CefRefPtr<CefValue> value = std::move(open_.back().value);
    open_.pop_back();
    return Add(std::move(value));
  }

  static constexpr size_t kInitialDepth = 8;
  static constexpr size_t kInitialItems = 32;

  std::vector<OpenContainer> open_;
  std::vector<CefRefPtr<CefValue>> items_;  // of the open lists, innermost last
  CefRefPtr<CefValue> root_;
};

// Null on any error, including nesting deeper than kMaxDepth.
template <unsigned kFlags, class Input>
CefRefPtr<CefValue> Parse(Input& input) {
  // The builder refuses to open a container beyond kMaxDepth, which stops the
  // reader's recursion there however deep the text nests. Numbers come as text so
  // that ReadJsonNumber decides their value.
  constexpr unsigned kReaderFlags = kFlags | rapidjson::kParseNumbersAsStringsFlag;
  rapidjson::Reader reader;
  ValueBuilder builder;
  if (reader.Parse<kReaderFlags>(input, builder).IsError()) return nullptr;
  return builder.TakeRoot();
}

template <unsigned kFlags, class Input>
CefRefPtr<CefValue> ParseWithOptions(Input& input, cef_json_parser_options_t options) {
  if (options & JSON_PARSER_ALLOW_TRAILING_COMMAS) return Parse<kFlags | rapidjson::kParseTrailingCommasFlag>(input);
  return Parse<kFlags>(input);
}

template <class Writer>
class JsonEmitter {
 public:
  JsonEmitter(Writer& writer, bool omitBinary) : writer_(writer), omitBinary_(omitBinary) {}

  // False when the value cannot be written (a binary value that is not omitted).
  bool Write(const CefValue& value, int depth) {
    const bool container = value.GetType() == VTYPE_DICTIONARY || value.GetType() == VTYPE_LIST;
    if (container && depth >= kMaxDepth) return false;
    switch (value.GetType()) {
      case VTYPE_BOOL: return writer_.Bool(value.GetBool());
      case VTYPE_INT: return writer_.Int(value.GetInt());
      case VTYPE_DOUBLE: return WriteDouble(value.GetDouble());
      case VTYPE_STRING: return WriteString(CefValueAccess::StringOf(value));
      case VTYPE_BINARY: return false;
      case VTYPE_DICTIONARY: return WriteDictionary(CefValueAccess::DictionaryOf(value), depth);
      case VTYPE_LIST: return WriteList(CefValueAccess::ListOf(value), depth);
      default: return writer_.Null();
    }
  }

 private:
  bool WriteDouble(double number) {
    if (!std::isfinite(number)) return writer_.Null();
    // 2^63 is the first double outside the signed 64-bit range.
    if (std::trunc(number) == number && std::fabs(number) < 9223372036854775808.0) {
      return writer_.Int64(static_cast<int64_t>(number));
    }
    return writer_.Double(number);
  }

  bool WriteString(const CefString& text) {
    const std::string& utf8 = CefStringAccess::Utf8(text);
    return writer_.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
  }

  bool WriteDictionary(const CefDictionaryValue& dict, int depth) {
    writer_.StartObject();
    const bool written = CefValueAccess::ForEachEntry(dict, [&](const std::string& key, const CefValue& child) {
      if (omitBinary_ && child.GetType() == VTYPE_BINARY) return true;
      writer_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
      return Write(child, depth + 1);
    });
    return written && writer_.EndObject();
  }

  bool WriteList(const CefListValue& list, int depth) {
    writer_.StartArray();
    for (const CefRefPtr<CefValue>& child : CefValueAccess::Items(list)) {
      if (omitBinary_ && child->GetType() == VTYPE_BINARY) continue;
      if (!Write(*child, depth + 1)) return false;
    }
    return writer_.EndArray();
  }

  Writer& writer_;
  bool omitBinary_;
};

template <class Writer>
CefString WriteWith(const CefValue& value, bool omitBinary) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  JsonEmitter<Writer> emitter(writer, omitBinary);
  if (!emitter.Write(value, 0)) return CefString();
  // Valid UTF-8: the writer copies the values' and keys' valid text and adds ASCII.
  return CefStringAccess::FromValidUtf8(std::string(buffer.GetString(), buffer.GetSize()));
}

}  // namespace

CefRefPtr<CefValue> CefParseJSON(const void* json, size_t json_size, cef_json_parser_options_t options) {
  if (!json) return nullptr;
  rapidjson::MemoryStream bytes(static_cast<const char*>(json), json_size);
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
  return ParseWithOptions<rapidjson::kParseValidateEncodingFlag>(input, options);
}

CefRefPtr<CefValue> CefParseJSON(const CefString& json_string, cef_json_parser_options_t options) {
  // A CefString's text is valid UTF-8 by construction and needs no validation. Its
  // terminating NUL ends the input, which the reader sees as it sees the end of a
  // sized buffer (as the '\0' an embedded NUL also reads as), so the cheaper
  // NUL-terminated stream reads it the same.
  rapidjson::StringStream input(CefStringAccess::Utf8(json_string).c_str());
  return ParseWithOptions<rapidjson::kParseDefaultFlags>(input, options);
}

CefString CefWriteJSON(CefRefPtr<CefValue> node, cef_json_writer_options_t options) {
  if (!node) return CefString();
  const bool omitBinary = (options & JSON_WRITER_OMIT_BINARY_VALUES) != 0;
  if (options & JSON_WRITER_PRETTY_PRINT) {
    return WriteWith<rapidjson::PrettyWriter<rapidjson::StringBuffer>>(*node, omitBinary);
  }
  return WriteWith<rapidjson::Writer<rapidjson::StringBuffer>>(*node, omitBinary);
}
