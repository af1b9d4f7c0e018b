// The simulator panel (host started with --dev): drives the simulated engine
// through the bridge's separate operation, so a developer can watch the UI react.
export class Simulator {
  constructor(bridge, panel, people) {
    this.bridge = bridge;
    this.nextUser = 10005;
    this.added = [];
    panel.hidden = false;
    panel.querySelector('#sim-add').onclick = () => this.addParticipant();
    panel.querySelector('#sim-remove').onclick = () => this.removeParticipant();
    panel.querySelector('#sim-chat').onclick = () => this.chatAs(10002, 'Alice', 'Hello from Alice');
    panel.querySelector('#sim-hand').onclick = () => this.raiseHand(10003);
    this.people = people;
  }

  engine(command) {
    return this.bridge.dev({ op: 'engine', ...command });
  }

  async addParticipant() {
    const id = this.nextUser++;
    this.added.push(id);
    await this.engine({ cmd: 'addStream', type: 1, streamId: id + 10000, sourceId: id });
    await this.engine({ cmd: 'notify', object: 'UserService', event: 'OnUserAdded',
                        args: [[{ id, name: 'Guest ' + (id - 10004), isOnline: true, role: 3 }]] });
  }

  async removeParticipant() {
    const id = this.added.pop();
    if (id === undefined) return;
    await this.engine({ cmd: 'notify', object: 'UserService', event: 'OnUserRemoved', args: [[id]] });
    await this.engine({ cmd: 'removeStream', type: 1, streamId: id + 10000 });
  }

  chatAs(senderId, senderName, content) {
    return this.engine({ cmd: 'notify', object: 'ChatMgr', event: 'OnRecvChatMessage',
                         args: [String(Date.now()), senderId, senderName, 0, '', content] });
  }

  raiseHand(userId) {
    return this.engine({ cmd: 'notify', object: 'HandsupMgr', event: 'OnRequestHandsupNotify',
                         args: [{ type: 1, userID: userId, status: 1, name: this.people.nameOf(userId) }, false] });
  }
}
