#pragma once

#include <cstdint>
#include <string>

#include "ui/UIScreenManager.h"

class Image;
class Label;
class UIPlayAnimation;

/// What a prestige came to, shown once the player is back in the plains: the level reached, which stamps itself in as
/// the popup opens, the ender pearls it paid (which fly round its words to the items, where they are kept, while the
/// balance line counts up), what was kept, and the upgrade the pickaxes now wait for.
class UIPrestigeResultScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIPrestigeResultScreen";

  /// Shows the result of a prestige that took the player to `level`, with the pearl balance before and after it.
  static void Present(int32_t level, int64_t pearlsBefore, int64_t pearlsAfter);

  void Wire(Label& level, Image& pearl, Label& paid, Label& balance, Label& kept);

  /// Plays the level's stamp as the popup opens.
  Ref<UIPlayAnimation> levelStamp;

 private:
  void Fill(int32_t level, int64_t pearlsBefore, int64_t pearlsAfter);

  Ref<Label> level;
  Ref<Image> pearl;
  Ref<Label> paid;
  Ref<Label> balance;
  Ref<Label> kept;
};

/// Builds "UIPrestigeResultScreen".
void BuildPrestigeResultScreen(GameObject& root);
