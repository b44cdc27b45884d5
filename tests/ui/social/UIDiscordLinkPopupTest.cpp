/*
 * Plays the chat button's popup in a launched game and follows one link code from the popup to the
 * clipboard and into the backend's database. Login has to be finished first, because the code is
 * stored under the player's ID and the copied text contains that ID.
 */
#include "ui/social/UIDiscordLinkPopup.h"

#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/host/Clipboard.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "services/backend/BackendStore.h"
#include "tests/online/GameOnBackend.h"
#include "ui/UIScreenManager.h"

namespace {

/// The social tab's chat button on a phone logged in to the local backend.
class UIDiscordLinkPopupTest : public GameOnBackend {
 protected:
  // A fatal failure in here keeps the test body from running without a login.
  void SetUp() override {
    GameOnBackend::SetUp();
    Launch();
    ASSERT_TRUE(RunUntilMainScene());
    ASSERT_TRUE(RunUntil([] { return Backend::Get().IsLoggedIn(); }));
  }

  static void Press(const char* name) { GameObject::FindAnywhere(name)->GetComponent<Button>()->OnClick(); }
};

TEST_F(UIDiscordLinkPopupTest, TheChatButtonOffersALinkCodeThatTheBackendKeepsAndTheClipboardHolds) {
  UIScreenManager::Instance()->Show("SocialScreen");
  Frames::Run(2);
  Press("SocialChat");
  Frames::Run(2);
  auto* popup = UIScreenManager::Instance()->GetActiveScreen<UIDiscordLinkPopup>();
  ASSERT_NE(popup, nullptr);
  Frames::RunFor(UIDiscordLinkPopup::FADE_SECONDS + 0.1);
  EXPECT_FLOAT_EQ(popup->group->Alpha(), 1);

  Press("CopyChatCode");
  const std::string link = popup->Link();
  const std::string lead = "!discord_link " + GameData::playfabID + " ";
  ASSERT_TRUE(link.starts_with(lead)) << link;
  // What follows the command, the ID and their spaces is the code alone.
  const std::string code = link.substr(lead.size());
  EXPECT_EQ(code.size(), 16u);
  EXPECT_EQ(Clipboard::Text().value_or(""), link);
  // Opens the backend's database file separately and polls it, since the code may arrive some
  // frames after the press.
  BackendStore console(folder.Path() / "backend.sqlite");
  ASSERT_TRUE(RunUntil([&] { return console.BackendValue(GameData::playfabID, "discord_link_id") == code; }));

  // A second tap copies the same code again, though the clipboard was used meanwhile.
  Clipboard::SetText("something else");
  Press("CopyChatCode");
  EXPECT_EQ(Clipboard::Text().value_or(""), link);
}

}  // namespace
