// What the embedding host (the stand-in for the browser runtime) sets up and reads
// back. Not part of the API the SDK uses.
#pragma once

#include <map>
#include <string>

#include "include/internal/cef_export.h"
#include "include/internal/cef_string.h"

namespace cef_lite {

// Makes the calling thread the browser UI thread (TID_UI); it must pump its
// vesksdk::TaskQueue.
CEF_EXPORT void BindCurrentThreadAsUI();

// The extensions registered so far, by name.
CEF_EXPORT std::map<std::u16string, std::u16string> RegisteredExtensions();

// Forgets every registered extension (tests).
CEF_EXPORT void ResetRegisteredExtensions();

}  // namespace cef_lite
