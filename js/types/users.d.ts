/**
 * Typings of the user and speech-to-text services of the joined meeting:
 * `OvRoom4CEF.UserService` and `OvRoom4CEF.SttService`. They extend the
 * `VeskSDK` namespace of PryxVeskSDK.d.ts. Both services exist from
 * "onJoinedSuccess" until the meeting quits; outside that time their
 * functions fail as unknown functions.
 */
declare namespace VeskSDK {
  /**
   * One participant as the engine describes it: "id" plus every property the
   * engine keeps for the user, under the property's own name, except that the
   * engine's "index" arrives as `rowIndex` and "userName" as `name`. Numbers
   * of the engine's signed 32-bit type arrive as integers, all others (ids
   * included) as doubles; sets arrive as arrays in ascending order; a user
   * without properties is the empty object.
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

  /** One changed property: the engine's values, converted as in `UserRecord`. */
  interface PropertyChange {
    PropName: string;
    PropOldValue: unknown;
    PropNewValue: unknown;
  }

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
   * The participants of the joined meeting and their powers. Ids, powers and
   * other numbers marked "unsigned" are truncated to unsigned 32-bit integers
   * (negative values become 0); lists of numbers that are not arrays count as
   * empty. The service has no `unregisterEvent`: use the function that
   * `registerEvent` returns.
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
     * With "" (or a non-text) the same as `getUsers`; otherwise one entry per
     * participant holding the id as text and that property (null when the
     * user lacks it). `ResultStatus` false when there is no participant.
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
    /** A missing or non-text language is sent as "". */
    setSourceLang(language?: string): Promise<Result<boolean>>;
    /** The flag's meaning is the engine's; missing means false. */
    startSubtitle(flag?: boolean): Promise<Result<boolean>>;
    stopSubtitle(): Promise<Result<boolean>>;
    startTranslate(language?: string): Promise<Result<boolean>>;
    stopTranslate(): Promise<Result<boolean>>;
  }
}
