#include "ui/UITabArrowIndicator.h"

#include "engine/canvas/CanvasSystem.h"
#include "ui/kit/Theme.h"

// The house yellow, the colour of everything that reads as chosen.
Color UITabArrowIndicator::HighlightColor() { return Theme::Of(Tone::Picks); }

void UITabArrowIndicator::Start() { Init(); }

void UITabArrowIndicator::OnEnable() {
  // A slide asked for while the row was out of view never ran: the marker catches up now.
  if (m_init && requested >= 0) DelayMoveToPosition(requested);
}

void UITabArrowIndicator::Init() {
  if (m_init) return;
  m_init = true;
  if (arrowIndicatorTransform) m_x = targetX = arrowIndicatorTransform->AnchoredPosition().x;
  ResetToStartingState();
}

void UITabArrowIndicator::ResetToStartingState() {
  DelayMoveToPosition(defaultTabIndex);
  ToggleIndexColor(defaultTabIndex);
}

void UITabArrowIndicator::SelectTargetIndex(int p_index) {
  if (Has(p_index)) DelayMoveToPosition(p_index);
}

void UITabArrowIndicator::DelayMoveToPosition(int p_index) {
  requested = p_index;
  if (IsActiveAndEnabled()) StartRoutine(MoveAtEndOfFrame(p_index));
}

Routine UITabArrowIndicator::MoveAtEndOfFrame(int p_index) {
  co_await Wait::EndOfFrame();
  if (Has(p_index)) MoveToTargetRectCenter(tabTargetData[p_index].moveTarget.Get());
}

void UITabArrowIndicator::MoveToTargetRectCenter(RectTransform* p_target) {
  if (!p_target || !arrowIndicatorTransform) return;
  for (int index = 0; index < static_cast<int>(tabTargetData.size()); ++index) {
    if (tabTargetData[index].moveTarget.Get() != p_target) continue;
    ToggleIndexColor(index);
    m_CurrentIndex = index;
  }
  const float to = CentreOf(*p_target);
  if (to == targetX && !Tweens::IsTweening(slide)) return;
  targetX = to;
  Tweens::Cancel(slide);
  // Real time: a menu may be opened while the game's clock is slowed.
  slide = Tweens::Number(*this, m_x, to, SlideSeconds, [this](float x) { m_x = x; }).Ease(Ease::OutQuad).RealTime();
}

float UITabArrowIndicator::CentreOf(const RectTransform& target) const {
  // Both are children of the row: the button's centre in the row's space, less the point the marker is anchored to.
  const Rect own = target.LocalRect();
  const float centre = target.GetTransform().LocalPosition().x + own.x + own.width / 2;
  const RectTransform* row = arrowIndicatorTransform->ParentRect();
  if (!row) return centre;
  const Rect span = row->LocalRect();
  const float anchor = span.x + span.width * arrowIndicatorTransform->AnchorMin().x;
  return centre - anchor;
}

void UITabArrowIndicator::Update() {
  if (!arrowIndicatorTransform) return;
  // Between slides the marker keeps to its tab, which a turn of the screen or a new layout of the row moves.
  if (Has(m_CurrentIndex) && !Tweens::IsTweening(slide)) {
    if (const RectTransform* tab = tabTargetData[m_CurrentIndex].moveTarget.Get()) m_x = targetX = CentreOf(*tab);
  }
  const Vec2 at = arrowIndicatorTransform->AnchoredPosition();
  if (at.x != m_x) arrowIndicatorTransform->SetAnchoredPosition({m_x, at.y});
}

void UITabArrowIndicator::ToggleIndexColor(int index) {
  if (!Has(index)) return;
  for (int other = 0; other < static_cast<int>(tabTargetData.size()); ++other) {
    TabArrowGroup& group = tabTargetData[other];
    if (group.highlightTarget) group.highlightTarget->SetColor(other == index ? HighlightColor() : group.defaultColor);
  }
}

Rect UITabArrowIndicator::GetRectForArrowIndex(int p_index) const {
  if (!Has(p_index) || !tabTargetData[p_index].moveTarget) return {};
  const auto corners = tabTargetData[p_index].moveTarget->WorldCorners();
  const float height = corners[2].y - corners[0].y;
  return {corners[0].x, Canvases::ScreenSize().y - corners[2].y, corners[2].x - corners[0].x, height};
}

void UITabArrowIndicator::ChangeButtonIndexDefaultColor(int p_index, Color newColor) {
  if (!Has(p_index)) return;
  TabArrowGroup& group = tabTargetData[p_index];
  group.defaultColor = newColor;
  if (p_index != m_CurrentIndex && group.highlightTarget) group.highlightTarget->SetColor(newColor);
}

void UITabArrowIndicator::ResetButtonIndexDefaultColor(int p_index) {
  ChangeButtonIndexDefaultColor(p_index, Color::White);
}

void UITabArrowIndicator::DisableButton(int p_index) {
  tabTargetData.at(p_index).moveTarget->Object().SetActive(false);
}

void UITabArrowIndicator::EnableButton(int p_index) { tabTargetData.at(p_index).moveTarget->Object().SetActive(true); }
