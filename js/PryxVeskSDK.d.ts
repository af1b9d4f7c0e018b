/**
 * Typings of PryxVeskSDK.js, the page side of the meeting-room SDK.
 *
 * `OvRoom4CEF.<Service>.<function>(...params)` sends one query to the native
 * service and resolves to its answer. Every function name is callable at run
 * time (the services are proxies); the typings list the known ones.
 */
declare namespace VeskSDK {
  /**
   * What a native function answers. On failure `ResultData`, when present,
   * is an error text such as "too few params".
   */
  interface Result<T = any> {
    ResultStatus: boolean;
    ResultData?: T;
  }

  /** Codes of failures detected by the script itself. */
  interface ErrorCodes {
    /** No `cefQuery` function to send the query with. */
    readonly NoBridge: -1001;
    /** The answer was not JSON, or not a result object. */
    readonly BadAnswer: -1002;
    /** The native side answered a registration with `ResultStatus` false. */
    readonly Refused: -1003;
    /** Unregistered before the registration was confirmed. */
    readonly Cancelled: -1004;
  }

  /**
   * Rejection of a call that got no result: the host failed the query
   * (`code` and `message` as the router reported them; an unknown function
   * fails this way) or one of `ErrorCodes` happened.
   */
  interface CallError extends Error {
    code: number;
  }

  /**
   * A native function: `params` are sent as the JSON array of the arguments.
   * Resolves to null when the function wrote no result.
   */
  type ServiceFunction<T = any> = (...params: any[]) => Promise<Result<T>>;

  type EventHandler<P = unknown> = (payload: P) => void;

  /** Returned by `registerEvent`: call it to stop receiving the event. */
  interface Unregister {
    /**
     * Stops the handler, cancels the registration's persistent query and asks
     * the native side to drop the registration. Resolves to whether the native
     * side confirmed that; never rejects. Later calls return the same promise.
     */
    (): Promise<boolean>;
    /**
     * Resolves when the native side confirmed the registration (its answer,
     * or a first event). Rejects with a `CallError` when the registration was
     * refused or failed, or was unregistered first. Awaiting it is optional.
     */
    readonly ready: Promise<void>;
  }

  /**
   * Event registration. Each call keeps its own persistent query open; the
   * handler receives the "CallbackData" of every event fired under `name`,
   * whichever service fired it. A throwing handler is reported
   * (`reportError`, else `console.error`) and keeps receiving events.
   * Throws a TypeError for an empty name or a handler that is not a function.
   */
  interface EventSource<Events = {}> {
    registerEvent<K extends keyof Events & string>(name: K, handler: EventHandler<Events[K]>): Unregister;
    registerEvent(name: string, handler: EventHandler): Unregister;
  }

  /**
   * A service typed generically: any function name is callable. Used for the
   * camera-control and network-connection services.
   */
  type GenericService = EventSource & { [funcName: string]: ServiceFunction };

  interface WindowService {
    /** Drops every event registration of this page's window; call it when the window is about to close. */
    willClose(): Promise<Result<true>>;
  }

  /** Writes a line to the engine's log; `ResultStatus` false for an empty text or without a log. */
  interface LoggerService {
    debug(text: string): Promise<Result<true>>;
    info(text: string): Promise<Result<true>>;
    warning(text: string): Promise<Result<true>>;
    error(text: string): Promise<Result<true>>;
  }

  /** Room events: fired by the host application and by pages through `fireEvent`. */
  interface EventService extends EventSource {
    /**
     * Raw unregistration; prefer the function that `registerEvent` returned.
     * `allClear` drops the name for every window; a non-zero `queryId` drops
     * every registration of this window under the name.
     */
    unregisterEvent(name: string, allClear?: boolean, queryId?: number): Promise<Result<true>>;
    /**
     * Fires room event `name` to every window that registered it here. A
     * fractional number arrives truncated to an unsigned integer. Writes no
     * result, so it resolves to null.
     */
    fireEvent(name: string, payload: unknown): Promise<null>;
  }

  interface EndpointEvents {
    /** The joined meeting is ready. */
    onJoinedSuccess: true;
    /** The join failed with this error code. */
    onJoinFailed: number;
  }

  /** 0: the serial (VISCA) camera-control port; 3: the cameras of the device service. */
  type CameraControllerKind = 0 | 3;

  interface EndpointService extends EventSource<EndpointEvents> {
    /**
     * Raw unregistration; prefer the function that `registerEvent` returned.
     * `allClear` drops the name for every window; `queryId` 0 drops every
     * registration of this window under the name, another id just that one.
     */
    unregisterEvent(name: string, allClear?: boolean, queryId?: number): Promise<Result<true>>;
    /** Always 1. */
    getMeetingModuleConfigFileVersion(): Promise<Result<number>>;
    /** Hands the text to the engine's configuration; writes no result. */
    updateMeetingModuleConfigFile(text: string): Promise<null>;
    /**
     * Starts joining; `ResultData` is the engine's join result (0 = refused).
     * `ResultStatus` is false while a meeting is joined. The outcome arrives
     * as "onJoinedSuccess" or "onJoinFailed".
     */
    joinMeeting(joinText: string): Promise<Result<number>>;
    cancelMeeting(meetingId: number): Promise<Result<boolean>>;
    enableLogEncryption(enable: boolean): Promise<Result<true>>;
    getMeetingCount(): Promise<Result<number>>;
    getMeetingIds(): Promise<Result<number[]>>;
    /** `ResultStatus` false with "" when the engine gives no version. */
    getVersion(): Promise<Result<string>>;
    /** Always 1. */
    getDpi(): Promise<Result<number>>;
    /**
     * Starts a repeating native timer; `ResultData` false when the name is
     * taken or the period is 0. Pages receive nothing from it.
     */
    startTimer(name: string, delaySeconds: number, periodSeconds: number): Promise<Result<boolean>>;
    /** Stops the named timer; its name stays taken. */
    cancelTimer(name: string): Promise<Result<true>>;
    /** Opens the system's camera privacy settings. */
    openCameraPrivacy(): Promise<Result<true>>;
    /** Opens the system's microphone privacy settings. */
    openMicrophonePrivacy(): Promise<Result<true>>;
    /** Makes "OvRoom4CEF.CameraCtrlService" available; `ResultStatus` false when already enabled or the kind has no port. */
    cameraControllerEnable(kind: CameraControllerKind): Promise<Result<true>>;
    cameraControllerDisable(): Promise<Result<true>>;
    /** Makes "OvRoom4CEF.NetworkConnService" available. */
    networkConnServiceEnable(): Promise<Result<true>>;
    networkConnServiceDisable(): Promise<Result<true>>;
    getAuthenticationDeviceList(): Promise<Result<string[]>>;
    /** `ResultData` false (nothing changed) for a negative value. */
    setStreamDelayClosingTime(value: number): Promise<Result<boolean>>;
  }

  /** The raw unregistration of the services that offer one besides `registerEvent`. */
  interface EventUnregistration {
    /**
     * Raw unregistration; prefer the function that `registerEvent` returned.
     * `allClear` drops the name for every window; `queryId` 0 (or none) drops
     * every registration of this window under the name, another id just that one.
     */
    unregisterEvent(name: string, allClear: boolean, queryId?: number): Promise<Result<true>>;
  }

  // ---- Services of the joined meeting ----
  //
  // "OvRoom4CEF.Meeting", "Chat", "HandsupMgr", "UserService" and "SttService"
  // exist from the "onJoinedSuccess" event until "onQuit"; outside that time
  // every call fails as an unknown function. Numbers sent as user ids are
  // truncated to unsigned 32-bit integers (a negative number reads as 0).
  // Engine outcomes that come later arrive as events.

