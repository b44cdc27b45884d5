#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/OrderedMap.h"
#include "foundation/SingletonBehaviour.h"
#include "platform/CTAData.h"

class Archive;
class GameObject;
class Image;
class RectTransform;

/// How a call to action looks and what its popup says. Read from data/config/CTAManagerData.json.
struct ConditionalCTADefinition {
  ConditionalCTA ctaType = ConditionalCTA::SocialTwitter;
  /// The line's picture.
  std::string icon;
  /// The line wears a runic badge: accepting it pays runic dust.
  bool useCornerRunicSpinner = false;
  bool showIconInPopup = false;
  std::string popupTitleKey;
  std::string popupBodyKey;
  std::string popupButtonKey;

  void Describe(Archive& archive);
};

/// Every authored call to action, by type.
struct CTAManagerData {
  std::vector<ConditionalCTADefinition> CTADefinitions;

  void Describe(Archive& archive);
  /// Read once, on first use.
  static const CTAManagerData& Get();
  /// None for a type that is not authored.
  const ConditionalCTADefinition* Find(ConditionalCTA type) const;
};

class UICTALine;

/// Small lines on the main view that invite the player to something outside the core game: follow the game, join the
/// chat server, invite friends, link an e-mail address, look at a new event's offer or visit the maker's other games.
/// Every 60 s (the first time a minute or so into a session) it shows the first due call that is neither on screen
/// nor snoozed. Accepting one runs it and marks it done for good, most of them for a little runic dust; "not now"
/// snoozes it for 1, 3, 5, 7 and then 14 days.
class UICTAController : public SingletonBehaviour<UICTAController> {
 public:
  static inline const std::string CTATIMERNAME = "CTATIMER";

  /// The lines shown, by type.
  OrderedMap<ConditionalCTA, Ref<UICTALine>> CTALines;
  Ref<GameObject> RootTransform;
  Ref<GameObject> ButtonBackground;
  /// What holds the background and the lines; as tall as the lines shown.
  Ref<GameObject> LinesFrame;
  /// How many columns the lines stand in: one, unless sideways one column would not fit under the cards.
  int Columns = 1;

  /// The saved state of every call.
  static OrderedMap<ConditionalCTA, ConditionalCTAData>& CTAData();
  /// The timer's handler.
  static void CheckForCTAs();
  /// Shows the call's line, unless it is on screen or snoozed.
  bool SpawnCTA(ConditionalCTA cta);
  /// Done for good; pays its runic dust, shown `rewardDelay` seconds later.
  void MarkCTAComplete(ConditionalCTA cta, float rewardDelay);
  /// Not now: away for the next span of the snooze table.
  void SuspendCTA(ConditionalCTA cta);
  void RemoveCTALineRef(ConditionalCTA cta);
  void RefreshBackgroundUI();
  /// The e-mail line's action, for the login screen once the account is linked.
  void RunEmailLinkAction();

  /// The day of the year, 1 to 366, by the unbiased UTC clock.
  static int32_t Today();

  /// Puts the lines' container on the main view's canvas.
  static void Build(GameObject& canvas);
  /// The frame of call-to-action buttons down the wall's right edge while it shows any, else none: the cards that
  /// hang in the same column step under it.
  static const RectTransform* ShownFrame();

 protected:
  void Start() override;
  void OnDestroy() override;
  /// The lines stand over the wall: while a menu covers it they are hidden with it, so that they never lie over the
  /// menu's own buttons.
  void LateUpdate() override;
  /// The column's place: its own under the header, or lower where a card on the wall (the goal) reaches down to it.
  void KeepUnderTheCards();
  /// The lines on screen now.
  int LinesShown() const;

 private:
  void Check();
  bool TryCTA(ConditionalCTA cta);
  bool Due(ConditionalCTA cta) const;
};

/// One call's line: its picture, and what a tap does.
class UICTALine : public Component {
 public:
  ConditionalCTA ctaType = ConditionalCTA::SocialTwitter;
  ConditionalCTADefinition ctaDef;
  Ref<Image> icon;
  Ref<GameObject> runicSpinRoot;

  void SetupLine(const ConditionalCTADefinition& definition);
  /// Opens the popup that explains the call, or runs it at once where it needs no question.
  void CTAClick();
  void CTAAction();
  void DismissAction();
  void CleanupAndDestroy();
};
