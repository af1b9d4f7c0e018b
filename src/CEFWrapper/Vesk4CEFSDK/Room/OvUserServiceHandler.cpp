/*
 * Implements the user service handler. The constructor attaches the handler as the user service's
 * event listener and registers each page function under the service name, and the destructor
 * detaches it again. Page functions read their parameters through ParamReader, call the engine and
 * answer through SetResult in one of a few shapes: a plain value, an outcome, a flag or no user.
 * Engine notifications become CEF lists or dictionaries and are fired as page events through the
 * N2JCallbackHandler singleton. Arrivals are looked up into full user records, while removals send
 * only ids. All numbers travel to pages as doubles.
 */
#include "Vesk4CEFSDK/Room/OvUserServiceHandler.h"

#include <string>
#include <vector>

#include <glog/logging.h>

#include "Vesk4CEFSDK/BridgeValues.h"
#include "Vesk4CEFSDK/EngineList.h"
#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/UserRecord.h"

using vesksdk::ParamReader;
using vesksdk::SetResult;

namespace OvRoom4CEF {
namespace {

// Every page function below is registered under this service name, and pages address the functions
// through it.
const char kService[] = "OvRoom4CEF.UserService";

// These are the names of the page events, one for each engine notification handled at the end of
// this file.
const char kOnUserAdded[] = "onUserAdded";
const char kOnUserRemoved[] = "onUserRemoved";
const char kOnWaitingRoomUserAdded[] = "onWaitingRoomUserAdded";
const char kOnWaitingRoomUserRemoved[] = "onWaitingRoomUserRemoved";
const char kOnUserPropertiesChanged[] = "onUserPropertiesChanged";
const char kOnRoleLost[] = "onRoleLost";
const char kOnSwitchRoleFailed[] = "onSwitchRoleFailed";
const char kOnRecoverRoleFailed[] = "onRecoverRoleFailed";

// These are the keys of the event payload dictionaries; "id" is also the key that each
// GetUsersProperty entry uses for its user.
const char kKeyId[] = "id";
const char kKeyUser[] = "user";
const char kKeyUpdate[] = "update";
const char kKeyOperator[] = "operator";
const char kKeyRoles[] = "roles";
const char kKeyError[] = "error";
const char kKeyFrom[] = "from";
const char kKeyTo[] = "to";

// A list parameter of numbers, each truncated to an unsigned 32-bit value; a missing
// or mistyped list gives no values.
std::vector<uint32_t> ReadUIntList(const ParamReader& params, size_t index) {
  // The vector is sized to the list's count first, so each index can be filled in place; a list of
  // 3 and 7.9 gives 3 and 7.
  const ParamReader list(params.List(index));
  std::vector<uint32_t> values(list.Count());
  for (size_t i = 0; i < values.size(); ++i) values[i] = list.UInt(i);
  return values;
}

// Engine numbers travel to pages as doubles, whatever their range.
CefRefPtr<CefListValue> NumberList(const uint32_t* values, uint32_t count) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  // A null array gives an empty list instead of count empty slots, so a notification without ids
  // still fires with [].
  if (!values) return list;
  list->SetSize(count);
  // A double holds every uint32_t exactly, so 4000000000 reaches the page as 4000000000 and not as
  // a negative int.
  for (uint32_t i = 0; i < count; ++i) list->SetDouble(i, values[i]);
  return list;
}

// "roles" is present only when the engine handed over a role array.
void SetRoles(CefDictionaryValue& payload, const uint32_t* roles, uint32_t count) {
  // When the engine passes no array, the page sees no "roles" field at all; a non-null array with
  // count 0 gives an empty list instead.
  if (roles) payload.SetList(kKeyRoles, NumberList(roles, count));
}

// "outcome" answer: status true with the engine's bool.
void SetOutcome(CefRefPtr<CefValue> result, bool succeeded) { SetResult(result, true, succeeded); }
// "flag" answer: status is the engine's bool, data true on success only.
void SetFlag(CefRefPtr<CefValue> result, bool succeeded) { SetResult(result, succeeded, succeeded); }
// A user that is not there: status false without data.
void SetNoUser(CefRefPtr<CefValue> result) { SetResult(result, false, 0); }

// Every event of this handler goes through the one process-wide callback handler, so the handler
// holds no page reference of its own.
N2JCallbackHandler* Events() { return N2JCallbackHandler::Instance(); }

}  // namespace

