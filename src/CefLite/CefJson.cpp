#include <algorithm>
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
#include <rapidjson/writer.h>

#include "CefStringAccess.h"
#include "Foundation/JsonEscapes.h"
#include "CefValueAccess.h"
#include "JsonNumber.h"
#include "include/cef_parser.h"

namespace {

constexpr int kMaxDepth = 200;

// Builds CEF values from the reader's events. Each value is made where it goes in its
// parent: a member straight into its dictionary, a list item onto one stack
// that the open lists share, from which a closing list takes its items at once. A
// container is filled through the pointer kept for it while it is open. Containers
// nest at most kMaxDepth deep; numbers arrive as their text.
class ValueBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueBuilder> {
 public:
  // A container being filled (one of the two is set); its parent already holds it.
  struct OpenContainer {
    // Built in place: copying a just-written pair stalls on store forwarding.
    OpenContainer(CefListValue* openList, CefDictionaryValue* openDictionary)
        : list(openList), dictionary(openDictionary) {}
    CefListValue* list;
    CefDictionaryValue* dictionary;
  };

  // The builder's memory. Each thread keeps one and reuses it from parse to parse,
  // which saves its allocations on every request; a parse cannot nest.
  struct Stacks {
    std::vector<OpenContainer> open;
    std::vector<CefRefPtr<CefValue>> items;  // of the open lists, innermost last
    std::string keyCopy;                     // the next member's key, when the reader's does not last
    std::string text;                        // the text parsed in place
    rapidjson::Reader reader;                // keeps its stack's memory too
  };

  explicit ValueBuilder(Stacks& stacks) : stacks_(stacks), open_(stacks.open), items_(stacks.items) {}
  // Whatever a failed parse left behind goes now, not at the next parse; the memory of
  // an unusually large parse goes back too.
  ~ValueBuilder() {
    open_.clear();
    items_.clear();
    if (items_.capacity() > kKeptItems) std::vector<CefRefPtr<CefValue>>().swap(items_);
    if (stacks_.text.capacity() > kKeptText) std::string().swap(stacks_.text);
  }

  CefRefPtr<CefValue> TakeRoot() { return std::move(root_); }

  bool Null() {
    NextValue();
    return true;
  }
  bool Bool(bool flag) {
    NextValue().SetBool(flag);
    return true;
  }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    JsonNumber number;
    if (!ReadJsonNumber(std::string_view(text, length), number)) return false;
    if (number.isInt) {
      NextValue().SetInt(number.intValue);
    } else {
      NextValue().SetDouble(number.doubleValue);
    }
    return true;
  }
  // Texts and keys are valid UTF-8: the input is (validated, or a CefString's), and
  // escaped lone surrogates were rewritten before reading (JsonEscapes.h).
  bool String(const char* text, rapidjson::SizeType length, bool) {
    CefValueAccess::SetString(NextValue(), std::string_view(text, length), true);
    return true;
  }
  // `copy`: the reader's text lasts only for this call, not until the member's value.
  bool Key(const char* text, rapidjson::SizeType length, bool copy) {
    const std::string_view utf8(text, length);
    if (!copy) {
      key_ = utf8;
      return true;
    }
    stacks_.keyCopy.assign(utf8);
    key_ = stacks_.keyCopy;
    return true;
  }
  bool StartObject() {
    if (open_.size() >= static_cast<size_t>(kMaxDepth)) return false;
    CefDictionaryValue* dictionary = nullptr;
    CefValueAccess::SetNewContainer(NextValue(), dictionary);
    open_.emplace_back(nullptr, dictionary);
    return true;
  }
  bool StartArray() {
    if (open_.size() >= static_cast<size_t>(kMaxDepth)) return false;
    CefListValue* list = nullptr;
    CefValueAccess::SetNewContainer(NextValue(), list);
    open_.emplace_back(list, nullptr);
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    open_.pop_back();
    return true;
  }
  bool EndArray(rapidjson::SizeType count) {
    CefValueAccess::MoveItemsIn(*open_.back().list, items_.end() - count, items_.end());
    items_.resize(items_.size() - count);
    open_.pop_back();
    return true;
  }

 private:
  // Where the next value goes, null for the caller to set: a member's value in its
  // dictionary, in place; a list item or the root, a value of its own.
  CefValueData& NextValue() {
    if (open_.empty()) {
      root_ = CefValue::Create();
      return CefValueAccess::DataOf(*root_);
    }
    const OpenContainer& parent = open_.back();
    if (parent.list) return CefValueAccess::DataOf(*items_.emplace_back(CefValue::Create()));
    return CefValueAccess::Slot(*parent.dictionary, key_);
  }

  static constexpr size_t kKeptItems = 4096;
  static constexpr size_t kKeptText = 64 * 1024;

