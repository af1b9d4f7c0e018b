// JSON parsing and writing of CEF values.
//
// Parsing follows RFC 8259 with one optional relaxation, trailing commas in arrays
// and objects (JSON_PARSER_ALLOW_TRAILING_COMMAS). Integral numbers that fit a signed
// 32-bit integer become VTYPE_INT, every other number VTYPE_DOUBLE: the nearest double
// (a zero significand gives a zero of the text's sign, tiny numbers round to zero).
// Nesting deeper than 200 levels, invalid UTF-8, NaN/Infinity, numbers too large for a
// double and trailing text are errors: the result is null. A lone surrogate, escaped
// ("\ud800" without an escaped low surrogate after it, or "\udc00" alone) or unpaired
// in UTF-16 text, reads as one U+FFFD.
//
// Writing is compact. A double with no fraction that fits a signed 64-bit integer is
// written without one (2.0 as 2); non-finite doubles are written as null. A binary
// value makes the whole write fail (empty text) unless JSON_WRITER_OMIT_BINARY_VALUES.
#pragma once

#include "include/cef_values.h"
#include "include/internal/cef_export.h"

CEF_EXPORT CefRefPtr<CefValue> CefParseJSON(const CefString& json_string, cef_json_parser_options_t options);
CEF_EXPORT CefRefPtr<CefValue> CefParseJSON(const void* json, size_t json_size, cef_json_parser_options_t options);
CEF_EXPORT CefString CefWriteJSON(CefRefPtr<CefValue> node, cef_json_writer_options_t options);
