/*
 * Checks references that hold a path and fetch their asset when first asked, through Get() at once
 * or LoadAsync() with a callback. The fixture registers one sprite whose loader counts its runs,
 * and a listener records whether each callback received an asset. Together they show when an
 * answer comes, that a found asset is kept, and that a failed search is not.
 */
#include <gtest/gtest.h>

#include "foundation/FDelayAsset.h"
#include "tests/support/Frames.h"

namespace {

class FDelayAssetTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    Resources::RegisterAsset<Sprite>("Textures/Icon", [this] {
      ++loads;
      return std::make_shared<Sprite>();
    });
  }

  int loads = 0;
  std::vector<bool> answers;  // whether each callback got an asset
  struct Listener : Tracked {
    // A nested struct has no access to the fixture's members, so Heard() hands it this pointer
    // before making the callback.
    std::vector<bool>* answers = nullptr;
    void Heard(const std::shared_ptr<Sprite>& sprite) { answers->push_back(sprite != nullptr); }
  } listener;
  Callback<const std::shared_ptr<Sprite>&> Heard() {
    listener.answers = &answers;
    return {&listener, &Listener::Heard};
  }
};

TEST_F(FDelayAssetTest, ABlankPathGivesNoneAtOnce) {
  FDelayAssetSprite icon;
  icon.assetRelativePath = "  \t";
  EXPECT_EQ(icon.Get(), nullptr);
  icon.LoadAsync(Heard());
  // No frame has run: a blank path answers inside the call, with null.
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(FDelayAssetTest, TheAssetIsLoadedOnceAndThenAnsweredAtOnce) {
  FDelayAssetSprite icon;
  icon.assetRelativePath = "Textures/Icon";
  icon.LoadAsync(Heard());
  // The first request is not answered within the call, even though the asset is registered; the
  // frames below deliver it.
  EXPECT_TRUE(answers.empty());
  Frames::Run(2);
  EXPECT_EQ(answers, std::vector<bool>{true});
  icon.LoadAsync(Heard());
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_NE(icon.Get(), nullptr);
  // Three requests, two by callback and one by Get(), ran the loader once, as the reference keeps
  // what it found.
  EXPECT_EQ(loads, 1);
}

TEST_F(FDelayAssetTest, AMissingAssetIsTriedAgain) {
  FDelayAssetSprite icon;
  icon.assetRelativePath = "Textures/Missing";
  EXPECT_EQ(icon.Get(), nullptr);
  // Registering the asset after the failed Get() and asking the same reference again shows that a
  // miss is not remembered.
  Resources::RegisterAsset<Sprite>("Textures/Missing", [] { return std::make_shared<Sprite>(); });
  EXPECT_NE(icon.Get(), nullptr);
}

TEST_F(FDelayAssetTest, ATemplateReferenceFindsItsTemplateOnceItIsRegisteredAndBuildsIt) {
  FDelayAssetGameObject look;
  look.FromArchive("Looks/Glow");
  EXPECT_EQ(look.Get(), nullptr);
  Resources::RegisterTemplate("Looks/Glow", [](GameObject& root) { root.SetTag("Glowing"); });
  ASSERT_NE(look.Get(), nullptr);
  GameObject* made = look.Get()->Instantiate();
  ASSERT_NE(made, nullptr);
  // The new object takes its name from the last part of the path.
  EXPECT_EQ(made->Name(), "Glow");
  EXPECT_EQ(made->Tag(), "Glowing");

  // A fresh reference is needed here, since `look` has already found its template.
  FDelayAssetGameObject later;
  later.FromArchive("Looks/Glow");
  bool heard = false;
  // The callback has no tracked owner and writes to the local `heard`, which therefore has to
  // outlive the frames below.
  later.LoadAsync(Callback<const std::shared_ptr<ObjectTemplate>&>::Unowned(
      [&](const std::shared_ptr<ObjectTemplate>& found) { heard = found != nullptr; }));
  EXPECT_FALSE(heard) << "a template still arrives in a later frame";
  Frames::Run(2);
  EXPECT_TRUE(heard);
}

TEST_F(FDelayAssetTest, AReferenceToAnyAssetGivesWhateverLiesAtThePath) {
  Resources::RegisterAsset<std::string>("Text/Note", [] { return std::make_shared<std::string>("dig"); });
  FDelayAssetObject note;
  note.FromArchive("Text/Note");
  ASSERT_NE(note.Get(), nullptr);
  EXPECT_EQ(*note.Get()->As<std::string>(), "dig");
  EXPECT_EQ(note.Get()->As<Sprite>(), nullptr) << "it is what it is, and nothing else";
  // Giving a used reference a new path must also let go of the asset found under the old one, or
  // Get() would still return the note.
  note.FromArchive("Text/Missing");
  EXPECT_EQ(note.Get(), nullptr);
}

}  // namespace