  /** `ResultStatus` is the engine's flag; `ResultData` is present (true) only on success. */
  type FlagResult = Promise<Result<true>>;

  /** An engine property value: numbers other than 32-bit ints arrive as doubles; sets as sorted lists. */
  type PropertyValue = boolean | number | string | null | Array<boolean | number | string>;

  /** Payload of a property change: the property's name and its old and new values. */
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
   * The joined meeting. Most functions answer with the engine's flag
   * (`FlagResult`). It has no `unregisterEvent`: call the function that
   * `registerEvent` returned.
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
    /** The outcome arrives as "onStartRecordResult"; `value` (an integer, default 0) is the engine's. */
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
   * Chat of the joined meeting, and the bullet chat (rendered messages
   * scrolling over the video) of a composition window. The first text of each
   * send designates the receiver or target as the engine defines it. A sent
   * message is not echoed back as a received one.
   */
  interface ChatService extends EventSource<ChatEvents>, EventUnregistration {
    sendMessage(target: string, message: string): FlagResult;
    sendCustomMsg(target: string, message: string): FlagResult;
    sendWaitingRoomMessage(target: string, message: string): FlagResult;
    /** Does nothing and writes no result, so it resolves to null. */
    saveMessages(...ignored: unknown[]): Promise<null>;
    /** Sets the bullet chat's interval and speed (truncated to integers) for every window. Always succeeds. */
    setBulletChatConfig(interval: number, speed: number): Promise<Result<true>>;
    /**
     * Adds one message to the bullet chat of window `windowName` on lane
     * `lane` (an integer). The page renders the message itself: `imageBase64`
     * is the Base64 text of an image file. Always succeeds, also for an
     * unknown window or a picture that does not decode.
     */
    addBulletChat(windowName: string, itemId: string, lane: number, imageBase64: string): Promise<Result<true>>;
    /** Empties the bullet chat of the window. Always succeeds. */
    clearBulletChat(windowName: string): Promise<Result<true>>;
    /** Shifts the window's bullet chat horizontally by `offsetX` pixels (an integer). Always succeeds. */
    setBulletChatOffsetX(windowName: string, offsetX: number): Promise<Result<true>>;
  }

  // ---- OvRoom4CEF.HandsupMgr ----

  /** A raised hand. Stamps are milliseconds and may exceed 2^32. */
  interface HandsupMember {
    /** 1 client user, 2 live-stream viewer, 3 phone participant. */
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

  /** Raised hands of the joined meeting. */
  interface HandsupMgrService extends EventSource<HandsupEvents>, EventUnregistration {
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

  // ---- OvRoom4CEF.UserService ----

  /**
   * One participant as the engine describes it: "id" plus every property the
   * engine keeps for the user, under the property's own name, except that the
   * engine's "index" arrives as `rowIndex` and "userName" as `name`. Numbers
   * of the engine's signed 32-bit type arrive as integers, all others (ids
   * included) as doubles; sets arrive as arrays in ascending order; a user
   * without any property is the empty object.
   */
  interface UserRecord {
    /** Unsigned 32-bit user id. */
    id: number;
    /** The user's row in the participant list (the engine's "index"). */
    rowIndex?: number;
    /** The engine's "userName". */
    name?: string;
    /** Role name, e.g. "host", "presenter", "attendee". */
    role?: string;
    /** The user's powers (role codes), ascending. */
    powers?: number[];
    audioState?: number;
    videoState?: number;
    isOnline?: boolean;
    isPhoneUser?: boolean;
    terminalType?: string;
    isHandsUp?: boolean;
    isSelf?: boolean;
    /** Join time in milliseconds since the epoch. */
    joinTime?: number;
    /** Any further property the engine gives the user. */
    [property: string]: unknown;
  }

  /** An entry of `getUsersProperty(name)` with a non-empty name: the id as decimal text and that one property. */
  type UserPropertyEntry = { id: string } & { [property: string]: unknown };

  interface UserServiceEvents {
    /** Participants joined the meeting, in the engine's order. */
    onUserAdded: UserRecord[];
    /** Ids of participants who left. */
    onUserRemoved: number[];
    /** Users entered the waiting room. */
    onWaitingRoomUserAdded: UserRecord[];
    /** Ids of users who left the waiting room. */
    onWaitingRoomUserRemoved: number[];
    /** Properties of one participant changed; never fired without changes. */
    onUserPropertiesChanged: { user: number; update: PropertyChange[] };
    /** The local user lost roles; `roles` is absent when the engine gave no role list. */
    onRoleLost: { operator: number; roles?: number[] };
    /** A `switchPower` failed later in the engine. */
    onSwitchRoleFailed: { error: number; from: number; to: number; roles?: number[] };
    /** A `recoverPower` failed later in the engine. */
    onRecoverRoleFailed: { error: number; from: number; roles?: number[] };
  }

  /**
   * The participants of the joined meeting and their powers. Lists of numbers
   * that are not arrays count as empty. No `unregisterEvent`: use the
   * function that `registerEvent` returns.
   */
  interface UserService extends EventSource<UserServiceEvents> {
    getUserCount(): Promise<Result<number>>;
    getOnlineUserCount(): Promise<Result<number>>;
    /** An empty array when nobody is online. */
    getOnlineUsers(): Promise<Result<UserRecord[]>>;
    getPhoneUserCount(): Promise<Result<number>>;
    /** `ResultStatus` is the engine's verdict; `ResultData` true on success only. */
    kickoutUserByID(userId: number): Promise<Result<true>>;
    /** `ResultStatus` false (no data) when the engine has no local user. */
    getSelf(): Promise<Result<UserRecord>>;
    /** Every participant in row order; `ResultStatus` false when there is none. */
    getUsers(): Promise<Result<UserRecord[]>>;
    /** `ResultStatus` false (no data) for an unknown user. */
    getUserByID(userId: number): Promise<Result<UserRecord>>;
    /**
     * With "" the same as `getUsers`; otherwise one entry per participant
     * holding the id as text and that property (null when the user lacks it).
     * `ResultStatus` false when there is no participant.
     */
    getUsersProperty(name: string): Promise<Result<UserRecord[] | UserPropertyEntry[]>>;
    /** Replaces a user's powers; `ResultData` is the engine's verdict. */
    setPowers(userId: number, powers: number[]): Promise<Result<boolean>>;
    addPowers(userIds: number[], powers: number[]): Promise<Result<boolean>>;
    removePowers(userIds: number[], powers: number[]): Promise<Result<boolean>>;
    /** The meaning of the three values is the engine's; the third is a signed integer. Failures may follow as "onSwitchRoleFailed". */
    switchPower(first: number, second: number, third: number): Promise<Result<boolean>>;
    /** The second value is a signed integer. Failures may follow as "onRecoverRoleFailed". */
    recoverPower(first: number, second: number): Promise<Result<boolean>>;
    /** `ResultStatus` is the engine's verdict; `ResultData` true on success only. */
    updateUserRawData(userId: number, data: string): Promise<Result<true>>;
    /** Without `userId` the engine receives user id 0. */
    updateUserCustomStr(text: string, userId?: number): Promise<Result<true>>;
    updateUserStoreAttribute(userId: number, first: string, second: string): Promise<Result<true>>;
  }

  // ---- OvRoom4CEF.SttService ----

  interface SttServiceEvents {
    /** The engine's charge message for subtitles or translation; never empty. */
    onSendChargeMessage: string;
  }