// The trailing number of each registration equals the parameters that function reads, except
// updateUserCustomStr, which also reads an optional id.
OvUserServiceHandler::OvUserServiceHandler(OvRoomCore::IOvUserService* userService, uint32_t meetingId)
    : userService_(userService), meetingId_(meetingId) {
  LOG(INFO) << LogPrefix() << "new OvUserServiceHandler:" << this;
  if (userService_) userService_->SetEventHandler(this);

  RegisterMember(kService, "getUserCount", this, &OvUserServiceHandler::GetUserCount, 0);
  RegisterMember(kService, "getOnlineUserCount", this, &OvUserServiceHandler::GetOnlineUserCount, 0);
  RegisterMember(kService, "getOnlineUsers", this, &OvUserServiceHandler::GetOnlineUsers, 0);
  RegisterMember(kService, "getPhoneUserCount", this, &OvUserServiceHandler::GetPhoneUserCount, 0);
  RegisterMember(kService, "kickoutUserByID", this, &OvUserServiceHandler::KickoutUserByID, 1);
  RegisterMember(kService, "getSelf", this, &OvUserServiceHandler::GetSelf, 0);
  RegisterMember(kService, "getUsers", this, &OvUserServiceHandler::GetUsers, 0);
  RegisterMember(kService, "getUserByID", this, &OvUserServiceHandler::GetUserByID, 1);
  RegisterMember(kService, "getUsersProperty", this, &OvUserServiceHandler::GetUsersProperty, 1);
  RegisterMember(kService, "setPowers", this, &OvUserServiceHandler::SetPowers, 2);
  RegisterMember(kService, "addPowers", this, &OvUserServiceHandler::AddPowers, 2);
  RegisterMember(kService, "removePowers", this, &OvUserServiceHandler::RemovePowers, 2);
  RegisterMember(kService, "switchPower", this, &OvUserServiceHandler::SwitchPower, 3);
  RegisterMember(kService, "recoverPower", this, &OvUserServiceHandler::RecoverPower, 2);
  RegisterPageEventFunctions(kService, kNoUnregisterEvent);
  RegisterMember(kService, "updateUserRawData", this, &OvUserServiceHandler::UpdateUserRawData, 2);
  RegisterMember(kService, "updateUserCustomStr", this, &OvUserServiceHandler::UpdateUserCustomStr, 1);
  RegisterMember(kService, "updateUserStoreAttribute", this, &OvUserServiceHandler::UpdateUserStoreAttribute, 3);
}

OvUserServiceHandler::~OvUserServiceHandler() {
  LOG(INFO) << LogPrefix() << "~OvUserServiceHandler:" << this;
  // Detaching here keeps the engine from calling into a handler that is being destroyed.
  if (userService_) userService_->SetEventHandler(nullptr);
  // The base class then takes every function out of the router.
}

// For meeting 12 this gives "[meeting-12] ".
std::string OvUserServiceHandler::LogPrefix() const { return "[meeting-" + std::to_string(meetingId_) + "] "; }

// ---- page functions ----
// The room-service group builds this handler only with a user service; the members
// still answer their failure form without one rather than dereference null.

PAGE_FUNCTION(OvUserServiceHandler::GetUserCount) {
  // Without a service the answer is status false with data false, the same shape the count and
  // list functions use.
  if (!userService_) return SetResult(result, false, false);
  SetResult(result, true, userService_->GetUserCount());
}

PAGE_FUNCTION(OvUserServiceHandler::GetOnlineUserCount) {
  if (!userService_) return SetResult(result, false, false);
  SetResult(result, true, userService_->GetOnlineUserCount());
}

PAGE_FUNCTION(OvUserServiceHandler::GetOnlineUsers) {
  if (!userService_) return SetResult(result, false, false);
  std::vector<OvRoomCore::IOvUser*> users;
  userService_->GetOnlineUsers(users);
  SetResult(result, true, MakeUserRecordList(users));
}

PAGE_FUNCTION(OvUserServiceHandler::GetPhoneUserCount) {
  if (!userService_) return SetResult(result, false, false);
  SetResult(result, true, userService_->GetPhoneUserCount());
}

PAGE_FUNCTION(OvUserServiceHandler::KickoutUserByID) {
  // A refused kickout reads as false for both status and data.
  if (!userService_) return SetFlag(result, false);
  SetFlag(result, userService_->KickoutUserByID(ParamReader(params).UInt(0)));
}

PAGE_FUNCTION(OvUserServiceHandler::GetSelf) {
  // A null record, whether from a missing service or from MakeUserRecord, leads to the no-user
  // answer.
  CefRefPtr<CefDictionaryValue> record = userService_ ? MakeUserRecord(userService_->GetSelf()) : nullptr;
  if (!record) return SetNoUser(result);
  SetResult(result, true, record);
}

PAGE_FUNCTION(OvUserServiceHandler::GetUsers) {
  const uint32_t count = userService_ ? userService_->GetUserCount() : 0;
  // Zero users is answered as a failure rather than an empty list, so a page sees an empty meeting
  // the same way as a missing service.
  if (count == 0) return SetResult(result, false, false);
  CefRefPtr<CefListValue> users = CefListValue::Create();
  // The user at each index is appended through AppendUserRecord, and its result is what the
  // callback returns to ForEachEngineEntry.
  vesksdk::ForEachEngineEntry("users", count, [&](uint32_t index) {
    return AppendUserRecord(*users, userService_->GetUserByIndex(index));
  });
  SetResult(result, true, users);
}

