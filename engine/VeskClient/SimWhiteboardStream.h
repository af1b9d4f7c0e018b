// The simulated whiteboard (type 3): pages, the figures drawn on each page with undo
// and redo, the laser pointer, the attribute text and the recording of page pictures.
//
// Local drawing (AddGraffiti, AddFigure, DelFigure, ClearPage) changes the state
// without echoing the figures back (the page drew them itself); what the page did not
// draw is reported: Undo and Redo report the figures they take away (OnDelFigure) or
// bring back (OnAddFigure(s), OnClear), PullFigure reports a page's figures
// (OnAddFigures), and every change of CanUndo or CanRedo is reported
// (OnCanUndoChanged, OnCanRedoChanged). Page operations report OnPageAdded,
// OnPageRemoved, OnTurnToPage and OnResize with status 0.
//
// Threads: UI thread, except DeliverRecordFrame (the thread that paints the page),
// which only counts frames.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "SimStreams.h"

namespace vesksim {

class SimWhiteboardStream final : public SimStreamCommon<OvRoomCore::IOvWhiteboardStream> {
 public:
  static constexpr int32_t kPageWidth = 1920;
  static constexpr int32_t kPageHeight = 1080;

  // Starts with one page (id 1) of kPageWidth x kPageHeight.
  SimWhiteboardStream(SimStreamHost& host, SimStreamProfile profile);

  OvRoomCore::IOvWhiteboardStream* AsWhiteboardStream() override { return this; }
  // Page pictures received while recording.
  uint64_t RecordedFrames() const override { return recordedFrames_.load(std::memory_order_relaxed); }

  bool GetWhiteboardInfo(OvRoomCore::OvWhiteboardInfo& info) override;
  bool StartView() override;
  bool StopView() override;
  bool StartShare(int32_t kind, int32_t a, int32_t b) override;
  bool StartShareWithAttribute(int32_t kind, int32_t a, int32_t b, const char* attribute) override;
  bool StopShare() override;
  bool TurnToPage(int32_t pageId) override;
  bool AddPage(int32_t pageWidth, int32_t pageHeight) override;
  bool RemovePage(int32_t pageId) override;
  int32_t GetPageCount() override;
  int32_t GetCurrentPageId() override;
  bool StartRecord() override;
  bool StopRecord() override;
  void DeliverRecordFrame(const uint8_t* data, uint32_t size, int32_t width, int32_t height) override;
  bool RecordUserHead(int32_t a, int32_t b, int32_t c, const char* text) override;
  bool UpdateAttribute(int32_t value, const char* attribute) override;
  const char* GetCurrentAttribute() override;
  bool ClearPage(int32_t pageId, int32_t option) override;
  bool AddGraffiti(int32_t pageId, uint32_t color, int32_t style, int32_t width,
                   const std::vector<int32_t>& points) override;
  bool AddFigure(int32_t graphicId, const char* figure) override;
  bool DelFigure(int32_t figureId) override;
  bool AddArrowLaser(int32_t graphicId, const char* data) override;
  bool DelArrowLaser(int32_t graphicId) override;
  bool CleanUndoData() override;
  bool CanUndo() override;
  bool Undo() override;
  bool CanRedo() override;
  bool Redo() override;
  bool PullFigure(int32_t pageId) override;
  bool UpdateLaserPointer(int32_t x, int32_t y) override;
  bool DelLaserPointer() override;
  bool ResizePage(int32_t pageId, int32_t width, int32_t height) override;

 private:
  using Figures = std::vector<OvRoomCore::OvFigure>;

  // One undoable change of a page.
  struct Change {
    enum class Kind { kAdd, kDelete, kClear };
    Kind kind;
    int32_t pageId;
    Figures figures;  // the figures added, deleted or cleared
  };

  OvRoomCore::OvPageInfo* FindPage(int32_t pageId);
  // Applies `change` forwards (redo) or backwards (undo) and tells the listener.
  void Apply(const Change& change, bool forwards);
  void AddFigures(int32_t pageId, const Figures& figures);
  void RemoveFigures(int32_t pageId, const Figures& figures);
  // Records a new local change: the redo stack is forgotten.
  void PushChange(Change change);
  // Runs `edit` on the undo and redo stacks and reports their changed availability.
  template <class Edit>
  void EditHistory(Edit edit);
  OvRoomCore::OvFigure MakeFigure(int32_t figureId, int32_t pageId) const;

  std::vector<OvRoomCore::OvPageInfo> pages_;
  int32_t currentPage_ = 1;
  int32_t nextPageId_ = 2;
  std::map<int32_t, Figures> figures_;  // by page id
  std::vector<Change> undo_;
  std::vector<Change> redo_;
  std::map<int32_t, std::string> arrowLasers_;
  bool laserOn_ = false;
  bool sharing_ = false;
  std::string attribute_;
  std::string lastText_;  // backs texts handed out by pointer
  std::atomic<bool> recording_{false};
  std::atomic<uint64_t> recordedFrames_{0};
};

}  // namespace vesksim
