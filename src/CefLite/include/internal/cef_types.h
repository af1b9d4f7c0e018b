// Enumerations and plain types of the CEF API subset.
#pragma once

#include <cstdint>

typedef int64_t int64;
typedef uint32_t uint32;

// Native window handle of a browser's host window (an X11 window id on Linux).
typedef unsigned long cef_window_handle_t;

typedef enum {
  VTYPE_INVALID = 0,
  VTYPE_NULL,
  VTYPE_BOOL,
  VTYPE_INT,
  VTYPE_DOUBLE,
  VTYPE_STRING,
  VTYPE_BINARY,
  VTYPE_DICTIONARY,
  VTYPE_LIST,
} cef_value_type_t;
typedef cef_value_type_t CefValueType;

typedef enum {
  JSON_PARSER_RFC = 0,
  JSON_PARSER_ALLOW_TRAILING_COMMAS = 1 << 0,
} cef_json_parser_options_t;

typedef enum {
  JSON_WRITER_DEFAULT = 0,
  JSON_WRITER_OMIT_BINARY_VALUES = 1 << 0,
  JSON_WRITER_OMIT_DOUBLE_TYPE_PRESERVATION = 1 << 1,
  JSON_WRITER_PRETTY_PRINT = 1 << 2,
} cef_json_writer_options_t;

typedef enum {
  TID_UI,
  TID_FILE_BACKGROUND,
  TID_IO,
  TID_RENDERER,
} cef_thread_id_t;
typedef cef_thread_id_t CefThreadId;

typedef enum {
  PID_BROWSER,
  PID_RENDERER,
} cef_process_id_t;
typedef cef_process_id_t CefProcessId;
