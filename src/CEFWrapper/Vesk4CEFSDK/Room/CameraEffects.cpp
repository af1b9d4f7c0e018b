/*
 * Lists the camera's effect functions as a table of entries, each holding a name, the declared
 * parameter types and a plain function. That function unpacks a ParamReader and calls the matching
 * IOvCamera operation. A caller checks Accepts first, which compares the count and the value type
 * of each parameter. Only then does it call apply, which reads values by position without checking
 * them again. The table is built once on first use, and its order fixes each effect's index.
 */
#include "Vesk4CEFSDK/Room/CameraEffects.h"

#include <string>

namespace OvRoom4CEF {
namespace {

using OvRoomCore::IOvCamera;
using vesksdk::ParamReader;

constexpr EffectParam kBool = EffectParam::kBool;
constexpr EffectParam kInt = EffectParam::kInt;
constexpr EffectParam kString = EffectParam::kString;

bool HasType(const ParamReader& params, size_t index, EffectParam type) {
  switch (type) {
    case EffectParam::kBool:
      return params.TypeAt(index) == VTYPE_BOOL;
    case EffectParam::kInt:
      return params.TypeAt(index) == VTYPE_INT;
    case EffectParam::kString:
      return params.TypeAt(index) == VTYPE_STRING;
  }
  // Reached only with an EffectParam value outside the three named ones.
  return false;
}

// Effects of the form (enable, resource path, integer).
template <int32_t (IOvCamera::*Operation)(bool, const char*, int32_t)>
int32_t EnableWithResource(IOvCamera& camera, const ParamReader& p) {
  // Each instantiation is an ordinary function, which is why it converts to the apply pointer. The
  // temporary string from String(1) lives until the call returns, so its c_str() pointer stays
  // valid.
  return (camera.*Operation)(p.Bool(0), p.String(1).c_str(), p.Int(2));
}

// Effects of the form (enable).
template <int32_t (IOvCamera::*Operation)(bool)>
int32_t Enable(IOvCamera& camera, const ParamReader& p) {
  return (camera.*Operation)(p.Bool(0));
}

}  // namespace

bool CameraEffect::Accepts(const ParamReader& params) const {
  // Both extra and missing values are rejected: enableBlur with two values, or enableBeauty with
  // five, fails here.
  if (params.Count() != declared.size()) return false;
  for (size_t i = 0; i < declared.size(); ++i) {
    if (!HasType(params, i, declared[i])) return false;
  }
  return true;
}

const std::vector<CameraEffect>& CameraEffects() {
  // Non-capturing lambdas and template instantiations both convert to the apply function pointer.
  // Inserting an entry shifts the index of every entry after it; enableBlur sits at index 7.
  static const std::vector<CameraEffect> effects = {
      {"setAiResPath", {kString},
       [](IOvCamera& camera, const ParamReader& p) { return camera.SetAiResPath(p.String(0).c_str()); }},
      {"enableVirtualBg", {kBool, kString, kInt}, EnableWithResource<&IOvCamera::EnableVirtualBg>},
      {"enableGreenBackground", {kBool, kInt, kInt, kInt, kString, kInt},
       [](IOvCamera& camera, const ParamReader& p) {
         return camera.EnableGreenBackground(p.Bool(0), p.Int(1), p.Int(2), p.Int(3), p.String(4).c_str(), p.Int(5));
       }},
      {"enableGesture", {kBool, kString, kInt}, EnableWithResource<&IOvCamera::EnableGesture>},
      {"enableFaceMask", {kBool, kString, kInt}, EnableWithResource<&IOvCamera::EnableFaceMask>},
      {"enableVideoDecorate", {kBool, kString, kInt}, EnableWithResource<&IOvCamera::EnableVideoDecorate>},
      {"enableBeauty", {kBool, kString, kInt, kInt, kInt, kInt},
       [](IOvCamera& camera, const ParamReader& p) {
         return camera.EnableBeauty(p.Bool(0), p.String(1).c_str(), p.Int(2), p.Int(3), p.Int(4), p.Int(5));
       }},
      {"enableBlur", {kBool}, Enable<&IOvCamera::EnableBlur>},
      {"enablePropSticker", {kBool, kString, kInt}, EnableWithResource<&IOvCamera::EnablePropSticker>},
      {"enableTransparentBg", {kBool}, Enable<&IOvCamera::EnableTransparentBg>},
      {"enableTransparentBg1", {kBool}, Enable<&IOvCamera::EnableTransparentBg1>},
      {"setRotationForTransform", {kInt},
       [](IOvCamera& camera, const ParamReader& p) { return camera.SetRotationForTransform(p.Int(0)); }},
  };
  return effects;
}

}  // namespace OvRoom4CEF