  /**
   * Live subtitles and their translation. Every function answers
   * `ResultStatus` true with the engine's verdict as `ResultData`; without a
   * speech-to-text service in the meeting `ResultData` is false and the
   * engine is not asked. Captions arrive through the chat service
   * ("onRecvSttData", "onRecvSttTransData"). No `unregisterEvent`: use the
   * function that `registerEvent` returns.
   */
  interface SttService extends EventSource<SttServiceEvents> {
    /** A missing language is sent as "". */
    setSourceLang(language?: string): Promise<Result<boolean>>;
    /** The flag's meaning is the engine's; missing means false. */
    startSubtitle(flag?: boolean): Promise<Result<boolean>>;
    stopSubtitle(): Promise<Result<boolean>>;
    startTranslate(language?: string): Promise<Result<boolean>>;
    stopTranslate(): Promise<Result<boolean>>;
  }

  // ---- OvRoom4CEF.TeamService ----
  //
  // Breakout teams, the group meetings split off the main meeting. The service
  // lives as long as the SDK, across meetings.

  /** The timing and permission settings of a set of teams; every value an integer whose meaning is the engine's. */
  interface TeamsSetting {
    allowNotJoinGroupMeeting: number;
    allowReturnToMainMeeting: number;
    groupMeetingduration: number;
    groupMeetingdurationOpen: number;
    notifyTimeOfEnd: number;
    notifyTimeOfEndOpen: number;
    custdownOfEnd: number;
    custdownOfEndOpen: number;
  }

  /** One team as the native side reports it. */
  interface TeamInfo {
    id: string;
    name: string;
    /** Assigned users, ascending. */
    users: number[];
    /** Users present without being assigned, ascending. */
    tempUsers: number[];
  }

  /** A set of teams as the native side reports it. */
  interface TeamsInfo {
    teamNumber: number;
    teamType: number;
    teamList: TeamInfo[];
    setting: TeamsSetting;
  }

  /**
   * A team as a page sends it: missing texts read as "", missing lists as
   * empty; member lists become sets (duplicates dropped, ascending).
   */
  interface TeamInput {
    id?: string;
    name?: string;
    users?: number[];
    tempUsers?: number[];
  }

  /**
   * What `startTeams` reads: "teamNumber" is not read; without "setting" every
   * setting value is 0, and missing setting keys read as 0.
   */
  interface TeamsInput {
    teamType?: number;
    setting?: Partial<TeamsSetting>;
    teamList?: TeamInput[];
  }

  interface TeamsStatus {
    status: number;
    timeStamp: string;
    /** The operator's user id as decimal text. */
    operatorId: string;
  }

  interface UserTeamPayload {
    userID: number;
    teamID: string;
  }

  interface TeamEvents {
    onStartTeamsSucceed: true;
    /** The engine's error code. */
    onStartTeamsFailed: number;
    /** The new status of the teams. */
    onTeamsStatusChanged: number;
    onStopTeamsSucceed: true;
    /** Carries no code. */
    onStopTeamsFailed: true;
    onAssignUserToTeamReceived: UserTeamPayload;
    onRemoveUserFromTeamReceived: UserTeamPayload;
    onSwitchAssignedUserToTeamReceived: { userID: number; srcTeamID: string; dstTeamID: string };
    /** Properties of a main-meeting user changed; never fired with an empty list. */
    onMainUserPropertiesChanged: { user: number; update: PropertyChange[] };
    onJoinTeamSucceed: true;
    /** The engine's error code. */
    onJoinTeamFailed: number;
    onLeaveTeamSucceed: true;
    /** The engine's error code. */
    onLeaveTeamFailed: number;
    onInviteUserToTeamReceived: UserTeamPayload;
    /** The user who ignored the invitation. */
    onIgnoreUserInviteReceived: number;
    /** The user who accepted the invitation. */
    onAcceptUserInviteReceived: number;
    /** `userInfo` is the empty object when the engine gave no user, so its `id` may be missing. */
    onUserJoinedTeam: { userInfo: Partial<UserRecord>; teamID: string };
    onUserLeftTeam: UserTeamPayload;
    /** The user who left the meeting. */
    onUserLeaveMeeting: number;
    onTeamChatMessageReceived: { userID: number; msg: string };
    onTeamsInfoChanged: TeamsInfo;
  }

  /**
   * Breakout teams. Calls answered `{ResultStatus: true, ResultData: accepted}`
   * give the engine's acceptance as `ResultData`; calls that find nothing
   * answer `ResultStatus` false without data.
   */
  interface TeamService extends EventSource<TeamEvents>, EventUnregistration {
    /** Needs exactly three parameters, else `ResultStatus` false. */
    setServerInfo(server: string, first: number, second: number): Promise<Result<true>>;
    startTeams(teams: TeamsInput): Promise<Result<boolean>>;
    stopTeams(): Promise<Result<boolean>>;
    /** Only "id" and "name" of each team are read. */
    updateTeamsInfo(teams: TeamInput[]): Promise<Result<boolean>>;
    /** `ResultStatus` false only when neither the settings nor the list could be read; a missing half reads as empty. */
    getTeamsInfo(): Promise<Result<TeamsInfo>>;
    getTeamsType(): Promise<Result<number>>;
    getTeamsSetting(): Promise<Result<TeamsSetting>>;
    /** The team this client is in. */
    getCurrentTeamInfo(): Promise<Result<TeamInfo>>;
    isTeamsStart(): Promise<Result<boolean>>;
    setTeamsWaittingStop(): Promise<Result<boolean>>;
    /** Always `ResultStatus` true; without a status from the engine: status 0, texts "0". */
    getTeamsStatus(): Promise<Result<TeamsStatus>>;
    updateTeamName(first: string, second: string): Promise<Result<boolean>>;
    addTeam(first: string, second: string): Promise<Result<boolean>>;
    removeTeam(teamId: string): Promise<Result<boolean>>;
    assignUserToTeam(userId: number, teamId: string): Promise<Result<boolean>>;
    removeUserFromTeam(userId: number, teamId: string): Promise<Result<boolean>>;
    switchAssignedUserToTeam(first: number, second: number, third: string, fourth: string): Promise<Result<boolean>>;
    joinTeam(teamId: string): Promise<Result<boolean>>;
    leaveTeam(): Promise<Result<boolean>>;
    ignoreUserInvite(userId: number): Promise<Result<boolean>>;
    acceptUserInvite(userId: number): Promise<Result<boolean>>;
    /**
     * `receiverId` must be a non-negative integer that fits a signed 32-bit
     * integer; a fraction or a larger number answers `ResultStatus` false.
     */
    teamChatMessage(receiverId: number, message: string): Promise<Result<boolean>>;
    /** `ResultStatus` false when the team has no name. */
    getTeamName(teamId: string): Promise<Result<string>>;
    inviteUserToTeam(userId: number, teamId: string): Promise<Result<boolean>>;
    /** One id list per generated team; `ResultStatus` false when the engine failed or generated no team. */
    randomGenerateTeam(userIds: number[], teamCount: number): Promise<Result<number[][]>>;
    /** `ResultStatus` false when the engine failed or the team is empty. */
    getTeamMembers(): Promise<Result<UserRecord[]>>;
    getHostUserID(): Promise<Result<number>>;
    /** `ResultStatus` false when the engine knows no such team. */
    getHostCurrentTeamId(): Promise<Result<string>>;
    /** `ResultStatus` false when the engine knows no such team. */
    getSelfPresetTeamId(): Promise<Result<string>>;
    /** `ResultStatus` false when the engine has no such user. */
    getMainMeetingSelf(): Promise<Result<UserRecord>>;
    updateUserRawData(userId: number, data: string): Promise<Result<boolean>>;
    /** "" when the engine has no setting text. */
    getMainMeetingSetting(): Promise<Result<string>>;
    /** `ResultStatus` is the engine's acceptance; `ResultData` true on success only. */
    updateMainMeetingSetting(first: string, second: string): Promise<Result<true>>;
    /** `ResultStatus` is the engine's acceptance; `ResultData` true on success only. */
    setMainMeetingConfigDataItem(index: number, value: string): Promise<Result<true>>;
    /** `ResultStatus` false when the engine has no such user. */
    getMainMeetingHost(): Promise<Result<UserRecord>>;
    teamSendCustomMessage(receiverId: number, text: string): Promise<Result<boolean>>;
  }

