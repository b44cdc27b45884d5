/*
 * Checks how Resources turns paths into things: a template path builds an object through its
 * registered function, and an asset path gives a shared object that its factory makes once.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "tests/support/Frames.h"

namespace {

class Label : public Component {
 public:
  std::string text;
  std::string seenOnAwake;

 protected:
  void Awake() override { seenOnAwake = Object().Name() + ":" + text; }
};

struct Tuning {
  int speed = 0;
};

TEST(Resources, ATemplateIsNamedAndWiredBeforeItsComponentsAwake) {
  Resources::RegisterTemplate("UI/Screens/Hello", [](GameObject& root) {
    auto& label = GameObject::Create("Title", &root).AddComponent<Label>();
    // Set after AddComponent, yet Awake already sees it, because hooks wait until the template's
    // function has returned; run any earlier, they would record "Title:" without the text.
    label.text = "wired";
  });
  GameObject* made = Resources::Instantiate("UI/Screens/Hello");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "Hello");
  EXPECT_EQ(made->Find("Title")->GetComponent<Label>()->seenOnAwake, "Title:wired");
  EXPECT_TRUE(Resources::HasTemplate("UI/Screens/Hello"));
  EXPECT_EQ(Resources::Instantiate("UI/Screens/Nothing"), nullptr);
}

TEST(Resources, AnAssetIsMadeOnceAndSharedAndCanArriveLater) {
  Frames::UseVirtualClock();
  int made = 0;
  Resources::RegisterAsset<Tuning>("ScriptableObjects/Tuning", [&] {
    ++made;
    return std::make_shared<Tuning>(Tuning{7});
  });
  // The request stays open until a frame has run, though Load gets the asset at once; both must
  // end with the same pointer, so the factory runs once.
  const auto request = Resources::LoadAsync<Tuning>("ScriptableObjects/Tuning");
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(Resources::Load<Tuning>("ScriptableObjects/Tuning")->speed, 7);
  Frames::Step();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Asset(), Resources::Load<Tuning>("ScriptableObjects/Tuning"));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Resources::Load<int>("ScriptableObjects/Tuning"), nullptr);
  EXPECT_EQ(Resources::Load<Tuning>("ScriptableObjects/Missing"), nullptr);
}

}  // namespace
