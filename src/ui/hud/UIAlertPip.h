#pragma once

#include "engine/scene/Component.h"

/// A marker that lights while a reward waits in the inbox. It follows the inventory events (every change of the save's
/// inbox raises one, and so does every read of the backend's items), and looks once when it starts.
class UIAlertPip : public Component {
 public:
  /// The marker shown and hidden.
  Ref<GameObject> targetGO;
  bool useInbox = true;
  /// Keeps the marker hidden, whatever waits.
  bool dontShowDuringBeta = false;

  bool Inbox() const { return inbox; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void CheckInbox();
  void UpdateView();

  bool inbox = false;
};
