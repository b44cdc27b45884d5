#pragma once

#include "ui/UIScreenManager.h"

class Label;

/// A menu page showing an authored text: filled a frame after it starts and again at every show, and destroyed when
/// hidden, so every show reads its text anew.
class UITextPage : public UIScreen {
 public:
  void Show() override;
  void Hide(Callback<> hideCallback = nullptr) override;
  /// Shows the page's text.
  virtual void Init() = 0;

  Ref<Label> mainText;

 protected:
  void Start() override;

 private:
  Routine DelayInit();
};
