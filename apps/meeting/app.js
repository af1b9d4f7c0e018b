// The demo meeting app: joins the simulated meeting and shows participants, video,
// chat, hands up and devices. Native calls go through PryxVeskSDK.js only
// (window.OvRoom4CEF); window.veskBridge tells the composition window's name.
import { People } from './people.js';
import { VideoGrid } from './grid.js';
import { Chat } from './chat.js';
import { Devices } from './devices.js';
import { Simulator } from './simulator.js';

const sdk = window.OvRoom4CEF;
const $ = (id) => document.getElementById(id);

const MEETING = 'meeting:demo-room';

async function main() {
  const { window: windowName, dev } = await window.veskBridge.ready;
  const grid = new VideoGrid(sdk, $('grid'), windowName);
  const people = new People($('people'), grid);
  const chat = new Chat(sdk, $('messages'), $('chat'), $('chat-text'), $('bullets'), windowName, people);
  const devices = new Devices(sdk, $('camera'), $('microphone'), 'preview', windowName);
  if (dev) new Simulator(window.veskBridge, $('simulator'), people);

  const on = (name, handler) => sdk.Endpoint.registerEvent(name, handler);
  on('onJoinedSuccess', () => joined());
  on('onJoinFailed', (reason) => setStatus('Join failed: ' + JSON.stringify(reason)));
  on('onQuit', () => left());
  on('onUserAdded', (users) => users.forEach((user) => people.upsert(user)));
  on('onUserRemoved', (ids) => ids.forEach((id) => people.remove(id)));
  on('onUserPropertiesChanged', (change) => people.change(change.user, change.update));
  on('onStreamAdded', (stream) => grid.streamAdded(stream));
  on('onStreamRemoved', (stream) => grid.streamRemoved(stream));
  on('onRecvChatMessage', (message) => chat.received(message));
  on('onRequestHandsupNotify', (event) => people.handRaised(event.member));
  on('onCancelHandsup', (members) => members.forEach((member) => people.handLowered(member)));

  $('join').onclick = async () => {
    setStatus('Joining...');
    const answer = await sdk.Endpoint.joinMeeting(MEETING);
    if (!answer || !answer.ResultStatus) setStatus('Join refused');
  };
  $('leave').onclick = () => sdk.Meeting.leaveConf();
  $('hand').onclick = () => sdk.HandsupMgr.requestHandsup('demo');

  // After a reload the SDK may already be in the meeting.
  const meetings = await sdk.Endpoint.getMeetingCount();
  if (meetings && meetings.ResultStatus && meetings.ResultData > 0) await joined();

  async function joined() {
    setStatus('In the meeting');
    $('join').disabled = true;
    $('leave').disabled = false;
    $('hand').disabled = false;
    const streams = await sdk.StreamService.getStreamList();
    grid.setStreams(streams && streams.ResultStatus ? streams.ResultData : []);
    const users = await sdk.UserService.getOnlineUsers();
    (users && users.ResultStatus ? users.ResultData : []).forEach((user) => people.upsert(user));
    const hands = await sdk.HandsupMgr.getHandsupMembers();
    (hands && hands.ResultStatus ? hands.ResultData : []).forEach((member) => people.handRaised(member));
    await devices.load();
    document.body.dataset.joined = 'true';
  }

  function left() {
    setStatus('Left the meeting');
    people.clear();
    grid.clear();
    $('join').disabled = false;
    $('leave').disabled = true;
    $('hand').disabled = true;
    delete document.body.dataset.joined;
  }
}

function setStatus(text) {
  $('status').textContent = text;
}

main().catch((error) => setStatus('Not connected: ' + error.message));
