#include "engine/host/GameLoop.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Clock.h"
#include "engine/core/Memory.h"
#include "engine/host/BlankScene.h"
#include "engine/scene/World.h"

GameLoop::GameLoop(std::string_view firstScene, Color background) {
  World& world = World::Get();
  if (world.HasScene(firstScene)) {
    world.LoadScene(firstScene);
  } else {
    BlankScene::Register(background);
    world.LoadScene(BlankScene::PATH);
  }
}

void GameLoop::Frame() {
  // With no sound card to pull the mix, it is moved on here by the time since the last frame, as a card would have
  // played it: otherwise fades never end, and music faded out long ago would hold its samples for good.
  const double now = Clock::RealTime();
  if (!Audio::HasDevice() && lastFrameAt) Audio::Advance(now - *lastFrameAt);
  lastFrameAt = now;
  World::Get().Frame();
  Sounds::Collect();
  // What screens, scenes and sounds freed meanwhile goes back, so that a long game stays as small as it started.
  if (++framesSinceReturn < FRAMES_BETWEEN_RETURNS) return;
  framesSinceReturn = 0;
  Memory::ReturnFreePages();
}

void GameLoop::Pause() { World::Get().Pause(); }

void GameLoop::Resume() {
  // The mix holds while the game is in the background.
  lastFrameAt.reset();
  World::Get().Resume();
}

void GameLoop::Idle() { World::Get().Idle(); }

void GameLoop::Focus(bool focused) { World::Get().SetFocus(focused); }

bool GameLoop::Quit() {
  World::Get().Quit();
  return true;
}
