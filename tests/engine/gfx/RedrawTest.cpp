// A frame that would look just as the one before it is not drawn again; anything that changes the picture is.
#include <gtest/gtest.h>

#include <functional>

#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "tests/support/CanvasFixture.h"

namespace {

const Vec2i screen{64, 96};

// Builds a scene with a textured quad, a canvas image and a line, and keeps hold of the parts so
// that a test can change one of them between frames.
class RedrawTest : public testing::Test {
 protected:
  void SetUp() override {
    context = OffscreenContext::Create(screen);
    if (!context) GTEST_SKIP() << "no GL context: " << OffscreenContext::Failure();
    Frames::UseVirtualClock();
    Input::Resize(screen);
    Input::NextFrame();
    Graphics::Attach();
    GameObject::Create("MainCamera").AddComponent<CameraComponent>().GetTransform().SetPosition({0, 0, -10});
    GameObject& block = GameObject::Create("Block");
    renderer = &block.AddComponent<MeshRenderer>();
    mesh = std::make_shared<Mesh>(Mesh::Quad());
    renderer->SetMesh(mesh);
    texture = std::make_shared<Texture>(Bitmap(2, 2, Pixel{200, 80, 40, 255}));
    material = std::make_shared<Material>("Unlit");
    material->SetTexture("mainTexture", texture);
    renderer->SetSharedMaterial(material);
    image = &CanvasFixture::Box(CanvasFixture::MakeCanvas().Object(), "Badge", {4, 4}, {10, 10});
    auto& rope = GameObject::Create("Rope").AddComponent<LineRenderer>();
    rope.SetPoints({{-1, -1, 0}, {1, -1, 0}});
    rope.SetWidth(0.2f);
    rope.SetColor(Color::White);
    // The line has a material of its own, so scrolling its texture leaves the block's material as
    // it was; the texture itself is shared by both.
    ropeMaterial = std::make_shared<Material>("Unlit");
    ropeMaterial->SetTexture("mainTexture", texture);
    rope.SetMaterial(ropeMaterial);
  }
  void TearDown() override {
    // TearDown also runs after SetUp has skipped, when there is no context and nothing was
    // attached.
    if (context) Graphics::Detach();
  }

  /// Runs a frame and tells whether it drew.
  static bool Drew() {
    Input::NextFrame();
    Frames::Step();
    return Graphics::DrewLastFrame();
  }

  // Declared first and so destroyed last, after the fixture has let go of its mesh, texture and
  // materials.
  std::unique_ptr<OffscreenContext> context;
  MeshRenderer* renderer = nullptr;
  MeshPtr mesh;
  TexturePtr texture;
  MaterialPtr material;
  MaterialPtr ropeMaterial;
  Image* image = nullptr;
};

TEST_F(RedrawTest, OnlyAFrameThatChangesThePictureIsDrawn) {
  EXPECT_TRUE(Drew()) << "the first frame";
  EXPECT_FALSE(Drew());
  EXPECT_FALSE(Drew());

  // Most entries change a shared object in place and tell no renderer, so the frame itself has to
  // notice. The last changes nothing in the scene and asks for a drawing outright.
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"an object moves", [&] { renderer->GetTransform().SetPosition({0.5f, 0, 0}); }},
      {"a material's colour", [&] { material->SetColor("color", Color::Hex(0x80ff80)); }},
      {"a texture's pixels", [&] { texture->Paste(Bitmap(1, 1, Pixel{0, 0, 255, 255}), 0, 0); }},
      {"a mesh's vertices", [&] { mesh->SetPositions(Mesh::Quad(Vec2(2)).Positions()); }},
      {"a canvas image's colour", [&] { image->SetColor(Color::Hex(0x3050ff)); }},
      {"a line's texture scrolls", [&] { ropeMaterial->SetVector("textureTransform", Vec4(0.5f, 0, 1, 1)); }},
      {"the screen's size", [&] { Input::Resize({72, 96}); }},
      {"the surface lost its picture", [] { Graphics::DrawNextFrame(); }},
  };
  // The entries build on one another in a single scene. The idle frame after each shows that one
  // change costs one drawing, and leaves a settled picture for the next entry to disturb.
  for (const auto& [change, make] : changes) {
    make();
    EXPECT_TRUE(Drew()) << change;
    EXPECT_FALSE(Drew()) << change << ", a frame later";
  }

  // Setting what a material already holds is no change.
  material->SetColor("color", Color::Hex(0x80ff80));
  // The block's colour is still the one set in the list, as no later entry touches it.
  EXPECT_FALSE(Drew());
}

TEST_F(RedrawTest, LiveParticlesDrawEveryFrameAndACaptureAlwaysDraws) {
  auto& sparks = GameObject::Create("Sparks").AddComponent<ParticleEmitter>();
  // Nothing may come out by itself, or the scene would not come to rest once the five particles
  // are gone.
  sparks.SetPlayOnStart(false);
  sparks.System().settings.lifetime = 0.1f;
  sparks.Emit(5);
  // Every frame while they move, the one that the last goes in too; then no more.
  for (int frame = 0; sparks.System().Count() > 0 && frame < 60; ++frame) EXPECT_TRUE(Drew()) << frame;
  // The loop also gives up after 60 frames, so this tells a system that ran empty from one that
  // never did.
  EXPECT_EQ(sparks.System().Count(), 0);
  EXPECT_FALSE(Drew());

  // The frame before was idle, so a capture has to draw although nothing has changed, and it
  // counts as the last frame drawn.
  const Bitmap picture = Graphics::Capture();
  EXPECT_TRUE(Graphics::DrewLastFrame());
  EXPECT_EQ(picture.Width(), screen.x);
  EXPECT_EQ(picture.Height(), screen.y);
}

}  // namespace
