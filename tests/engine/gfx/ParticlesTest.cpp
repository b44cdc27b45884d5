/*
 * Exercises the particle system by itself, without a scene or a renderer: emission by rate, by
 * burst and by hand, ageing, motion, coordinate spaces and emission from a mesh. A test fills in
 * settings, builds a system from them, plays it or emits, steps it and reads the particles back. A
 * running system is changed through its own settings member. Random picks come from Chance, so the
 * tests that compare two runs seed it before each.
 */
#include <gtest/gtest.h>

#include "engine/core/Chance.h"
#include "engine/gfx/Particles.h"

namespace {

// Particles that stay put and outlive the tests that keep this lifetime, the longest of which
// steps 2.45 s. Nothing comes out until a test sets a rate or bursts or emits by hand, so a count
// is the number let out so far.
ParticleSettings Still() {
  ParticleSettings settings;
  settings.startSpeed = 0;
  settings.lifetime = 10;
  settings.rateOverTime = 0;
  return settings;
}

void StepFor(ParticleSystem& system, float seconds, int steps) {
  for (int s = 0; s < steps; ++s) system.Step(seconds / steps);
}

TEST(Particles, TheRateEmitsTheSameCountWhateverTheStepSize) {
  ParticleSettings settings = Still();
  settings.rateOverTime = 30;
  for (const int steps : {1, 7, 60, 1000}) {
    ParticleSystem system(settings);
    system.Play();
    // 2.01 s at 30 a second is 60.3 particles. The extra 0.01 s keeps the sixtieth clear of the
    // rounding that a thousand small steps add up to.
    StepFor(system, 2.01f, steps);
    EXPECT_EQ(system.Count(), 60) << steps << " steps";
  }
}

TEST(Particles, BurstsFireOnceACycleAndOnlyWhileLooping) {
  ParticleSettings settings = Still();
  settings.duration = 1;
  // One cycle lets out 5 at 0 s, then 2 each at 0.5, 0.6 and 0.7 s: 11 in all.
  settings.bursts = {{.time = 0, .count = 5}, {.time = 0.5f, .count = 2, .cycles = 3, .interval = 0.1f}};
  struct Case {
    bool looping;
    float seconds;
    int count;
  };
  // At 0.65 s that makes 5 + 2 + 2 = 9. At 2.45 s two full cycles and the opening burst of the
  // third make 22 + 5 = 27, while a system that does not loop stays at 11.
  for (const Case& c : {Case{true, 0.45f, 5}, Case{true, 0.65f, 9}, Case{true, 1.0f, 11}, Case{true, 2.45f, 27},
                        Case{false, 2.45f, 11}}) {
    settings.looping = c.looping;
    ParticleSystem system(settings);
    system.Play();
    StepFor(system, c.seconds, 50);
    EXPECT_EQ(system.Count(), c.count) << (c.looping ? "looping " : "once ") << c.seconds << " s";
    EXPECT_EQ(system.IsEmitting(), c.looping);
  }
}

TEST(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSettings settings = Still();
  settings.lifetime = 1;
  settings.rateOverTime = 10;
  settings.duration = 0.55f;
  settings.looping = false;
  ParticleSystem system(settings);
  system.Play();
  // A single step covers the whole duration. At 10 a second the particles come out at 0.1, 0.2,
  // 0.3, 0.4 and 0.5 s; the sixth would be due at 0.6 s, after the emission has ended.
  system.Step(0.55f);
  ASSERT_EQ(system.Count(), 5);
  // The first came out 0.1 s into the step and has aged by the rest of it.
  EXPECT_NEAR(system.Particles()[0].age, 0.45f, 1e-5f);
  // The time is now 1.15 s: the particle from 0.1 s died at 1.1 s, and the next one lives until
  // 1.2 s.
  system.Step(0.6f);
  EXPECT_EQ(system.Count(), 4);
  system.Step(1);
  EXPECT_FALSE(system.IsAlive());

  // A step longer than a lifetime lets out nothing that is still alive at its end.
  ParticleSystem skipped(settings);
  skipped.Play();
  // The last particle comes out at 0.5 s and would be dead by 1.5 s, half way through the step.
  skipped.Step(3);
  EXPECT_EQ(skipped.Count(), 0);
}

TEST(Particles, StopsEmittingAtTheLimit) {
  ParticleSettings settings = Still();
  settings.maxParticles = 50;
  ParticleSystem system(settings);
  system.Emit(80);
  EXPECT_EQ(system.Count(), 50);
  system.Clear();
  EXPECT_EQ(system.Count(), 0);
}

TEST(Particles, GravityColourAndSizeChangeOverLife) {
  ParticleSettings settings = Still();
  settings.lifetime = 2;
  settings.gravityModifier = 2;
  settings.colorOverLifetime.keys = {{0, Color::White}, {1, Color::Clear}};
  settings.sizeOverLifetime.keys = {{0, 1}, {0.5f, 3}, {1, 0}};
  settings.startSize = 2;
  ParticleSystem system(settings);
  system.Emit(1);
  system.Step(1);
  const Particle& particle = system.Particles()[0];
  // Twice gravity over one second from rest falls 0.5 * 19.62 * 1 = 9.81. It is taken in a single
  // step, so the move must use the mean of the old and new velocity; the new velocity alone would
  // give 19.62.
  EXPECT_NEAR(particle.position.y, -9.81f, 1e-4f);
  EXPECT_NEAR(particle.velocity.y, -19.62f, 1e-4f);
  // At age 1 of 2 the particle is half way through its life: alpha lies midway between 1 and 0,
  // and the size key 3 times the start size 2 gives 6.
  EXPECT_NEAR(system.ColorOf(particle).a, 0.5f, 1e-5f);
  EXPECT_NEAR(system.SizeOf(particle), 6, 1e-5f);
}

// The callback does nothing, so the two runs differ only in whether Step is given one. Values are
// compared exactly, not within a tolerance, so both ways of stepping must do the same arithmetic
// in the same order. Lifetimes from 0.2 to 3 s over a run of 1.5 s let some particles die on the
// way, so the order that removal leaves behind is compared too.
TEST(Particles, AStepNothingWatchesMovesEveryParticleExactlyAsAWatchedStep) {
  ParticleSettings settings;
  settings.startSpeed = {1, 5};
  settings.spread = 90;
  settings.lifetime = {0.2f, 3};
  settings.rateOverTime = 40;
  settings.gravityModifier = 0.7f;
  settings.forceEnabled = true;
  settings.force = {0.3f, 0, -1.1f};
  settings.rotationSpeed = {-90, 200};
  auto run = [&](bool watched) {
    // Seeded inside the run, so that both systems draw the same random numbers from the start.
    Chance::Seed(7);
    ParticleSystem system(settings);
    system.Play();
    for (int frame = 0; frame < 90; ++frame) {
      if (watched) {
        system.Step(1.0f / 60, [](Particle&, Vec3) {});
      } else {
        system.Step(1.0f / 60);
      }
    }
    return system;
  };
  const ParticleSystem watched = run(true), alone = run(false);
  // Without this, two empty systems would pass the comparison.
  ASSERT_GT(alone.Count(), 10);
  ASSERT_EQ(alone.Count(), watched.Count());
  for (int i = 0; i < alone.Count(); ++i) {
    const Particle &a = alone.Particles()[i], &w = watched.Particles()[i];
    EXPECT_EQ(a.position, w.position) << i;
    EXPECT_EQ(a.velocity, w.velocity) << i;
    EXPECT_EQ(a.age, w.age) << i;
    EXPECT_EQ(a.lifetime, w.lifetime) << i;
    EXPECT_EQ(a.rotation, w.rotation) << i;
    EXPECT_EQ(a.startSize, w.startSize) << i;
  }
}

TEST(Particles, WorldParticlesStayWhereTheyWereLetOut) {
  ParticleSettings settings = Still();
  for (const auto space : {ParticleSettings::Space::World, ParticleSettings::Space::Local}) {
    settings.space = space;
    ParticleSystem system(settings);
    system.SetTransform(glm::translate(Mat4(1), Vec3(1, 0, 0)));
    system.Emit(1);
    system.SetTransform(glm::translate(Mat4(1), Vec3(4, 0, 0)));
    // The emitter moves from x = 1 to x = 4 after the particle came out: a world particle stays at
    // 1, a local one is carried along to 4.
    const float expected = space == ParticleSettings::Space::World ? 1 : 4;
    EXPECT_FLOAT_EQ(system.WorldPosition(system.Particles()[0]).x, expected);
  }
}

TEST(Particles, FlyWithinTheSpreadAndRepeatForASeed) {
  ParticleSettings settings;
  settings.direction = {1, 0, 0};
  settings.spread = 30;
  settings.startSpeed = {2, 4};
  auto launch = [&] {
    Chance::Seed(42);
    ParticleSystem system(settings);
    system.Emit(200);
    return system;
  };
  const ParticleSystem system = launch();
  for (const Particle& particle : system.Particles()) {
    const float speed = glm::length(particle.velocity);
    EXPECT_GE(speed, 2);
    EXPECT_LE(speed, 4);
    // The direction is the x axis, so x over speed is the cosine of the angle to it. The spread is
    // thus measured from the axis to either side: 30 degrees allows nothing below about 0.866.
    EXPECT_GE(particle.velocity.x / speed, std::cos(glm::radians(30.0f)) - 1e-5f);
  }
  EXPECT_EQ(launch().Particles()[123].velocity, system.Particles()[123].velocity);
}

TEST(Particles, TheRateTheLimitAndTheStartColourChangedWhileRunningApplyFromThenOn) {
  ParticleSettings settings = Still();
  settings.rateOverTime = 10;
  ParticleSystem system(settings);
  system.Play();
  StepFor(system, 1.01f, 30);
  ASSERT_EQ(system.Count(), 10);
  system.settings.rateOverTime = 100;
  system.settings.startColorMin = system.settings.startColorMax = Color(1, 0, 0, 1);
  // Half a second at the new rate of 100 adds 50 to the 10 already out. None has died yet, and new
  // particles go to the end of the list, so the front one is old and the back one new.
  StepFor(system, 0.5f, 30);
  EXPECT_EQ(system.Count(), 60);
  EXPECT_EQ(system.Particles().front().startColor, Color::White) << "those out keep theirs";
  EXPECT_EQ(system.Particles().back().startColor, Color(1, 0, 0, 1));
  system.settings.maxParticles = 30;
  StepFor(system, 0.5f, 30);
  EXPECT_EQ(system.Count(), 60) << "a lower limit stops new ones and leaves those out";
}

TEST(Particles, ForceAndTurningReachTheParticlesAlreadyOut) {
  ParticleSettings settings = Still();
  settings.rotationSpeed = {10, 30};
  ParticleSystem system(settings);
  system.Emit(50);
  system.Step(1);
  std::vector<float> before;
  for (const Particle& particle : system.Particles()) {
    EXPECT_GE(particle.rotation, 10);
    EXPECT_LE(particle.rotation, 30);
    before.push_back(particle.rotation);
  }
  // A speed of 500 for half a second turns each particle by 250 degrees, whatever speed between 10
  // and 30 it had before: the setting now in force reaches particles already out.
  system.settings.rotationSpeed = 500;
  system.Step(0.5f);
  for (size_t index = 0; index < before.size(); ++index) {
    EXPECT_NEAR(system.Particles()[index].rotation, before[index] + 250, 1e-3f);
  }

  // Turned a quarter about z, so that the emitter's own x is the world's y.
  using Space = ParticleSettings::Space;
  struct Case {
    bool enabled;
    Space particles, force;
    Vec3 reached;
  };
  // From rest, a force of 2 for one second moves a particle 0.5 * 2 * 1 = 1 unit. The space of the
  // force decides the direction: its own x ends at world (0, 1, 0), the world's x at (1, 0, 0).
  // The space the particles are kept in must make no difference.
  for (const Case& c :
       {Case{false, Space::Local, Space::Local, {0, 0, 0}}, Case{true, Space::Local, Space::Local, {0, 1, 0}},
        Case{true, Space::Local, Space::World, {1, 0, 0}}, Case{true, Space::World, Space::Local, {0, 1, 0}},
        Case{true, Space::World, Space::World, {1, 0, 0}}}) {
    ParticleSettings pushed = Still();
    pushed.space = c.particles;
    pushed.forceEnabled = c.enabled;
    pushed.force = {2, 0, 0};
    pushed.forceSpace = c.force;
    ParticleSystem forced(pushed);
    forced.SetTransform(glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(0, 0, 1)));
    forced.Emit(1);
    StepFor(forced, 1, 10);
    const Vec3 at = forced.WorldPosition(forced.Particles()[0]);
    EXPECT_NEAR(glm::distance(at, c.reached), 0, 1e-4f)
        << c.enabled << " " << static_cast<int>(c.particles) << " " << static_cast<int>(c.force);
  }
}

