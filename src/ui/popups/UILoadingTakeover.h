#pragma once

#include "ui/UIScreenManager.h"

/// A full-screen cover with a spinner, shown while a long operation runs (a save being fetched, a choice being
/// applied), so that nothing beneath it can be tapped. The back key does nothing while it is up.
class UILoadingTakeover : public UIScreen {
 public:
  /// Shows the cover unless one is already up.
  static void Raise();
  /// Takes the cover away when it is up.
  static void Lower();

  /// Swallows the back key.
  void OnBack() override {}

  /// Registers its template.
  static void RegisterTemplate();

 protected:
  void Update() override;
};
