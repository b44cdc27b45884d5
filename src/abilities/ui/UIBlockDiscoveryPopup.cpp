/*
 * Runs two block popups and the confetti both throw. In the choosing popup, Show makes the pool
 * that SetupBlocks spawns entries from, a delayed ShowWidgets reveals them, and a tap travels from
 * an entry through SelectBlock to the ability's StartEffectForBlock before the popup closes. In
 * the roulette, SetBlock stores the drawn block and starts a routine that flicks through random
 * pictures, lands on that block, fades the popup and ends in CompletePopup, which raises
 * OnPopupComplete. Both popups keep plain pointers to block data, so that data must outlive them.
 */
#include "abilities/ui/UIBlockDiscoveryPopup.h"

#include <algorithm>

#include "abilities/kinds/BlockDiscovery.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Chance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/PoolController.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/wall/BlockLevelManager.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

namespace {

constexpr double FADE_SECONDS = 0.5;
constexpr float PICTURE_SIZE = Theme::IconSize * 1.4f, ROULETTE_PICTURE_SIZE = Theme::IconSize * 2.6f;
// The picture's 1.4 icon sizes and 1.6 more for the words, 3 in all. The card and the row that
// holds it share this height and so stay in step.
constexpr float ENTRY_HEIGHT = PICTURE_SIZE + Theme::IconSize * 1.6f;

/// Confetti over the popup's window, in front of its parts.
void Confetti(GameObject& popup, const std::string& effect) {
  // An empty name means no confetti, which is how a popup goes without it.
  if (effect.empty()) return;
  Resources::Instantiate(effect, &popup);
}

}  // namespace

// One entry.

void UIBlockDiscoveryWidget::SetBlockToDiscover(const BlockData& block) {
  targetBlock = &block;
  if (icon) icon->SetSprite(kit::PictureOf(block.Icon.Name()));
  if (titleText) titleText->SetTerm(block.NameKey());
}

// Entries are pooled and OutroAnimation leaves their tweens reversed, so the direction is set
// forward again before playing.
void UIBlockDiscoveryWidget::Show() {
  if (viewRoot) viewRoot->SetActive(true);
  for (const Ref<UITweenColor>& tween : tweenColors) {
    if (!tween) continue;
    tween->reverse = false;
    tween->Play();
  }
}

// Only the view goes. The root stays active with its frame and layout size, so the row doesn't
// shift when the view appears.
void UIBlockDiscoveryWidget::Hide() {
  if (viewRoot) viewRoot->SetActive(false);
}

void UIBlockDiscoveryWidget::OutroAnimation() {
  for (const Ref<UITweenColor>& tween : tweenColors) {
    if (!tween) continue;
    tween->reverse = true;
    tween->Play();
  }
}

// The target may still be null here; SelectBlock then closes the popup without starting an effect.
void UIBlockDiscoveryWidget::OnSelectBlockDiscovery() {
  if (parentPopup) parentPopup->SelectBlock(targetBlock);
}

void UIBlockDiscoveryWidget::Build(GameObject& root) {
  auto& widget = root.AddComponent<UIBlockDiscoveryWidget>();
  auto& size = root.AddComponent<LayoutElement>();
  size.SetFlexibleWidth(1);
  // The card keeps its size while its view waits to roll out.
  size.SetMinHeight(ENTRY_HEIGHT);
  auto& frame = root.AddComponent<Image>();
  Theme::Paint(frame, Theme::Rounded(), Theme::Of(Tone::Card));
  auto& button = root.AddComponent<Button>();
  button.OnClick += {widget, &UIBlockDiscoveryWidget::OnSelectBlockDiscovery};
  // The card glows in from the panel's colour as it rolls out, and back as the choice is made.
  auto& glow = root.AddComponent<UITweenColor>();
  glow.targetGraphic = frame;
  glow.colors = {Theme::Of(Tone::Panel), Theme::Of(Tone::Card)};
  glow.duration = 0.35f;
  glow.curveWrap = UITweenColor::Wrap::Clamp;
  // Show starts the glow itself, at the moment the view appears, so merely enabling a spawned
  // entry must not play it.
  glow.playOnEnable = false;
  widget.tweenColors.push_back(glow);

  auto view = kit::Column(root).Pad(Theme::Inset).Column();
  view.Object().SetName("View");
  widget.viewRoot = view.Object();
  widget.icon = view.Picture("ui/plus", PICTURE_SIZE);
  widget.icon->SetPreserveAspect(true);
  widget.titleText = view.Heading(kit::Literal(""));
  widget.titleText->SetRaycastTarget(false);
  view.Caption("ABILITY_UI/DiscoveryTake", Tone::Go);
}

// The discovery popup.

void UIBlockDiscoveryPopup::Show() {
  UIScreen::Show();
  // SetupBlocks spawns from this pool by name, so Show has to come before it.
  M8::PoolController::CreatePool(POOL).AddType(blockSpawnPrototype, POOL_SIZE, POOL_SIZE, nullptr);
}

