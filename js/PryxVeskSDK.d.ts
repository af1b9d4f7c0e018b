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
   * A service typed generically: any function name is callable. The precise
   * typings of these services come with their services.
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

  interface Root {
    readonly ErrorCode: ErrorCodes;
    readonly Window: WindowService;
    readonly Event: EventService;
    readonly Logger: LoggerService;
    readonly Endpoint: EndpointService;
    // Typed generically until their own typings arrive with their services.
    readonly Meeting: GenericService;
    readonly Chat: GenericService;
    readonly HandsupMgr: GenericService;
    readonly UserService: GenericService;
    readonly TeamService: GenericService;
    readonly SttService: GenericService;
    readonly StreamService: GenericService;
    readonly VideoStream: GenericService;
    readonly VoiceService: GenericService;
    readonly Iphone: GenericService;
    readonly DesktopStream: GenericService;
    readonly WhiteboardStream: GenericService;
    readonly StreamComment: GenericService;
    readonly DeviceService: GenericService;
    readonly Camera: GenericService;
    readonly Microphone: GenericService;
    readonly Speaker: GenericService;
    readonly RtmpService: GenericService;
    readonly CameraCtrlService: GenericService;
    readonly NetworkConnService: GenericService;
  }
}

declare var OvRoom4CEF: VeskSDK.Root;
