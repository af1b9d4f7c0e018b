/*
 * Routes the voice-service page calls to the engine's audio stream, one engine method per member.
 * Members read their parameters first, building phone lists with PhoneInfoList for Call and
 * Hangup. They then hand a lambda to AnswerStream, which runs it against context_.Audio() and
 * writes the answer. GetVoiceInfo is the one member that answers with data: it checks the stream
 * service itself and turns the engine's OvVoiceInfo into a dictionary.
 */
#include "Vesk4CEFSDK/Room/VoiceFunctions.h"

#include <string>

#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/PhoneInfoList.h"
#include "Vesk4CEFSDK/Room/StreamAnswer.h"

using vesksdk::ParamReader;
using vesksdk::SetResult;

namespace OvRoom4CEF {
namespace {

const char kMuteAll[] = "muteAll";
const char kMuteOperator[] = "muteOperator";
const char kRecording[] = "recording";
const char kMuteAssociate[] = "muteAssociate";
const char kLockAssociate[] = "lockAssociate";
const char kPhoneRecording[] = "phoneRecording";
const char kPhoneLock[] = "phoneLock";

using OvRoomCore::IOvAudioStream;

// Builds the page's view of the voice state under the key names declared above; each field is
// written with its own setter.
CefRefPtr<CefDictionaryValue> VoiceInfoRecord(const OvRoomCore::OvVoiceInfo& info) {
  CefRefPtr<CefDictionaryValue> record = CefDictionaryValue::Create();
  record->SetBool(kMuteAll, info.muteAll);
  // Set as a number, unlike its neighbours, which are all booleans.
  record->SetDouble(kMuteOperator, info.muteOperator);
  record->SetBool(kRecording, info.recording);
  record->SetBool(kMuteAssociate, info.muteAssociate);
  record->SetBool(kLockAssociate, info.lockAssociate);
  record->SetBool(kPhoneRecording, info.phoneRecording);
  record->SetBool(kPhoneLock, info.phoneLock);
  return record;
}

}  // namespace

PAGE_FUNCTION(VoiceFunctions::StartVoip) {
  AnswerStream(context_, result, context_.Audio(), [](IOvAudioStream& audio) { return audio.StartVoip(); });
}

PAGE_FUNCTION(VoiceFunctions::StartShareSystemSound) {
  AnswerStream(context_, result, context_.Audio(), [](IOvAudioStream& audio) { return audio.StartShareSystemSound(); });
}

PAGE_FUNCTION(VoiceFunctions::StopShareSystemSound) {
  AnswerStream(context_, result, context_.Audio(), [](IOvAudioStream& audio) { return audio.StopShareSystemSound(); });
}

PAGE_FUNCTION(VoiceFunctions::Call) {
  // The list is built before the call and captured by reference, so the pointer the engine gets
  // stays valid until this function returns.
  const PhoneInfoList members = PhoneInfoList::FromCallMembers(ParamReader(params).List(0));
  AnswerStream(context_, result, context_.Audio(), [&members](IOvAudioStream& audio) { return audio.Call(&members); });
}

PAGE_FUNCTION(VoiceFunctions::Hangup) {
  // Same lifetime rule as Call; only the reading differs, through FromHangupNumbers.
  const PhoneInfoList numbers = PhoneInfoList::FromHangupNumbers(ParamReader(params).List(0));
  AnswerStream(context_, result, context_.Audio(), [&numbers](IOvAudioStream& audio) { return audio.Hangup(&numbers); });
}

PAGE_FUNCTION(VoiceFunctions::StopVoip) {
  AnswerStream(context_, result, context_.Audio(), [](IOvAudioStream& audio) { return audio.StopVoip(); });
}

PAGE_FUNCTION(VoiceFunctions::EnableHearInMute) {
  const bool enable = ParamReader(params).Bool(0);
  // The flag is captured by value, so the lambda holds no reference into the parameters.
  AnswerStream(context_, result, context_.Audio(), [enable](IOvAudioStream& audio) { return audio.EnableHearInMute(enable); });
}

PAGE_FUNCTION(VoiceFunctions::EnableBroadcastTone) {
  const bool enable = ParamReader(params).Bool(0);
  AnswerStream(context_, result, context_.Audio(),
              [enable](IOvAudioStream& audio) { return audio.EnableBroadcastTone(enable); });
}

PAGE_FUNCTION(VoiceFunctions::BindPhoneToUser) {
  const ParamReader reader(params);
  // The number is held in a local string so its c_str stays valid while the engine runs.
  const std::string phoneNum = reader.String(0);
  const uint32_t userId = reader.UInt(1);
  AnswerStream(context_, result, context_.Audio(), [&phoneNum, userId](IOvAudioStream& audio) {
    return audio.BindPhoneToUser(phoneNum.c_str(), userId);
  });
}

PAGE_FUNCTION(VoiceFunctions::UpdatePhoneUserName) {
  const ParamReader reader(params);
  const std::string phoneNum = reader.String(0);
  const std::string userName = reader.String(1);
  AnswerStream(context_, result, context_.Audio(), [&phoneNum, &userName](IOvAudioStream& audio) {
    return audio.UpdatePhoneUserName(phoneNum.c_str(), userName.c_str());
  });
}

PAGE_FUNCTION(VoiceFunctions::GetVoiceInfo) {
  // Checked here rather than left to AnswerStream because the answer is a dictionary, not the
  // engine's boolean.
  if (!HasStreamService(context_, result)) return;
  IOvAudioStream* audio = context_.Audio();
  OvRoomCore::OvVoiceInfo info;
  // A missing audio stream and an engine that cannot report both give (true, false), so the page
  // cannot tell them apart; only success carries the record.
  if (audio == nullptr || !audio->GetVoiceInfo(info)) return SetResult(result, true, false);
  SetResult(result, true, VoiceInfoRecord(info));
}

PAGE_FUNCTION(VoiceFunctions::MuteAll) {
  AnswerStream(context_, result, context_.Audio(), [](IOvAudioStream& audio) { return audio.MuteAll(); });
}

PAGE_FUNCTION(VoiceFunctions::UnmuteAll) {
  AnswerStream(context_, result, context_.Audio(), [](IOvAudioStream& audio) { return audio.UnmuteAll(); });
}

PAGE_FUNCTION(VoiceFunctions::MuteUser) {
  const uint32_t userId = ParamReader(params).UInt(0);
  AnswerStream(context_, result, context_.Audio(), [userId](IOvAudioStream& audio) { return audio.MuteUser(userId); });
}

PAGE_FUNCTION(VoiceFunctions::UnmuteUser) {
  const uint32_t userId = ParamReader(params).UInt(0);
  AnswerStream(context_, result, context_.Audio(), [userId](IOvAudioStream& audio) { return audio.UnmuteUser(userId); });
}

PAGE_FUNCTION(VoiceFunctions::EnablePhoneUserHandUpSupport) {
  const bool enable = ParamReader(params).Bool(0);
  AnswerStream(context_, result, context_.Audio(),
              [enable](IOvAudioStream& audio) { return audio.EnablePhoneUserHandUpSupport(enable); });
}

// Takes no parameters; the engine is asked to refresh its audio device information, and its
// boolean becomes the answer.
PAGE_FUNCTION(VoiceFunctions::UpdateAudioDeviceInfo) {
  AnswerStream(context_, result, context_.Audio(), [](IOvAudioStream& audio) { return audio.UpdateAudioDeviceInfo(); });
}

}  // namespace OvRoom4CEF
