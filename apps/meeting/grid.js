// The video grid: one tile per participant. Each tile holds a transparent div
// with a view of the participant's video stream; the host draws the video
// there, under the page. The grid lays itself out again when people come and go.
const VIDEO = 1;          // stream type of camera video
const STRETCH_FILL = 1;

export class VideoGrid {
  constructor(sdk, element, windowName) {
    this.sdk = sdk;
    this.element = element;
    this.windowName = windowName;
    this.streamOf = new Map();   // user id -> video stream id
    this.tiles = new Map();      // user id -> {tile, label, streamId|null}
  }

  setStreams(streams) {
    for (const stream of streams) this.streamAdded(stream);
  }

  streamAdded(stream) {
    if (!stream || stream.type !== VIDEO) return;
    this.streamOf.set(stream.sourceId, stream.streamId);
    const entry = this.tiles.get(stream.sourceId);
    if (entry && entry.streamId === null) this.showVideo(stream.sourceId);
  }

  streamRemoved(stream) {
    if (!stream || stream.type !== VIDEO) return;
    for (const [userId, streamId] of this.streamOf) {
      if (streamId === stream.streamId) {
        this.hideVideo(userId);
        this.streamOf.delete(userId);
      }
    }
  }

  addParticipant(userId, name) {
    const existing = this.tiles.get(userId);
    if (existing) {
      existing.label.textContent = name;
      return;
    }
    const tile = document.createElement('div');
    tile.className = 'tile no-video';
    tile.dataset.userId = userId;
    const hole = document.createElement('div');
    hole.className = 'hole';
    hole.id = holeId(userId);
    const label = document.createElement('span');
    label.className = 'label';
    label.textContent = name;
    tile.append(hole, label);
    this.element.append(tile);
    this.tiles.set(userId, { tile, label, streamId: null });
    this.layout();
    if (this.streamOf.has(userId)) this.showVideo(userId);
  }

  removeParticipant(userId) {
    const entry = this.tiles.get(userId);
    if (!entry) return;
    this.hideVideo(userId);
    entry.tile.remove();
    this.tiles.delete(userId);
    this.layout();
  }

  clear() {
    for (const userId of [...this.tiles.keys()]) this.removeParticipant(userId);
  }

  async showVideo(userId) {
    const entry = this.tiles.get(userId);
    const streamId = this.streamOf.get(userId);
    if (!entry || streamId === undefined) return;
    entry.streamId = streamId;
    entry.tile.classList.remove('no-video');
    await this.sdk.StreamService.startReceiveView(streamId, VIDEO, 1280, 720);
    await this.sdk.VideoStream.addDivView(holeId(userId), STRETCH_FILL, 0, this.windowName, String(streamId), VIDEO);
    entry.tile.dataset.video = 'on';
  }

  hideVideo(userId) {
    const entry = this.tiles.get(userId);
    if (!entry || entry.streamId === null) return;
    this.sdk.VideoStream.removeDivView(this.windowName, holeId(userId));
    this.sdk.StreamService.stopReceiveView(entry.streamId, VIDEO);
    entry.streamId = null;
    entry.tile.classList.add('no-video');
    delete entry.tile.dataset.video;
  }

  layout() {
    const columns = Math.max(1, Math.ceil(Math.sqrt(this.tiles.size)));
    this.element.style.setProperty('--columns', columns);
  }
}

export function holeId(userId) {
  return 'tile-' + userId;
}