  // ---- Stream services ----
  //
  // "OvRoom4CEF.StreamService", "VoiceService", "VideoStream", "DesktopStream",
  // "WhiteboardStream", "StreamComment" and the phone preview of "Iphone"
  // act on the streams of the joined meeting. `ResultStatus` is false only
  // when the meeting's stream service is not reachable (before a meeting is
  // joined); a missing stream, window or render answers `ResultStatus` true
  // with `ResultData` false. Stream ids and other numbers are truncated to
  // integers. Outcomes that come later arrive as events, which any of these
  // services can register.

  /**
   * Engine stream type: 1 video, 2 desktop share, 3 whiteboard, 4 voice,
   * 6 video of the second kind (treated like 1); 5, 7 and 8 are further shares.
   */
  type StreamType = 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8;

  /**
   * How a picture fills its div: 1 Fill, 2 KeepRadioFill, 3 KeepRadioCut,
   * 4 ActualSize, 5 FitWidth, 6 FitHeight, 7 Percent; 0 counts as 1.
   */
  type StretchType = 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7;

  /** A colour as 0xAARRGGBB. */
  type Color = number;

  interface StreamRecordBase {
    type: StreamType;
    streamId: number;
    /** The user who provides the stream. */
    sourceId: number;
    isHidden: boolean;
  }

  /** A video stream or a share (types 1, 2, 5, 6, 7, 8). */
  interface VideoStreamRecord extends StreamRecordBase {
    type: 1 | 2 | 5 | 6 | 7 | 8;
    width: number;
    height: number;
    isCommentOn: boolean;
    commentId: number;
    isWatermarkOn: boolean;
    shareLeft: number;
    shareTop: number;
    shareWidth: number;
    shareHeight: number;
    deviceStatus: number;
    /** For a desktop share, the kind it was started with (10 = a camera). */
    shareType: number;
    shareId: number;
    /** The camera's device id; camera streams (1, 6) only. */
    deviceId?: string;
  }

  /** One page of a whiteboard. */
  interface WhiteboardPage {
    pageId: number;
    pageWidth: number;
    pageHeight: number;
  }

  /** A whiteboard (type 3). */
  interface WhiteboardStreamRecord extends StreamRecordBase {
    type: 3;
    commentId: number;
    pageCount: number;
    associateId: number;
    currentPage: number;
    strAttribute: string;
    pages: WhiteboardPage[];
    width: number;
    height: number;
  }

  /** The meeting's voice (type 4). */
  interface VoiceStreamRecord extends StreamRecordBase {
    type: 4;
  }

  /** One stream of the meeting, as `getStreamList`, `getStreamInfo` and "onStreamAdded" give it; `type` tells the kind. */
  type StreamRecord = VideoStreamRecord | WhiteboardStreamRecord | VoiceStreamRecord;

  /** Answer of `checkShare`: whether a share may start now, and who shared before. */
  interface ShareCheck {
    status: number;
    oldShareUserId: number;
  }

  /** A local camera and its index in the engine's video-device numbering. */
  interface VideoDeviceIndex {
    deviceId: string;
    indexId: number;
  }

  /** A phone participant to call. */
  interface PhoneMember {
    userID: number;
    phoneNum: string;
    userName: string;
  }

  /** The voice state of the meeting. */
  interface VoiceInfo {
    muteAll: boolean;
    /** The user who muted everyone. */
    muteOperator: number;
    recording: boolean;
    muteAssociate: boolean;
    lockAssociate: boolean;
    phoneRecording: boolean;
    phoneLock: boolean;
  }

  /** A screen or window that can be shared. */
  interface ScreenEntry {
    type: number;
    name: string;
    /** The thumbnail file. */
    image_path: string;
    /** The icon file. */
    icon_path: string;
  }

  /** Where a share thumbnail window goes, in screen pixels. */
  interface ThumbnailPlace {
    left: number;
    top: number;
    right: number;
    bottom: number;
    width: number;
    height: number;
  }

  /** A running share: its type and the instance's further fields. */
  interface ShareInstance {
    type: number;
    [field: string]: unknown;
  }

  /** A figure drawn on a whiteboard or a comment layer. */
  interface FigureRecord {
    streamId: number;
    type: number;
    figureId: number;
    userId: number;
    pageId: number;
    data: string;
    color: Color;
    style: number;
    width: number;
    /** x0, y0, x1, y1, ... */
    points: number[];
  }

  interface StreamResultPayload {
    result: number;
    streamId: number;
  }

  interface StreamSucceedPayload {
    streamId: number;
    succeed: boolean;
  }

  interface StreamListEvents {
    onStreamAdded: StreamRecord;
    onStreamRemoved: { type: StreamType; streamId: number };
    onAssignVideoToHardwareResult: StreamResultPayload;
    onQueryVideoAssignedToHardwareResult: StreamResultPayload;
    onStartCarouselResult: { result: number };
    onStopCarouselResult: { result: number };
    onQueryCarouselStatusResult: { result: number; status: number };
  }

  /**
   * Voice events. The payloads typed `unknown` are not fixed yet; the engine
   * reports a status, a user and a speaking flag, a sharing flag, an access
   * flag and an error code for them, in this order.
   */
  interface VoiceEvents {
    /** Payload not fixed yet. */
    onCallSuccess: unknown;
    onCallFailed: { errorCode: number; phoneNumber: string };
    /** Note the spelling "Heart". */
    onEnableHeartInMuteResult: { errorCode: number; bEnable: boolean };
    onEnableBroadcastToneResult: { errorCode: number; bEnable: boolean };
    onSetPhoneUserHandUpStatus: unknown;
    onSpeakingStatus: unknown;
    onShareSystemSound: unknown;
    onMicrophoneAccess: unknown;
    onMuteFailed: unknown;
  }

  interface VideoStreamEvents {
    onVideoShareStarted: { deviceId: string; streamId: number; succeed: boolean };
    onVideoShareStopped: StreamSucceedPayload;
    onVideoShareError: { deviceId: string; streamId: number };
    onVideoViewStarted: StreamSucceedPayload;
    onViewResolutionChanged: StreamSucceedPayload;
    onImmersiveShareStarted: StreamSucceedPayload;
    onImmersiveShareStopped: StreamSucceedPayload;
    onVideoDevicesIdMapChanged: VideoDeviceIndex;
  }

  interface DesktopStreamEvents {
    onRobShareStatus: { status: number };
    onDesktopShareStarted: { result: number; operatorId: number; streamId: number; shareType: number; shareId: number };
    /** Payload not fixed yet (the engine reports the stream id). */
    onDesktopShareStopped: unknown;
    onDesktopShareStopFailed: { result: number; ownerId: number; streamId: number };
    onDesktopDeviceStatus: { streamId: number; status: number };
    onDesktopShareRect: { streamId: number; left: number; top: number; width: number; height: number };
    onDesktopViewSize: { streamId: number; width: number; height: number };
    onInstanceHidden: { streamId: number; isHidden: boolean };
  }

  interface WhiteboardInstancePayload {
    streamId: number;
    providerId: number;
    pageCount: number;
    associateId: number;
    currentPage: number;
    pages: WhiteboardPage[];
  }

  interface PageChangePayload {
    status: number;
    operatorId: number;
    streamId: number;
    pageId: number;
  }

