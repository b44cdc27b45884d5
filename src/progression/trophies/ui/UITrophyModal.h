#pragma once

#include "ui/UIScreenManager.h"
#include "ui/kit/Words.h"

class Image;
class Label;
struct TrophyData;

/// The modal after a boss win: the trophy, its level now and the wins to the next. Opening it for a win counts that
/// win, so the record has risen however the modal is then closed.
class UITrophyModal : public UIScreen {
 public:
  /// Counts one win on the trophy's record, once for this modal, and shows the trophy as it now stands.
  void ShowWin(const TrophyData& trophy);

  void Wire(Image& cup, Label& name, Label& level, Label& progress);

 private:
  bool counted = false;
  Ref<Image> cup;
  Ref<Label> name;
  Ref<Label> level;
  Ref<Label> progress;
};

void BuildTrophyModal(GameObject& root);

/// What a trophy's progress line says: the wins, and those the next level needs unless it is maxed.
kit::Words TrophyProgressWords(const TrophyData& trophy);
