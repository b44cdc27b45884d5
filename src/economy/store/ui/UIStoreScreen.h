#pragma once

#include "ui/UIScreenManager.h"

class Button;

/// The runic store, opened by the runic counter: the once-only free gift, then the runic packs, smallest first.
class UIStoreScreen : public UIScreen {
 public:
  /// The live store screen, or none.
  static UIStoreScreen* Instance();

  /// The free gift's button; it hides itself once the gift was taken.
  Ref<Button> FreeRunicButton;

  /// Takes the gift, once.
  void ClaimFreeRunic();

  void Wire(Button& freeRunic);

 protected:
  void Awake() override;
  void Update() override;

 private:
  static inline Ref<UIStoreScreen> instance;
};

/// Builds "UIStoreScreen".
void BuildStoreScreen(GameObject& root);
/// Builds "PurchasePopup", which stands while a purchase is on its way.
void BuildPurchasePopup(GameObject& root);