  interface WhiteboardEvents {
    onWhiteboardInstanceAdded: WhiteboardInstancePayload;
    /** Note the spelling "Wite". */
    onWhiteboardWiteAttributeInstanceAdded: WhiteboardInstancePayload & { strAttribute: string };
    /** Payload not fixed yet (the engine reports the stream id). */
    onWhiteboardInstanceRemoved: unknown;
    onWhiteboardInstanceAttributeUpdated: { streamId: number; strAttribute: string };
    onPageAdded: PageChangePayload & { pageWidth: number; pageHeight: number };
    onPageRemoved: PageChangePayload;
    onTurnToPage: PageChangePayload;
  }

  interface CommentEvents {
    /** One figure, or several under "figures" (e.g. after `pullFigure`). */
    onAddFigure: FigureRecord | { figures: FigureRecord[] };
    onClear: { pageId: number; streamId: number };
    onDelFigure: { streamId: number; figureIds: number[] };
    onUpdateLaserPointer: { streamId: number; userId: number };
    onDeleteLaserPointer: { streamId: number; userId: number };
    /** A comment layer opened. */
    onOpened: { streamId: number; operatorId: number; pageWidth: number; pageHeight: number };
    onClosed: { streamId: number };
    onResize: { pageId: number; streamId: number; width: number; height: number };
    onCanUndoChanged: { streamId: number; canUndo: boolean };
    onCanRedoChanged: { streamId: number; canRedo: boolean };
  }

  /** Every event of the stream services; any of them can register any of these. */
  type StreamEvents = StreamListEvents & VoiceEvents & VideoStreamEvents & DesktopStreamEvents & WhiteboardEvents & CommentEvents;

  /**
   * The meeting's streams: reception into frame sources, the divs that show
   * them, immersive mode, hardware assignment and carousel.
   */
  interface StreamService extends EventSource<StreamEvents> {
    /** Raw unregistration as elsewhere, but this service needs all three values. */
    unregisterEvent(name: string, allClear: boolean, queryId: number): Promise<Result<true>>;
    /** Every stream in the engine's order; `ResultStatus` false when the engine has no list. */
    getStreamList(): Promise<Result<StreamRecord[]>>;
    /**
     * Starts receiving a stream: a video (1, 6) into its own frame source at
     * the requested size, a desktop share (2) into the shared desktop frame
     * source, a whiteboard (3) into its view. Answers the engine's verdict.
     */
    startReceiveView(streamId: number, type: StreamType, width?: number, height?: number): Promise<Result<boolean>>;
    /** Stops receiving; the stream's frame source goes away on success. */
    stopReceiveView(streamId: number, type: StreamType): Promise<Result<boolean>>;
    /** Prepares a frame source without receiving; answers whether one exists. `name` is not read. */
    startRenderView(streamId: number, type: StreamType, name?: string): Promise<Result<boolean>>;
    /** Drops a prepared frame source; answers whether there was one. `name` is not read. */
    stopRenderView(streamId: number, type: StreamType, name?: string): Promise<Result<boolean>>;
    /** Not available in this release: answers `ResultStatus` false. */
    checkShare(): Promise<Result<ShareCheck>>;
    /** The outcome arrives as "onAssignVideoToHardwareResult"; `hardware` is the engine's output number. */
    assignVideoToHardware(streamId: number, hardware: number): Promise<Result<boolean>>;
    /** The outcome arrives as "onQueryVideoAssignedToHardwareResult". */
    queryVideoAssignedToHardware(): Promise<Result<boolean>>;
    /** The outcome arrives as "onStartCarouselResult". */
    startCarousel(): Promise<Result<boolean>>;
    /** The outcome arrives as "onStopCarouselResult". */
    stopCarousel(): Promise<Result<boolean>>;
    /** The outcome arrives as "onQueryCarouselStatusResult". */
    queryCarouselStatus(): Promise<Result<boolean>>;
    /**
     * The older way of showing a stream at a fixed rect of window
     * `windowName`. The stream keeps running for a short delay after its last
     * such view is removed, so showing it again soon does not restart it.
     */
    addStreamView(
      windowName: string, streamId: number, type: StreamType, divId: string,
      left: number, top: number, width: number, height: number, stretch: StretchType): Promise<Result<boolean>>;
    /** Removes a view added by `addStreamView`. */
    removeStreamView(windowName: string, streamId: number, type: StreamType, divId: string): Promise<Result<boolean>>;
    /**
     * Starts immersive mode in the div, with the resources under `resPath`;
     * `value` is handed to the window with them. Answers whether the window
     * exists and started it.
     */
    startImmersiveMode(windowName: string, divId: string, resPath: string, value: number): Promise<Result<boolean>>;
    /**
     * Stops immersive mode. The call must carry a third value, which is not
     * read (it is refused as "too few params" without one).
     */
    stopImmersiveMode(windowName: string, divId: string, unused: unknown): Promise<Result<boolean>>;
    /** Changes the immersive background to the resources under `resPath`. */
    updateImmersiveModeBackground(windowName: string, divId: string, resPath: string): Promise<Result<boolean>>;
    /** Changes how the div's picture is stretched; `present` is passed through. Always succeeds. */
    setDivViewStrechType(divId: string, present: number, windowName: string, stretchType: StretchType): Promise<Result<true>>;
    /** Scrolls the div's picture by the two offsets. Always succeeds. */
    updateDivScroll(divId: string, windowName: string, scrollX: number, scrollY: number): Promise<Result<true>>;
    /**
     * Switches the green border of the div; the two numbers are passed
     * through (the second reads as 0 when missing). Always succeeds.
     */
    updateIsDrawGreenBorder(divId: string, windowName: string, draw: boolean, first: number, second?: number): Promise<Result<true>>;
  }

  /** The meeting's voice: VoIP, phone calls and muting. Each function answers the engine's verdict. */
  interface VoiceService extends EventSource<StreamEvents>, EventUnregistration {
    startVoip(): Promise<Result<boolean>>;
    stopVoip(): Promise<Result<boolean>>;
    startShareSystemSound(): Promise<Result<boolean>>;
    stopShareSystemSound(): Promise<Result<boolean>>;
    /** Calls phone participants; elements that are not objects are skipped. Failures arrive as "onCallFailed". */
    call(members: PhoneMember[]): Promise<Result<boolean>>;
    /** Hangs up the phone numbers; elements that are not texts are skipped. */
    hangup(phoneNumbers: string[]): Promise<Result<boolean>>;
    /** The outcome arrives as "onEnableHeartInMuteResult". */
    enableHearInMute(enable: boolean): Promise<Result<boolean>>;
    /** The outcome arrives as "onEnableBroadcastToneResult". */
    enableBroadcastTone(enable: boolean): Promise<Result<boolean>>;
    /** Binds a phone participant to a meeting user; the engine takes the phone number first. */
    bindPhoneToUser(phoneNum: string, userId: number): Promise<Result<boolean>>;
    updatePhoneUserName(phoneNum: string, userName: string): Promise<Result<boolean>>;
    getVoiceInfo(): Promise<Result<VoiceInfo>>;
    muteAll(): Promise<Result<boolean>>;
    unmuteAll(): Promise<Result<boolean>>;
    muteUser(userId: number): Promise<Result<boolean>>;
    unmuteUser(userId: number): Promise<Result<boolean>>;
    enablePhoneUserHandUpSupport(enable: boolean): Promise<Result<boolean>>;
    updateAudioDeviceInfo(): Promise<Result<boolean>>;
  }

