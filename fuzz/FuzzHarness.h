// The libFuzzer entry points that every fuzzer here defines, shared by the fuzzers
// (which link libFuzzer's main) and their corpus replays (which have a main of their
// own, ReplayMain.cpp), and the logging set-up they share.
#pragma once

#include <cstddef>
#include <cstdint>

#include <glog/logging.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Only fatal messages reach stderr, and nothing below ERROR is even formatted: the
// per-input INFO and WARNING lines would dominate the run.
inline void InitFuzzLogging(const char* program) {
  FLAGS_logtostderr = false;
  FLAGS_stderrthreshold = google::GLOG_FATAL;
  FLAGS_minloglevel = google::GLOG_ERROR;
  google::InitGoogleLogging(program);
}
