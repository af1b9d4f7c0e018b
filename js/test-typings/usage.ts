/// <reference path="../PryxVeskSDK.d.ts" />
// How a page uses the SDK: every line here must compile under --strict. The
// functions are only type-checked, never run.
export {};

type Result<T> = VeskSDK.Result<T>;

async function endpointAndMeeting(): Promise<void> {
  const joined: Result<number> = await OvRoom4CEF.Endpoint.joinMeeting('{"room":1}');
  const meetingId: number | undefined = (await OvRoom4CEF.Meeting.id()).ResultData;
  const locked: Result<true> = await OvRoom4CEF.Meeting.lock();
  const item: string | undefined = (await OvRoom4CEF.Meeting.getConfigDataItem(2)).ResultData;
  const value: VeskSDK.PropertyValue | undefined = (await OvRoom4CEF.Meeting.getPropertyValue('status')).ResultData;
  await OvRoom4CEF.Meeting.startRecord();
  await OvRoom4CEF.Meeting.admitWaitingRoomUserToMeeting([3, 4]);
  await OvRoom4CEF.Meeting.changeLiveUser('ignored', 1);
  void [joined, meetingId, locked, item, value];

  const stop = OvRoom4CEF.Meeting.registerEvent('onSettingChanged', (p) => {
    const user: number = p.userID;
    const setting: string = p.changedSetting;
    void [user, setting];
  });
  await stop.ready;
  const unregistered: boolean = await stop();
  OvRoom4CEF.Meeting.registerEvent('onSetWaitingRoomStatusChanged', (p) => {
    const open: boolean = p.isOpen;
    const user: number = p.userId;
    void [open, user];
  });
  OvRoom4CEF.Meeting.registerEvent('onReciveCustomMessage', (p) => void [p.from, p.message]);
  OvRoom4CEF.Meeting.registerEvent('onMeetingPropertyChanged', (p) => void [p.PropName, p.PropOldValue, p.PropNewValue]);
  OvRoom4CEF.Meeting.registerEvent('onQuit', (reason: number) => void reason);
  // Names outside the typed set still register, with an unknown payload.
  OvRoom4CEF.Meeting.registerEvent('onSomethingNew', (p: unknown) => void p);
  void unregistered;
}

async function chatAndHands(): Promise<void> {
  await OvRoom4CEF.Chat.sendMessage('all', 'hello');
  const saved: null = await OvRoom4CEF.Chat.saveMessages();
  await OvRoom4CEF.Chat.setBulletChatConfig(300, 2);
  await OvRoom4CEF.Chat.addBulletChat('main', 'item-1', 0, 'iVBORw0KGgo=');
  await OvRoom4CEF.Chat.clearBulletChat('main');
  await OvRoom4CEF.Chat.setBulletChatOffsetX('main', -20);
  await OvRoom4CEF.Chat.unregisterEvent('onRecvChatMessage', false);
  OvRoom4CEF.Chat.registerEvent('onRecvSttData', (m) => {
    const text: string = m.content + m.srcLang + m.dstLang;
    const sender: number = m.senderID;
    void [text, sender];
  });
  void saved;

  const hands = await OvRoom4CEF.HandsupMgr.getHandsupMembers();
  for (const member of hands.ResultData ?? []) {
    const stamp: number = member.handsupStamp;
    void stamp;
  }
  await OvRoom4CEF.HandsupMgr.cancelHandsup([{ type: 1, userID: 7 }, { type: 3, phoneNum: '5551234' }]);
  OvRoom4CEF.HandsupMgr.registerEvent('onAllowToSpeakNotify', (member) => void member.userID);
  OvRoom4CEF.HandsupMgr.registerEvent('onRequestHandsupErr', (p) => void [p.member.name, p.errorID]);
}

async function usersTeamsStt(): Promise<void> {
  const self = await OvRoom4CEF.UserService.getSelf();
  if (self.ResultStatus && self.ResultData) {
    const id: number = self.ResultData.id;
    const name: string | undefined = self.ResultData.name;
    void [id, name];
  }
  await OvRoom4CEF.UserService.setPowers(5, [1, 2]);
  await OvRoom4CEF.UserService.updateUserCustomStr('text');
  OvRoom4CEF.UserService.registerEvent('onUserPropertiesChanged', (p) => void p.update.map((c) => c.PropName));
  OvRoom4CEF.UserService.registerEvent('onRoleLost', (p) => void (p.roles ?? []).length);

  await OvRoom4CEF.TeamService.startTeams({ teamType: 1, setting: { notifyTimeOfEnd: 60 }, teamList: [{ id: 't1', users: [3, 1] }] });
  const info = await OvRoom4CEF.TeamService.getTeamsInfo();
  const teams: VeskSDK.TeamInfo[] = info.ResultData?.teamList ?? [];
  const split: number[][] | undefined = (await OvRoom4CEF.TeamService.randomGenerateTeam([1, 2, 3], 2)).ResultData;
  OvRoom4CEF.TeamService.registerEvent('onUserJoinedTeam', (p) => void [p.userInfo.id, p.teamID]);
  OvRoom4CEF.TeamService.registerEvent('onSwitchAssignedUserToTeamReceived', (p) => void [p.userID, p.srcTeamID, p.dstTeamID]);
  void [teams, split];

  const started: boolean | undefined = (await OvRoom4CEF.SttService.startSubtitle(true)).ResultData;
  OvRoom4CEF.SttService.registerEvent('onSendChargeMessage', (text: string) => void text);
  void started;
}

