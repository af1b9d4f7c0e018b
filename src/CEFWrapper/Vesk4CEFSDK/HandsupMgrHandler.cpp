/*
 * Connects the page to the meeting's hands-up manager. The constructor makes this object the
 * manager's listener and registers page functions in the router under "OvRoom4CEF.HandsupMgr".
 * Most of those forward straight to the manager; the two defined here build member lists or sort
 * ids by kind. Each engine notification becomes a page event whose payload is built from
 * MemberRecord, a flattened dictionary of one member. The destructor detaches the listener, so no
 * notification reaches this object after it is destroyed.
 */
#include "Vesk4CEFSDK/HandsupMgrHandler.h"

#include <string>

#include "Vesk4CEFSDK/DictionaryReader.h"
#include "Vesk4CEFSDK/EngineList.h"
#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/EventPayload.h"

using OvRoom4CEF::Fire;
using OvRoom4CEF::Text;
using vesksdk::AnswerFlag;
using vesksdk::DictionaryReader;
using vesksdk::IHandsupMember;
using vesksdk::IHandsupMgr;
using vesksdk::ParamReader;

namespace {

const char kHandsupMgr[] = "OvRoom4CEF.HandsupMgr";

const char kOnHandsupUserListSucceed[] = "onHandsupUserListSucceed";
const char kOnHandsupUserListFailed[] = "onHandsupUserListFailed";
const char kOnRequestHandsupNotify[] = "onRequestHandsupNotify";
const char kOnRequestHandsupErr[] = "onRequestHandsupErr";
const char kOnCancelHandsup[] = "onCancelHandsup";
const char kOnCancelHandsupErr[] = "onCancelHandsupErr";
const char kOnAllowToSpeakNotify[] = "onAllowToSpeakNotify";
const char kOnAllowToSpeakErr[] = "onAllowToSpeakErr";
const char kOnInviteToSpeakNotify[] = "onInviteToSpeakNotify";
const char kOnInviteToSpeakErr[] = "onInviteToSpeakErr";

// Member record keys.
const char kType[] = "type";
const char kOperType[] = "operType";
const char kUserID[] = "userID";
const char kStatus[] = "status";
const char kPhoneNum[] = "phoneNum";
const char kName[] = "name";
const char kLiveID[] = "liveID";
const char kFaceURL[] = "faceURL";
const char kEmail[] = "email";
const char kExtend[] = "extend";
const char kContent[] = "content";
const char kHandsupStamp[] = "handsupStamp";
const char kAllowSpeakStamp[] = "allowSpeakStamp";

// Event payload keys.
const char kMember[] = "member";
const char kMembers[] = "members";
const char kFromLive[] = "fromLive";
const char kErrorID[] = "errorID";
const char kFromID[] = "fromID";
const char kInvitedID[] = "invitedID";

// The "type" codes of hands-up members.
constexpr int64_t kClientUser = 1;
constexpr int64_t kLiveViewer = 2;
constexpr int64_t kPhoneParticipant = 3;

// A null member (an engine fault) gives a record without keys.
CefRefPtr<CefDictionaryValue> MemberRecord(const IHandsupMember* member) {
  // A null member still yields an empty dictionary, so a payload or list keeps the member's slot.
  CefRefPtr<CefDictionaryValue> record = CefDictionaryValue::Create();
  if (!member) return record;
  // Numbers are stored as doubles to match JavaScript numbers. 32-bit ids fit exactly, but a
  // 64-bit stamp above 2^53 would lose its low bits.
  record->SetDouble(kType, member->GetType());
  record->SetDouble(kOperType, member->GetOperType());
  record->SetDouble(kUserID, member->GetUserID());
  record->SetDouble(kStatus, member->GetStatus());
  record->SetString(kPhoneNum, Text(member->GetPhoneNum()));
  record->SetString(kName, Text(member->GetName()));
  record->SetString(kLiveID, Text(member->GetLiveID()));
  record->SetString(kFaceURL, Text(member->GetFaceURL()));
  record->SetString(kEmail, Text(member->GetEmail()));
  record->SetString(kExtend, Text(member->GetExtend()));
  record->SetString(kContent, Text(member->GetContent()));
  record->SetDouble(kHandsupStamp, static_cast<double>(member->GetHandsupStamp()));
  record->SetDouble(kAllowSpeakStamp, static_cast<double>(member->GetAllowSpeakStamp()));
  return record;
}

CefRefPtr<CefListValue> MemberRecords(const std::vector<IHandsupMember*>& members) {
  CefRefPtr<CefListValue> records = CefListValue::Create();
  // Each list index matches the vector index, because null entries become empty records rather
  // than being skipped.
  for (size_t i = 0; i < members.size(); ++i) records->SetDictionary(i, MemberRecord(members[i]));
  return records;
}

// {"member": record, "errorID": error}
CefRefPtr<CefDictionaryValue> MemberError(const IHandsupMember* member, uint32_t error) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetDictionary(kMember, MemberRecord(member));
  payload->SetDouble(kErrorID, error);
  return payload;
}

