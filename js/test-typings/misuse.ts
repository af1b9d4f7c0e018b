/// <reference path="../PryxVeskSDK.d.ts" />
// Mistakes the typings must catch: the line after each "@ts-expect-error"
// must not compile (the compiler reports a directive that suppresses nothing).
// Each mistake stays on one line.
export {};

async function wrongParameters(): Promise<void> {
  // @ts-expect-error: a user id is a number
  await OvRoom4CEF.Meeting.sendCustomMessage('7', 'hello');
  // @ts-expect-error: waiting-room users are a list of ids
  await OvRoom4CEF.Meeting.dropUserToWaitingRoom(7);
  // @ts-expect-error: the bullet chat lane is a number
  await OvRoom4CEF.Chat.addBulletChat('main', 'item-1', 'lane', 'iVBORw0KGgo=');
  // @ts-expect-error: the bullet chat needs the rendered image
  await OvRoom4CEF.Chat.addBulletChat('main', 'item-1', 0);
  // @ts-expect-error: a live viewer is named by "liveID", not "userID"
  await OvRoom4CEF.HandsupMgr.cancelHandsup([{ type: 2, userID: 7 }]);
  // @ts-expect-error: powers are a list
  await OvRoom4CEF.UserService.setPowers(5, 1);
  // @ts-expect-error: team lists hold team objects
  await OvRoom4CEF.TeamService.updateTeamsInfo(['t1']);
  // @ts-expect-error: the stream type is a stream code
  await OvRoom4CEF.StreamService.startReceiveView(42, 9);
  // @ts-expect-error: this service's unregistration needs the query id
  await OvRoom4CEF.StreamService.unregisterEvent('onStreamAdded', false);
  // @ts-expect-error: stopping immersive mode takes a third value
  await OvRoom4CEF.StreamService.stopImmersiveMode('main', 'div-1');
  // @ts-expect-error: 9 is no stretch type
  await OvRoom4CEF.StreamService.setDivViewStrechType('div-1', 1, 'main', 9);
  // @ts-expect-error: addDivView takes the stream id as text
  await OvRoom4CEF.VideoStream.addDivView('div-1', 1, 0, 'main', 42, 1);
  // @ts-expect-error: a phone call needs member objects
  await OvRoom4CEF.VoiceService.call(['5551234']);
  // @ts-expect-error: thumbnail places are rect objects
  await OvRoom4CEF.DesktopStream.showUpdateThumbnail([[0, 0, 160, 90]]);
  // @ts-expect-error: graffiti points are a list of numbers
  await OvRoom4CEF.StreamComment.addGraffiti(7, 1, 0, 0, 3, '0,0,10,10');
  // @ts-expect-error: the recording window is named, the whiteboard id comes second
  await OvRoom4CEF.WhiteboardStream.startRecordWhiteboard(7, 'board');
  // @ts-expect-error: camera effects need every parameter
  await OvRoom4CEF.Camera.enableVirtualBg(true, 'bg.png');
  // @ts-expect-error: enableBlur takes a bool
  await OvRoom4CEF.Camera.enableBlur('yes');
  // @ts-expect-error: addPreviewView needs its sixth value
  await OvRoom4CEF.Camera.addPreviewView('div-4', 1, 0, 'main', 'camera-1');
  // @ts-expect-error: a volume is a number
  await OvRoom4CEF.Microphone.setVolume('', '80');
  // @ts-expect-error: typed services have no other functions
  await OvRoom4CEF.DeviceService.getPrinterList();
  // @ts-expect-error: the meeting service has no unregisterEvent
  await OvRoom4CEF.Meeting.unregisterEvent('onQuit', false);
}

function unknownPayloadKeys(): void {
  // @ts-expect-error: "onSettingChanged" spells it "userID"
  OvRoom4CEF.Meeting.registerEvent('onSettingChanged', (p) => p.userId);
  // @ts-expect-error: "onSetWaitingRoomStatusChanged" spells it "userId"
  OvRoom4CEF.Meeting.registerEvent('onSetWaitingRoomStatusChanged', (p) => p.userID);
  // @ts-expect-error: only the speech-to-text messages carry languages
  OvRoom4CEF.Chat.registerEvent('onRecvChatMessage', (m) => m.srcLang);
  // @ts-expect-error: "onAllowToSpeakNotify" carries the member itself
  OvRoom4CEF.HandsupMgr.registerEvent('onAllowToSpeakNotify', (p) => p.member);
  // @ts-expect-error: the result key is "bEnable"
  OvRoom4CEF.VoiceService.registerEvent('onEnableHeartInMuteResult', (p) => p.enable);
  // @ts-expect-error: the preview status key is "errorcode"
  OvRoom4CEF.Camera.registerEvent('onDevicePreviewStatus', (p) => p.errorCode);
  // @ts-expect-error: a phone record's id key is "uniquedId"
  OvRoom4CEF.Iphone.getIPhoneList().then((r) => r.ResultData?.[0]?.uniqueId);
  // @ts-expect-error: a microphone that was added is a bare id
  OvRoom4CEF.DeviceService.registerEvent('onMicrophoneAdded', (p) => p.deviceId);
  // @ts-expect-error: a figure event holds one figure or "figures", so narrow first
  OvRoom4CEF.StreamComment.registerEvent('onAddFigure', (p) => p.figureId);
  // @ts-expect-error: an unknown event's payload must be checked before use
  OvRoom4CEF.Endpoint.registerEvent('onSomethingNew', (p) => p.value);
  // @ts-expect-error: the handler of "onQuit" receives a number
  OvRoom4CEF.Meeting.registerEvent('onQuit', (reason: string) => reason);
}

async function wrongAnswerTypes(): Promise<void> {
  // @ts-expect-error: the meeting id is a number
  const meetingId: string | undefined = (await OvRoom4CEF.Meeting.id()).ResultData;
  // @ts-expect-error: the stream list holds stream records
  const streams: string[] | undefined = (await OvRoom4CEF.StreamService.getStreamList()).ResultData;
  // @ts-expect-error: getStreamInfo resolves to null for an unknown stream
  const info: VeskSDK.Result<VeskSDK.StreamRecord> = await OvRoom4CEF.VideoStream.getStreamInfo(42);
  // @ts-expect-error: a camera preview answers the engine's code
  const started: boolean | undefined = (await OvRoom4CEF.Camera.startPreview('camera-1', 'main')).ResultData;
  // @ts-expect-error: the default device is its id
  const camera: VeskSDK.CameraRecord | undefined = (await OvRoom4CEF.DeviceService.getDefaultCamera()).ResultData;
  // @ts-expect-error: the voice info is a record
  const voice: boolean | undefined = (await OvRoom4CEF.VoiceService.getVoiceInfo()).ResultData;
  // @ts-expect-error: saveMessages writes no result
  const saved: VeskSDK.Result<true> = await OvRoom4CEF.Chat.saveMessages();
  // @ts-expect-error: a whiteboard record has no share rect
  const shareLeft = (await OvRoom4CEF.StreamService.getStreamList()).ResultData?.filter((s) => s.type === 3).map((s) => s.shareLeft);
  void [meetingId, streams, info, started, camera, voice, saved, shareLeft];
}

void [wrongParameters, unknownPayloadKeys, wrongAnswerTypes];
