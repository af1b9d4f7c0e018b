/*
 * Holds the static function tables for the microphone, the speaker and the RTMP player. Each entry
 * gives a page function name, a parameter count, a DeviceChoice and a handler that receives the
 * device pointer (which may be null), the ParamReader and the result. Each table is built once, on
 * the first call to its function, and returned by reference. Handlers answer through AnswerFlag,
 * AnswerStatus, AnswerOutcome or AnswerFailure; most fold a null device into the answer by
 * short-circuiting before the engine call.
 */
#include "Vesk4CEFSDK/Room/DeviceFunctions.h"

#include <glog/logging.h>

#include "Vesk4CEFSDK/RenderMgrRegistry.h"
#include "Vesk4CEFSDK/ResultWriter.h"

namespace OvRoom4CEF {
namespace {

using OvRoomCore::IOvMicrophone;
using OvRoomCore::IOvRtmpService;
using OvRoomCore::IOvSpeaker;
using vesksdk::AnswerFailure;
using vesksdk::AnswerFlag;
using vesksdk::AnswerOutcome;
using vesksdk::AnswerStatus;
using vesksdk::ParamReader;
using Result = CefRefPtr<CefValue>;

// Shorthands for the table entries; kNamedFirst entries here read their value from parameter 1,
// while kCurrent entries read from parameter 0.
constexpr DeviceChoice kCurrent = DeviceChoice::kCurrent;
constexpr DeviceChoice kNamedFirst = DeviceChoice::kNamedFirst;

// A volume of the device, or (false, false) without one.
template <class Device>
void AnswerVolume(Device* device, const ParamReader&, const Result& result) {
  // A null device answers AnswerFailure and never reaches GetVolume.
  if (!device) return AnswerFailure(result);
  // The volume is cast to int for the result.
  vesksdk::SetResult(result, true, static_cast<int>(device->GetVolume()));
}

template <class Device>
void SetVolume(Device* device, const ParamReader& p, const Result& result) {
  // A null device short-circuits to false without calling SetVolume; parameter 1 is the new
  // volume, truncated to an integer.
  AnswerFlag(result, device && device->SetVolume(p.Int(1)));
}

}  // namespace

const std::vector<DeviceFunction<IOvMicrophone>>& MicrophoneFunctions() {
  static const std::vector<DeviceFunction<IOvMicrophone>> functions = {
      {"setVolume", 2, kNamedFirst, SetVolume<IOvMicrophone>},
      {"getVolume", 1, kNamedFirst, AnswerVolume<IOvMicrophone>},
      {"startRealtimeVolumeReport", 0, kCurrent,
       [](IOvMicrophone* m, const ParamReader&, const Result& r) {
         // Answered through AnswerStatus, while the speaker's realtime report entries answer
         // through AnswerFlag.
         AnswerStatus(r, m && m->StartRealtimeVolumeReport());
       }},
      {"stopRealtimeVolumeReport", 0, kCurrent,
       [](IOvMicrophone* m, const ParamReader&, const Result& r) {
         AnswerStatus(r, m && m->StopRealtimeVolumeReport());
       }},
      {"getDeviceMuteStatus", 0, kCurrent,
       [](IOvMicrophone* m, const ParamReader&, const Result& r) { AnswerOutcome(r, m && m->GetDeviceMuteStatus()); }},
      {"setDeviceMuteStatus", 1, kCurrent,
       [](IOvMicrophone* m, const ParamReader& p, const Result& r) {
         AnswerOutcome(r, m && m->SetDeviceMuteStatus(p.Bool(0)));
       }},
      {"isAGCEnable", 0, kCurrent,
       [](IOvMicrophone* m, const ParamReader&, const Result& r) {
         // The AGC state is a value answer, so a null device needs an explicit failure rather than
         // a false flag.
         if (!m) return AnswerFailure(r);
         vesksdk::SetResult(r, true, m->IsAGCEnable());
       }},
      {"enableAGC", 1, kCurrent,
       [](IOvMicrophone* m, const ParamReader& p, const Result& r) { AnswerFlag(r, m && m->EnableAGC(p.Bool(0))); }},
      {"setAec3Level", 1, kCurrent,
       [](IOvMicrophone* m, const ParamReader& p, const Result& r) { AnswerFlag(r, m && m->SetAec3Level(p.Int(0))); }},
  };
  return functions;
}

const std::vector<DeviceFunction<IOvSpeaker>>& SpeakerFunctions() {
  static const std::vector<DeviceFunction<IOvSpeaker>> functions = {
      {"getVolume", 1, kNamedFirst, AnswerVolume<IOvSpeaker>},
      {"setVolume", 2, kNamedFirst, SetVolume<IOvSpeaker>},
      {"startRealtimeVolumeReport", 0, kCurrent,
       [](IOvSpeaker* s, const ParamReader&, const Result& r) { AnswerFlag(r, s && s->StartRealtimeVolumeReport()); }},
      {"stopRealtimeVolumeReport", 0, kCurrent,
       [](IOvSpeaker* s, const ParamReader&, const Result& r) { AnswerFlag(r, s && s->StopRealtimeVolumeReport()); }},
      {"startPlaySoundVolumeReport", 0, kCurrent,
       [](IOvSpeaker* s, const ParamReader&, const Result& r) { AnswerFlag(r, s && s->StartPlaySoundVolumeReport()); }},
      {"stopPlaySoundVolumeReport", 0, kCurrent,
       [](IOvSpeaker* s, const ParamReader&, const Result& r) { AnswerFlag(r, s && s->StopPlaySoundVolumeReport()); }},
      // The path is the engine's to open; it is passed on as it came.
      {"startPlaySound", 2, kCurrent,
       [](IOvSpeaker* s, const ParamReader& p, const Result& r) {
         // Checked first because the path parameter is read only for a real speaker; String(0)'s
         // temporary lives until the call returns, so c_str stays valid.
         if (!s) return AnswerFailure(r);
         AnswerOutcome(r, s->StartPlaySound(p.String(0).c_str(), p.Bool(1)));
       }},
      {"stopPlaySound", 0, kCurrent,
       [](IOvSpeaker* s, const ParamReader&, const Result& r) { AnswerOutcome(r, s && s->StopPlaySound()); }},
      {"setSystemOutputMute", 1, kCurrent,
       [](IOvSpeaker* s, const ParamReader& p, const Result& r) {
         AnswerOutcome(r, s && s->SetSystemOutputMute(p.Bool(0)));
       }},
      {"getSystemOutputMute", 0, kCurrent,
       [](IOvSpeaker* s, const ParamReader&, const Result& r) { AnswerOutcome(r, s && s->GetSystemOutputMute()); }},
  };
  return functions;
}

const std::vector<DeviceFunction<IOvRtmpService>>& RtmpFunctions() {
  static const std::vector<DeviceFunction<IOvRtmpService>> functions = {
      {"changeCycle", 1, kCurrent,
       [](IOvRtmpService* player, const ParamReader& p, const Result& r) {
         AnswerOutcome(r, player && player->ChangeCycle(p.Bool(0)));
       }},
      // The player's picture goes to the RTMP preview source, where page divs show it.
      {"startPlay", 1, kCurrent,
       [](IOvRtmpService* player, const ParamReader& p, const Result& r) {
         if (!player) return AnswerFailure(r);
         // The option is optional: a call with only the source string plays with option 0, and a
         // second parameter is truncated to an integer.
         const int32_t option = p.Count() > 1 ? p.Int(1) : 0;
         // The preview source under kRtmpDeviceKey is held by `source` for the call, and its raw
         // pointer is given to the player.
         RenderMgrRegistry::Source source =
             RenderMgrRegistry::Instance().GetOrCreatePreview(RenderMgrRegistry::kRtmpDeviceKey);
         const bool started = player->StartPlay(source.get(), p.String(0).c_str(), option);
         // A failed start leaves the source in the registry.
         if (!started) LOG(INFO) << "StartPlay failed";
         AnswerOutcome(r, started);
       }},
      // A player that did not stop may still deliver into the picture's source, so the
      // source stays; views that still show it keep their own reference.
      {"stopPlay", 0, kCurrent,
       [](IOvRtmpService* player, const ParamReader&, const Result& r) {
         // Three cases: no player takes the source and answers false; a player that stopped takes
         // it and answers true; a player that failed to stop leaves it and answers false.
         const bool stopped = player && player->StopPlay();
         if (!player || stopped) RenderMgrRegistry::Instance().TakePreview(RenderMgrRegistry::kRtmpDeviceKey);
         AnswerOutcome(r, stopped);
       }},
      {"pausePlay", 0, kCurrent,
       [](IOvRtmpService* player, const ParamReader&, const Result& r) {
         AnswerOutcome(r, player && player->PausePlay());
       }},
      {"resumPlay", 0, kCurrent,
       [](IOvRtmpService* player, const ParamReader&, const Result& r) {
         AnswerOutcome(r, player && player->ResumPlay());
       }},
      {"seekToPlayPosition", 1, kCurrent,
       [](IOvRtmpService* player, const ParamReader& p, const Result& r) {
         // The position is parameter 0, truncated to an integer.
         AnswerOutcome(r, player && player->SeekToPlayPosition(p.Int(0)));
       }},
      // The path is the engine's to open; it is passed on as it came.
      {"showPng", 1, kCurrent,
       [](IOvRtmpService* player, const ParamReader& p, const Result& r) {
         if (!player) return AnswerFailure(r);
         // Null is checked first so the path is read only for a real player.
         AnswerOutcome(r, player->ShowPng(p.String(0).c_str()));
       }},
      {"stopShowPng", 0, kCurrent,
       [](IOvRtmpService* player, const ParamReader&, const Result& r) {
         AnswerOutcome(r, player && player->StopShowPng());
       }},
  };
  // The same static vector is returned on every call.
  return functions;
}

}  // namespace OvRoom4CEF