// The ids of the members a page asks to lower hands for, sorted by member kind.
struct MemberIds {
  std::vector<uint32_t> userIds;
  std::vector<std::string> phoneNums;
  std::vector<std::string> liveIds;

  bool empty() const { return userIds.empty() && phoneNums.empty() && liveIds.empty(); }
};

MemberIds SortByKind(const CefRefPtr<CefListValue>& members) {
  MemberIds ids;
  const ParamReader elements(members);
  // Elements that are not dictionaries are skipped. For example,
  // [{"type":1,"userID":7},{"type":3,"phoneNum":"x"},5] gives userIds [7] and phoneNums ["x"], and
  // the 5 is dropped.
  for (size_t i = 0; i < elements.Count(); ++i) {
    if (elements.TypeAt(i) != VTYPE_DICTIONARY) continue;
    const DictionaryReader member(elements.Dictionary(i));
    switch (member.Int(kType)) {
      case kClientUser: ids.userIds.push_back(member.UInt(kUserID)); break;
      case kLiveViewer: ids.liveIds.push_back(member.String(kLiveID)); break;
      case kPhoneParticipant: ids.phoneNums.push_back(member.String(kPhoneNum)); break;
      default: break;  // not a kind of member that raises hands
    }
  }
  return ids;
}

}  // namespace

HandsupMgrHandler::HandsupMgrHandler(vesksdk::IHandsupMgr* handsupMgr, uint32_t meetingId)
    : handsupMgr_(handsupMgr), meetingId_(meetingId) {
  // The handler is attached before the page functions are registered, so events and calls are both
  // live once construction ends.
  handsupMgr_->SetEventHandler(this);
  RegisterPageEventFunctions(kHandsupMgr, 2);
  RegisterMember(kHandsupMgr, "getHandsupMembers", this, &HandsupMgrHandler::GetHandsupMembers, 0);
  RegisterForward<&IHandsupMgr::RequestHandsup>(kHandsupMgr, "requestHandsup", handsupMgr_, 1);
  RegisterMember(kHandsupMgr, "cancelHandsup", this, &HandsupMgrHandler::CancelHandsup, 1);
  RegisterForward<&IHandsupMgr::AllowClientMemberSpeak>(kHandsupMgr, "allowClientMemberSpeak", handsupMgr_, 1);
  RegisterForward<&IHandsupMgr::AllowPhoneMemberSpeak>(kHandsupMgr, "allowPhoneMemberSpeak", handsupMgr_, 1);
  RegisterForward<&IHandsupMgr::AllowLiveMemberSpeak>(kHandsupMgr, "allowLiveMemberSpeak", handsupMgr_, 1);
  RegisterForward<&IHandsupMgr::InviteMemberToSpeak>(kHandsupMgr, "inviteMemberToSpeak", handsupMgr_, 1);
}

