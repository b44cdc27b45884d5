#pragma once

#include <vector>

#include "economy/store/IAPController.h"
#include "ui/UIScreenManager.h"

class Button;
class UIOfferwallHelper;
class Label;

/// The runic store, opened by the runic counter: the once-only free gift, the special offers on sale with their
/// clocks, the featured pickaxe while its offer runs, the advert boost, then the runic packs, smallest first.
class UIStoreScreen : public UIScreen {
 public:
  /// The live store screen, or none.
  static UIStoreScreen* Instance();

  /// The free gift's button. Once the gift is taken it reads as taken and takes no taps, and the next opening of the
  /// store leaves it out.
  Ref<Button> FreeRunicButton;
  /// The note of a store that sells nothing, where it has one.
  Ref<Label> notSoldNote;
  /// The row that leads to the runic machine, shown while the machine is open.
  Ref<UIOfferwallHelper> runicMachineDoor;

  /// Takes the gift, once.
  void ClaimFreeRunic();
  /// Where nothing is sold, the note that says so and where runic dust comes from instead: the gift among the
  /// sources until it is taken.
  static const char* NotSoldTerm();

  /// The boost row's button: an advert for more doubled picks.
  void BoostClicked();
  /// The info buttons: what offers are, and what runic dust is for.
  void ExplainOffers();
  void ExplainRunicDust();

  void Wire(Button& freeRunic, Label& boostText, Button& boostButton, GameObject& offers);
  /// Lists the offers on sale anew.
  void RebuildOffers();

  void Show() override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  /// Writes the note again for the gift as it stands.
  void RefreshNote();

  static inline Ref<UIStoreScreen> instance;
  Ref<GameObject> offersList;
  Ref<Label> boostText;
  Ref<Button> boostButton;
};

/// Builds "UIStoreScreen".
void BuildStoreScreen(GameObject& root);