  /** Camera streams: sharing, views in divs, immersive objects and pictures. */
  interface VideoStreamService extends EventSource<StreamEvents>, EventUnregistration {
    /** The local camera stream shares the camera `deviceId`; answers the engine's verdict. */
    startShare(deviceId: string): Promise<Result<boolean>>;
    stopShare(streamId: number): Promise<Result<boolean>>;
    /** Asks the sender for `width` x `height` (integers) for that div. */
    setViewResolution(streamId: number, width: number, height: number, windowName: string, divId: string): Promise<Result<boolean>>;
    /** The camera stream's record; resolves to null when there is no such stream. */
    getStreamInfo(streamId: number): Promise<Result<StreamRecord> | null>;
    /** `level` is the engine's quality level. */
    isVideoQualityLevelSupport(level: number): Promise<Result<boolean>>;
    changeShareDevice(streamId: number, deviceId: string): Promise<Result<boolean>>;
    /**
     * Shows a received stream in a div of window `windowName`. `streamId` is
     * the id as decimal text. A camera stream needs `startReceiveView` first
     * (else `ResultData` false); a desktop share starts receiving here.
     * `index` (an integer, default 1) is the view's stacking index.
     */
    addDivView(
      divId: string, stretchType: StretchType, bgColor: Color, windowName: string,
      streamId: string, streamType: StreamType, index?: number): Promise<Result<boolean>>;
    removeDivView(windowName: string, divId: string): Promise<Result<boolean>>;
    /**
     * Shows a still picture in a div: `imageBase64` is the Base64 text of an
     * image file. `index` as for `addDivView`. Answers whether the window exists.
     */
    addImage2DivView(
      divId: string, stretchType: StretchType, bgColor: Color, windowName: string,
      imageBase64: string, index?: number): Promise<Result<boolean>>;
    removeImageFromDivView(windowName: string, divId: string): Promise<Result<boolean>>;
    /**
     * Adds a stream to the immersive layout at `position` and `zorder`
     * (integers). `ResultData` false when the stream has no frame source yet.
     */
    addImmersiveVideo(windowName: string, streamId: string, streamType: StreamType, position: number, zorder: number): Promise<Result<boolean>>;
    /**
     * Adds a picture to the immersive layout. The values after the window
     * name (the picture, its position and z-order) are not fixed yet.
     */
    addImmersivePicture(windowName: string, ...params: [unknown, unknown, ...unknown[]]): Promise<Result<boolean>>;
    removeImmersiveObject(windowName: string, position: number): Promise<Result<boolean>>;
    /** The stream ids to record; elements that are not numbers are skipped. */
    updateRecordList(streamIds: number[]): Promise<Result<boolean>>;
    getVideoDevicesIdMap(): Promise<Result<VideoDeviceIndex[]>>;
  }

  /**
   * Desktop share, its screens and thumbnails, and the watermark of shared
   * pictures. The screen and window functions are not available in this
   * release and answer `ResultStatus` false, as their comments say.
   */
  interface DesktopStreamService extends EventSource<StreamEvents>, EventUnregistration {
    /**
     * Starts sharing. `kind` 3 shares an application (`b` its process id, 0
     * for this process); kind 10 shares the camera whose device id is
     * `extra`. `ResultData`: 1 started, 0 refused by the engine, -1 not a
     * valid share, false when the camera did not start. Not available in
     * this release: answers `ResultStatus` false.
     */
    startShare(kind: number, a: number, b: number, extra: string): Promise<Result<number | boolean>>;
    /** Stops this client's share. Not available in this release: answers `ResultStatus` false. */
    stopShare(): Promise<Result<boolean>>;
    /** The desktop share's record; resolves to null when there is no such stream. */
    getStreamInfo(streamId: number): Promise<Result<StreamRecord> | null>;
    /** Switches the watermark of shared pictures. */
    enableWatermark(enable: boolean): Promise<Result<boolean>>;
    /** The watermark's font name, two numbers, a ratio and two numbers; their meaning is the engine's. */
    setWatermarkParams(fontName: string, first: number, second: number, ratio: number, third: number, fourth: number): Promise<Result<boolean>>;
    /** The watermark text. */
    setWatermarkContent(text: string): Promise<Result<boolean>>;
    /** The number of screens. Not available in this release: answers `ResultStatus` false. */
    getScreenCount(): Promise<Result<number>>;
    /** Reloads the screen list. Not available in this release: answers `ResultStatus` false. */
    loadScreenInfo(): Promise<Result<boolean>>;
    /** The thumbnail file of screen `index`. Not available in this release: answers `ResultStatus` false. */
    getScreenThumbnailFile(index: number): Promise<Result<string>>;
    /** The screens or windows of that kind. Not available in this release: answers `ResultStatus` false. */
    getScreenInfo(kind: number): Promise<Result<ScreenEntry[]>>;
    /** Shows the thumbnail windows at those places. Not available in this release: answers `ResultStatus` false. */
    showUpdateThumbnail(places: ThumbnailPlace[]): Promise<Result<boolean>>;
    /** Closes the thumbnail windows. Not available in this release: answers `ResultStatus` false. */
    closeViewThumbnail(): Promise<Result<boolean>>;
    /** The running shares. Not available in this release: answers `ResultStatus` false. */
    getShareInstanceInfo(): Promise<Result<ShareInstance[]>>;
    /**
     * Saves the shared screen with its comment drawing into the file `path`
     * at `width` x `height`; `extra` is the engine's. Not available in this
     * release: answers `ResultStatus` false.
     */
    composeDesktopCommentToFile(width: number, height: number, path: string, extra: string): Promise<Result<boolean>>;
    /** The windows related to the share. Not available in this release: answers `ResultStatus` false. */
    getRelativeWindowInfo(streamId: number): Promise<Result<ScreenEntry[]>>;
    setMaxFrameRate(frameRate: number): Promise<Result<boolean>>;
  }

  /** Whiteboards: sharing, pages, attributes and recording a page into one. */
  interface WhiteboardStreamService extends EventSource<StreamEvents>, EventUnregistration {
    /** The local whiteboard starts sharing; the three integers are the engine's. */
    startShare(kind: number, a: number, b: number): Promise<Result<boolean>>;
    startShareWithAttribute(kind: number, a: number, b: number, attribute: string): Promise<Result<boolean>>;
    stopShare(streamId: number): Promise<Result<boolean>>;
    /** The outcome arrives as "onTurnToPage". */
    turnToPage(streamId: number, pageId: number): Promise<Result<boolean>>;
    /** The outcome arrives as "onPageAdded". */
    addPage(streamId: number, pageWidth: number, pageHeight: number): Promise<Result<boolean>>;
    /** The outcome arrives as "onPageRemoved". */
    removePage(streamId: number, pageId: number): Promise<Result<boolean>>;
    getPageCount(streamId: number): Promise<Result<number>>;
    getCurrentPageId(streamId: number): Promise<Result<number>>;
    /** The whiteboard's record; resolves to null when there is no such stream. */
    getStreamInfo(streamId: number): Promise<Result<StreamRecord> | null>;
    /**
     * Records the pictures of page window `windowName` into whiteboard
     * `groupId` until `stopRecordWhiteboard`; a new recording ends the
     * previous one. `ResultData` false for an unknown window or whiteboard.
     */
    startRecordWhiteboard(windowName: string, groupId: number): Promise<Result<boolean>>;
    stopRecordWhiteboard(): Promise<Result<boolean>>;
    /** The three integers and the text are the engine's. */
    recordUserHead(streamId: number, a: number, b: number, c: number, text: string): Promise<Result<boolean>>;
    /** `value` (an integer) is the engine's. */
    updateAttribute(streamId: number, value: number, attribute: string): Promise<Result<boolean>>;
    getCurrentAttribute(streamId: number): Promise<Result<string>>;
  }