/// Two squares apart in the xy plane: one of side 1 about x = -5, one of side 3 about x = 5, facing -z by their
/// winding alone.
MeshPtr TwoSquares() {
  auto mesh = std::make_shared<Mesh>();
  std::vector<Vec3> positions;
  std::vector<uint32_t> indices;
  for (const auto& [centre, half] : {std::pair(-5.0f, 0.5f), std::pair(5.0f, 1.5f)}) {
    // Indices count from the square's own first vertex, 0 for the small one and 4 for the large.
    const auto first = static_cast<uint32_t>(positions.size());
    positions.insert(
        positions.end(),
        {{centre - half, -half, 0}, {centre + half, -half, 0}, {centre + half, half, 0}, {centre - half, half, 0}});
    // Corners run anticlockwise in x and y, so taking them as 0, 2, 1 and 0, 3, 2 makes both cross
    // products point to -z. The mesh is given no normals, so particles can take their direction
    // only from this order.
    for (const uint32_t corner : {0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(first + corner);
  }
  mesh->SetPositions(std::move(positions));
  mesh->SetIndices(std::move(indices));
  return mesh;
}

TEST(Particles, ASurfaceLetsParticlesOutEvenlyOverItsAreaAlongItsNormal) {
  ParticleSettings settings = Still();
  settings.surface = TwoSquares();
  settings.surfaceToWorld = glm::translate(Mat4(1), Vec3(0, 0, 4));
  settings.startSpeed = 1;
  settings.spread = 0;
  for (const auto space : {ParticleSettings::Space::World, ParticleSettings::Space::Local}) {
    settings.space = space;
    ParticleSystem system(settings);
    // The emitter stands at y = 7, yet the particles must lie about y = 0: the surface has its own
    // matrix, and the emitter's place must not shift it in either space.
    system.SetTransform(glm::translate(Mat4(1), Vec3(0, 7, 0)));
    system.Emit(1000);
    ASSERT_EQ(system.Count(), 1000);
    // The areas are 1 and 9, so 900 of 1000 are expected on the large square. With independent
    // picks the standard deviation is about 9.5, so the 40 allowed either way is more than four of
    // them.
    int onLarge = 0;
    for (const Particle& particle : system.Particles()) {
      const Vec3 at = system.WorldPosition(particle);
      EXPECT_NEAR(at.z, 4, 1e-4f);
      const bool large = at.x > 0;
      onLarge += large;
      EXPECT_LE(std::abs(at.x - (large ? 5 : -5)), large ? 1.5f : 0.5f);
      EXPECT_LE(std::abs(at.y), large ? 1.5f : 0.5f);
      EXPECT_NEAR(glm::distance(particle.velocity, Vec3(0, 0, -1)), 0, 1e-4f);
    }
    // Nine parts of the area in ten.
    EXPECT_GT(onLarge, 860);
    EXPECT_LT(onLarge, 940);
  }

  // A surface without area lets nothing out.
  settings.surface = std::make_shared<Mesh>();
  ParticleSystem empty(settings);
  empty.Emit(10);
  EXPECT_EQ(empty.Count(), 0);
}

}  // namespace