void UIBlockDiscoveryPopup::SetupBlocks(const std::vector<const BlockData*>& blocks) {
  for (const BlockData* block : blocks) {
    if (!block || !layout) continue;
    // Numbered by the entries already made, so a null block leaves no gap: with the second of
    // three blocks null, the names end in 1 and 2.
    const std::string name = "DiscoveryChoice" + std::to_string(m_widgets.size() + 1);
    GameObject* entry = M8::PoolController::Spawn(POOL, "UIBlockDiscoveryWidget", name, layout.Get());
    auto* widget = entry ? entry->GetComponent<UIBlockDiscoveryWidget>() : nullptr;
    if (!widget) continue;
    widget->SetBlockToDiscover(*block);
    widget->parentPopup = *this;
    // A recycled entry comes back with its view still active from its last use, so it is hidden
    // again until ShowWidgets.
    widget->Hide();
    m_widgets.emplace_back(*widget);
  }
  Sounds::Play(UIRollOutEffect);
  Tweens::Call(*this, showButtonsDelay, {this, &UIBlockDiscoveryPopup::ShowWidgets});
}

void UIBlockDiscoveryPopup::ShowWidgets() {
  for (const Ref<UIBlockDiscoveryWidget>& widget : m_widgets) {
    if (widget) widget->Show();
  }
  Confetti(Object(), ConfettiEffect);
}

// Two flags guard two things: m_finished lets the ability's effect start only once, and removing
// lets the teardown run only once. A null block skips the effect but still closes the popup.
void UIBlockDiscoveryPopup::SelectBlock(const BlockData* block) {
  if (!m_finished && block) {
    if (parentAbility) parentAbility->StartEffectForBlock(*block);
    for (const Ref<UIBlockDiscoveryWidget>& widget : m_widgets) {
      if (widget) widget->OutroAnimation();
    }
    m_finished = true;
  }
  if (removing) return;
  // Set before anything is released, so a second tap arriving during the teardown returns above.
  removing = true;
  // The entries go back to their pool rather than down with the popup, so the next popup finds them there.
  for (const Ref<UIBlockDiscoveryWidget>& widget : m_widgets) {
    if (widget) M8::PoolController::ReleaseAuto(widget->Object());
  }
  m_widgets.clear();
  RemoveSelf();
}

void UIBlockDiscoveryPopup::Build(GameObject& root) {
  auto& popup = kit::Popup<UIBlockDiscoveryPopup>(root, "ABILITY_UI/DiscoveryTitle");
  popup.isModal = true;
  popup.ConfettiEffect = UIConfetti::TEMPLATE;
  // With the close button hidden and the back key ignored, choosing is the player's way out.
  popup.Frame().CloseButton().Object().SetActive(false);
  auto body = kit::Column(popup.Body());
  body.Body("ABILITY_UI/DiscoveryPick");
  auto row = body.Row();
  row.Object().SetName("Choices");
  // Holds the row's height open during the time it has no entries.
  row.Object().AddComponent<LayoutElement>().SetMinHeight(ENTRY_HEIGHT);
  popup.layout = row.Object();
}

// The roulette.

void UIBlockRoullettePopup::Show() { UIScreen::Show(); }

void UIBlockRoullettePopup::SetBlock(const BlockData& block) {
  finalBlock = &block;
  StartRoulette();
}

void UIBlockRoullettePopup::StartRoulette() { StartRoutine(Roulette()); }

void UIBlockRoullettePopup::ShowPicture(const BlockData& block) {
  if (rouletteImage) rouletteImage->SetSprite(kit::PictureOf(block.Icon.Name()));
}

Routine UIBlockRoullettePopup::Roulette() {
  co_await Wait::Seconds(startRouletteDelay);
  // Taken after the opening delay, so that wait doesn't eat into rouletteDuration.
  const double start = Time::RealTime();
  double elapsed = 0;
  const std::vector<const BlockData*> blocks = BlockLevelManager::GetValidBlocksThatCanAppearInABiome();
  while (elapsed < rouletteDuration) {
    elapsed = Time::RealTime() - start;
    const float progress = rouletteDuration > 0 ? static_cast<float>(elapsed / rouletteDuration) : 1;
    // The last pass can read a time beyond the duration, so the clamp keeps the pause from growing
    // past delayBetweenChangeEnd.
    const float along = std::clamp(lerpCurve.Evaluate(progress), 0.0f, 1.0f);
    // With no valid blocks the ticks and pauses still run, and the reveal below follows as usual.
    if (!blocks.empty()) ShowPicture(*blocks[Chance::Range(0, static_cast<int>(blocks.size()))]);
    Sounds::Play(onChangeSFX);
    // With the default delays, an eased value of 0.125 gives 0.05 + 0.95 * 0.125, about 0.17
    // seconds, and a value of 1 gives a full second.
    co_await Wait::RealSeconds(delayBetweenChangeStart + (delayBetweenChangeEnd - delayBetweenChangeStart) * along);
  }
  Sounds::Play(onChangeSFX);
  if (finalBlock) {
    ShowPicture(*finalBlock);
    if (blockName) {
      blockName->SetTerm(finalBlock->NameKey());
      blockName->Object().SetActive(true);
    }
  }
  Tweens::Call(*this, lastBlockSFXdelay, {this, [this] { Confetti(Object(), ConfettiEffect); }});
  // By the defaults, confetti comes 0.5 seconds after the last picture, the fade starts at 1.0 and
  // ends at 1.5. Completion hangs on the tween, so the popup finishes even without a fade group.
  Tweens::Number(*this, 1, 0, FADE_SECONDS,
                 [this](float alpha) {
                   if (fadeGroup) fadeGroup->SetAlpha(alpha);
                 })
      .Delay(lastBlockSFXdelay + FADE_SECONDS)
      .Ease(Ease::OutCirc)
      .OnComplete({this, &UIBlockRoullettePopup::CompletePopup});
}

