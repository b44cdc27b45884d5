#pragma once

#include <string>
#include <vector>

#include "engine/canvas/RecyclingList.h"
#include "ui/UIScreenManager.h"
#include "ui/changelog/ChangelogManager.h"

class Label;
class RectTransform;

/// One release in the changelog list: its version and name, its date and the bullets of its categories.
class UIChangelogEntryCellView : public Component {
 public:
  void SetData(const ChangelogEntry& entry);
  /// The height the cell takes at `width`, laid out now.
  float MeasureHeight(float width);

  Ref<Label> versionText;
  Ref<Label> dateText;
  Ref<Label> bodyText;
};

/// The last cell of the list while older releases are left: a button that shows the next few.
class UIChangelogLoadMoreCellView : public Component {
 public:
  void SetData(Callback<> onLoadMore) { _onLoadMore = std::move(onLoadMore); }
  void WhenLoadMore();

 private:
  Callback<> _onLoadMore;
};

/// The release notes of every version that has shipped up to this one, newest first, measured and shown a few at a
/// time so that opening it never lays out the whole history.
class UIChangelogScreen : public UIScreen, public RecyclingListSource {
 public:
  static inline const std::string ScreenName = "ChangelogScreen";
  static inline const std::string TextPath = "Text/changelog";
  /// Entries measured per step.
  static constexpr int PageSize = 5;

  /// Reads and parses the notes; the template's start does it with the running version.
  void Load(const std::string& text, const std::string& appVersion);

  bool HasMore() const { return _cellSizes.size() < _changelog.size(); }
  float CellWidth() const;
  /// Measures the next `count` entries at the current width.
  void Measure(int count);
  void LoadMore();
  size_t MeasuredCount() const { return _cellSizes.size(); }
  const std::vector<ChangelogEntry>& Entries() const { return _changelog; }

  /// Nothing in the game calls it yet.
  int GetNumberOfCells() { return CellCount(); }
  int CellCount() override;
  float CellHeight(int index) override;
  GameObject& CellView(RecyclingList& list, int index) override;

  /// The rich text of an entry's categories: each name in the accent colour, each bullet indented by its level.
  static std::string CategoryText(const ChangelogEntry& entry);

  static void RegisterTemplate();

  Ref<RecyclingList> scroller;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<ChangelogEntry> _changelog;
  std::vector<float> _cellSizes;
  float _measuredWidth = 0;
};

/// The news of this version, shown once when the game first starts on it: the notes of the running version.
namespace VersionNews {
/// Registers "Version_" + the app version when the notes hold an entry for it.
void RegisterTemplate();
}  // namespace VersionNews
