#pragma once

#include "engine/scene/Component.h"

/// A marker that lights while a reward waits in the inbox. It follows the inventory events (every change of the save's
/// inbox raises one, and so does every read of the backend's items), and looks once when it starts. With the seasonal
/// badge as its source, a badge level earned while some run's rewards wait lights it for as long as it lives.
class UIAlertPip : public Component {
 public:
  /// The marker shown and hidden.
  Ref<GameObject> targetGO;
  bool useInbox = true;
  bool useSeasonalBadge = false;
  /// Keeps the marker hidden, whatever waits.
  bool dontShowDuringBeta = false;

  bool Inbox() const { return inbox; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void CheckInbox();
  void CheckBadge();
  void UpdateView();

  bool inbox = false;
  bool badge = false;
};
