/*
 * Carries out the composition messages of the host protocol for one session. Each handler checks
 * its message, acts on a CompositionWindowHost and the render-window registry, and answers with
 * one JSON line through the sink, which is either its reply or an "error" line. Windows live in
 * hosts_ by name: AddWindow registers a host and attaches it to the window the registry hands
 * back, while RemoveWindow and the destructor undo both. Page pixels, whether generated or read
 * from a PNG, reach a window through FeedPage, and Paint and Snapshot then act on that host's
 * render. Every file path passes through FileIn first.
 */
#include "CompositionSession.h"

#include "Foundation/TaskQueue.h"
#include "MessageFields.h"
#include "PngFile.h"
#include "ProtocolJson.h"
#include "vesk/composition/IBrowserRenderWnd.h"
#include "vesk/composition/IDivVideoView.h"
#include "vesk/composition/IRenderWndMgr.h"

namespace veskhost {
namespace {

// The member that names the target window, in requests and replies alike.
constexpr char kWindow[] = "window";

// Writes the [l,t,w,h] order that the error texts ask of "rect" members.
void WriteRect(JsonWriter& w, const vesksdk::RenderRect& rect) {
  w.StartArray();
  w.Int(rect.left);
  w.Int(rect.top);
  w.Int(rect.width);
  w.Int(rect.height);
  w.EndArray();
}

}  // namespace

CompositionSession::CompositionSession(vesksdk::IRenderWndMgr& windows, std::filesystem::path filesFolder,
                                       LineSink sink, WindowHandleOf windowHandleOf)
    : windows_(windows),
      filesFolder_(std::move(filesFolder)),
      sink_(std::move(sink)),
      windowHandleOf_(std::move(windowHandleOf)) {}

// Each window is taken out of the registry first and its host detached after, the same order
// RemoveWindow uses.
CompositionSession::~CompositionSession() {
  for (auto& [name, host] : hosts_) {
    windows_.RemoveRenderWnd(name.c_str());
    host->Attach(nullptr);
  }
}

void CompositionSession::SendError(const std::string& text) {
  sink_(MakeLine("error", [&](JsonWriter& w) {
    w.Key("message");
    WriteString(w, text);
  }));
}

// A missing member gives the empty name, which is never stored, so it fails too; "paint" on an
// unknown "w1" answers "paint: no window w1".
CompositionWindowHost* CompositionSession::WindowOf(const rapidjson::Value& message, const char* op) {
  const std::string name = StringMember(message, kWindow);
  auto it = hosts_.find(name);
  if (it == hosts_.end()) {
    SendError(std::string(op) + ": no window " + name);
    return nullptr;
  }
  return it->second.get();
}

// Refuses empty, absolute and root-named paths and any ".." part, even one that would land back
// inside: "shots/a.png" maps to filesFolder_/shots/a.png, but "a/../b.png" is refused.
std::optional<std::filesystem::path> CompositionSession::FileIn(const std::string& path) const {
  const std::filesystem::path relative(path);
  if (path.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  return filesFolder_ / relative;
}

void CompositionSession::AddWindow(const rapidjson::Value& message) {
  const std::string name = StringMember(message, kWindow);
  // The cast values are compared with the uncast ones below, so a width of 4294967297, which
  // truncates to 1, is refused instead of passing as 1.
  const auto width = static_cast<int32_t>(IntMember(message, "width", 0));
  const auto height = static_cast<int32_t>(IntMember(message, "height", 0));
  if (name.empty() || !IsSurfaceSize(width, height) || IntMember(message, "width", 0) != width ||
      IntMember(message, "height", 0) != height) {
    SendError("addWindow: needs a window name and a width and height from 1 to 16384");
    return;
  }
  if (hosts_.count(name) != 0) {
    SendError("addWindow: window " + name + " exists");
    return;
  }
  auto host = std::make_shared<CompositionWindowHost>(vesksdk::TaskQueue::ForCurrentThread(), width, height);
  // The window is only looked up if the registry accepted the host; the window is stored and set
  // up only when it is found, yet the reply goes out either way, with ok false.
  const bool added = windows_.AddRenderWnd(name.c_str(), host.get());
  vesksdk::IBrowserRenderWnd* window = added ? windows_.GetRenderWnd(name.c_str()) : nullptr;
  if (window != nullptr) {
    host->Attach(window);
    // With no "browser" member the window takes browser 1's handle; the first background spans the
    // whole window with colour 0.
    window->SetHwnd(windowHandleOf_(static_cast<int>(IntMember(message, "browser", 1))));
    window->SetBackground(0, 0, width, height, 0);
    hosts_[name] = host;
  }
  sink_(MakeLine("windowAdded", [&](JsonWriter& w) {
    w.Key(kWindow);
    WriteString(w, name);
    w.Key("ok");
    w.Bool(window != nullptr);
  }));
}

void CompositionSession::RemoveWindow(const rapidjson::Value& message) {
  const std::string name = StringMember(message, kWindow);
  auto it = hosts_.find(name);
  if (it == hosts_.end()) {
    SendError("removeWindow: no window " + name);
    return;
  }
  // The host is detached and forgotten whatever the registry answers; "ok" reports only the
  // registry's result.
  const bool removed = windows_.RemoveRenderWnd(name.c_str());
  it->second->Attach(nullptr);
  hosts_.erase(it);
  sink_(MakeLine("windowRemoved", [&](JsonWriter& w) {
    w.Key(kWindow);
    WriteString(w, name);
    w.Key("ok");
    w.Bool(removed);
  }));
}

void CompositionSession::FeedPage(const std::string& name, CompositionWindowHost& window, const PixelSurface& page) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(page.Pixels());
  // Stride times height, so any row padding is counted in the byte size, while width and height go
  // separately.
  const auto size = static_cast<uint32_t>(page.StrideBytes() * page.Height());
  window.Window()->UpdateRenderDataAsync(&window.Render(), page.Width(), page.Height(), bytes, size);
  sink_(MakeLine("pageUpdated", [&](JsonWriter& w) {
    w.Key(kWindow);
    WriteString(w, name);
    w.Key("width");
    w.Int(page.Width());
    w.Key("height");
    w.Int(page.Height());
  }));
}

// A generated page: one fill colour (transparent by default) with opaque or
// translucent rects over it, e.g. a page that leaves one hole for a video div.
void CompositionSession::PagePixels(const rapidjson::Value& message) {
  CompositionWindowHost* window = WindowOf(message, "pagePixels");
  if (window == nullptr) return;
  // These stay 64-bit until after the upper-bound check, so an oversized value cannot truncate
  // into range; the lower bound is left to page.Reset.
  const auto width = IntMember(message, "width", 0);
  const auto height = IntMember(message, "height", 0);
  const std::optional<uint32_t> fill = ColourMember(message, "fill", 0);
  PixelSurface page;
  if (width > kMaxSurfaceSide || height > kMaxSurfaceSide || !fill ||
      !page.Reset(static_cast<int32_t>(width), static_cast<int32_t>(height))) {
    SendError("pagePixels: needs a width and height from 1 to 16384 and a colour as fill");
    return;
  }
  // Colours are premultiplied before filling, so the surface holds premultiplied pixels.
  page.Fill({0, 0, page.Width(), page.Height()}, Premultiply(*fill));
  auto rects = message.FindMember("rects");
  if (rects != message.MemberEnd() && rects->value.IsArray()) {
    // Rects are filled in order, each over the ones before it.
    for (const auto& entry : rects->value.GetArray()) {
      const auto rect = entry.IsObject() ? RectMember(entry, "rect") : std::nullopt;
      // A rect without a colour takes 0xFF000000u, not the fill's default of 0.
      const auto colour = entry.IsObject() ? ColourMember(entry, "color", 0xFF000000u) : std::nullopt;
      // One bad entry drops the whole message: nothing is fed, even if earlier rects were already
      // filled.
      if (!rect || !colour) {
        SendError("pagePixels: a rect needs \"rect\":[l,t,w,h] and a colour as \"color\"");
        return;
      }
      page.Fill(*rect, Premultiply(*colour));
    }
  }
  FeedPage(StringMember(message, kWindow), *window, page);
}

void CompositionSession::PagePixelsFile(const rapidjson::Value& message) {
  CompositionWindowHost* window = WindowOf(message, "pagePixelsFile");
  if (window == nullptr) return;
  const std::string path = StringMember(message, "path");
  const auto file = FileIn(path);
  if (!file) {
    SendError("pagePixelsFile: the path must be relative, inside the files folder: " + path);
    return;
  }
  PixelSurface page;
  std::string error;
  // The PNG decides the page size; a read failure is answered with ReadPng's own error text.
  if (!ReadPng(file->string(), page, error)) {
    SendError("pagePixelsFile: " + path + ": " + error);
    return;
  }
  FeedPage(StringMember(message, kWindow), *window, page);
}

void CompositionSession::SetBackground(const rapidjson::Value& message) {
  CompositionWindowHost* window = WindowOf(message, "setBackground");
  if (window == nullptr) return;
  const auto rect = RectMember(message, "rect");
  const auto colour = ColourMember(message, "color", 0);
  if (!rect || !colour) {
    SendError("setBackground: needs \"rect\":[l,t,w,h] and a colour as \"color\"");
    return;
  }
  // The colour goes to the window as given, without the premultiplying the page fills get.
  window->Window()->SetBackground(rect->left, rect->top, rect->width, rect->height, *colour);
  sink_(MakeLine("backgroundSet", [&](JsonWriter& w) {
    w.Key(kWindow);
    WriteString(w, StringMember(message, kWindow));
  }));
}

void CompositionSession::DivRect(const rapidjson::Value& message) {
  CompositionWindowHost* window = WindowOf(message, "divRect");
  if (window == nullptr) return;
  const std::string div = StringMember(message, "div");
  const auto rect = RectMember(message, "rect");
  if (div.empty() || !rect) {
    SendError("divRect: needs a \"div\" and \"rect\":[l,t,w,h]");
    return;
  }
  vesksdk::IDivVideoView* view = window->Window()->FindView(div.c_str());
  // An unknown div is not an error: the reply carries found false and echoes the rect.
  if (view != nullptr) view->UpdateRect(*rect);
  sink_(MakeLine("divRectSet", [&](JsonWriter& w) {
    w.Key(kWindow);
    WriteString(w, StringMember(message, kWindow));
    w.Key("div");
    WriteString(w, div);
    w.Key("found");
    w.Bool(view != nullptr);
    w.Key("rect");
    WriteRect(w, *rect);
  }));
}

void CompositionSession::Paint(const rapidjson::Value& message) {
  CompositionWindowHost* window = WindowOf(message, "paint");
  if (window == nullptr) return;
  window->Paint();
  sink_(MakeLine("painted", [&](JsonWriter& w) {
    w.Key(kWindow);
    WriteString(w, StringMember(message, kWindow));
    w.Key("paints");
    // The count covers every paint of this window so far, not just this one.
    w.Uint64(window->PaintCount());
  }));
}

void CompositionSession::Snapshot(const rapidjson::Value& message) {
  CompositionWindowHost* window = WindowOf(message, "snapshot");
  if (window == nullptr) return;
  const std::string path = StringMember(message, "path");
  const auto file = FileIn(path);
  if (!file) {
    SendError("snapshot: the path must be relative, inside the files folder: " + path);
    return;
  }
  // The canvas is written as it stands now; the paint count in the reply tells a script which
  // paint it holds.
  const PixelSurface& canvas = window->Render().Canvas();
  std::string error;
  if (!WritePng(file->string(), canvas.View(), error)) {
    SendError("snapshot: " + path + ": " + error);
    return;
  }
  sink_(MakeLine("snapshotWritten", [&](JsonWriter& w) {
    w.Key("path");
    WriteString(w, path);
    w.Key("width");
    w.Int(canvas.Width());
    w.Key("height");
    w.Int(canvas.Height());
    w.Key("paints");
    w.Uint64(window->PaintCount());
  }));
}

}  // namespace veskhost
