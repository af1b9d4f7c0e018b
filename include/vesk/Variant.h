// The engine's tagged property value, shared by the engine and the SDK.
//
// Layout: a 16-bit type code followed by a 64-bit payload aligned to 8 bytes.
// Bit 0x1000 of the code marks a set of the scalar type in its low byte; a set's
// payload points at a `VariantSet` (ascending, no duplicates; null = empty).
// Strings are NUL-terminated UTF-8, owned by the variant (malloc/free).
//
// Every operation is value-semantic: the variant owns its string or set.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vesksdk {

enum VariantType : uint16_t {
  VT_EMPTY = 0,
  VT_BOOL = 1,
  VT_INT = 2,
  VT_UINT = 3,
  VT_INT64 = 4,
  VT_UINT64 = 5,
  VT_FLOAT = 6,
  VT_DOUBLE = 7,
  VT_STRING = 8,
  VT_SET = 0x1000,
};

struct Variant;

// Elements of a set, kept in ascending order without duplicates.
using VariantSet = std::vector<Variant>;

struct Variant {
  uint16_t vt;
  union Payload {
    bool boolVal;
    int32_t intVal;
    uint32_t uintVal;
    int64_t int64Val;
    uint64_t uint64Val;
    float floatVal;
    double doubleVal;
    char* strVal;
    VariantSet* setVal;
  };
  alignas(8) Payload value;

  Variant() { Init(); }
  Variant(const Variant& other) {
    Init();
    CopyFrom(other);
  }
  Variant& operator=(const Variant& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  ~Variant() { Clear(); }

  static Variant FromBool(bool v) { Variant r; r.vt = VT_BOOL; r.value.boolVal = v; return r; }
  static Variant FromInt(int32_t v) { Variant r; r.vt = VT_INT; r.value.intVal = v; return r; }
  static Variant FromUInt(uint32_t v) { Variant r; r.vt = VT_UINT; r.value.uintVal = v; return r; }
  static Variant FromInt64(int64_t v) { Variant r; r.vt = VT_INT64; r.value.int64Val = v; return r; }
  static Variant FromUInt64(uint64_t v) { Variant r; r.vt = VT_UINT64; r.value.uint64Val = v; return r; }
  static Variant FromFloat(float v) { Variant r; r.vt = VT_FLOAT; r.value.floatVal = v; return r; }
  static Variant FromDouble(double v) { Variant r; r.vt = VT_DOUBLE; r.value.doubleVal = v; return r; }
  static Variant FromString(const char* text) {
    Variant r;
    r.vt = VT_STRING;
    r.value.strVal = DuplicateText(text ? text : "");
    return r;
  }
  // An empty set of the scalar type `elementType` (1 to 8).
  static Variant EmptySet(uint16_t elementType) {
    Variant r;
    r.vt = static_cast<uint16_t>(VT_SET | elementType);
    return r;
  }

  bool IsSet() const { return (vt & VT_SET) != 0; }
  uint16_t ElementType() const { return vt & 0xFF; }

  void Init() {
    vt = VT_EMPTY;
    value.uint64Val = 0;
  }

  void Clear() {
    if (vt == VT_STRING) {
      std::free(value.strVal);
    } else if (IsSet()) {
      delete value.setVal;
    }
    Init();
  }

  void CopyFrom(const Variant& other) {
    Clear();
    vt = other.vt;
    if (other.vt == VT_STRING) {
      value.strVal = other.value.strVal ? DuplicateText(other.value.strVal) : nullptr;
    } else if (other.IsSet()) {
      value.setVal = other.value.setVal ? new VariantSet(*other.value.setVal) : nullptr;
    } else {
      value = other.value;
    }
  }

  // 1 for any scalar (empty included), the element count for a set.
  size_t Count() const {
    if (!IsSet()) return 1;
    return value.setVal ? value.setVal->size() : 0;
  }

  // Stores the index-th element (ascending order) of a set into `out`. On a scalar the
  // whole value is copied and false is returned.
  bool ElementAt(size_t index, Variant& out) const {
    out.Clear();
    if (!IsSet()) {
      out.CopyFrom(*this);
      return false;
    }
    if (!value.setVal || index >= value.setVal->size()) return false;
    out.CopyFrom((*value.setVal)[index]);
    return true;
  }

  // Adds a scalar of the set's element type, keeping the order and dropping duplicates.
  // Returns false when this is not a set or the element has another type.
  bool InsertElement(const Variant& element) {
    if (!IsSet() || element.vt != ElementType()) return false;
    if (!value.setVal) value.setVal = new VariantSet();
    VariantSet& set = *value.setVal;
    auto it = set.begin();
    while (it != set.end() && Less(*it, element)) ++it;
    if (it != set.end() && !Less(element, *it)) return true;  // already present
    set.insert(it, element);
    return true;
  }

 private:
  static char* DuplicateText(const char* text) {
    size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy) std::memcpy(copy, text, length + 1);
    return copy;
  }

  // Ordering of two scalars of the same type.
  static bool Less(const Variant& a, const Variant& b) {
    switch (a.vt) {
      case VT_BOOL: return a.value.boolVal < b.value.boolVal;
      case VT_INT: return a.value.intVal < b.value.intVal;
      case VT_UINT: return a.value.uintVal < b.value.uintVal;
      case VT_INT64: return a.value.int64Val < b.value.int64Val;
      case VT_UINT64: return a.value.uint64Val < b.value.uint64Val;
      case VT_FLOAT: return a.value.floatVal < b.value.floatVal;
      case VT_DOUBLE: return a.value.doubleVal < b.value.doubleVal;
      case VT_STRING:
        return std::strcmp(a.value.strVal ? a.value.strVal : "", b.value.strVal ? b.value.strVal : "") < 0;
      default: return false;
    }
  }
};

static_assert(sizeof(Variant) == 16, "type code plus an 8-byte aligned payload");

}  // namespace vesksdk
