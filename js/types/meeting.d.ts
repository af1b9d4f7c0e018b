/// <reference path="../PryxVeskSDK.d.ts" />
/**
 * Typings of the services of a joined meeting: "OvRoom4CEF.Meeting",
 * "OvRoom4CEF.Chat" and "OvRoom4CEF.HandsupMgr". They exist from the
 * "onJoinedSuccess" event until "onQuit"; outside that time every call fails
 * as an unknown function.
 *
 * Most functions answer with the engine's success flag: `ResultStatus` is the
 * flag and `ResultData` is true only on success (`FlagResult`). Numbers for
 * user ids are truncated to unsigned 32-bit integers. Engine outcomes that come
 * later arrive as events.
 */
declare namespace VeskSDK {
  /** `ResultStatus` is the engine's flag; `ResultData` is present (true) only on success. */
  type FlagResult = Promise<Result<true>>;

  /** A meeting property value: numbers other than 32-bit ints arrive as doubles; sets as sorted lists. */
  type PropertyValue = boolean | number | string | null | Array<boolean | number | string>;

  /** Payload of a property-change event. */
  interface PropertyChange<T = PropertyValue> {
    PropName: string;
    PropOldValue: T;
    PropNewValue: T;
  }

  // ---- OvRoom4CEF.Meeting ----

  /** Outcome of an MCU call or hang-up. */
  interface McuResult {
    status: number;
    address: string;
    config: string;
  }

  interface MeetingEvents {
    /** Any meeting property changed, "status" included. */
    onMeetingPropertyChanged: PropertyChange;
    /** A custom message from user `from`. */
    onReciveCustomMessage: { from: number; message: string };
    onConfigDataChanged: { index: number; old: string; new: string };
    /** The engine's result code of `startRecord`. */
    onStartRecordResult: number;
    /** The engine's result code of `stopRecord`. */
    onStopRecordResult: number;
    onCallMCUResult: McuResult;
    onHungupMCUResult: McuResult;
    onUpdateLayoutMCUResult: { status: number };
    /** The meeting asks whether it should go on; answer with `setConferenceContinued`. */
    onQueryConferenceContinued: true;
    onNetWorkWarning: 1;
    onBeforeQuit: true;
    /** The meeting ended for this client, with the engine's reason; its services are gone. */
    onQuit: number;
    /** Note the spelling: "userID" here, "userId" in `onSetWaitingRoomStatusChanged`. */
    onSettingChanged: { userID: number; changedSetting: string };
    onLiveOperationFailed: { type: number; errorID: number };
    onSetWaitingRoomStatusChanged: { isOpen: boolean; userId: number };
    onQueryWaitingStatus: { isSucceed: boolean };
    onReciveSTTStatusMessage: { sttStatus: number };
  }

  /**
   * The joined meeting. It has no `unregisterEvent`: call the function that
   * `registerEvent` returned, or the `unregisterEvent` of another page service.
   */
  interface MeetingService extends EventSource<MeetingEvents> {
    /** Leaves the meeting; "onQuit" follows. Always succeeds. */
    leaveConf(): Promise<Result<true>>;
    /** Ends the meeting for everyone; "onQuit" follows. Always succeeds. */
    endConf(): Promise<Result<true>>;
    /** Always `ResultStatus` true; `ResultData` is the engine's outcome. */
    reconnect(): Promise<Result<boolean>>;
    /** The meeting id, the number in the SDK's "[meeting-<id>] " log lines. */
    id(): Promise<Result<number>>;
    lock(): FlagResult;
    unlock(): FlagResult;
    sendCustomMessage(receiverUserId: number, message: string): FlagResult;
    /** The status arrives as "onReciveSTTStatusMessage". */
    querySTTStatusMessage(): FlagResult;
    setConfigDataItem(index: number, value: string): FlagResult;
    /** `ResultStatus` false with "" when the meeting has no item at `index`. */
    getConfigDataItem(index: number): Promise<Result<string>>;
    /** The outcome arrives as "onStartRecordResult"; `value` (default 0) is the engine's. */
    startRecord(value?: number): FlagResult;
    /** The outcome arrives as "onStopRecordResult". */
    stopRecord(value?: number): FlagResult;
    queryRecordTime(): FlagResult;
    /** The password is never logged. */
    setRecordPassword(password: string): FlagResult;
    /** The outcome arrives as "onCallMCUResult". */
    callMCU(text: string): FlagResult;
    /** The outcome arrives as "onHungupMCUResult". */
    hungupMCU(text: string): FlagResult;
    /** The outcome arrives as "onUpdateLayoutMCUResult". */
    updateMCULayout(layout: string): FlagResult;
    setConferenceContinued(continued: boolean): FlagResult;
    /** `ResultStatus` false, without data, for an unknown property. */
    getPropertyValue(name: string): Promise<Result<PropertyValue>>;
    /** Always succeeds. */
    setIsCommentConfigOpen(open: boolean): Promise<Result<true>>;
    startLive(first: string, second: string): FlagResult;
    stopLive(): FlagResult;
    getLiveStatus(): FlagResult;
    changeLiveLayout(layout: string): FlagResult;
    pauseLive(): FlagResult;
    resumeLive(): FlagResult;
    /** Parameters are ignored. */
    changeLiveUser(...ignored: unknown[]): FlagResult;
    /** The meeting's settings text; always `ResultStatus` true. */
    getSetting(): Promise<Result<string>>;
    /** Changes arrive as "onSettingChanged". */
    updateSetting(first: string, second: string): FlagResult;
    /** The outcome arrives as "onSetWaitingRoomStatusChanged". */
    setWaitingRoomStatus(open: boolean): FlagResult;
    queryWaitingRoomUserList(): FlagResult;
    dropUserToWaitingRoom(userIds: number[]): FlagResult;
    admitWaitingRoomUserToMeeting(userIds: number[]): FlagResult;
    interactiveDataToBMS(text: string): FlagResult;
    setFollowMuteForMcu(follow: boolean): FlagResult;
  }

