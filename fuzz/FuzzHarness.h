// The libFuzzer entry points that every fuzzer here defines, shared by the fuzzers
// (which link libFuzzer's main) and their corpus replays (which have a main of their
// own, ReplayMain.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
