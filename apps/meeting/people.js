// The participant list: roles, raised hands and online state, kept from the
// meeting's events; it tells the video grid who is there.
export class People {
  constructor(list, grid) {
    this.list = list;
    this.grid = grid;
    this.users = new Map();   // id -> user record
    this.hands = new Set();   // user ids with a raised hand
  }

  upsert(user) {
    if (!user || typeof user.id !== 'number') return;
    this.users.set(user.id, { ...(this.users.get(user.id) || {}), ...user });
    if (user.isHandsUp) this.hands.add(user.id);
    this.grid.addParticipant(user.id, nameOf(this.users.get(user.id)));
    this.render();
  }

  remove(id) {
    this.users.delete(id);
    this.hands.delete(id);
    this.grid.removeParticipant(id);
    this.render();
  }

  change(id, updates) {
    const user = this.users.get(id);
    if (!user || !Array.isArray(updates)) return;
    for (const update of updates) user[update.PropName] = update.PropNewValue;
    this.render();
  }

  handRaised(member) {
    if (member && member.userID) this.hands.add(member.userID);
    this.render();
  }

  handLowered(member) {
    if (member && member.userID) this.hands.delete(member.userID);
    this.render();
  }

  nameOf(id) {
    return nameOf(this.users.get(id)) || String(id);
  }

  ids() {
    return [...this.users.keys()];
  }

  clear() {
    for (const id of this.ids()) this.remove(id);
  }

  render() {
    this.list.replaceChildren(...[...this.users.values()].map((user) => {
      const item = document.createElement('li');
      item.dataset.userId = user.id;
      item.className = user.isOnline === false ? 'offline' : 'online';
      const role = user.role !== undefined && user.role !== '' ? String(user.role) : '';
      const hand = this.hands.has(user.id) ? ' [hand up]' : '';
      item.classList.toggle('hand-up', this.hands.has(user.id));
      item.textContent = `${nameOf(user)}${role ? ' (' + role + ')' : ''}${hand}` +
        (user.isOnline === false ? ' — offline' : '');
      return item;
    }));
  }
}

function nameOf(user) {
  return user ? user.name || user.userName || String(user.id) : '';
}