async function streams(): Promise<void> {
  const list = await OvRoom4CEF.StreamService.getStreamList();
  for (const stream of list.ResultData ?? []) {
    if (stream.type === 3) {
      const pages: VeskSDK.WhiteboardPage[] = stream.pages;
      void pages;
    } else if (stream.type !== 4) {
      const shareType: number = stream.shareType;
      const device: string | undefined = stream.deviceId;
      void [shareType, device];
    }
  }
  await OvRoom4CEF.StreamService.startReceiveView(42, 1, 1280, 720);
  await OvRoom4CEF.StreamService.stopReceiveView(42, 1);
  await OvRoom4CEF.StreamService.addStreamView('main', 42, 1, 'div-1', 0, 0, 640, 360, 2);
  await OvRoom4CEF.StreamService.stopImmersiveMode('main', 'div-1', null);
  await OvRoom4CEF.StreamService.setDivViewStrechType('div-1', 1, 'main', 3);
  await OvRoom4CEF.StreamService.updateIsDrawGreenBorder('div-1', 'main', true, 2);
  await OvRoom4CEF.StreamService.unregisterEvent('onStreamAdded', false, 0);
  const check: VeskSDK.ShareCheck | undefined = (await OvRoom4CEF.StreamService.checkShare()).ResultData;
  OvRoom4CEF.StreamService.registerEvent('onStreamRemoved', (p) => void [p.type, p.streamId]);
  OvRoom4CEF.StreamService.registerEvent('onQueryCarouselStatusResult', (p) => void [p.result, p.status]);
  void check;

  await OvRoom4CEF.VoiceService.call([{ userID: 0, phoneNum: '5551234', userName: 'Guest' }]);
  await OvRoom4CEF.VoiceService.hangup(['5551234']);
  await OvRoom4CEF.VoiceService.bindPhoneToUser('5551234', 9);
  const voice = await OvRoom4CEF.VoiceService.getVoiceInfo();
  const mutedAll: boolean | undefined = voice.ResultData?.muteAll;
  OvRoom4CEF.VoiceService.registerEvent('onEnableHeartInMuteResult', (p) => void [p.errorCode, p.bEnable]);
  OvRoom4CEF.VoiceService.registerEvent('onCallFailed', (p) => void p.phoneNumber.length);
  void mutedAll;

  await OvRoom4CEF.VideoStream.addDivView('div-1', 1, 0xff000000, 'main', '42', 1);
  await OvRoom4CEF.VideoStream.addDivView('div-1', 1, 0xff000000, 'main', '42', 1, 2);
  await OvRoom4CEF.VideoStream.addImage2DivView('div-2', 2, 0, 'main', 'iVBORw0KGgo=');
  await OvRoom4CEF.VideoStream.addImmersiveVideo('main', '42', 1, 0, 1);
  await OvRoom4CEF.VideoStream.addImmersivePicture('main', 'picture', 1, 2);
  const info = await OvRoom4CEF.VideoStream.getStreamInfo(42);
  const width: number | undefined = info !== null && info.ResultData && info.ResultData.type !== 4 ? info.ResultData.width : undefined;
  const map: VeskSDK.VideoDeviceIndex[] | undefined = (await OvRoom4CEF.VideoStream.getVideoDevicesIdMap()).ResultData;
  OvRoom4CEF.VideoStream.registerEvent('onVideoShareStarted', (p) => void [p.deviceId, p.streamId, p.succeed]);
  void [width, map];

  const share: number | boolean | undefined = (await OvRoom4CEF.DesktopStream.startShare(3, 0, 0, '')).ResultData;
  const screens: VeskSDK.ScreenEntry[] = (await OvRoom4CEF.DesktopStream.getScreenInfo(1)).ResultData ?? [];
  await OvRoom4CEF.DesktopStream.showUpdateThumbnail([{ left: 0, top: 0, right: 160, bottom: 90, width: 160, height: 90 }]);
  await OvRoom4CEF.DesktopStream.setWatermarkParams('Arial', 12, 0, 0.5, 30, 30);
  OvRoom4CEF.DesktopStream.registerEvent('onDesktopShareRect', (p) => void [p.left, p.top, p.width, p.height]);
  void [share, screens.map((s) => s.image_path)];

  await OvRoom4CEF.Iphone.startIPhonePreView('phone-1', '');
  const phones: VeskSDK.PhoneRecord[] = (await OvRoom4CEF.Iphone.getIPhoneList()).ResultData ?? [];
  void phones.map((p) => p.uniquedId);

  await OvRoom4CEF.WhiteboardStream.startShare(1, 0, 0);
  await OvRoom4CEF.WhiteboardStream.addPage(7, 1920, 1080);
  const pageCount: number | undefined = (await OvRoom4CEF.WhiteboardStream.getPageCount(7)).ResultData;
  await OvRoom4CEF.WhiteboardStream.startRecordWhiteboard('board', 7);
  const attribute: string | undefined = (await OvRoom4CEF.WhiteboardStream.getCurrentAttribute(7)).ResultData;
  OvRoom4CEF.WhiteboardStream.registerEvent('onWhiteboardWiteAttributeInstanceAdded', (p) => void [p.strAttribute, p.pages.length]);
  OvRoom4CEF.WhiteboardStream.registerEvent('onPageAdded', (p) => void [p.operatorId, p.pageWidth]);
  void [pageCount, attribute];

  await OvRoom4CEF.StreamComment.openComment(42, 2);
  await OvRoom4CEF.StreamComment.addGraffiti(7, 1, 0xffff0000, 0, 3, [0, 0, 10, 10]);
  const canUndo: boolean | undefined = (await OvRoom4CEF.StreamComment.canUndo(7)).ResultData;
  const serial: number | undefined = (await OvRoom4CEF.StreamComment.getNextSerial()).ResultData;
  OvRoom4CEF.StreamComment.registerEvent('onAddFigure', (p) => {
    const figures: VeskSDK.FigureRecord[] = 'figures' in p ? p.figures : [p];
    void figures.map((f) => f.points.length);
  });
  OvRoom4CEF.StreamComment.registerEvent('onDelFigure', (p) => void p.figureIds.length);
  void [canUndo, serial];
}

