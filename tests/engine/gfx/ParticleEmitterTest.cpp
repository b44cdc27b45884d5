/*
 * Runs an emitter in a scene on a virtual clock and checks the contacts it reports with a box
 * collider, how a contact may end a particle, and particles that start on another object's
 * renderer. The fixture builds the floor and sets the emitter up; each test then emits by hand,
 * and reads either the list that the contact event fills or the particles themselves.
 */
#include <gtest/gtest.h>

#include "engine/gfx/ParticleEmitter.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Frames.h"

namespace {

struct Contacts : Tracked {
  std::vector<ParticleContact> heard;
  void Hear(const ParticleContact& contact) { heard.push_back(contact); }
};

/// A floor whose top lies at y = -2.5, and an emitter above it that throws particles straight down.
class ParticleEmitterTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    GameObject& ground = GameObject::Create("floor");
    ground.GetTransform().SetPosition({0, -3, 0});
    floor = ground.AddComponent<Collider>();
    // The box is 1 high about y = -3, so its top lies at -3 + 0.5 = -2.5.
    floor->size = Vec3(20, 1, 20);
    ParticleSettings& settings = emitter.System().settings;
    // With no rate, the particles out are those a test emits by hand, so the counts can be exact.
    settings.rateOverTime = 0;
    settings.lifetime = 5;
    settings.direction = {0, -1, 0};
    settings.spread = 0;
    settings.startSpeed = 10;
    settings.space = ParticleSettings::Space::World;
    emitter.SetPlayOnStart(false);
    emitter.collision.enabled = true;
    emitter.OnParticleCollision += {contacts, &Contacts::Hear};
  }

  Ref<Collider> floor;
  ParticleEmitter& emitter = GameObject::Create("carrots").AddComponent<ParticleEmitter>();
  Contacts contacts;
};

TEST_F(ParticleEmitterTest, EachParticleThatMeetsAColliderIsReportedWhereItMetIt) {
  emitter.collision.bounce = 1;
  emitter.Emit(12);
  // At 10 units a second the 2.5 units down to the floor take 0.25 s, so the particles are still
  // above it after 0.2 s and have met it after 0.4 s.
  Frames::RunFor(0.2);
  EXPECT_TRUE(contacts.heard.empty()) << "not there yet";
  Frames::RunFor(0.2);
  ASSERT_EQ(contacts.heard.size(), 12u);
  for (const ParticleContact& contact : contacts.heard) {
    EXPECT_EQ(contact.collider, floor);
    EXPECT_NEAR(contact.point.y, -2.5f, 1e-4f);
    EXPECT_EQ(contact.normal, Vec3(0, 1, 0));
    EXPECT_LT(contact.velocity.y, -9);
  }
  for (const Particle& particle : emitter.System().Particles()) {
    EXPECT_GT(particle.velocity.y, 9) << "a full bounce sends it back up";
    EXPECT_GE(particle.position.y, -2.5f);
  }
  // The particles are on their way up by now, so one that were reported again would show here as a
  // count above 12.
  Frames::RunFor(0.3);
  EXPECT_EQ(contacts.heard.size(), 12u);
}

TEST_F(ParticleEmitterTest, ContactsFollowTheLayersAndMayEndTheParticle) {
  struct Case {
    uint32_t mask;
    bool trigger;
    float lifetimeLoss;
    size_t contacts;
    int left;
  };
  // The floor is on layer 6. A loss of 1 is the whole lifetime, not one second: the particles live
  // for 5 s, yet none is left after 0.4 s. A loss of 0.1 leaves all five. A mask without bit 6, or
  // a trigger, gives no contact, and the particles fall on.
  for (const Case& c : {Case{~0u, false, 1, 5, 0}, Case{~0u, false, 0.1f, 5, 5}, Case{~(1u << 6), false, 1, 0, 5},
                        Case{~0u, true, 1, 0, 5}}) {
    contacts.heard.clear();
    // The particles left by the case before must go first: the second case leaves five, which
    // would make the third count ten.
    emitter.Stop(true);
    floor->Object().SetLayer(6);
    floor->isTrigger = c.trigger;
    emitter.collision.layerMask = c.mask;
    emitter.collision.lifetimeLoss = c.lifetimeLoss;
    emitter.Emit(5);
    Frames::RunFor(0.4);
    EXPECT_EQ(contacts.heard.size(), c.contacts) << c.mask << " " << c.trigger << " " << c.lifetimeLoss;
    EXPECT_EQ(emitter.System().Count(), c.left) << c.mask << " " << c.trigger << " " << c.lifetimeLoss;
  }
}

TEST_F(ParticleEmitterTest, ParticlesStartOnAHiddenRendererWhereverItIs) {
  GameObject& model = GameObject::Create("model");
  auto& shape = model.AddComponent<MeshRenderer>();
  shape.SetMesh(std::make_shared<Mesh>(Mesh::Quad(Vec2(2))));
  shape.SetEnabled(false);
  emitter.collision.enabled = false;
  emitter.SetSurface(shape);
  // The model moves only after it was given as the surface, so its place has to be read when
  // particles are let out. Its quad has side 2, hence at most 1 from (3, 1) along each axis.
  model.GetTransform().SetPosition({3, 1, 0});
  emitter.Emit(40);
  for (const Particle& particle : emitter.System().Particles()) {
    EXPECT_LE(std::abs(particle.position.x - 3), 1);
    EXPECT_LE(std::abs(particle.position.y - 1), 1);
  }
  // Once the renderer goes, particles come from the emitter itself again.
  Destroy(model);
  Frames::Step();
  emitter.Stop(true);
  emitter.Emit(1);
  // Stopping with true emptied the system, so index 0 is the new particle. No time has passed
  // since it came out, so it is still exactly at the emitter.
  EXPECT_EQ(emitter.System().Particles()[0].position, Vec3(0));
}

}  // namespace
