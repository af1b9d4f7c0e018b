// The engine and the SDK meet through virtual tables: an operation is reached by its
// position in the interface's declaration order. These checks pin every operation
// the SDK calls (or the engine calls back) to its position.
//
// How a position is measured (Itanium C++ ABI): a pointer to a virtual member
// function holds the operation's byte offset in the virtual table, plus 1 on x86 and
// most targets (on ARM the offset is stored as is and the adjustment's low bit marks
// the pointer as virtual). The slot index is that offset divided by the pointer size.
// A virtual destructor occupies two slots (complete and deleting destructor), so
// every operation declared after the destructor sits one slot beyond its position.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vesk/engine/VeskEngine.h"

namespace {

// The virtual-table slot of a virtual member function, or -1 when it is not virtual.
template <typename Method>
long VtableSlot(Method method) {
  // Mirrors the Itanium layout of a pointer to member function: a word that is either a function
  // address or a virtual-table offset, then a this-adjustment.
  struct Representation {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  };
  // On an ABI whose member-function pointers are not two words wide, the build fails here rather
  // than reading the wrong bits.
  static_assert(sizeof(Method) == sizeof(Representation), "Itanium member-function-pointer layout");
  Representation rep;
  // The member pointer cannot be converted to integers, so its bytes are copied into the mirror
  // structure.
  std::memcpy(&rep, &method, sizeof rep);
#if defined(__arm__) || defined(__aarch64__)
  // On ARM the virtual flag is the adjustment's low bit. When it is clear the pointer names a
  // non-virtual function, reported as -1.
  if ((rep.adj & 1) == 0) return -1;
  // Here ptr is the raw byte offset. With 8-byte pointers, an offset of 24 gives slot 3.
  return static_cast<long>(rep.ptr / sizeof(void*));
#else
  // Elsewhere a virtual entry stores offset + 1, so ptr is odd. An even ptr is taken as a plain
  // function address and gives -1, which never equals an expected slot.
  if ((rep.ptr & 1) == 0) return -1;
  // Removing the marker bit before dividing turns ptr 25 with 8-byte pointers into (25 - 1) / 8 =
  // slot 3.
  return static_cast<long>((rep.ptr - 1) / sizeof(void*));
#endif
}

// Marks an interface whose checked operations have no virtual destructor declared before them, so
// no position is shifted.
constexpr int kNoDestructor = -1;

// One check: the printable name used in the failure message, the slot measured from the member
// pointer, the declared position, and where the destructor sits among the declarations.
struct PositionCase {
  std::string operation;
  long slot;
  int position;
  int destructorPosition;  // kNoDestructor when the interface declares none before
};

// Converts a declared position into the slot the table should hold. For example, IMeeting::GetId
// at position 3 with the destructor at 0 expects slot 4. IChatMgr::SendChatMessage at position 1
// with kNoDestructor expects slot 1.
long ExpectedSlot(const PositionCase& c) {
  // Only positions strictly after the destructor gain the extra slot. IOvRtmpEvent has its
  // destructor at 3, so OnRtmpPlayStatusReport at position 4 expects slot 5, while an operation at
  // position 2 would keep slot 2.
  bool afterDestructor = c.destructorPosition != kNoDestructor && c.position > c.destructorPosition;
  return c.position + (afterDestructor ? 1 : 0);
}

// Stringizes both names into a label such as "IMeeting::GetId" and measures the slot when the row
// is built. An operation name that is overloaded in its interface makes &Interface::Operation
// ambiguous, and the build fails here.
#define POSITION(Interface, Operation, position, destructorPosition) \
  PositionCase{#Interface "::" #Operation, VtableSlot(&Interface::Operation), position, destructorPosition}

using namespace vesksdk;
using namespace OvRoomCore;

// Only the listed operations are checked. Positions missing from a run, such as IMeeting 2, 25,
// 27, 34 and 35, are not pinned. Inserting a declaration anywhere before a listed operation moves
// that operation and every later one, and fails these rows.
std::vector<PositionCase> Cases() {
  // For IMeeting and IMeetingEvent the destructor is at position 0, so every row there expects
  // position + 1. For example, IMeeting::GetStreamService at 45 expects slot 46. For the camera
  // rows, operation k sits at position 28 + k: k = 1 gives 29 and k = 39 gives 67, and with the
  // destructor at 0 these become slots 30 and 68.
  return {
      POSITION(IMeeting, SetEventHandler, 1, 0),
      POSITION(IMeeting, GetId, 3, 0),
      POSITION(IMeeting, Lock, 4, 0),
      POSITION(IMeeting, Unlock, 5, 0),
      POSITION(IMeeting, SendCustomMessage, 6, 0),
      POSITION(IMeeting, SetConfigDataItem, 7, 0),
      POSITION(IMeeting, GetConfigDataItem, 8, 0),
      POSITION(IMeeting, StartRecord, 9, 0),
      POSITION(IMeeting, StopRecord, 10, 0),
      POSITION(IMeeting, QueryRecordTime, 11, 0),
      POSITION(IMeeting, SetRecordPassword, 12, 0),
      POSITION(IMeeting, StartLive, 13, 0),
      POSITION(IMeeting, StopLive, 14, 0),
      POSITION(IMeeting, GetLiveStatus, 15, 0),
      POSITION(IMeeting, ChangeLiveLayout, 16, 0),
      POSITION(IMeeting, PauseLive, 17, 0),
      POSITION(IMeeting, ResumeLive, 18, 0),
      POSITION(IMeeting, ChangeLiveUser, 19, 0),
      POSITION(IMeeting, CallMCU, 20, 0),
      POSITION(IMeeting, HungupMCU, 21, 0),
      POSITION(IMeeting, UpdateMCULayout, 22, 0),
      POSITION(IMeeting, SetConferenceContinued, 23, 0),
      POSITION(IMeeting, SetIsCommentConfigOpen, 24, 0),
      POSITION(IMeeting, GetPropertyValue, 26, 0),
      POSITION(IMeeting, GetUserService, 28, 0),
      POSITION(IMeeting, GetChatMgr, 29, 0),
      POSITION(IMeeting, GetHandsupMgr, 30, 0),
      POSITION(IMeeting, Reconnect, 31, 0),
      POSITION(IMeeting, LeaveConf, 32, 0),
      POSITION(IMeeting, EndConf, 33, 0),
      POSITION(IMeeting, GetSetting, 36, 0),
      POSITION(IMeeting, UpdateSetting, 37, 0),
      POSITION(IMeeting, SetWaitingRoomStatus, 38, 0),
      POSITION(IMeeting, QueryWaitingRoomUserList, 39, 0),
      POSITION(IMeeting, MoveWaitingRoomUsers, 40, 0),
      POSITION(IMeeting, InteractiveDataToBMS, 41, 0),
      POSITION(IMeeting, QuerySTTStatusMessage, 42, 0),
      POSITION(IMeeting, GetSttService, 43, 0),
      POSITION(IMeeting, SetFollowMuteForMcu, 44, 0),
      POSITION(IMeeting, GetStreamService, 45, 0),

      POSITION(IMeetingEvent, OnPropertyChanged, 1, 0),
      POSITION(IMeetingEvent, OnQuit, 12, 0),
      POSITION(IMeetingEvent, OnSettingChanged, 15, 0),
      POSITION(IMeetingEvent, OnReciveSTTStatusMessage, 19, 0),

      POSITION(IChatMgr, SetEventHandler, 0, kNoDestructor),
      POSITION(IChatMgr, SendChatMessage, 1, kNoDestructor),
      POSITION(IChatMgr, SendCustomMsg, 2, kNoDestructor),
      POSITION(IChatMgr, SendWaitingRoomMessage, 3, kNoDestructor),
      POSITION(IChatMessage, GetStamp, 0, kNoDestructor),
      POSITION(IChatMessage, GetContent, 5, kNoDestructor),
      POSITION(IChatMessage, GetDstLang, 7, kNoDestructor),
      POSITION(IChatMgrEvent, OnRecvChatMessage, 0, kNoDestructor),
      POSITION(IChatMgrEvent, OnRecvSttTransData, 4, kNoDestructor),

      POSITION(IHandsupMgr, SetEventHandler, 0, kNoDestructor),
      POSITION(IHandsupMgr, GetHandsupMemberCount, 1, kNoDestructor),
      POSITION(IHandsupMgr, GetHandsupMember, 2, kNoDestructor),
      POSITION(IHandsupMgr, RequestHandsup, 3, kNoDestructor),
      POSITION(IHandsupMgr, CancelHandsup, 4, kNoDestructor),
      POSITION(IHandsupMgr, AllowClientMemberSpeak, 5, kNoDestructor),
      POSITION(IHandsupMgr, AllowPhoneMemberSpeak, 6, kNoDestructor),
      POSITION(IHandsupMgr, AllowLiveMemberSpeak, 7, kNoDestructor),
      POSITION(IHandsupMgr, InviteMemberToSpeak, 8, kNoDestructor),
      POSITION(IHandsupMember, GetType, 0, kNoDestructor),
      POSITION(IHandsupMember, GetPhoneNum, 4, kNoDestructor),
      POSITION(IHandsupMember, GetHandsupStamp, 10, kNoDestructor),
      POSITION(IHandsupMember, GetContent, 12, kNoDestructor),
      POSITION(IHandsupMgrEvent, OnCancelHandsup, 4, kNoDestructor),
      POSITION(IHandsupMgrEvent, OnInviteToSpeakErr, 9, kNoDestructor),

      POSITION(IOvSttService, SetSourceLang, 0, kNoDestructor),
      POSITION(IOvSttService, StartSubtitle, 1, kNoDestructor),
      POSITION(IOvSttService, StopSubtitle, 2, kNoDestructor),
      POSITION(IOvSttService, StartTranslate, 3, kNoDestructor),
      POSITION(IOvSttService, StopTranslate, 4, kNoDestructor),
      POSITION(IOvSttService, NotifyMeetingStatus, 6, kNoDestructor),
      POSITION(IOvSttService, SetEventHandler, 7, kNoDestructor),
      POSITION(IOvSttServiceHandlerEvent, OnSendChargeMessage, 0, kNoDestructor),

      POSITION(IOvTeamService, SetServerInfo, 0, kNoDestructor),
      POSITION(IOvTeamService, SetEventHandler, 1, kNoDestructor),
      POSITION(IOvTeamService, StartTeams, 3, kNoDestructor),
      POSITION(IOvTeamService, StopTeams, 4, kNoDestructor),
      POSITION(IOvTeamService, UpdateTeamsInfo, 5, kNoDestructor),
      POSITION(IOvTeamService, GetTeamList, 6, kNoDestructor),
      POSITION(IOvTeamService, GetTeamsSetting, 7, kNoDestructor),
      POSITION(IOvTeamService, GetCurrentTeamInfo, 8, kNoDestructor),
      POSITION(IOvTeamService, IsTeamsStart, 9, kNoDestructor),
      POSITION(IOvTeamService, SetTeamsWaittingStop, 10, kNoDestructor),
      POSITION(IOvTeamService, GetTeamsStatus, 11, kNoDestructor),
      POSITION(IOvTeamService, UpdateTeamName, 12, kNoDestructor),
      POSITION(IOvTeamService, AddTeam, 13, kNoDestructor),
      POSITION(IOvTeamService, RemoveTeam, 14, kNoDestructor),
      POSITION(IOvTeamService, AssignUserToTeam, 15, kNoDestructor),
      POSITION(IOvTeamService, RemoveUserFromTeam, 16, kNoDestructor),
      POSITION(IOvTeamService, SwitchAssignedUserToTeam, 17, kNoDestructor),
      POSITION(IOvTeamService, JoinTeam, 18, kNoDestructor),
      POSITION(IOvTeamService, LeaveTeam, 19, kNoDestructor),
      POSITION(IOvTeamService, IgnoreUserInvite, 20, kNoDestructor),
      POSITION(IOvTeamService, AcceptUserInvite, 21, kNoDestructor),
      POSITION(IOvTeamService, TeamChatMessage, 22, kNoDestructor),
      POSITION(IOvTeamService, GetTeamName, 23, kNoDestructor),
      POSITION(IOvTeamService, InviteUserToTeam, 24, kNoDestructor),
      POSITION(IOvTeamService, RandomGenerateTeam, 25, kNoDestructor),
      POSITION(IOvTeamService, GetTeamMembers, 26, kNoDestructor),
      POSITION(IOvTeamService, GetHostUserID, 27, kNoDestructor),
      POSITION(IOvTeamService, GetHostCurrentTeamId, 28, kNoDestructor),
      POSITION(IOvTeamService, GetSelfPresetTeamId, 29, kNoDestructor),
      POSITION(IOvTeamService, GetMainMeetingSelf, 30, kNoDestructor),
      POSITION(IOvTeamService, UpdateUserRawData, 31, kNoDestructor),
      POSITION(IOvTeamService, GetMainMeetingSetting, 32, kNoDestructor),
      POSITION(IOvTeamService, UpdateMainMeetingSetting, 33, kNoDestructor),
      POSITION(IOvTeamService, SetMainMeetingConfigDataItem, 34, kNoDestructor),
      POSITION(IOvTeamService, GetMainMeetingHost, 35, kNoDestructor),
      POSITION(IOvTeamService, TeamSendCustomMessage, 36, kNoDestructor),
      POSITION(IOvTeamServiceEvent, OnStartTeamsSucceed, 0, kNoDestructor),
      POSITION(IOvTeamServiceEvent, OnMainUserPropertiesChanged, 8, kNoDestructor),
      POSITION(IOvTeamServiceEvent, OnUserJoinedTeam, 16, kNoDestructor),
      POSITION(IOvTeamServiceEvent, OnTeamsInfoChanged, 20, kNoDestructor),

      POSITION(IOvUser, GetId, 0, kNoDestructor),
      POSITION(IOvUser, GetProperty, 8, kNoDestructor),
      POSITION(IOvUser, GetPropertyNames, 9, kNoDestructor),
      POSITION(IOvNameList, GetCount, 0, kNoDestructor),
      POSITION(IOvNameList, GetName, 2, kNoDestructor),
      POSITION(IOvNameList, Release, 4, kNoDestructor),
      POSITION(IOvPropertyChangeList, GetCount, 1, 0),
      POSITION(IOvPropertyChangeList, GetChange, 2, 0),
      POSITION(IOvUserService, SetEventHandler, 0, kNoDestructor),
      POSITION(IOvUserService, GetUserCount, 2, kNoDestructor),
      POSITION(IOvUserService, GetOnlineUserCount, 4, kNoDestructor),
      POSITION(IOvUserService, GetOnlineUsers, 5, kNoDestructor),
      POSITION(IOvUserService, GetPhoneUserCount, 6, kNoDestructor),
      POSITION(IOvUserService, GetUserByIndex, 7, kNoDestructor),
      POSITION(IOvUserService, GetSelf, 10, kNoDestructor),
      POSITION(IOvUserService, GetUserByID, 11, kNoDestructor),
      POSITION(IOvUserService, GetWaitingRoomUserByID, 12, kNoDestructor),
      POSITION(IOvUserService, SetPowers, 13, kNoDestructor),
      POSITION(IOvUserService, AddPowers, 14, kNoDestructor),
      POSITION(IOvUserService, RemovePowers, 15, kNoDestructor),
      POSITION(IOvUserService, SwitchPower, 16, kNoDestructor),
      POSITION(IOvUserService, RecoverPower, 17, kNoDestructor),
      POSITION(IOvUserService, KickoutUserByID, 18, kNoDestructor),
      POSITION(IOvUserService, UpdateUserRawData, 19, kNoDestructor),
      POSITION(IOvUserService, UpdateUserCustomStr, 20, kNoDestructor),
      POSITION(IOvUserService, UpdateUserStoreAttribute, 21, kNoDestructor),
      POSITION(IOvUserServiceEvent, OnUserAdded, 0, kNoDestructor),
      POSITION(IOvUserServiceEvent, OnUserPropertiesChanged, 4, kNoDestructor),
      POSITION(IOvUserServiceEvent, OnRecoverRoleFailed, 7, kNoDestructor),

      // Camera-control protocol operation k (1 to 39) maps to camera position 28 + k.
      POSITION(IOvCamera, UvcGetCameraCtrlCaps, 29, 0),
      POSITION(IOvCamera, UvcPowerOn, 34, 0),
      POSITION(IOvCamera, UvcTurnUpBegin, 39, 0),
      POSITION(IOvCamera, UvcSetZoomPosition, 48, 0),
      POSITION(IOvCamera, UvcSetIntellView, 67, 0),
      POSITION(IOvDeviceEvent, OnDeviceStatusChanged, 2, kNoDestructor),
      POSITION(IOvRtmpEvent, OnRtmpPlayStatusReport, 4, 3),
      POSITION(IOvRtmpEvent, OnPlayRtmpErrorReport, 7, 3),

      POSITION(IMemeoryRender, DeliverSurface, 1, 0),
      POSITION(IMemeoryRender, DeliverFrame, 2, 0),
      POSITION(IMemeoryRender, AddRenderEvent, 6, 0),
      POSITION(IMemeoryRender, RemoveRenderEvent, 7, 0),
      POSITION(IMemeoryRender, ObserveTransparentProperty, 10, 0),
      POSITION(IMemeoryRender, ForwardValue, 12, 0),
      POSITION(IImageBuffer, GetFormat, 0, kNoDestructor),
      POSITION(IImageBuffer, GetSize, 5, kNoDestructor),
      POSITION(IImageBuffer, Release, 7, kNoDestructor),
  };
}

#undef POSITION

// A single test walks every row, so any misplaced operation is reported under one test name.
TEST(EngineInterfacesTest, OperationsSitAtTheirPositions) {
  for (const PositionCase& c : Cases()) {
    // EXPECT rather than ASSERT lets the loop continue after a mismatch, so one run lists every
    // misplaced operation together with the position it should have.
    EXPECT_EQ(c.slot, ExpectedSlot(c)) << c.operation << " is not at position " << c.position;
  }
}

}  // namespace
