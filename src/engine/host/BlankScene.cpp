#include "engine/host/BlankScene.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace {

/// Clears whatever GL context is current; without one (a run with no display) there is nothing to clear.
class ScreenClear : public Component {
 public:
  Color color;

 protected:
  void OnGUI() override {
    if (!SDL_GL_GetCurrentContext()) return;
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

}  // namespace

void BlankScene::Register(Color color) {
  World& world = World::Get();
  if (world.HasScene(PATH)) return;
  world.RegisterScene(std::string(PATH),
                      [color](Scene&) { GameObject::Create("Screen").AddComponent<ScreenClear>().color = color; });
}
