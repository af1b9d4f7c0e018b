// The answers page calls give, as the SDK writes them (sorted keys, compact).
#pragma once

namespace vesktest {

inline constexpr char kTooFew[] = R"({"ResultData":"too few params","ResultStatus":false})";
inline constexpr char kTrueTrue[] = R"({"ResultData":true,"ResultStatus":true})";
inline constexpr char kFalseTrue[] = R"({"ResultData":false,"ResultStatus":true})";

}  // namespace vesktest
