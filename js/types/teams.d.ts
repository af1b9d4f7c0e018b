/**
 * Typings of `OvRoom4CEF.TeamService`: breakout teams, the group meetings split
 * off the main meeting. The service lives as long as the SDK, across meetings.
 *
 * `UserRecord` and `PropertyChange` are those of the user service (users.d.ts).
 * User ids are unsigned 32-bit numbers; numbers sent as ids or counts are
 * truncated to unsigned integers (a negative number reads as 0). Outcomes that
 * the engine produces later arrive as events.
 */
declare namespace VeskSDK {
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
    /** `userInfo` is the empty object when the engine gave no user. */
    onUserJoinedTeam: { userInfo: UserRecord | {}; teamID: string };
    onUserLeftTeam: UserTeamPayload;
    /** The user who left the meeting. */
    onUserLeaveMeeting: number;
    onTeamChatMessageReceived: { userID: number; msg: string };
    onTeamsInfoChanged: TeamsInfo;
  }

  /**
   * Calls answered `{ResultStatus: true, ResultData: accepted}` give the
   * engine's acceptance as `ResultData`; calls that find nothing answer
   * `ResultStatus` false without data.
   */
  interface TeamService extends EventSource<TeamEvents> {
    /**
     * Raw unregistration; prefer the function that `registerEvent` returned.
     * `allClear` drops the name for every window; `queryId` 0 drops every
     * registration of this window under the name, another id just that one.
     */
    unregisterEvent(name: string, allClear: boolean, queryId?: number): Promise<Result<true>>;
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
}
