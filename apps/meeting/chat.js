// Chat: messages in and out, and optionally as bullet chat over the video. A
// bullet is the message drawn into a picture (a PNG, Base64) that the host's
// composition window flies across the video.
const EVERYONE = '0';
const LANES = 4;
const FIRST_LANE_TOP = 64;   // CSS pixels: below the header
const LANE_HEIGHT = 44;
const BULLET_GAP = 40;       // pixels between bullets of a lane
const BULLET_SPEED = 160;    // pixels per second

export class Chat {
  constructor(sdk, list, form, input, bulletToggle, windowName, people) {
    this.sdk = sdk;
    this.list = list;
    this.bulletToggle = bulletToggle;
    this.windowName = windowName;
    this.people = people;
    this.nextBullet = 1;
    form.addEventListener('submit', async (event) => {
      event.preventDefault();
      const text = input.value.trim();
      if (!text) return;
      input.value = '';
      const answer = await sdk.Chat.sendMessage(EVERYONE, text);
      this.show('me', text, answer && answer.ResultStatus ? '' : ' (not sent)');
    });
    bulletToggle.addEventListener('change', () => {
      if (bulletToggle.checked) {
        sdk.Chat.setBulletChatConfig(BULLET_GAP, BULLET_SPEED);
      } else {
        sdk.Chat.clearBulletChat(windowName);
      }
    });
  }

  received(message) {
    if (!message) return;
    this.show(message.senderName || String(message.senderID), message.content, '');
  }

  show(sender, text, note) {
    const item = document.createElement('li');
    item.textContent = `${sender}: ${text}${note}`;
    this.list.append(item);
    item.scrollIntoView({ block: 'nearest' });
    if (this.bulletToggle.checked) this.fly(`${sender}: ${text}`);
  }

  fly(text) {
    const canvas = document.createElement('canvas');
    const context = canvas.getContext('2d');
    context.font = '24px sans-serif';
    canvas.width = Math.ceil(context.measureText(text).width) + 16;
    canvas.height = 36;
    context.font = '24px sans-serif';
    context.fillStyle = '#ffffff';
    context.textBaseline = 'middle';
    context.fillText(text, 8, 18);
    const base64 = canvas.toDataURL('image/png').split(',')[1];
    const lane = this.nextBullet % LANES;
    const top = Math.round((FIRST_LANE_TOP + lane * LANE_HEIGHT) * (window.devicePixelRatio || 1));
    this.sdk.Chat.addBulletChat(this.windowName, 'bullet-' + this.nextBullet++, top, base64);
  }
}