PAGE_FUNCTION(OvUserServiceHandler::GetUserByID) {
  const uint32_t userId = ParamReader(params).UInt(0);
  CefRefPtr<CefDictionaryValue> record = userService_ ? MakeUserRecord(userService_->GetUserByID(userId)) : nullptr;
  if (!record) return SetNoUser(result);
  SetResult(result, true, record);
}

PAGE_FUNCTION(OvUserServiceHandler::GetUsersProperty) {
  // An empty property name asks for full records; any other name gives one small entry per user,
  // holding the user's id and that property.
  const std::string property = ParamReader(params).String(0);
  const uint32_t count = userService_ ? userService_->GetUserCount() : 0;
  if (count == 0) return SetResult(result, false, false);
  CefRefPtr<CefListValue> users = CefListValue::Create();
  vesksdk::ForEachEngineEntry("users", count, [&](uint32_t index) {
    OvRoomCore::IOvUser* user = userService_->GetUserByIndex(index);
    // A null user makes the callback return false, and no entry is added for that index.
    if (!user) return false;
    if (property.empty()) return AppendUserRecord(*users, user);
    vesksdk::Variant value;
    // c_str() would cut a name that holds a NUL short, so such a name is never asked for and its
    // value stays a default Variant.
    if (!vesksdk::HoldsNul(property)) user->GetProperty(property.c_str(), value);
    CefRefPtr<CefDictionaryValue> entry = CefDictionaryValue::Create();
    // The id is sent here as a decimal string, while events send user ids as doubles; user 42 with
    // property "x" gives {"id": "42", "x": value}.
    entry->SetString(kKeyId, std::to_string(user->GetId()));
    vesksdk::SetVariant(*entry, property, value);
    users->SetDictionary(users->GetSize(), entry);
    return true;
  });
  SetResult(result, true, users);
}

PAGE_FUNCTION(OvUserServiceHandler::SetPowers) {
  if (!userService_) return SetResult(result, false, false);
  const ParamReader reader(params);
  // The powers are parameter 1 and the user is parameter 0. SetPowers takes a single user, whereas
  // AddPowers and RemovePowers read parameter 0 as a list of users.
  const std::vector<uint32_t> powers = ReadUIntList(reader, 1);
  SetOutcome(result,
             userService_->SetPowers(reader.UInt(0), powers.data(), static_cast<uint32_t>(powers.size())));
}

PAGE_FUNCTION(OvUserServiceHandler::AddPowers) {
  if (!userService_) return SetResult(result, false, false);
  const ParamReader reader(params);
  const std::vector<uint32_t> powers = ReadUIntList(reader, 1);
  // The list of users is a temporary that lives only until this statement ends, so the engine sees
  // it only during the call.
  SetOutcome(result, userService_->AddPowers(ReadUIntList(reader, 0), powers.data(),
                                             static_cast<uint32_t>(powers.size())));
}

PAGE_FUNCTION(OvUserServiceHandler::RemovePowers) {
  if (!userService_) return SetResult(result, false, false);
  const ParamReader reader(params);
  const std::vector<uint32_t> powers = ReadUIntList(reader, 1);
  SetOutcome(result, userService_->RemovePowers(ReadUIntList(reader, 0), powers.data(),
                                                static_cast<uint32_t>(powers.size())));
}

PAGE_FUNCTION(OvUserServiceHandler::SwitchPower) {
  if (!userService_) return SetResult(result, false, false);
  const ParamReader reader(params);
  // The first two parameters are read as unsigned and the third as a signed int.
  SetOutcome(result, userService_->SwitchPower(reader.UInt(0), reader.UInt(1), reader.Int(2)));
}

PAGE_FUNCTION(OvUserServiceHandler::RecoverPower) {
  if (!userService_) return SetResult(result, false, false);
  const ParamReader reader(params);
  SetOutcome(result, userService_->RecoverPower(reader.UInt(0), reader.Int(1)));
}

PAGE_FUNCTION(OvUserServiceHandler::UpdateUserRawData) {
  if (!userService_) return SetFlag(result, false);
  const ParamReader reader(params);
  SetFlag(result, userService_->UpdateUserRawData(reader.UInt(0), reader.String(1)));
}

PAGE_FUNCTION(OvUserServiceHandler::UpdateUserCustomStr) {
  if (!userService_) return SetFlag(result, false);
  const ParamReader reader(params);
  // The user id is optional; a lone text goes with id 0.
  SetFlag(result, userService_->UpdateUserCustomStr(reader.String(0).c_str(), reader.UInt(1)));
}