  Stacks& stacks_;
  std::vector<OpenContainer>& open_;
  std::vector<CefRefPtr<CefValue>>& items_;
  std::string_view key_;
  CefRefPtr<CefValue> root_;
};

// Null on any error, including nesting deeper than kMaxDepth.
template <unsigned kFlags, class Input>
CefRefPtr<CefValue> Parse(ValueBuilder::Stacks& stacks, Input& input) {
  // The builder refuses to open a container beyond kMaxDepth, which stops the
  // reader's recursion there however deep the text nests. Numbers come as text so
  // that ReadJsonNumber decides their value.
  constexpr unsigned kReaderFlags = kFlags | rapidjson::kParseNumbersAsStringsFlag;
  ValueBuilder builder(stacks);
  if (stacks.reader.Parse<kReaderFlags>(input, builder).IsError()) return nullptr;
  return builder.TakeRoot();
}

// This thread's T, made on its first use and destroyed when the thread exits. Every
// parse and write asks for one: the pointer to it uses the initial-exec TLS model,
// one instruction, where the thread-local object itself would cost a call into the
// loader on each access.
template <class T>
T& ThisThreads() {
  static thread_local T* object __attribute__((tls_model("initial-exec"))) = nullptr;
  static thread_local bool gone __attribute__((tls_model("initial-exec"))) = false;
  if (!object) {
    // A parse from another thread-local's destructor, after this one went, gets a new
    // T that lives on (one per such thread), rather than the destroyed one.
    if (gone) return *(object = new T());
    struct Owner {
      ~Owner() {
        object = nullptr;
        gone = true;
      }
      T owned;
    };
    static thread_local Owner owner;
    object = &owner.owned;
  }
  return *object;
}

template <unsigned kFlags, class Input>
CefRefPtr<CefValue> ParseWithOptions(ValueBuilder::Stacks& stacks, Input& input, cef_json_parser_options_t options) {
  if (options & JSON_PARSER_ALLOW_TRAILING_COMMAS) {
    return Parse<kFlags | rapidjson::kParseTrailingCommasFlag>(stacks, input);
  }
  return Parse<kFlags>(stacks, input);
}

template <class Writer>
class JsonEmitter {
 public:
  JsonEmitter(Writer& writer, bool omitBinary) : writer_(writer), omitBinary_(omitBinary) {}

