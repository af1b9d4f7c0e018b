// Streams one page's composition window: frames are encoded (`FrameEncoder`) on a
// thread of their own, so the UI thread only copies the canvas, and sent on the page's
// link.
//
// At most one frame is on its way at a time: a paint while a frame is being encoded
// or written only marks the window as changed, and the newest canvas is taken once the
// socket has written the frame before it (`Delivered`). So a slow page never makes the
// host queue frames for it.
//
// Threads: `Painted`, `Delivered` and destruction on the UI thread; encoding on the
// streamer's thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "FrameEncoder.h"
#include "PageLink.h"

namespace vesksdk {
class TaskQueue;
}

namespace veskhost {

class FrameStreamer : public std::enable_shared_from_this<FrameStreamer> {
 public:
  // `canvas` gives the window's canvas as last painted (UI thread).
  FrameStreamer(std::shared_ptr<PageLink> link, std::shared_ptr<vesksdk::TaskQueue> ui,
                std::function<PixelView()> canvas);
  ~FrameStreamer();
  FrameStreamer(const FrameStreamer&) = delete;
  FrameStreamer& operator=(const FrameStreamer&) = delete;

  void Start();
  // The window painted.
  void Painted();
  // The frame sent last reached the socket.
  void Delivered();

 private:
  void Encode();
  void Idle();

  std::shared_ptr<PageLink> link_;
  std::shared_ptr<vesksdk::TaskQueue> ui_;
  std::function<PixelView()> canvas_;
  bool busy_ = false;     // UI thread: a frame is being encoded or written
  bool pending_ = false;  // UI thread: painted again meanwhile

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool hasJob_ = false;
  PixelSurface job_;  // the canvas to encode, copied on the UI thread while not busy
  double jobPaintedAt_ = 0;
  FrameEncoder encoder_;  // the streamer's thread only
  std::thread thread_;
};

}  // namespace veskhost
