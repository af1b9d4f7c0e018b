// The libFuzzer entry points of the page-call dispatcher, shared by the fuzzer (which
// links libFuzzer's main) and the corpus replay (which has a main of its own).
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