void UIBlockRoullettePopup::TapBackgroundClick() {
  if (GameData::IsAlive()) GameData::Instance()->touchPick(0);
}

void UIBlockRoullettePopup::CompletePopup() {
  if (completed) return;
  completed = true;
  // Listeners are told before the popup removes itself, and the flag above keeps them from being
  // told twice.
  OnPopupComplete();
  RemoveSelf();
}

void UIBlockRoullettePopup::Build(GameObject& root) {
  auto& popup = kit::Popup<UIBlockRoullettePopup>(root, "ABILITY_UI/RouletteTitle");
  popup.isModal = true;
  popup.ConfettiEffect = UIConfetti::TEMPLATE;
  popup.Frame().CloseButton().Object().SetActive(false);
  popup.fadeGroup = root.GetComponent<CanvasGroup>();
  // The dimmed background passes its taps on to the wall.
  root.AddComponent<Button>().OnClick += {popup, &UIBlockRoullettePopup::TapBackgroundClick};
  auto body = kit::Column(popup.Body());
  popup.rouletteImage = body.Picture("ui/plus", ROULETTE_PICTURE_SIZE);
  popup.rouletteImage->SetPreserveAspect(true);
  popup.blockName = body.Heading(kit::Literal(""));
  // The name would give the result away, so it stays hidden until the roulette lands.
  popup.blockName->Object().SetActive(false);
}

// Confetti.

void UIConfetti::Build(GameObject& root) {
  // Stretched to whatever holds it, it fills that when it starts, before the shower is thrown across it.
  RectTransform& rect = RectOf(root);
  rect.SetAnchors(Vec2(0), Vec2(1));
  auto& reset = root.AddComponent<UIResetAnchors>();
  reset.rectTransform = rect;
  reset.resetX = reset.resetY = true;
  root.AddComponent<UIConfetti>();
  // Keeps a layout on the holder from giving the confetti a place among its parts.
  root.AddComponent<LayoutElement>().SetIgnoreLayout(true);
}

void UIConfetti::Start() {
  static const Color COLOURS[] = {Color::Hex(0xff5c7a), Color::Hex(0xffd23f), Color::Hex(0x3fd2ff),
                                  Color::Hex(0x7cff6b), Color::Hex(0xc77dff)};
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre and their difference
  // the size. Working in world units scales the shower to its holder.
  const auto corners = RectOf(Object()).WorldCorners();
  const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  const float width = corners[2].x - corners[0].x, height = corners[2].y - corners[0].y;
  // Only seen, so it draws from the cosmetic dice and leaves every roll of the game where it was.
  Dice& dice = Chance::Cosmetic();
  for (int32_t index = 0; index < PIECES; ++index) {
    GameObject& piece = kit::MakePart(Object(), "Bit");
    auto& paper = piece.AddComponent<Image>();
    // The colours repeat in turn: 36 bits over 5 colours give the first colour 8 bits and the
    // others 7.
    const Color colour = COLOURS[index % std::size(COLOURS)];
    paper.SetColor(colour);
    paper.SetRaycastTarget(false);
    RectOf(piece).SetSizeDelta(Vec2(dice.Range(8.0f, 16.0f), dice.Range(5.0f, 10.0f)));
    Transform& transform = piece.GetTransform();
    transform.SetPosition(centre + Vec3(dice.Range(-0.1f, 0.1f) * width, 0.1f * height, 0));
    // Bits start bunched near the centre and spread up to 0.55 of the width to either side, a
    // little past the edges at 0.5, and down to 0.6 of the height below the centre.
    const Vec3 to = centre + Vec3(dice.Range(-0.55f, 0.55f) * width, dice.Range(-0.6f, 0.35f) * height, 0);
    Tweens::Value<Vec3>(
        piece, [&transform] { return transform.Position(); }, [&transform](Vec3 at) { transform.SetPosition(at); }, to,
        SECONDS)
        .Ease(Ease::OutCubic);
    // The fade takes the second half of the flight, from 0.8 to 1.6 seconds, so a bit vanishes
    // just as it comes to rest.
    Tweens::Number(piece, 1, 0, SECONDS * 0.5, [&paper, colour](float alpha) {
      paper.SetColor(colour.WithAlpha(alpha));
    }).Delay(SECONDS * 0.5);
  }
  Tweens::Call(Object(), SECONDS, {Object(), [this] { Destroy(Object()); }});
}
