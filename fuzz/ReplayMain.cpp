// Runs a fuzzer's input function over stored inputs, without libFuzzer, so
// any compiler and any sanitizer build can replay the corpus as a test.
//
//   vesk_<name>_replay [file or folder]...   (default: the fuzzer's corpus in the source tree)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzHarness.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> CollectInputs(const std::vector<std::string>& locations) {
  std::vector<fs::path> inputs;
  for (const std::string& location : locations) {
    if (fs::is_directory(location)) {
      for (const auto& entry : fs::directory_iterator(location)) {
        if (entry.is_regular_file()) inputs.push_back(entry.path());
      }
    } else {
      inputs.emplace_back(location);
    }
  }
  return inputs;
}

bool ReadFile(const fs::path& path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> locations(argv + 1, argv + argc);
  if (locations.empty()) locations.emplace_back(VESK_FUZZ_CORPUS_DIR);
  LLVMFuzzerInitialize(&argc, &argv);

  const std::vector<fs::path> inputs = CollectInputs(locations);
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs found\n");
    return 1;
  }
  for (const fs::path& input : inputs) {
    std::string bytes;
    if (!ReadFile(input, bytes)) {
      std::fprintf(stderr, "cannot read %s\n", input.c_str());
      return 1;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("replayed %zu inputs\n", inputs.size());
  return 0;
}
