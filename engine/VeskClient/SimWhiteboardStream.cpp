/*
 * Implements the simulated whiteboard as a page list, a map from page id to its figures, and two
 * stacks of Change records for undo and redo. Each public operation first records itself through
 * Record (or, for AddGraffiti, a JSON journal entry) and takes that result as its return value. It
 * changes state only when the result is true and its own checks pass. Every edit of the stacks
 * goes through EditHistory so that availability changes are reported. Listener calls are queued
 * with host_.Later and capture copies of the values they report, because they run after the
 * operation has returned.
 */
#include "SimWhiteboardStream.h"

#include <algorithm>

namespace vesksim {
namespace {

// Status passed with the page notifications, which are only sent after a change has been applied.
constexpr int32_t kSucceeded = 0;
// Figure types: free-hand graffiti and figures the page describes itself.
constexpr int32_t kGraffitiFigure = 1;
constexpr int32_t kPageFigure = 2;

// Turns a null C string into an empty one, so stored attributes and figure data are never null.
std::string TextOf(const char* text) { return text ? text : ""; }

// Collects the ids in the figures' order, for the OnDelFigure report.
std::vector<int32_t> FigureIds(const std::vector<OvRoomCore::OvFigure>& figures) {
  std::vector<int32_t> ids;
  for (const auto& figure : figures) ids.push_back(figure.figureId);
  return ids;
}

}  // namespace

SimWhiteboardStream::SimWhiteboardStream(SimStreamHost& host, SimStreamProfile profile)
    : SimStreamCommon(host, std::move(profile)) {
  // Id 1 matches the initial currentPage_, and nextPageId_ starts at 2, so added pages never reuse
  // it.
  pages_.push_back({1, kPageWidth, kPageHeight});
}

OvRoomCore::OvPageInfo* SimWhiteboardStream::FindPage(int32_t pageId) {
  auto it = std::find_if(pages_.begin(), pages_.end(), [pageId](const auto& page) { return page.pageId == pageId; });
  // The pointer refers into pages_ and is only good until pages_ next grows or shrinks, so callers
  // use it straight away.
  return it == pages_.end() ? nullptr : &*it;
}

bool SimWhiteboardStream::GetWhiteboardInfo(OvRoomCore::OvWhiteboardInfo& info) {
  info.commentId = commentId_;
  info.pageCount = static_cast<int32_t>(pages_.size());
  info.associateId = profile_.sourceId;
  info.currentPage = currentPage_;
  info.strAttribute = attribute_;
  info.pages = pages_;
  // Width and height come from the current page; the profile's size is used only if the current
  // page id is not in pages_.
  const OvRoomCore::OvPageInfo* current = FindPage(currentPage_);
  info.width = current ? current->pageWidth : profile_.width;
  info.height = current ? current->pageHeight : profile_.height;
  return true;
}

bool SimWhiteboardStream::StartView() { return Record("StartView").Bool(true); }
bool SimWhiteboardStream::StopView() { return Record("StopView").Bool(true); }

bool SimWhiteboardStream::StartShare(int32_t kind, int32_t a, int32_t b) {
  const bool ok = Record("StartShare", kind, a, b).Bool(true);
  if (ok) {
    sharing_ = true;
    // Sharing makes the local user the source, which GetWhiteboardInfo reports as associateId.
    profile_.sourceId = host_.LocalUserId();
  }
  return ok;
}

bool SimWhiteboardStream::StartShareWithAttribute(int32_t kind, int32_t a, int32_t b, const char* attribute) {
  const bool ok = Record("StartShareWithAttribute", kind, a, b, attribute).Bool(true);
  if (ok) {
    sharing_ = true;
    profile_.sourceId = host_.LocalUserId();
    attribute_ = TextOf(attribute);
  }
  return ok;
}

bool SimWhiteboardStream::StopShare() {
  // Without a running share the default result is false, so StopShare before StartShare fails.
  const bool ok = Record("StopShare").Bool(sharing_);
  if (ok) sharing_ = false;
  return ok;
}

bool SimWhiteboardStream::TurnToPage(int32_t pageId) {
  const bool ok = Record("TurnToPage", pageId).Bool(FindPage(pageId) != nullptr);
  // The recorded result can be scripted to true for an unknown page, so the page is looked up
  // again before it becomes current.
  if (!ok || !FindPage(pageId)) return false;
  currentPage_ = pageId;
  const uint32_t streamId = profile_.streamId;
  const uint32_t operatorId = host_.LocalUserId();
  host_.Later([=](const SimStreamListeners& l) {
    if (l.whiteboard) l.whiteboard->OnTurnToPage(kSucceeded, operatorId, streamId, pageId);
  });
  return true;
}

// A size of 0 (or less) takes the default page size.
bool SimWhiteboardStream::AddPage(int32_t pageWidth, int32_t pageHeight) {
  if (!Record("AddPage", pageWidth, pageHeight).Bool(true)) return false;
  // Ids only grow: after pages 2 and 3 are added and 3 is removed, the next page gets id 4.
  const OvRoomCore::OvPageInfo page{nextPageId_++, pageWidth > 0 ? pageWidth : kPageWidth,
                                    pageHeight > 0 ? pageHeight : kPageHeight};
  pages_.push_back(page);
  const uint32_t streamId = profile_.streamId;
  const uint32_t operatorId = host_.LocalUserId();
  host_.Later([=](const SimStreamListeners& l) {
    if (l.whiteboard) {
      l.whiteboard->OnPageAdded(kSucceeded, operatorId, streamId, page.pageId, page.pageWidth, page.pageHeight);
    }
  });
  return true;
}

// The last page stays: a whiteboard always has one.
bool SimWhiteboardStream::RemovePage(int32_t pageId) {
  // Removing the only page fails, so pages_ is never empty and pages_.front() below exists.
  const bool removable = FindPage(pageId) != nullptr && pages_.size() > 1;
  if (!Record("RemovePage", pageId).Bool(removable) || !removable) return false;
  pages_.erase(std::remove_if(pages_.begin(), pages_.end(), [pageId](const auto& page) { return page.pageId == pageId; }),
               pages_.end());
  figures_.erase(pageId);
  // Undo and redo entries for the removed page are dropped, so a later Undo cannot restore figures
  // onto a page that no longer exists.
  EditHistory([pageId](std::vector<Change>& undo, std::vector<Change>& redo) {
    auto onPage = [pageId](const Change& change) { return change.pageId == pageId; };
    undo.erase(std::remove_if(undo.begin(), undo.end(), onPage), undo.end());
    redo.erase(std::remove_if(redo.begin(), redo.end(), onPage), redo.end());
  });
  if (currentPage_ == pageId) currentPage_ = pages_.front().pageId;
  const uint32_t streamId = profile_.streamId;
  const uint32_t operatorId = host_.LocalUserId();
  host_.Later([=](const SimStreamListeners& l) {
    if (l.whiteboard) l.whiteboard->OnPageRemoved(kSucceeded, operatorId, streamId, pageId);
  });
  return true;
}

int32_t SimWhiteboardStream::GetPageCount() {
  return Record("GetPageCount").Int(static_cast<int32_t>(pages_.size()));
}

int32_t SimWhiteboardStream::GetCurrentPageId() { return Record("GetCurrentPageId").Int(currentPage_); }

bool SimWhiteboardStream::StartRecord() {
  const bool ok = Record("StartRecord").Bool(true);
  if (ok) {
    // The counter restarts at 0 on each start, so RecordedFrames counts only the current
    // recording.
    recordedFrames_.store(0, std::memory_order_relaxed);
    recording_.store(true, std::memory_order_relaxed);
  }
  return ok;
}

bool SimWhiteboardStream::StopRecord() {
  const bool ok = Record("StopRecord").Bool(recording_.load(std::memory_order_relaxed));
  if (ok) recording_.store(false, std::memory_order_relaxed);
  return ok;
}

// Called per painted page: counted, never logged.
void SimWhiteboardStream::DeliverRecordFrame(const uint8_t* data, uint32_t size, int32_t width, int32_t height) {
  if (!recording_.load(std::memory_order_relaxed) || !data || width <= 0 || height <= 0) return;
  // A frame must hold 4 bytes per pixel; the product is widened to 64 bits so it cannot wrap. A
  // 1920 x 1080 frame needs at least 8,294,400 bytes, and shorter buffers are ignored.
  if (static_cast<uint64_t>(size) < static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4) return;
  recordedFrames_.fetch_add(1, std::memory_order_relaxed);
}

bool SimWhiteboardStream::RecordUserHead(int32_t a, int32_t b, int32_t c, const char* text) {
  return Record("RecordUserHead", a, b, c, text).Bool(true);
}

bool SimWhiteboardStream::UpdateAttribute(int32_t value, const char* attribute) {
  // The text is copied before the call is recorded; the queued notification owns its own copy, so
  // its c_str stays valid while the listener runs.
  const std::string text = TextOf(attribute);
  if (!Record("UpdateAttribute", value, text).Bool(true)) return false;
  attribute_ = text;
  const uint32_t streamId = profile_.streamId;
  host_.Later([=](const SimStreamListeners& l) {
    if (l.whiteboard) l.whiteboard->OnWhiteboardInstanceAttributeUpdated(streamId, text.c_str());
  });
  return true;
}

const char* SimWhiteboardStream::GetCurrentAttribute() {
  // A scripted null returns nullptr. Otherwise the scripted text, or the current attribute when
  // none is scripted, is kept in lastText_, so the returned pointer lasts until the next call.
  const ScriptedValue scripted = Record("GetCurrentAttribute");
  if (scripted.IsNull()) return nullptr;
  lastText_ = scripted.Text(attribute_);
  return lastText_.c_str();
}

bool SimWhiteboardStream::ClearPage(int32_t pageId, int32_t option) {
  const bool known = FindPage(pageId) != nullptr;
  if (!Record("ClearPage", pageId, option).Bool(known) || !known) return false;
  // All figures of the page go into one kClear change, so a single Undo restores them all.
  // Clearing an empty page pushes nothing and leaves the redo stack as it was.
  Figures cleared = std::move(figures_[pageId]);
  figures_.erase(pageId);
  if (!cleared.empty()) PushChange({Change::Kind::kClear, pageId, std::move(cleared)});
  return true;
}

// Stamps a new figure with this stream, the local user as author and the given page; the caller
// fills in type and contents.
OvRoomCore::OvFigure SimWhiteboardStream::MakeFigure(int32_t figureId, int32_t pageId) const {
  OvRoomCore::OvFigure figure;
  figure.streamId = profile_.streamId;
  figure.figureId = figureId;
  figure.userId = host_.LocalUserId();
  figure.pageId = pageId;
  return figure;
}

// Points come in pairs; at least one point.
bool SimWhiteboardStream::AddGraffiti(int32_t pageId, uint32_t color, int32_t style, int32_t width,
                                      const std::vector<int32_t>& points) {
  // The call is journalled as a JSON array [streamId, pageId, color, style, width, [points...]].
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartArray();
  writer.Uint(profile_.streamId);
  writer.Int(pageId);
  writer.Uint(color);
  writer.Int(style);
  writer.Int(width);
  writer.StartArray();
  for (int32_t point : points) writer.Int(point);
  writer.EndArray();
  writer.EndArray();
  // An odd count such as three values, or no points at all, is invalid, as is an unknown page.
  const bool valid = FindPage(pageId) != nullptr && !points.empty() && points.size() % 2 == 0;
  if (!EngineJournal::Instance().RecordJson(object_, "AddGraffiti", buffer.GetString()).Bool(valid) || !valid) {
    return false;
  }
  // Graffiti figures get their id from the host's serial counter, not from the caller.
  OvRoomCore::OvFigure figure = MakeFigure(host_.NextSerial(), pageId);
  figure.type = kGraffitiFigure;
  figure.color = color;
  figure.style = style;
  figure.width = width;
  figure.points = points;
  AddFigures(pageId, {figure});
  PushChange({Change::Kind::kAdd, pageId, {figure}});
  return true;
}

// The figure goes onto the current page under the page's own id.
bool SimWhiteboardStream::AddFigure(int32_t graphicId, const char* figure) {
  const std::string data = TextOf(figure);
  if (!Record("AddFigure", graphicId, data).Bool(!data.empty()) || data.empty()) return false;
  // The caller's graphicId becomes the figure id; empty or null data is rejected.
  OvRoomCore::OvFigure added = MakeFigure(graphicId, currentPage_);
  added.type = kPageFigure;
  added.data = data;
  AddFigures(currentPage_, {added});
  PushChange({Change::Kind::kAdd, currentPage_, {added}});
  return true;
}

bool SimWhiteboardStream::DelFigure(int32_t figureId) {
  int32_t pageId = 0;
  const OvRoomCore::OvFigure* found = nullptr;
  // Every page is searched. If one id appears more than once, the last match wins: the highest
  // page id, then the latest figure on that page.
  for (const auto& [page, figures] : figures_) {
    for (const auto& figure : figures) {
      if (figure.figureId == figureId) {
        pageId = page;
        found = &figure;
      }
    }
  }
  if (!Record("DelFigure", figureId).Bool(found != nullptr) || !found) return false;
  // The figure is copied first because found points into the vector that RemoveFigures edits;
  // every figure with that id on the page is removed.
  const OvRoomCore::OvFigure deleted = *found;
  RemoveFigures(pageId, {deleted});
  PushChange({Change::Kind::kDelete, pageId, {deleted}});
  return true;
}

bool SimWhiteboardStream::AddArrowLaser(int32_t graphicId, const char* data) {
  const bool ok = Record("AddArrowLaser", graphicId, data).Bool(true);
  // An existing entry with the same id is overwritten; arrow lasers send no notification.
  if (ok) arrowLasers_[graphicId] = TextOf(data);
  return ok;
}

bool SimWhiteboardStream::DelArrowLaser(int32_t graphicId) {
  const bool known = arrowLasers_.count(graphicId) > 0;
  const bool ok = Record("DelArrowLaser", graphicId).Bool(known);
  if (ok) arrowLasers_.erase(graphicId);
  return ok;
}

bool SimWhiteboardStream::CleanUndoData() {
  const bool ok = Record("CleanUndoData").Bool(true);
  if (ok) {
    // Clearing through EditHistory reports CanUndo and CanRedo turning false, but only for the
    // stacks that were not already empty.
    EditHistory([](std::vector<Change>& undo, std::vector<Change>& redo) {
      undo.clear();
      redo.clear();
    });
  }
  return ok;
}

bool SimWhiteboardStream::CanUndo() { return Record("CanUndo").Bool(!undo_.empty()); }
bool SimWhiteboardStream::CanRedo() { return Record("CanRedo").Bool(!redo_.empty()); }

bool SimWhiteboardStream::Undo() {
  if (!Record("Undo").Bool(!undo_.empty()) || undo_.empty()) return false;
  // The change is moved out here, and its moved-from slot is popped inside EditHistory. A copy
  // then goes onto the redo stack before Apply reverses it.
  Change change = std::move(undo_.back());
  EditHistory([&change](std::vector<Change>& undo, std::vector<Change>& redo) {
    undo.pop_back();
    redo.push_back(change);
  });
  Apply(change, false);
  return true;
}

bool SimWhiteboardStream::Redo() {
  if (!Record("Redo").Bool(!redo_.empty()) || redo_.empty()) return false;
  // Mirror of Undo: the change returns to the undo stack and is applied forwards.
  Change change = std::move(redo_.back());
  EditHistory([&change](std::vector<Change>& undo, std::vector<Change>& redo) {
    redo.pop_back();
    undo.push_back(change);
  });
  Apply(change, true);
  return true;
}

bool SimWhiteboardStream::PullFigure(int32_t pageId) {
  const bool known = FindPage(pageId) != nullptr;
  if (!Record("PullFigure", pageId).Bool(known) || !known) return false;
  // find is used instead of operator[] so that pulling a page with no figures adds no map entry
  // and reports an empty list.
  auto it = figures_.find(pageId);
  // The figures are copied now, so edits made before the queued report runs do not change what it
  // reports.
  const Figures figures = it == figures_.end() ? Figures() : it->second;
  host_.Later([figures](const SimStreamListeners& l) {
    if (l.comment) l.comment->OnAddFigures(figures);
  });
  return true;
}

bool SimWhiteboardStream::UpdateLaserPointer(int32_t x, int32_t y) {
  if (!Record("UpdateLaserPointer", x, y).Bool(true)) return false;
  // x and y are only recorded. The flag lets DelLaserPointer succeed by default only after an
  // update.
  laserOn_ = true;
  const uint32_t streamId = profile_.streamId;
  const uint32_t userId = host_.LocalUserId();
  host_.Later([=](const SimStreamListeners& l) {
    if (l.comment) l.comment->OnUpdateLaserPointer(streamId, userId);
  });
  return true;
}

bool SimWhiteboardStream::DelLaserPointer() {
  if (!Record("DelLaserPointer").Bool(laserOn_) || !laserOn_) return false;
  laserOn_ = false;
  const uint32_t streamId = profile_.streamId;
  const uint32_t userId = host_.LocalUserId();
  host_.Later([=](const SimStreamListeners& l) {
    if (l.comment) l.comment->OnDeleteLaserPointer(streamId, userId);
  });
  return true;
}

bool SimWhiteboardStream::ResizePage(int32_t pageId, int32_t width, int32_t height) {
  // The page is looked up before Record; the pointer is still valid afterwards because nothing in
  // between changes pages_.
  OvRoomCore::OvPageInfo* page = FindPage(pageId);
  const bool valid = page && width > 0 && height > 0;
  if (!Record("ResizePage", pageId, width, height).Bool(valid) || !valid) return false;
  page->pageWidth = width;
  page->pageHeight = height;
  const uint32_t streamId = profile_.streamId;
  host_.Later([=](const SimStreamListeners& l) {
    if (l.comment) l.comment->OnResize(pageId, streamId, width, height);
  });
  return true;
}

void SimWhiteboardStream::AddFigures(int32_t pageId, const Figures& figures) {
  // operator[] creates the page's list on first use; new figures are appended in order.
  Figures& onPage = figures_[pageId];
  onPage.insert(onPage.end(), figures.begin(), figures.end());
}

// Figures are matched by id only, so every figure on the page that shares an id with one in the
// list goes.
void SimWhiteboardStream::RemoveFigures(int32_t pageId, const Figures& figures) {
  Figures& onPage = figures_[pageId];
  for (const auto& figure : figures) {
    onPage.erase(std::remove_if(onPage.begin(), onPage.end(),
                                [&figure](const auto& kept) { return kept.figureId == figure.figureId; }),
                 onPage.end());
  }
}

void SimWhiteboardStream::Apply(const Change& change, bool forwards) {
  const uint32_t streamId = profile_.streamId;
  const int32_t pageId = change.pageId;
  const Figures figures = change.figures;
  // Adding forwards and deleting or clearing backwards bring figures back.
  const bool bringsBack = (change.kind == Change::Kind::kAdd) == forwards;
  if (bringsBack) {
    AddFigures(pageId, figures);
    host_.Later([figures](const SimStreamListeners& l) {
      if (!l.comment) return;
      // A single figure is reported through OnAddFigure; any other count, empty included, goes
      // through OnAddFigures.
      figures.size() == 1 ? l.comment->OnAddFigure(figures.front()) : l.comment->OnAddFigures(figures);
    });
    return;
  }
  RemoveFigures(pageId, figures);
  if (change.kind == Change::Kind::kClear) {
    host_.Later([=](const SimStreamListeners& l) {
      if (l.comment) l.comment->OnClear(pageId, streamId);
    });
    return;
  }
  const std::vector<int32_t> ids = FigureIds(figures);
  host_.Later([=](const SimStreamListeners& l) {
    if (l.comment) l.comment->OnDelFigure(streamId, ids);
  });
}

// A new local change makes the redo stack obsolete, so it is emptied.
void SimWhiteboardStream::PushChange(Change change) {
  EditHistory([&change](std::vector<Change>& undo, std::vector<Change>& redo) {
    undo.push_back(std::move(change));
    redo.clear();
  });
}

template <class Edit>
void SimWhiteboardStream::EditHistory(Edit edit) {
  // Only a switch between empty and non-empty is reported: pushing a second change onto a
  // one-entry undo stack sends nothing, while the first push sends OnCanUndoChanged(true).
  const bool couldUndo = !undo_.empty();
  const bool couldRedo = !redo_.empty();
  edit(undo_, redo_);
  const bool canUndo = !undo_.empty();
  const bool canRedo = !redo_.empty();
  const uint32_t streamId = profile_.streamId;
  if (canUndo != couldUndo) {
    host_.Later([=](const SimStreamListeners& l) {
      if (l.comment) l.comment->OnCanUndoChanged(streamId, canUndo);
    });
  }
  if (canRedo != couldRedo) {
    host_.Later([=](const SimStreamListeners& l) {
      if (l.comment) l.comment->OnCanRedoChanged(streamId, canRedo);
    });
  }
}

}  // namespace vesksim
