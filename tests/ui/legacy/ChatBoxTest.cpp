/*
 * Checks how a chat line becomes bulleted text plus a map of pauses, and how the box then types
 * that text, closes itself and is used again. The play tests run frames up to moments on either
 * side of an expected change and look at what has been typed. Where closing matters the box is
 * held by a Ref, which turns false once the box is gone. The last test follows a line that leaves
 * a code in the save data and says something else on the next play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Label.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/scene/Time.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/ScreenTemplates.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/legacy/LegacyGUI.h"

namespace {

TEST(ChatBoxTest, ALineIsPreparedWithABulletALineAndItsPauses) {
  struct Case {
    std::string text, prepared;
    std::map<size_t, float> delays;
  };
  // Each delay is keyed by the index, in the prepared text, of the character it follows. In "*
  // Hi\n* One two" the e of One is at 9, counting bullets, spaces and the line break, so the pause
  // is {9, 0.5}. A tag at the very start is keyed to 1, the space after the bullet. A tag without
  // its full closing brackets stays in the text and gives no delay.
  const Case cases[] = {
      {"", "CHATIFY ERROR", {}},
      {"Hello", "* Hello", {}},
      {"One\nTwo\nThree", "* One\n* Two\n* Three", {}},
      {"Hi\nOne{[d_0.5]} two", "* Hi\n* One two", {{9, 0.5f}}},
      {"{[d_1.25]}Go", "* Go", {{1, 1.25f}}},
      {"No {[d_1 tag", "* No {[d_1 tag", {}},
      {"End {[d_2]", "* End {[d_2]", {}},
      {"End{[d_2]}", "* End", {{4, 2.0f}}},
  };
  for (const Case& line : cases) {
    std::map<size_t, float> delays;
    EXPECT_EQ(ChatBoxController::ChatifyText(line.text, delays), line.prepared) << line.text;
    EXPECT_EQ(delays, line.delays) << line.text;
  }
}

class ChatBoxPlayTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens();
    LegacyGUI::RegisterTemplates();
    Frames::Step();
  }
};

TEST_F(ChatBoxPlayTest, ALineIsTypedAtItsSpeedThenTheBoxClosesTwoSecondsLaterEvenInSlowedTime) {
  ChatBoxData line;
  line.localizedText.FromArchive("CHAT/MoleTaunt");
  line.speed = 0.08f;
  // The same real-time checks run again at a tenth of the speed, so typing or closing on scaled
  // time would fail the second pass.
  for (const double timeScale : {1.0, 0.1}) {
    Time::SetTimeScale(timeScale);
    Ref<UIChatBoxInstance> box = ChatBoxController::PlayChat(line);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Typed(), "*") << "the first character at once";
    EXPECT_TRUE(box->IsPlaying());
    // One step of 0.08 real seconds after each character but the last.
    const double typing = 0.08 * static_cast<double>(box->PreparedText().size() - 1);
    // The frames stop 0.05 s before the last character is due and then 0.05 s after it. The two
    // later runs reach 1.95 s and 2.15 s after it, either side of the two-second close.
    Frames::RunFor(typing - 0.05);
    EXPECT_LT(box->Typed().size(), box->PreparedText().size()) << timeScale;
    Frames::RunFor(0.1);
    EXPECT_EQ(box->Typed(), "* " + Terms::Get("CHAT/MoleTaunt")) << timeScale;
    EXPECT_FALSE(box->IsPlaying());
    Frames::RunFor(1.9);
    EXPECT_TRUE(box);
    Frames::RunFor(0.2);
    EXPECT_FALSE(box) << "it removes itself two seconds after the last character, at time scale " << timeScale;
  }
  // The scale is global and would otherwise carry over into later tests.
  Time::SetTimeScale(1);
}

TEST_F(ChatBoxPlayTest, ALinePlayedWhileTheBoxWaitsToCloseKeepsItOpenForItself) {
  const ChatBoxData* taunt = ChatBoxController::LoadChatData("MoleTaunt");
  ASSERT_NE(taunt, nullptr);
  Ref<UIChatBoxInstance> box = ChatBoxController::PlayChat(*taunt);
  Frames::RunFor(4);
  ASSERT_TRUE(box);
  EXPECT_FALSE(box->IsPlaying()) << "typed, waiting to close";
  EXPECT_EQ(ChatBoxController::PlayChat("WitchGreeting"), box.Get()) << "the live box is used again";
  Frames::RunFor(1);
  EXPECT_TRUE(box) << "the earlier close no longer applies";
  EXPECT_TRUE(box->IsPlaying());
}

TEST_F(ChatBoxPlayTest, APauseInTheTextHoldsTheTypingAfterTheCharacterBeforeIt) {
  const ChatBoxData* greeting = ChatBoxController::LoadChatData("WitchGreeting");
  ASSERT_NE(greeting, nullptr);
  UIChatBoxInstance* box = ChatBoxController::PlayChat(*greeting);
  ASSERT_NE(box, nullptr);
  const std::string upToPause = "* Ah, a digger!";
  // The 15 characters up to the pause take 14 steps, 1.12 s, and the extra 0.02 s lets the last
  // one land. The next is due at 1.12 + 0.08 + 0.5 = 1.70 s, so the checks at about 1.64 s and
  // 1.74 s fall on either side of it.
  Frames::RunFor(0.08 * static_cast<double>(upToPause.size() - 1) + 0.02);
  EXPECT_EQ(box->Typed(), upToPause);
  Frames::RunFor(0.5);
  EXPECT_EQ(box->Typed(), upToPause) << "half a second of pause on top of the step";
  Frames::RunFor(0.1);
  EXPECT_GT(box->Typed().size(), upToPause.size());
  Frames::RunFor(4);
  EXPECT_EQ(box->Typed(), "* Ah, a digger! Mind the roots.\n* They bite back.");
}

// The line is laid out whole before it is typed: a word that will wrap starts on the line it ends on, rather than
// being typed at the end of one line and jumping to the next as it grows.
TEST_F(ChatBoxPlayTest, EachLetterIsTypedWhereTheWholeLineShowsIt) {
  const ChatBoxData* challenge = ChatBoxController::LoadChatData("WitchChallenge");
  ASSERT_NE(challenge, nullptr);
  Ref<UIChatBoxInstance> box = ChatBoxController::PlayChat(*challenge);
  ASSERT_TRUE(box);
  Frames::Step();
  // Narrow enough that each of its two lines wraps.
  RectTransform& words = RectOf(box->text->Object());
  // Moves the right edge in until the width is 220; a width of 400 would move it by 180.
  words.SetOffsetMax(Vec2(words.OffsetMax().x - (words.Size().x - 220), words.OffsetMax().y));
  const auto drawn = [&box] {
    std::vector<LocalQuad> quads;
    box->text->Build(quads);
    return quads;
  };
  std::vector<std::vector<LocalQuad>> typing;
  // What the screen is read as holding (by the scripted player's queries) is what has been typed so far.
  const auto read = [&box] {
    for (const CanvasQuery::Item& item : CanvasQuery::Visible()) {
      if (item.object == &box->text->Object()) return item.text;
    }
    return std::string();
  };
  while (box->IsPlaying()) {
    typing.push_back(drawn());
    EXPECT_EQ(read(), box->Typed());
    Frames::Step();
  }
  EXPECT_EQ(read(), box->PreparedText());
  const std::vector<LocalQuad> whole = drawn();
  ASSERT_GT(box->text->Laid().lines.size(), 2u) << "the line must wrap for this to tell";
  // Without recorded frames the loop below would pass with nothing checked.
  ASSERT_GT(typing.size(), 10u);
  size_t before = 0;
  for (const std::vector<LocalQuad>& frame : typing) {
    EXPECT_GE(frame.size(), before) << "letters once shown stay";
    EXPECT_LT(frame.size(), whole.size());
    before = frame.size();
    for (const LocalQuad& letter : frame) {
      // A letter matches when its first corner is within 0.01 of one in the full text and its
      // texture coordinates are equal, so a different glyph at that spot doesn't count.
      const bool inPlace = std::any_of(whole.begin(), whole.end(), [&letter](const LocalQuad& final) {
        return glm::all(glm::lessThan(glm::abs(final.corners[0] - letter.corners[0]), Vec2(0.01f))) &&
               final.uvs == letter.uvs;
      });
      ASSERT_TRUE(inPlace) << "with " << frame.size() << " letters shown, one drawn at " << letter.corners[0].x << ", "
                           << letter.corners[0].y << " is not where the whole line has it";
    }
  }
}

TEST_F(ChatBoxPlayTest, ASecretLineRecordsItsCodeOnceAndSaysTheOtherTextAfterwards) {
  const ChatBoxData* secret = ChatBoxController::LoadChatData("MoleSecret");
  ASSERT_NE(secret, nullptr);
  EXPECT_EQ(ChatBoxController::PlayChat("NoSuchLine"), nullptr);

  UIChatBoxInstance* first = ChatBoxController::PlayChat(*secret);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->PreparedText().find("third tile. Tell"), std::string::npos);
  // The code is saved as soon as the line is played. Comparing the entire list also shows that
  // nothing was recorded earlier, the failed lookup included.
  EXPECT_EQ(SaveData::Instance().BossSecretCodes, std::vector<std::string>{secret->bossCode});
  Frames::RunFor(8);

  UIChatBoxInstance* second = ChatBoxController::PlayChat(*secret);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->PreparedText(), "* " + Terms::Get(secret->alternativeText.Name()));
  EXPECT_EQ(SaveData::Instance().BossSecretCodes.size(), 1u);
}

}  // namespace
