#include "activities/furnace/ui/UIHUDFurnaceIndicator.h"

#include "activities/furnace/FurnaceController.h"
#include "activities/furnace/FurnaceManager.h"
#include "engine/anim/Ease.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Layout.h"
#include "ui/kit/Parts.h"

namespace {
constexpr double FADE_SECONDS = 0.5;
}  // namespace

void UIHUDFurnaceIndicator::Start() {
  cg->SetAlpha(0);
  TakeRoom(false);
  StartRoutine(SubscribeNextFrame());
}

// The furnaces are made in the same start-up as the main screen, so they are looked for a frame later.
Routine UIHUDFurnaceIndicator::SubscribeNextFrame() {
  co_await Wait::NextFrame();
  if (!FurnaceManager::IsAlive()) co_return;
  for (const auto& furnace : FurnaceManager::Instance()->furnaceControllers()) {
    if (!furnace) continue;
    furnace->FurnaceTimerTick += {this, &UIHUDFurnaceIndicator::MarkDirty};
    furnace->FurnaceConversionDone += {this, &UIHUDFurnaceIndicator::MarkDirty};
    furnace->FurnaceAnimationEvent += {this, &UIHUDFurnaceIndicator::ShowFrame};
    subscribedFurnaces.push_back(furnace);
  }
  dirty = true;
}

void UIHUDFurnaceIndicator::LateUpdate() {
  if (!dirty) return;
  dirty = false;
  const bool crafting = FurnaceManager::IsAlive() && FurnaceManager::Instance()->IsAnyFurnaceActive();
  if (crafting && (!showing || cg->Alpha() <= 0)) {
    showing = true;
    Fade(1);
  } else if (!crafting && (showing || cg->Alpha() >= 1)) {
    showing = false;
    Fade(0);
  }
}

void UIHUDFurnaceIndicator::Fade(float to) {
  if (tweenID != -1) Tweens::Cancel(tweenID);
  Ref<CanvasGroup> group = cg;
  if (to > 0) TakeRoom(true);
  tweenID = Tweens::Value<float>(
                *this, [group] { return group ? group->Alpha() : 0.0f; },
                [group](float alpha) {
                  if (group) group->SetAlpha(alpha);
                },
                to, FADE_SECONDS)
                .Ease(to > 0 ? Ease::InCirc : Ease::OutCirc)
                .OnComplete({this, [this, to] {
                               tweenID = -1;
                               if (to <= 0) TakeRoom(false);
                             }});
}

void UIHUDFurnaceIndicator::TakeRoom(bool on) {
  // Out, the light leaves its row's room to what stands beside it, which then lines up with the rows around it.
  if (auto* element = Object().GetComponent<LayoutElement>()) element->SetIgnoreLayout(!on);
}

void UIHUDFurnaceIndicator::ShowFrame(const std::string& picture) {
  // The cold frame would read as "nothing crafting" on a light that is only up while something is.
  if (showing && picture != FurnaceController::CurrentFurnaceSpiteArray().front()) {
    indicatorImage->SetSprite(kit::PictureOf(picture));
  }
}

void UIHUDFurnaceIndicator::OnDestroy() {
  for (const auto& furnace : subscribedFurnaces) {
    if (!furnace) continue;
    furnace->FurnaceTimerTick -= {this, &UIHUDFurnaceIndicator::MarkDirty};
    furnace->FurnaceConversionDone -= {this, &UIHUDFurnaceIndicator::MarkDirty};
    furnace->FurnaceAnimationEvent -= {this, &UIHUDFurnaceIndicator::ShowFrame};
  }
  if (tweenID != -1) Tweens::Cancel(tweenID);
}
