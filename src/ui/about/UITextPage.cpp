/*
 * Start leaves the first Init to the end of the frame, and Hide runs the base hide before
 * RemoveSelf.
 */
#include "ui/about/UITextPage.h"

#include "engine/scene/Routine.h"

void UITextPage::Start() { StartRoutine(DelayInit()); }

Routine UITextPage::DelayInit() {
  co_await Wait::EndOfFrame();
  Init();
}

void UITextPage::Show() {
  UIScreen::Show();
  Init();
}

void UITextPage::Hide(Callback<> hideCallback) {
  UIScreen::Hide(std::move(hideCallback));
  RemoveSelf();
}