  /** Comment layers of shares and whiteboards: figures, undo and laser pointers. */
  interface StreamCommentService extends EventSource<StreamEvents>, EventUnregistration {
    /** Opens the comment layer of a desktop share (type 2) or a camera stream; "onOpened" follows. */
    openComment(streamId: number, type: StreamType): Promise<Result<boolean>>;
    closeComment(streamId: number, type: StreamType): Promise<Result<boolean>>;
    showComment(streamId: number, type: StreamType): Promise<Result<boolean>>;
    /** Clears a page; `option` (an integer) is the engine's. "onClear" follows. */
    clearPage(streamId: number, pageId: number, option: number): Promise<Result<boolean>>;
    /** Draws a line through `points` (x0, y0, x1, y1, ...); `style` is the engine's. */
    addGraffiti(streamId: number, pageId: number, color: Color, style: number, width: number, points: number[]): Promise<Result<boolean>>;
    /** `figure` is the engine's text of the figure. */
    addFigure(streamId: number, graphicId: number, figure: string): Promise<Result<boolean>>;
    delFigure(streamId: number, figureId: number): Promise<Result<boolean>>;
    addArrowLaser(streamId: number, graphicId: number, data: string): Promise<Result<boolean>>;
    delArrowLaser(streamId: number, graphicId: number): Promise<Result<boolean>>;
    cleanUndoData(streamId: number): Promise<Result<boolean>>;
    canUndo(streamId: number): Promise<Result<boolean>>;
    undo(streamId: number): Promise<Result<boolean>>;
    canRedo(streamId: number): Promise<Result<boolean>>;
    redo(streamId: number): Promise<Result<boolean>>;
    /** The page's figures arrive as "onAddFigure". */
    pullFigure(streamId: number, pageId: number): Promise<Result<boolean>>;
    /** The next serial number for a figure. */
    getNextSerial(): Promise<Result<number>>;
    updateLaserPointer(streamId: number, x: number, y: number): Promise<Result<boolean>>;
    delLaserPointer(streamId: number): Promise<Result<boolean>>;
    /** "onResize" follows. */
    resizePage(streamId: number, pageId: number, width: number, height: number): Promise<Result<boolean>>;
  }

  // ---- Device services ----
  //
  // "OvRoom4CEF.DeviceService", "Microphone", "Speaker", "Camera", "Iphone"
  // and "RtmpService" reach the local devices through the engine; they live
  // as long as the SDK. Without the engine's device service every function
  // answers `ResultStatus` false. `ResultData` is present only when
  // `ResultStatus` is true. Device events reach a page through any of these
  // services.

  /** What every device list gives of a device. */
  interface DeviceRecord {
    deviceId: string;
    name: string;
    isDefault: boolean;
    isAvailable: boolean;
  }

  interface MicrophoneRecord extends DeviceRecord {
    volume: number;
    topologyId: string;
    stereoMix: boolean;
  }

  interface SpeakerRecord extends DeviceRecord {
    volume: number;
    topologyId: string;
  }

  interface CameraRecord extends DeviceRecord {
    isMirrorUpDown: boolean;
    isMirrorLeftRight: boolean;
  }

  /** A serial device, e.g. the port of a pan-tilt-zoom camera. */
  type SerialDeviceRecord = DeviceRecord;

  /** A phone whose camera or screen can be used. Note the spelling "uniquedId". */
  interface PhoneRecord {
    uniquedId: string;
    localizedName: string;
  }

  interface DeviceStatusPayload {
    deviceId: string;
    groupId: number;
    status: number;
  }

  /** The system's current device changed from one id to another. */
  interface DeviceSwitchPayload {
    from: string;
    to: string;
  }

  interface DeviceEvents {
    /** A microphone's device id. */
    onMicrophoneAdded: string;
    onMicrophoneRemoved: string;
    onMicrophoneStatusChanged: DeviceStatusPayload;
    onMicrophoneVolumeReport: number;
    onMicrophoneRealtimeVolumeReport: number;
    onMicrophoneErrorReport: number;
    onSysCurrentMicrophoneChanged: DeviceSwitchPayload;
    onAudioDeviceStatusChanged: number;
    onSpeakerAdded: string;
    onSpeakerRemoved: string;
    onSpeakerStatusChanged: DeviceStatusPayload;
    onSpeakerVolumeReport: number;
    onSpeakerRealtimeVolumeReport: number;
    onSpeakerErrorReport: number;
    onSysCurrentSpeakerChanged: DeviceSwitchPayload;
    onCameraAdded: string;
    onCameraRemoved: string;
    onCameraStatusChanged: DeviceStatusPayload;
    /** The camera's device id. */
    onCameraPreviewStarted: string;
    /** The error code of a camera effect. */
    onFaceunityErrorReport: number;
    onSmartDeviceAdded: string;
    onSmartDeviceRemoved: string;
    onSmartStatusChanged: DeviceStatusPayload;
    onDeviceSizeChanged: { width: number; height: number };
    /** Note the lower-case "errorcode". */
    onDevicePreviewStatus: { deviceId: string; status: number; errorcode: number };
    /** The whole record, unlike the other device kinds. */
    onSerialDeviceAdded: SerialDeviceRecord;
    onSerialDeviceRemoved: SerialDeviceRecord;
    /** A display's id. */
    onDisplayAdded: string;
    onDisplayRemoved: string;
    onDisplayMetricsChanged: DeviceStatusPayload;
    onRtmpPlayStatusReport: number;
    onRtmpInfoReport: { type: number; totalDuration: number };
    /** The play position. */
    onPlayCurrentDurationReport: number;
    onPlayRtmpErrorReport: number;
  }

  /**
   * Device lists, default devices, and camera previews in divs. "Set" and
   * "reset" functions answer `ResultStatus` true with the engine's verdict.
   */
  interface DeviceService extends EventSource<DeviceEvents>, EventUnregistration {
    getMicrophoneDeviceList(): Promise<Result<MicrophoneRecord[]>>;
    getSpeakerDeviceList(): Promise<Result<SpeakerRecord[]>>;
    getCameraDeviceList(): Promise<Result<CameraRecord[]>>;
    getSerialDeviceList(): Promise<Result<SerialDeviceRecord[]>>;
    /** The default microphone's id; `ResultStatus` false when there is none. */
    getDefaultMicrophone(): Promise<Result<string>>;
    setDefaultMicrophone(deviceId: string): Promise<Result<boolean>>;
    resetDefaultMicrophone(): Promise<Result<boolean>>;
    /** The id of the microphone the system uses now. */
    getSysCurrentMicrophone(): Promise<Result<string>>;
    getDefaultSpeaker(): Promise<Result<string>>;
    setDefaultSpeaker(deviceId: string): Promise<Result<boolean>>;
    resetDefaultSpeaker(): Promise<Result<boolean>>;
    getSysCurrentSpeaker(): Promise<Result<string>>;
    getDefaultCamera(): Promise<Result<string>>;
    setDefaultCamera(deviceId: string): Promise<Result<boolean>>;
    getDefaultSerial(): Promise<Result<string>>;
    setDefaultSerial(deviceId: string): Promise<Result<boolean>>;
    /**
     * Shows the frames registered under `streamKey` (a camera's device id)
     * in a div of window `windowName`; `extra` (an integer) is passed
     * through. `ResultData` tells whether the view was added.
     */
    addPreviewDivView(divId: string, stretchType: StretchType, bgColor: Color, windowName: string, streamKey: string, extra?: number): Promise<Result<boolean>>;
    removePreviewDivView(divId: string, windowName: string): Promise<Result<boolean>>;
  }

