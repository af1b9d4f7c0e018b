/*
 * Implements the speech-to-text service as a recorder: each request is logged in the engine
 * journal under the service's object name and answers its scripted result, true by default. The
 * constructor subscribes this instance to the notification hub for the charge-message event alone,
 * and the destructor unsubscribes it. Emit passes that event to the listener last given to
 * SetEventHandler, if any.
 */
#include "SimSttService.h"

#include "EngineJournal.h"
#include "NotificationHub.h"

namespace vesksim {
namespace {

const char kObject[] = "SttService";
const char kOnSendChargeMessage[] = "OnSendChargeMessage";

EngineJournal& Journal() { return EngineJournal::Instance(); }

}  // namespace

SimSttService::SimSttService() {
  NotificationHub::Instance().Add(kObject, this, {kOnSendChargeMessage},
                                  [this](const std::string& event, const rapidjson::Value& args) { Emit(event, args); });
}

SimSttService::~SimSttService() { NotificationHub::Instance().Remove(kObject, this); }

void SimSttService::Emit(const std::string& event, const rapidjson::Value& args) {
  if (event != kOnSendChargeMessage || !listener_) return;
  // Besides a JSON null, a missing first argument, an empty argument list or a non-string first
  // argument also reaches the listener as a null text.
  const bool hasText = args.IsArray() && !args.Empty() && args[0].IsString();
  listener_->OnSendChargeMessage(hasText ? args[0].GetString() : nullptr);
}

bool SimSttService::SetSourceLang(const std::string& language) {
  return Journal().Record(kObject, "SetSourceLang", language).Bool(true);
}

bool SimSttService::StartSubtitle(bool flag) { return Journal().Record(kObject, "StartSubtitle", flag).Bool(true); }
bool SimSttService::StopSubtitle() { return Journal().Record(kObject, "StopSubtitle").Bool(true); }

bool SimSttService::StartTranslate(const std::string& language) {
  return Journal().Record(kObject, "StartTranslate", language).Bool(true);
}

bool SimSttService::StopTranslate() { return Journal().Record(kObject, "StopTranslate").Bool(true); }

// Returns nothing, so any result scripted for this operation has no effect.
void SimSttService::NotifyMeetingStatus(bool active) { Journal().Record(kObject, "NotifyMeetingStatus", active); }

void SimSttService::SetEventHandler(vesksdk::IOvSttServiceHandlerEvent* listener) {
  // Only whether a listener is present is logged, not the pointer itself.
  Journal().Record(kObject, "SetEventHandler", listener != nullptr);
  listener_ = listener;
}

}  // namespace vesksim
