// The "OvRoom4CEF.VoiceService" functions: the meeting's voice (VoIP, system sound,
// phone calls, muting), all on the engine's audio stream.
//
// Owned by the stream service handler, which registers the members. Every member
// answers {"ResultStatus": false} without the engine's stream service, (true, false)
// without an audio stream, and otherwise (true, the audio stream's result).
// UI thread only.
#pragma once

#include "Vesk4CEFSDK/HandlerFunction.h"
#include "Vesk4CEFSDK/Room/StreamContext.h"

namespace OvRoom4CEF {

class VoiceFunctions {
 public:
  // `context` outlives this object.
  explicit VoiceFunctions(const StreamContext& context) : context_(context) {}
  VoiceFunctions(const VoiceFunctions&) = delete;
  VoiceFunctions& operator=(const VoiceFunctions&) = delete;

  PAGE_FUNCTION(StartVoip);
  PAGE_FUNCTION(StartShareSystemSound);
  PAGE_FUNCTION(StopShareSystemSound);
  PAGE_FUNCTION(Call);                  // [members: list of {"userID", "phoneNum", "userName"}]
  PAGE_FUNCTION(Hangup);                // [numbers: list of texts]
  PAGE_FUNCTION(StopVoip);
  PAGE_FUNCTION(EnableHearInMute);      // [enable: bool]
  PAGE_FUNCTION(EnableBroadcastTone);   // [enable: bool]
  PAGE_FUNCTION(BindPhoneToUser);       // [phoneNum: text, userId: number]
  PAGE_FUNCTION(UpdatePhoneUserName);   // [phoneNum: text, userName: text]
  PAGE_FUNCTION(GetVoiceInfo);
  PAGE_FUNCTION(MuteAll);
  PAGE_FUNCTION(UnmuteAll);
  PAGE_FUNCTION(MuteUser);              // [userId: number]
  PAGE_FUNCTION(UnmuteUser);            // [userId: number]
  PAGE_FUNCTION(EnablePhoneUserHandUpSupport);  // [enable: bool]
  PAGE_FUNCTION(UpdateAudioDeviceInfo);

 private:
  const StreamContext& context_;
};

}  // namespace OvRoom4CEF