  // ---- OvRoom4CEF.Chat ----

  /** A received chat, custom or waiting-room message. */
  interface ChatMessageRecord {
    stamp: string;
    senderName: string;
    /** A signed 32-bit integer: ids above 2^31 arrive negative. */
    senderID: number;
    receiverName: string;
    /** A signed 32-bit integer: ids above 2^31 arrive negative. */
    receiverID: number;
    content: string;
  }

  /** A speech-to-text caption or its translation. */
  interface SttMessageRecord extends ChatMessageRecord {
    srcLang: string;
    dstLang: string;
  }

  interface ChatEvents {
    onRecvChatMessage: ChatMessageRecord;
    onRecvChatCustomMsg: ChatMessageRecord;
    onRecvWaitingRoomChatMessage: ChatMessageRecord;
    onRecvSttData: SttMessageRecord;
    onRecvSttTransData: SttMessageRecord;
  }

  /**
   * Chat of the joined meeting. The first text of each send designates the
   * receiver or target as the engine defines it. A sent message is not echoed
   * back as a received one.
   */
  interface ChatService extends EventSource<ChatEvents> {
    /**
     * Raw unregistration; prefer the function that `registerEvent` returned.
     * `allClear` drops the name for every window; `queryId` 0 drops every
     * registration of this window under the name, another id just that one.
     */
    unregisterEvent(name: string, allClear: boolean, queryId?: number): Promise<Result<true>>;
    sendMessage(target: string, message: string): FlagResult;
    sendCustomMsg(target: string, message: string): FlagResult;
    sendWaitingRoomMessage(target: string, message: string): FlagResult;
    /** Does nothing and writes no result, so it resolves to null. */
    saveMessages(...ignored: unknown[]): Promise<null>;
  }

  // ---- OvRoom4CEF.HandsupMgr ----

  /** 1 client user, 2 live-stream viewer, 3 phone participant. */
  type HandsupMemberKind = 1 | 2 | 3;

  /** A raised hand. Stamps are milliseconds and may exceed 2^32. */
  interface HandsupMember {
    type: number;
    operType: number;
    userID: number;
    status: number;
    phoneNum: string;
    name: string;
    liveID: string;
    faceURL: string;
    email: string;
    extend: string;
    content: string;
    handsupStamp: number;
    allowSpeakStamp: number;
  }

  /** Which hand to lower: the key read depends on `type`. */
  type HandsupMemberId =
    | { type: 1; userID: number }
    | { type: 2; liveID: string }
    | { type: 3; phoneNum: string };

  interface HandsupEvents {
    onHandsupUserListSucceed: true;
    onHandsupUserListFailed: number;
    onRequestHandsupNotify: { member: HandsupMember; fromLive: boolean };
    onRequestHandsupErr: { member: HandsupMember; errorID: number };
    /** The hands lowered, never empty. */
    onCancelHandsup: HandsupMember[];
    onCancelHandsupErr: { members: HandsupMember[]; errorID: number };
    /** The member itself, not wrapped under "member". */
    onAllowToSpeakNotify: HandsupMember;
    onAllowToSpeakErr: { member: HandsupMember; errorID: number };
    onInviteToSpeakNotify: { fromID: number; invitedID: number };
    onInviteToSpeakErr: { invitedID: number; errorID: number };
  }

  interface HandsupMgrService extends EventSource<HandsupEvents> {
    /** As `ChatService.unregisterEvent`. */
    unregisterEvent(name: string, allClear: boolean, queryId?: number): Promise<Result<true>>;
    /** The raised hands in order; `ResultStatus` false, without data, when there are none. */
    getHandsupMembers(): Promise<Result<HandsupMember[]>>;
    /** The outcome arrives as "onRequestHandsupNotify" or "onRequestHandsupErr". */
    requestHandsup(text: string): FlagResult;
    /**
     * Lowers hands; elements of another type are skipped. `ResultStatus`
     * false without asking the engine when no element names a member. The
     * outcome arrives as "onCancelHandsup" or "onCancelHandsupErr".
     */
    cancelHandsup(members: HandsupMemberId[]): FlagResult;
    /** The outcome arrives as "onAllowToSpeakNotify" or "onAllowToSpeakErr". */
    allowClientMemberSpeak(userId: number): FlagResult;
    allowPhoneMemberSpeak(phoneNum: string): FlagResult;
    allowLiveMemberSpeak(liveId: string): FlagResult;
    /** The outcome arrives as "onInviteToSpeakNotify" or "onInviteToSpeakErr". */
    inviteMemberToSpeak(userId: number): FlagResult;
  }
}
