#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/inbox/InboxItemInstance.h"
#include "engine/core/Math.h"
#include "ui/UIScreenManager.h"

class Button;
class Image;
class UIInboxScreen;

/// One line of the inbox: the reward's picture, name and description, and the button that claims it.
class UIInboxItem : public Component {
 public:
  Ref<Button> claimButton;
  /// The reward's picture, where what it grants flies from.
  Ref<Image> picture;

  void SetData(InboxItemInstance inboxEntry, UIInboxScreen& owner);
  const InboxItemInstance& Entry() const { return entry; }
  void ClaimClicked();
  /// While the backend takes an item, its button says so and takes no taps.
  void SetClaiming(bool claiming);

 private:
  InboxItemInstance entry;
  Ref<UIInboxScreen> screen;
};

/// The reward inbox ("InboxScreen"), opened from the header's mailbox and from the social tab: the rewards that events,
/// teams and the backend granted, each claimed once with a tap. An item of the save leaves the save's inbox as it is
/// granted; an item of the backend is granted only once the backend has used it up, so neither can be claimed twice,
/// even over a restart. The game saves after every claim.
class UIInboxScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "InboxScreen";

  /// Grants the row's reward, once.
  void Claim(UIInboxItem& row);
  /// Lists the inbox anew at the next update.
  void MarkDirty() { dirty = true; }

  /// The backend is still taking this instance.
  bool IsClaiming(const std::string& instanceId) const;

  /// Also reads the backend again, so that what was granted there since shows.
  void Show() override;
  void Wire(GameObject& itemList);
  static void RegisterTemplate();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Rebuild();
  /// Reads the backend's catalogue and then the player's items, when logged in; the list follows on the event.
  static void ReadBackend();
  void Consumed(const InboxItemInstance& consumed);
  void ConsumeFailed(const std::string& instanceId);
  /// Grants what a claimed entry stands for and saves, so that a restart finds it claimed. A gift of picks flies
  /// from `from` (a point of the window) to the picks counter; a chest opens at once.
  static void Grant(const InboxItemInstance& claimed, std::optional<Vec2> from);

  Ref<GameObject> list;
  /// Backend instances whose claim has not been answered yet.
  std::vector<std::string> pending;
  bool dirty = true;
};