async function devices(): Promise<void> {
  const microphones: VeskSDK.MicrophoneRecord[] = (await OvRoom4CEF.DeviceService.getMicrophoneDeviceList()).ResultData ?? [];
  const cameras = (await OvRoom4CEF.DeviceService.getCameraDeviceList()).ResultData ?? [];
  const mirrored: boolean[] = cameras.map((c) => c.isMirrorLeftRight);
  const defaultCamera: string | undefined = (await OvRoom4CEF.DeviceService.getDefaultCamera()).ResultData;
  await OvRoom4CEF.DeviceService.addPreviewDivView('div-3', 1, 0, 'main', 'camera-1');
  await OvRoom4CEF.DeviceService.setDefaultSerial('COM3');
  OvRoom4CEF.DeviceService.registerEvent('onSerialDeviceAdded', (p) => void [p.deviceId, p.isAvailable]);
  OvRoom4CEF.DeviceService.registerEvent('onMicrophoneAdded', (deviceId: string) => void deviceId);
  void [microphones.map((m) => m.stereoMix), mirrored, defaultCamera];

  await OvRoom4CEF.Microphone.setVolume('', 80);
  const volume: number | undefined = (await OvRoom4CEF.Microphone.getVolume('')).ResultData;
  OvRoom4CEF.Microphone.registerEvent('onSysCurrentMicrophoneChanged', (p) => void [p.from, p.to]);
  await OvRoom4CEF.Speaker.startPlaySound('ring.wav', true);
  OvRoom4CEF.Speaker.registerEvent('onSpeakerRealtimeVolumeReport', (level: number) => void level);
  void volume;

  const code: number | undefined = (await OvRoom4CEF.Camera.startPreview('camera-1', 'main')).ResultData;
  await OvRoom4CEF.Camera.addPreviewView('div-4', 1, 0, 'main', 'camera-1', 1);
  await OvRoom4CEF.Camera.enableGreenBackground(true, 1, 2, 3, 'green', 4);
  await OvRoom4CEF.Camera.enableBeauty(true, 'res', 1, 2, 3, 4);
  OvRoom4CEF.Camera.registerEvent('onCameraStatusChanged', (p) => void [p.deviceId, p.groupId, p.status]);
  OvRoom4CEF.Iphone.registerEvent('onDevicePreviewStatus', (p) => void p.errorcode);
  void code;

  await OvRoom4CEF.RtmpService.startPlay('rtmp://example.invalid/live');
  await OvRoom4CEF.RtmpService.seekToPlayPosition(30);
  OvRoom4CEF.RtmpService.registerEvent('onRtmpInfoReport', (p) => void [p.type, p.totalDuration]);

  // The two generically typed services accept any function.
  await OvRoom4CEF.CameraCtrlService.anyFunction(1, 'two');
}

void [endpointAndMeeting, chatAndHands, usersTeamsStt, streams, devices];