  // False when the value cannot be written (a binary value that is not omitted).
  bool Write(const CefValueData& value, int depth) {
    const bool container = value.type() == VTYPE_DICTIONARY || value.type() == VTYPE_LIST;
    if (container && depth >= kMaxDepth) return false;
    switch (value.type()) {
      case VTYPE_BOOL: return writer_.Bool(value.GetBool());
      case VTYPE_INT: return writer_.Int(value.GetInt());
      case VTYPE_DOUBLE: return WriteDouble(value.GetDouble());
      case VTYPE_STRING: return WriteString(value.string());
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
    const bool written = CefValueAccess::ForEachEntry(dict, [&](const std::string& key, const CefValueData& child) {
      if (omitBinary_ && child.type() == VTYPE_BINARY) return true;
      writer_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
      return Write(child, depth + 1);
    });
    return written && writer_.EndObject();
  }

  bool WriteList(const CefListValue& list, int depth) {
    writer_.StartArray();
    for (const CefRefPtr<CefValue>& child : CefValueAccess::Items(list)) {
      if (omitBinary_ && child->GetType() == VTYPE_BINARY) continue;
      if (!Write(CefValueAccess::DataOf(*child), depth + 1)) return false;
    }
    return writer_.EndArray();
  }

  Writer& writer_;
  bool omitBinary_;
};

// What JSON requires escaped in a string: the control characters, '"' and '\\'.
bool NeedsEscape(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\'; }

// A RapidJSON output stream that writes into a std::string, which the answer then
// takes over instead of copying the text out of a buffer. It has the reserve-then-put
// fast path of RapidJSON's own buffer (PutReserve and PutUnsafe below).
class TextOutput {
 public:
  using Ch = char;

  void Put(char c) {
    Reserve(1);
    PutReserved(c);
  }
  void Reserve(size_t count) {
    if (static_cast<size_t>(end_ - cursor_) < count) Grow(count);
  }
  // A cursor, not an index into the string: one pointer to load and store per byte.
  void PutReserved(char c) { *cursor_++ = c; }
  // Copies text from `from` up to `end` or the first character JSON requires escaped,
  // into reserved room; returns where it stopped. The cursor is kept in a register
  // meanwhile: a store through it could otherwise alias the cursor itself.
  const char* PutReservedUnescaped(const char* from, const char* end) {
    char* out = cursor_;
    while (from != end && !NeedsEscape(*from)) *out++ = *from++;
    cursor_ = out;
    return from;
  }
  void Flush() {}

  std::string Take() {
    text_.resize(Used());
    cursor_ = end_ = nullptr;
    return std::move(text_);
  }

 private:
  static constexpr size_t kMinimumGrowth = 256;

  size_t Used() const { return cursor_ ? static_cast<size_t>(cursor_ - text_.data()) : 0; }
  void Grow(size_t count) {
    const size_t used = Used();
    text_.resize(std::max(text_.size() * 2, used + count + kMinimumGrowth));
    cursor_ = text_.data() + used;
    end_ = text_.data() + text_.size();
  }

  std::string text_;  // the written text, then room
  char* cursor_ = nullptr;
  char* end_ = nullptr;
};

// Found by argument-dependent lookup from RapidJSON's writers, ahead of its generic
// versions.
void PutReserve(TextOutput& output, size_t count) { output.Reserve(count); }
void PutUnsafe(TextOutput& output, char c) { output.PutReserved(c); }

}  // namespace

namespace rapidjson {

// RapidJSON's string writer asks this hook for the run of characters it may copy as
// they stand, then escapes the character the run stops at; its generic version hands
// over one character at a time, through a loop that escapes, transcodes and reloads
// the output's cursor for each. Here the run is copied in one tight loop. The writer
// has reserved room for the whole string beforehand.
template <>
inline bool Writer<TextOutput>::ScanWriteUnescapedString(StringStream& is, size_t length) {
  const char* const end = is.head_ + length;
  is.src_ = os_->PutReservedUnescaped(is.src_, end);
  return is.src_ != end;
}

}  // namespace rapidjson

namespace {

template <class Writer>
CefString WriteWith(const CefValue& value, bool omitBinary) {
  // Each thread reuses its writer, which keeps the memory of its nesting stack.
  Writer& writer = ThisThreads<Writer>();
  TextOutput output;
  writer.Reset(output);
  JsonEmitter<Writer> emitter(writer, omitBinary);
  if (!emitter.Write(CefValueAccess::DataOf(value), 0)) return CefString();
  // Valid UTF-8: the writer copies the values' and keys' valid text and adds ASCII.
  return CefStringAccess::FromValidUtf8(output.Take());
}

}  // namespace

CefRefPtr<CefValue> CefParseJSON(const void* json, size_t json_size, cef_json_parser_options_t options) {
  if (!json) return nullptr;
  std::string_view text(static_cast<const char*>(json), json_size);
  ValueBuilder::Stacks& stacks = ThisThreads<ValueBuilder::Stacks>();
  // Escaped lone surrogates read as U+FFFD (JsonEscapes.h): rewritten in a copy.
  const std::vector<size_t> loneSurrogates = vesksdk::FindLoneSurrogateEscapes(text);
  if (!loneSurrogates.empty()) {
    stacks.text.assign(text);
    vesksdk::ReplaceLoneSurrogateEscapes(stacks.text, loneSurrogates);
    text = stacks.text;
  }
  rapidjson::MemoryStream bytes(text.data(), text.size());
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
  return ParseWithOptions<rapidjson::kParseValidateEncodingFlag>(stacks, input, options);
}

CefRefPtr<CefValue> CefParseJSON(const CefString& json_string, cef_json_parser_options_t options) {
  // A CefString's text is valid UTF-8 by construction and needs no validation. Its
  // terminating NUL ends the input, which the reader sees as it sees the end of a
  // sized buffer (as the '\0' an embedded NUL also reads as), so the cheaper
  // NUL-terminated stream reads it the same. The reader works in place, in a copy:
  // texts and numbers then reach the builder where they stand, and keys last.
  ValueBuilder::Stacks& stacks = ThisThreads<ValueBuilder::Stacks>();
  stacks.text.assign(CefStringAccess::Utf8(json_string));
  vesksdk::ReplaceLoneSurrogateEscapes(stacks.text, vesksdk::FindLoneSurrogateEscapes(stacks.text));
  rapidjson::InsituStringStream input(stacks.text.data());
  return ParseWithOptions<rapidjson::kParseInsituFlag>(stacks, input, options);
}

CefString CefWriteJSON(CefRefPtr<CefValue> node, cef_json_writer_options_t options) {
  if (!node) return CefString();
  const bool omitBinary = (options & JSON_WRITER_OMIT_BINARY_VALUES) != 0;
  if (options & JSON_WRITER_PRETTY_PRINT) {
    return WriteWith<rapidjson::PrettyWriter<TextOutput>>(*node, omitBinary);
  }
  return WriteWith<rapidjson::Writer<TextOutput>>(*node, omitBinary);
}