  /** The current microphone, or the one named by `deviceId`. */
  interface MicrophoneService extends EventSource<DeviceEvents>, EventUnregistration {
    /** `volume` is an integer. */
    setVolume(deviceId: string, volume: number): Promise<Result<true>>;
    /** `ResultStatus` false when the device is not found. */
    getVolume(deviceId: string): Promise<Result<number>>;
    /** Reports arrive as "onMicrophoneRealtimeVolumeReport". */
    startRealtimeVolumeReport(): Promise<Result<true>>;
    stopRealtimeVolumeReport(): Promise<Result<true>>;
    /** `ResultData` is the mute state. */
    getDeviceMuteStatus(): Promise<Result<boolean>>;
    setDeviceMuteStatus(mute: boolean): Promise<Result<boolean>>;
    isAGCEnable(): Promise<Result<boolean>>;
    enableAGC(enable: boolean): Promise<Result<true>>;
    /** `level` is an integer. */
    setAec3Level(level: number): Promise<Result<true>>;
  }

  /** The current speaker, or the one named by `deviceId`. */
  interface SpeakerService extends EventSource<DeviceEvents>, EventUnregistration {
    /** `ResultStatus` false when the device is not found. */
    getVolume(deviceId: string): Promise<Result<number>>;
    /** `volume` is an integer. */
    setVolume(deviceId: string, volume: number): Promise<Result<true>>;
    /** Reports arrive as "onSpeakerRealtimeVolumeReport". */
    startRealtimeVolumeReport(): Promise<Result<true>>;
    stopRealtimeVolumeReport(): Promise<Result<true>>;
    startPlaySoundVolumeReport(): Promise<Result<true>>;
    stopPlaySoundVolumeReport(): Promise<Result<true>>;
    /** Plays a sound file; `ResultStatus` false when no speaker is found. */
    startPlaySound(path: string, loop: boolean): Promise<Result<boolean>>;
    stopPlaySound(): Promise<Result<boolean>>;
    setSystemOutputMute(mute: boolean): Promise<Result<boolean>>;
    /** `ResultData` is the mute state. */
    getSystemOutputMute(): Promise<Result<boolean>>;
  }

  /**
   * Cameras: mirroring, previews and effects. The effect functions (from
   * `setAiResPath` on) act on the current camera, need exactly their
   * parameters with exactly these types (integers as whole numbers) and
   * answer the engine's code; any other call answers `ResultData` -12.
   */
  interface CameraService extends EventSource<DeviceEvents>, EventUnregistration {
    /** `ResultStatus` false when the camera is not found; `passThrough` is the engine's. */
    enableMirrorUpDown(deviceId: string, enable: boolean, passThrough: boolean): Promise<Result<true>>;
    enableMirrorLeftRight(deviceId: string, enable: boolean, passThrough: boolean): Promise<Result<true>>;
    /** `angle` is an integer. `ResultStatus` false when the camera is not found. */
    rotation(deviceId: string, angle: number): Promise<Result<true>>;
    /**
     * Starts the camera's preview into its frame source; `second` (not
     * empty) is the engine's. `ResultData` is the engine's code, -1 for an
     * empty argument. "onCameraPreviewStarted" follows.
     */
    startPreview(deviceId: string, second: string): Promise<Result<number>>;
    /** Refused (`ResultData` false) while a div still shows the camera or it is not previewing. */
    stopPreview(deviceId: string, second: string): Promise<Result<boolean>>;
    changePreview(deviceId: string, second: string): Promise<Result<boolean>>;
    /** Integers. */
    setPreviewResolution(width: number, height: number): Promise<Result<boolean>>;
    /**
     * Shows camera `deviceId` in a div (not added for an empty `divId`) and
     * starts its preview for the first view; `extra` (an integer) is passed
     * through. `ResultData` 1 when the camera was already previewing, else
     * whether the preview started. The preview stops a short while after
     * its last view is removed.
     */
    addPreviewView(divId: string, stretchType: StretchType, bgColor: Color, windowName: string, deviceId: string, extra: number): Promise<Result<boolean | 1>>;
    /** `third` is not read. */
    removePreviewView(divId: string, windowName: string, third: string): Promise<Result<boolean>>;
    setAiResPath(resourceDir: string): Promise<Result<number>>;
    /** `mode` is an integer. */
    enableVirtualBg(enable: boolean, imagePath: string, mode: number): Promise<Result<number>>;
    /** The integers and the text are the engine's. */
    enableGreenBackground(enable: boolean, first: number, second: number, third: number, text: string, fourth: number): Promise<Result<number>>;
    enableGesture(enable: boolean, resourcePath: string, mode: number): Promise<Result<number>>;
    enableFaceMask(enable: boolean, resourcePath: string, mode: number): Promise<Result<number>>;
    enableVideoDecorate(enable: boolean, resourcePath: string, mode: number): Promise<Result<number>>;
    /** The four integer levels are the engine's. */
    enableBeauty(enable: boolean, resourcePath: string, level1: number, level2: number, level3: number, level4: number): Promise<Result<number>>;
    enableBlur(enable: boolean): Promise<Result<number>>;
    enablePropSticker(enable: boolean, resourcePath: string, mode: number): Promise<Result<number>>;
    enableTransparentBg(enable: boolean): Promise<Result<number>>;
    enableTransparentBg1(enable: boolean): Promise<Result<number>>;
    /** `angle` is an integer. */
    setRotationForTransform(angle: number): Promise<Result<number>>;
  }

  /** Phones as cameras: the device list and the phone-screen preview. */
  interface IphoneService extends EventSource<DeviceEvents>, EventUnregistration {
    getIPhoneList(): Promise<Result<PhoneRecord[]>>;
    /**
     * Starts the preview of a phone's screen in the joined meeting; the two
     * texts are the engine's. `ResultStatus` false without a meeting.
     */
    startIPhonePreView(first: string, second: string): Promise<Result<boolean>>;
    stopIPhonePreView(first: string, second: string): Promise<Result<boolean>>;
  }

  /** The engine's RTMP player; its picture is the frame source "rtmp_device". */
  interface RtmpService extends EventSource<DeviceEvents>, EventUnregistration {
    changeCycle(cycle: boolean): Promise<Result<boolean>>;
    /** Plays the URL; `extra` (an integer) is passed through. `ResultStatus` false when there is no player. */
    startPlay(url: string, extra?: number): Promise<Result<boolean>>;
    stopPlay(): Promise<Result<boolean>>;
    pausePlay(): Promise<Result<boolean>>;
    resumPlay(): Promise<Result<boolean>>;
    /** `position` is an integer. */
    seekToPlayPosition(position: number): Promise<Result<boolean>>;
    /** Shows a picture file instead; `ResultStatus` false when there is no player. */
    showPng(path: string): Promise<Result<boolean>>;
    stopShowPng(): Promise<Result<boolean>>;
  }

  interface Root {
    readonly ErrorCode: ErrorCodes;
    readonly Window: WindowService;
    readonly Event: EventService;
    readonly Logger: LoggerService;
    readonly Endpoint: EndpointService;
    readonly Meeting: MeetingService;
    readonly Chat: ChatService;
    readonly HandsupMgr: HandsupMgrService;
    readonly UserService: UserService;
    readonly TeamService: TeamService;
    readonly SttService: SttService;
    readonly StreamService: StreamService;
    readonly VideoStream: VideoStreamService;
    readonly VoiceService: VoiceService;
    readonly Iphone: IphoneService;
    readonly DesktopStream: DesktopStreamService;
    readonly WhiteboardStream: WhiteboardStreamService;
    readonly StreamComment: StreamCommentService;
    readonly DeviceService: DeviceService;
    readonly Camera: CameraService;
    readonly Microphone: MicrophoneService;
    readonly Speaker: SpeakerService;
    readonly RtmpService: RtmpService;
    readonly CameraCtrlService: GenericService;
    readonly NetworkConnService: GenericService;
  }
}

declare var OvRoom4CEF: VeskSDK.Root;
