#pragma once

/// The two flags of the game's life that every controller reads, apart from the lifecycle itself so that the
/// singleton base can see them. Read them as `GameLogic::IsQuitting` and `GameLogic::IsLoadingScene`.
struct GameLogicFlags {
  /// Set once the application has begun to quit, or the lifecycle was destroyed: no controller is created then.
  inline static bool IsQuitting = false;
  /// Set while a scene is being swapped in; controllers destroyed meanwhile skip their unsubscribing.
  inline static bool IsLoadingScene = false;
};
