#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/canvas/ScrollView.h"

class RecyclingList;

/// What a recycling list shows: how many cells, how tall each is, and the view of a cell.
class RecyclingListSource {
 public:
  virtual ~RecyclingListSource() = default;
  virtual int CellCount() = 0;
  /// In canvas units; asked for every cell when the list reloads.
  virtual float CellHeight(int index) = 0;
  /// The object that shows cell `index`: one from `list.Dequeue(kind)` filled in anew, or a new one, made under
  /// `list.Content()` or anywhere (the list takes it). Name it by its kind with `list.SetKind`.
  virtual GameObject& CellView(RecyclingList& list, int index) = 0;
};

/// A vertical scroll view that keeps objects only for the cells in view, however many cells there are; cells may each
/// have a height of their own. Cells that leave the view go to a pool by kind and come back filled with other rows, so
/// scrolling a list of thousands costs what scrolling a screenful does.
///
/// The list lays its cells out itself, top down, each across the whole width. Put it on the scroll view's object.
class RecyclingList : public ScrollView {
 public:
  void SetSource(RecyclingListSource* source);
  /// Asks the source again for the count and the heights and refills the visible cells. Keeps the scroll offset.
  void Reload();
  /// Empty cells beyond the view kept ready on each side, in canvas units.
  void SetOverscan(float units) { overscan = units; }

  /// A pooled view of that kind, made active, or none.
  GameObject* Dequeue(const std::string& kind);
  /// Files a view under a kind for reuse.
  void SetKind(GameObject& view, std::string kind);

  /// Where cell `index` begins, in canvas units down from the top of the content.
  float CellTop(int index) const;
  int CellCount() const { return static_cast<int>(tops.size()) - 1; }
  /// The view showing `index`, or none when it is out of view.
  GameObject* VisibleCell(int index) const;
  /// The range of cells with views, first and one past the last.
  std::pair<int, int> VisibleRange() const { return {first, end}; }
  /// Scrolls so that cell `index` is at the top (as far as the content allows).
  void ScrollTo(int index);

 protected:
  void LateUpdate() override;

 private:
  void Refresh(bool rebind);
  void Recycle(int index);
  void PlaceCell(GameObject& view, int index);

  RecyclingListSource* source = nullptr;
  std::vector<float> tops{0};
  std::unordered_map<int, Ref<GameObject>> cells;
  std::unordered_map<const GameObject*, std::string> kinds;
  std::unordered_map<std::string, std::vector<Ref<GameObject>>> pool;
  int first = 0;
  int end = 0;
  float overscan = 0;
};
