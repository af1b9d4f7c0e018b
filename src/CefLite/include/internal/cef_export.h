// What the library exports. It is built with hidden visibility: users see only the
// classes and functions of its API, which are marked so.
#pragma once

#define CEF_EXPORT __attribute__((visibility("default")))