HandsupMgrHandler::~HandsupMgrHandler() {
  // Detached so that the engine cannot reach a destroyed listener.
  handsupMgr_->SetEventHandler(nullptr);
}

// ---- page functions ----

PAGE_FUNCTION(HandsupMgrHandler::GetHandsupMembers) {
  CefRefPtr<CefListValue> records = CefListValue::Create();
  // Records go in at the engine's own index. A null member is left out of the list, and the lambda
  // reports false for that index.
  vesksdk::ForEachEngineEntry("hands-up members", handsupMgr_->GetHandsupMemberCount(), [&](uint32_t index) {
    const IHandsupMember* member = handsupMgr_->GetHandsupMember(index);
    if (member) records->SetDictionary(index, MemberRecord(member));
    return member != nullptr;
  });
  // An empty hands-up list is answered exactly like a failure: a false flag with a false value.
  if (records->GetSize() == 0) {
    vesksdk::SetResult(result, false, false);
    return;
  }
  vesksdk::SetResult(result, true, records);
}

PAGE_FUNCTION(HandsupMgrHandler::CancelHandsup) {
  // The first parameter is the list of member records. An absent or non-list first parameter gives
  // an empty id set.
  const MemberIds ids = SortByKind(ParamReader(params).List(0));
  // When no record has a usable type, the call is answered false without reaching the manager.
  if (ids.empty()) {
    vesksdk::SetResult(result, false, false);
    return;
  }
  AnswerFlag(result, handsupMgr_->CancelHandsup(ids.userIds, ids.phoneNums, ids.liveIds));
}

// ---- IHandsupMgrEvent ----

void HandsupMgrHandler::OnHandsupUserListSucceed() {
  N2JCallbackHandler::Instance()->FireEvent(kOnHandsupUserListSucceed, true);
}

void HandsupMgrHandler::OnHandsupUserListFailed(uint32_t error) {
  N2JCallbackHandler::Instance()->FireEvent(kOnHandsupUserListFailed, error);
}

void HandsupMgrHandler::OnRequestHandsupNotify(IHandsupMember* member, bool fromLive) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetDictionary(kMember, MemberRecord(member));
  payload->SetBool(kFromLive, fromLive);
  Fire(kOnRequestHandsupNotify, payload);
}

void HandsupMgrHandler::OnRequestHandsupErr(IHandsupMember* member, uint32_t error) {
  Fire(kOnRequestHandsupErr, MemberError(member, error));
}

void HandsupMgrHandler::OnCancelHandsup(std::vector<IHandsupMember*> members) {
  // An empty cancel list fires nothing. OnCancelHandsupErr, by contrast, fires even with an empty
  // member list.
  if (members.empty()) return;
  N2JCallbackHandler::Instance()->FireEvent(kOnCancelHandsup, MemberRecords(members));
}

void HandsupMgrHandler::OnCancelHandsupErr(const std::vector<IHandsupMember*>& members, uint32_t error) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetList(kMembers, MemberRecords(members));
  payload->SetDouble(kErrorID, error);
  Fire(kOnCancelHandsupErr, payload);
}

void HandsupMgrHandler::OnAllowToSpeakNotify(IHandsupMember* member) {
  Fire(kOnAllowToSpeakNotify, MemberRecord(member));
}

void HandsupMgrHandler::OnAllowToSpeakErr(IHandsupMember* member, uint32_t error) {
  Fire(kOnAllowToSpeakErr, MemberError(member, error));
}

// Both ids go out as doubles, which hold every uint32 value exactly.
void HandsupMgrHandler::OnInviteToSpeakNotify(uint32_t fromId, uint32_t invitedId) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetDouble(kFromID, fromId);
  payload->SetDouble(kInvitedID, invitedId);
  Fire(kOnInviteToSpeakNotify, payload);
}

void HandsupMgrHandler::OnInviteToSpeakErr(uint32_t invitedId, uint32_t error) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetDouble(kInvitedID, invitedId);
  payload->SetDouble(kErrorID, error);
  Fire(kOnInviteToSpeakErr, payload);
}
