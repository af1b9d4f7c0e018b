// A chroma key: pixels near the key colour show the background, pixels far from it
// keep the participant, and a band in between blends the two so edges stay soft.
#pragma once

#include <array>
#include <cstdint>

#include "vesk/AVVeskModule.h"

namespace vesksdk {

class ChromaKeyProcess final : public IKVEImageProcess {
 public:
  ChromaKeyProcess(uint32_t keyColor, int32_t tolerance);

  int32_t Process(const KVEImageProcessParams& params) override;

 private:
  // Participant weight (0 background .. 256 participant) by distance from the key.
  using WeightTable = std::array<uint16_t, 256>;

  void KeyRow(const uint32_t* input, const uint32_t* background, uint32_t* output, int32_t width,
              const WeightTable& weights) const;

  int32_t keyRed_;
  int32_t keyGreen_;
  int32_t keyBlue_;
  // Looked up per pixel instead of computed: a hard cut and a soft edge.
  WeightTable hardWeights_;
  WeightTable softWeights_;
};

}  // namespace vesksdk