PAGE_FUNCTION(OvUserServiceHandler::UpdateUserStoreAttribute) {
  if (!userService_) return SetFlag(result, false);
  const ParamReader reader(params);
  // Both texts are c_str() pointers of temporaries, which stay valid only until the call returns.
  SetFlag(result, userService_->UpdateUserStoreAttribute(reader.UInt(0), reader.String(1).c_str(),
                                                         reader.String(2).c_str()));
}

// ---- IOvUserServiceEvent ----

void OvUserServiceHandler::OnUserAdded(const uint32_t* userIds, uint32_t count) {
  CefRefPtr<CefListValue> users = CefListValue::Create();
  // userService_ is used without a check because notifications come only from a service the
  // constructor attached to. Because the null test on the array sits in the loop condition, a null
  // array gives an empty list.
  for (uint32_t i = 0; userIds && i < count; ++i) AppendUserRecord(*users, userService_->GetUserByID(userIds[i]));
  Events()->FireEvent(kOnUserAdded, users);
}

void OvUserServiceHandler::OnUserRemoved(const uint32_t* userIds, uint32_t count) {
  // Removed users can no longer be looked up, so only their ids are sent, as numbers.
  Events()->FireEvent(kOnUserRemoved, NumberList(userIds, count));
}

void OvUserServiceHandler::OnWaitingRoomUserAdded(const uint32_t* userIds, uint32_t count) {
  CefRefPtr<CefListValue> users = CefListValue::Create();
  for (uint32_t i = 0; userIds && i < count; ++i) {
    // Waiting-room users are looked up through GetWaitingRoomUserByID rather than GetUserByID.
    AppendUserRecord(*users, userService_->GetWaitingRoomUserByID(userIds[i]));
  }
  Events()->FireEvent(kOnWaitingRoomUserAdded, users);
}

void OvUserServiceHandler::OnWaitingRoomUserRemoved(const uint32_t* userIds, uint32_t count) {
  Events()->FireEvent(kOnWaitingRoomUserRemoved, NumberList(userIds, count));
}

void OvUserServiceHandler::OnUserPropertiesChanged(uint32_t userId, OvRoomCore::IOvPropertyChangeList* changes) {
  const uint32_t count = changes ? changes->GetCount() : 0;
  // A null or empty change list fires no event at all.
  if (count == 0) return;
  CefRefPtr<CefListValue> update = CefListValue::Create();
  // The name and the two values are declared once and passed to GetChange for every index.
  std::string name;
  vesksdk::Variant oldValue;
  vesksdk::Variant newValue;
  vesksdk::ForEachEngineEntry("property changes", count, [&](uint32_t index) {
    // When GetChange fails for an index, the callback returns false and adds nothing for that
    // index.
    if (!changes->GetChange(index, name, oldValue, newValue)) return false;
    update->SetDictionary(update->GetSize(), vesksdk::MakePropertyChange(name.c_str(), oldValue, newValue));
    return true;
  });
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  // The payload looks like {"user": 7, "update": [...]}, with the user id sent as a double.
  payload->SetDouble(kKeyUser, userId);
  payload->SetList(kKeyUpdate, update);
  Events()->FireEvent(kOnUserPropertiesChanged, payload);
}

void OvUserServiceHandler::OnRoleLost(uint32_t operatorId, const uint32_t* roles, uint32_t count) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  // The operator id is sent as a double, and "roles" appears only when the engine passed an array.
  payload->SetDouble(kKeyOperator, operatorId);
  SetRoles(*payload, roles, count);
  Events()->FireEvent(kOnRoleLost, payload);
}

void OvUserServiceHandler::OnSwitchRoleFailed(uint32_t error, uint32_t fromRole, uint32_t toRole,
                                              const uint32_t* roles, uint32_t count) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  // A failure from role 1 to role 2 with error 5 gives {"error": 5, "from": 1, "to": 2}, plus
  // "roles" when an array came.
  payload->SetDouble(kKeyError, error);
  payload->SetDouble(kKeyFrom, fromRole);
  payload->SetDouble(kKeyTo, toRole);
  SetRoles(*payload, roles, count);
  Events()->FireEvent(kOnSwitchRoleFailed, payload);
}

void OvUserServiceHandler::OnRecoverRoleFailed(uint32_t error, uint32_t fromRole, const uint32_t* roles,
                                               uint32_t count) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  // The payload has the same shape as the switch failure but without "to".
  payload->SetDouble(kKeyError, error);
  payload->SetDouble(kKeyFrom, fromRole);
  SetRoles(*payload, roles, count);
  Events()->FireEvent(kOnRecoverRoleFailed, payload);
}

}  // namespace OvRoom4CEF
