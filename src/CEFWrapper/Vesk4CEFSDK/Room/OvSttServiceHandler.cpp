#include "Vesk4CEFSDK/Room/OvSttServiceHandler.h"

#include <glog/logging.h>

#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"

using vesksdk::ParamReader;
using vesksdk::SetResult;

namespace OvRoom4CEF {
namespace {

const char kService[] = "OvRoom4CEF.SttService";
const char kOnSendChargeMessage[] = "onSendChargeMessage";

}  // namespace

OvSttServiceHandler::OvSttServiceHandler(vesksdk::IMeeting* meeting)
    : meeting_(meeting), sttService_(nullptr) {
  LOG(INFO) << "OvSttServiceHandler ctor.";
  sttService_ = meeting_ ? meeting_->GetSttService() : nullptr;
  if (!sttService_) {
    LOG(INFO) << "_sttService is nullptr";
  } else {
    sttService_->SetEventHandler(this);
  }

  RegisterMember(kService, "setSourceLang", this, &OvSttServiceHandler::SetSourceLang, 0);
  RegisterMember(kService, "startSubtitle", this, &OvSttServiceHandler::StartSubtitle, 0);
  RegisterMember(kService, "stopSubtitle", this, &OvSttServiceHandler::StopSubtitle, 0);
  RegisterMember(kService, "startTranslate", this, &OvSttServiceHandler::StartTranslate, 0);
  RegisterMember(kService, "stopTranslate", this, &OvSttServiceHandler::StopTranslate, 0);
  RegisterPageEventFunctions(kService, kNoUnregisterEvent);
}

OvSttServiceHandler::~OvSttServiceHandler() {
  // The meeting is asked again: the service it holds now is the one to detach from.
  OvRoomCore::IOvSttService* service = meeting_ ? meeting_->GetSttService() : nullptr;
  LOG(INFO) << "OvSttServiceHandler dtor.";
  if (service) service->SetEventHandler(nullptr);
  // The base class then takes every function out of the router.
}

// Without a speech-to-text service every function answers status true, data false,
// without calling the engine; a missing parameter reads as "" or false.

PAGE_FUNCTION(OvSttServiceHandler::SetSourceLang) {
  SetResult(result, true, sttService_ && sttService_->SetSourceLang(ParamReader(params).String(0)));
}

PAGE_FUNCTION(OvSttServiceHandler::StartSubtitle) {
  SetResult(result, true, sttService_ && sttService_->StartSubtitle(ParamReader(params).Bool(0)));
}

PAGE_FUNCTION(OvSttServiceHandler::StopSubtitle) { SetResult(result, true, sttService_ && sttService_->StopSubtitle()); }

PAGE_FUNCTION(OvSttServiceHandler::StartTranslate) {
  SetResult(result, true, sttService_ && sttService_->StartTranslate(ParamReader(params).String(0)));
}

PAGE_FUNCTION(OvSttServiceHandler::StopTranslate) {
  SetResult(result, true, sttService_ && sttService_->StopTranslate());
}

void OvSttServiceHandler::OnSendChargeMessage(const char* message) {
  // The text form of FireEvent fires nothing for a null or empty text.
  N2JCallbackHandler::Instance()->FireEvent(kOnSendChargeMessage, message);
}

}  // namespace OvRoom4CEF
