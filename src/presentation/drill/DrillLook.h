#pragma once

#include "engine/core/Tracked.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/Component.h"

class AudioDelayPlay;
class AudioHelper;
class DrillObject;
class GameObject;

/// How the drill looks and sounds: a whine as it rises, a grinding loop, sparks off the block and steam from the
/// casing while it drills, and a hiss as it sinks away. It follows the drill's state and never changes it.
class DrillLook : public Component {
 public:
  Ref<DrillObject> drill;
  Ref<ParticleEmitter> sparks, steam;
  /// The whine it rises with, and the grinding loop.
  Ref<AudioDelayPlay> sound;
  /// The hiss, heard from where it sinks.
  Ref<AudioHelper> hiss;

 protected:
  void Update() override;

 private:
  void StartDrilling();
  void StopDrilling();

  bool drilling = false;
};

/// Gives the drill's body and its spinning head their pictures and adds the look.
void BuildDrillLook(GameObject& root, GameObject& body, GameObject& head);
