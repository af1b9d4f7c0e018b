// The camera's video effects as pages call them: each effect function declares the
// value type of every parameter and passes its parameters, in order, to the camera's
// effect operation of the same name.
//
//   const CameraEffect& blur = CameraEffects()[7];            // "enableBlur"
//   if (!blur.Accepts(reader)) answer kEffectParamMismatch;   // nothing is called
//   else answer blur.apply(*camera, reader);                  // the engine's return code
//
// Stateless; any thread.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Vesk4CEFSDK/ParamReader.h"
#include "vesk/engine/IOvDevice.h"

namespace OvRoom4CEF {

// The answer of an effect function whose parameters do not match its declaration.
constexpr int32_t kEffectParamMismatch = -12;

enum class EffectParam {
  kBool,
  kInt,     // an integer value; a double (a fraction, or beyond 32 bits) does not match
  kString,
};

struct CameraEffect {
  CameraEffect(const char* function, std::initializer_list<EffectParam> declared,
               int32_t (*apply)(OvRoomCore::IOvCamera& camera, const vesksdk::ParamReader& params))
      : function(function), declared(declared), apply(apply) {}

  // True when `params` holds exactly the declared number of values, each of its type.
  bool Accepts(const vesksdk::ParamReader& params) const;

  const char* function;
  std::vector<EffectParam> declared;
  // Calls the effect; only for parameters it accepts.
  int32_t (*apply)(OvRoomCore::IOvCamera& camera, const vesksdk::ParamReader& params);
};

// The effect functions of the camera service, in the order they are registered.
const std::vector<CameraEffect>& CameraEffects();

}  // namespace OvRoom4CEF
