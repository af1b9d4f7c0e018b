#include <cmath>
#include <cstdint>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Foundation/TextConversion.h"
#include "include/cef_parser.h"

namespace {

constexpr int kMaxDepth = 200;

using Utf8Value = rapidjson::GenericValue<rapidjson::UTF8<>>;

CefRefPtr<CefValue> ToCefValue(const Utf8Value& json, int depth);

bool FillDictionary(const Utf8Value& json, CefDictionaryValue& dict, int depth) {
  for (auto it = json.MemberBegin(); it != json.MemberEnd(); ++it) {
    CefRefPtr<CefValue> child = ToCefValue(it->value, depth + 1);
    if (!child) return false;
    dict.SetValue(std::string(it->name.GetString(), it->name.GetStringLength()), child);
  }
  return true;
}

bool FillList(const Utf8Value& json, CefListValue& list, int depth) {
  list.SetSize(json.Size());
  for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
    CefRefPtr<CefValue> child = ToCefValue(json[i], depth + 1);
    if (!child) return false;
    list.SetValue(i, child);
  }
  return true;
}

// Null when the document nests deeper than allowed.
CefRefPtr<CefValue> ToCefValue(const Utf8Value& json, int depth) {
  if (depth > kMaxDepth) return nullptr;
  CefRefPtr<CefValue> value = CefValue::Create();
  switch (json.GetType()) {
    case rapidjson::kNullType: value->SetNull(); break;
    case rapidjson::kFalseType: value->SetBool(false); break;
    case rapidjson::kTrueType: value->SetBool(true); break;
    case rapidjson::kNumberType:
      if (json.IsInt()) {
        value->SetInt(json.GetInt());
      } else {
        value->SetDouble(json.GetDouble());
      }
      break;
    case rapidjson::kStringType:
      value->SetString(vesksdk::Utf8ToUtf16(std::string_view(json.GetString(), json.GetStringLength())));
      break;
    case rapidjson::kObjectType: {
      CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
      if (!FillDictionary(json, *dict, depth)) return nullptr;
      value->SetDictionary(dict);
      break;
    }
    case rapidjson::kArrayType: {
      CefRefPtr<CefListValue> list = CefListValue::Create();
      if (!FillList(json, *list, depth)) return nullptr;
      value->SetList(list);
      break;
    }
  }
  return value;
}

template <unsigned kFlags>
CefRefPtr<CefValue> Parse(const char* text, size_t size) {
  rapidjson::Document document;
  // Iterative parsing keeps hostile nesting off the stack.
  document.Parse<kFlags | rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag |
                  rapidjson::kParseFullPrecisionFlag>(text, size);
  if (document.HasParseError()) return nullptr;
  return ToCefValue(document, 0);
}

template <class Writer>
class JsonEmitter {
 public:
  JsonEmitter(Writer& writer, bool omitBinary) : writer_(writer), omitBinary_(omitBinary) {}

  // False when the value cannot be written (a binary value that is not omitted).
  bool Write(const CefValue& value, int depth) {
    if (depth > kMaxDepth) return false;
    switch (value.GetType()) {
      case VTYPE_BOOL: return writer_.Bool(value.GetBool());
      case VTYPE_INT: return writer_.Int(value.GetInt());
      case VTYPE_DOUBLE: return WriteDouble(value.GetDouble());
      case VTYPE_STRING: return WriteString(value.GetString());
      case VTYPE_BINARY: return false;
      case VTYPE_DICTIONARY: return WriteDictionary(*value.GetDictionary(), depth);
      case VTYPE_LIST: return WriteList(*value.GetList(), depth);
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
    std::string utf8 = text.ToString();
    return writer_.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
  }

  bool WriteDictionary(const CefDictionaryValue& dict, int depth) {
    writer_.StartObject();
    for (const auto& [key, child] : dict.entries()) {
      if (omitBinary_ && child->GetType() == VTYPE_BINARY) continue;
      writer_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
      if (!Write(*child, depth + 1)) return false;
    }
    return writer_.EndObject();
  }

  bool WriteList(const CefListValue& list, int depth) {
    writer_.StartArray();
    for (size_t i = 0; i < list.GetSize(); ++i) {
      CefRefPtr<CefValue> child = list.GetValue(i);
      if (omitBinary_ && child->GetType() == VTYPE_BINARY) continue;
      if (!Write(*child, depth + 1)) return false;
    }
    return writer_.EndArray();
  }

  Writer& writer_;
  bool omitBinary_;
};

template <class Writer>
std::string WriteWith(const CefValue& value, bool omitBinary) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  JsonEmitter<Writer> emitter(writer, omitBinary);
  if (!emitter.Write(value, 0)) return {};
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

CefRefPtr<CefValue> CefParseJSON(const void* json, size_t json_size, cef_json_parser_options_t options) {
  if (!json) return nullptr;
  const char* text = static_cast<const char*>(json);
  if (options & JSON_PARSER_ALLOW_TRAILING_COMMAS) {
    return Parse<rapidjson::kParseTrailingCommasFlag>(text, json_size);
  }
  return Parse<rapidjson::kParseDefaultFlags>(text, json_size);
}

CefRefPtr<CefValue> CefParseJSON(const CefString& json_string, cef_json_parser_options_t options) {
  std::string utf8 = json_string.ToString();
  return CefParseJSON(utf8.data(), utf8.size(), options);
}

CefString CefWriteJSON(CefRefPtr<CefValue> node, cef_json_writer_options_t options) {
  if (!node) return CefString();
  const bool omitBinary = (options & JSON_WRITER_OMIT_BINARY_VALUES) != 0;
  if (options & JSON_WRITER_PRETTY_PRINT) {
    return WriteWith<rapidjson::PrettyWriter<rapidjson::StringBuffer>>(*node, omitBinary);
  }
  return WriteWith<rapidjson::Writer<rapidjson::StringBuffer>>(*node, omitBinary);
}
