#pragma once

// TODO(game-state): the lifecycle singleton
class GameLogic {
 public:
  /// Set once the application has begun to quit: no controller is created from then on.
  inline static bool IsQuitting = false;
  /// Set while a scene is being swapped in; controllers destroyed meanwhile skip their unsubscribing.
  inline static bool IsLoadingScene = false;
};
