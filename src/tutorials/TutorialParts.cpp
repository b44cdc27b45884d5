#include "tutorials/TutorialParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "abilities/ui/UIStatusEffectController.h"
#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/DataError.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextLayout.h"
#include "foundation/Extensions.h"
#include "mining/biomes/ui/UIBiomeIntro.h"
#include "tutorials/TutorialScript.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/GUIextensions.h"
#include "ui/UIScreenManager.h"
#include "ui/behaviours/UIHiddenUnderScreens.h"
#include "ui/hud/UIBlockName.h"
#include "ui/hud/UINextGoal.h"
#include "ui/kit/FloatingWord.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"

namespace {

/// The band of the messages over the wall: from under the header, the block-sync row and the quest tracker that hang
/// from it, down to a little past the middle of the wall, where fingers and the pickaxe keep clear.
constexpr float MESSAGES_BOTTOM = 0.42f;
constexpr float MESSAGES_TOP_GAP = Theme::HeaderHeight + 240;
/// In landscape the header stands over the menus, and the wall beside them is only as tall as the canvas is short:
/// the messages keep clear of the energy bar and the block-sync tab at its top, and of the quest tracker below them
/// while it shows (see `TutorialMessageBand`), down to the ability bar.
constexpr float LANDSCAPE_MESSAGES_TOP_GAP = Theme::HeaderHeight;
constexpr float LANDSCAPE_MESSAGES_BOTTOM = 0.28f;

float MessagesTopGap(bool landscape) { return landscape ? LANDSCAPE_MESSAGES_TOP_GAP : MESSAGES_TOP_GAP; }
float MessagesBottom(bool landscape) { return landscape ? LANDSCAPE_MESSAGES_BOTTOM : MESSAGES_BOTTOM; }

Rect WorldRect(const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
}

/// Canvas units from the top of `area` down to below the quest tracker, where it stands on the wall; 0 without it.
float BelowTracker(const RectTransform& area) {
  UIChestDiscover* tracker = UIChestDiscover::Instance();
  GameObject* panel = tracker ? tracker->backgroundTransform.Get() : nullptr;
  if (!panel || !panel->ActiveInHierarchy() || area.Size().y <= 0) return 0;
  const Rect wall = WorldRect(area);
  const Rect shown = WorldRect(RectOf(*panel));
  // Slid out of sight, or still behind the menus, it takes no room.
  if (shown.height <= 0 || shown.x + shown.width <= wall.x + 1 || shown.x >= wall.x + wall.width) return 0;
  const float unitsPerPixel = area.Size().y / wall.height;
  return (wall.y + wall.height - shown.y) * unitsPerPixel + Theme::Gap;
}
/// Canvas units from the top of `area` down to below the next goal's card, where it shows on the wall; 0 without it.
float BelowGoal(const RectTransform& area) {
  GameObject* card = UINextGoal::ShownCard();
  if (!card || area.Size().y <= 0) return 0;
  const Rect wall = WorldRect(area);
  const Rect shown = WorldRect(RectOf(*card));
  if (shown.height <= 0 || shown.x + shown.width <= wall.x + 1 || shown.x >= wall.x + wall.width) return 0;
  const float unitsPerPixel = area.Size().y / wall.height;
  return (wall.y + wall.height - shown.y) * unitsPerPixel + Theme::Gap;
}
/// Canvas units from the right of `area` to the left of the status cards, where they stand on the wall; 0 without
/// them.
float BesideStatusCards(const RectTransform& area) {
  const UIStatusEffectController* cards = UIStatusEffectController::Instance.Get();
  GameObject* root = cards ? cards->RootRect.Get() : nullptr;
  if (!root || !root->ActiveInHierarchy() || area.Size().x <= 0) return 0;
  const Rect wall = WorldRect(area);
  const Rect shown = WorldRect(RectOf(*root));
  if (shown.width <= 0 || shown.x <= wall.x || shown.x >= wall.x + wall.width) return 0;
  const float unitsPerPixel = area.Size().x / wall.width;
  return (wall.x + wall.width - shown.x) * unitsPerPixel + Theme::Gap;
}

/// Canvas units from the top of `area` down to below the status cards, where they hang on the wall; 0 without them.
float BelowStatusCards(const RectTransform& area) {
  const UIStatusEffectController* cards = UIStatusEffectController::Instance.Get();
  GameObject* root = cards ? cards->RootRect.Get() : nullptr;
  if (!root || !root->ActiveInHierarchy() || area.Size().y <= 0) return 0;
  const Rect wall = WorldRect(area);
  const Rect shown = WorldRect(RectOf(*root));
  if (shown.height <= 0 || shown.x + shown.width <= wall.x + 1 || shown.x >= wall.x + wall.width) return 0;
  const float unitsPerPixel = area.Size().y / wall.height;
  return (wall.y + wall.height - shown.y) * unitsPerPixel + Theme::Gap;
}

/// Canvas units from the top of `area` down to below `finger`'s hand and words, while it points at something high on
/// the wall, above the messages' foot (`bottomShare` of the wall); 0 where the finger is hidden, points at the wall
/// itself or stands lower down.
float BelowFinger(const RectTransform& area, const UIFTEFinger* finger, float bottomShare) {
  const Rect shown = finger && finger->Target() ? finger->ShownArea() : Rect{};
  if (shown.IsEmpty() || area.Size().y <= 0) return 0;
  const Rect wall = WorldRect(area);
  if (shown.x + shown.width <= wall.x + 1 || shown.x >= wall.x + wall.width) return 0;
  const float unitsPerPixel = area.Size().y / wall.height;
  if (shown.y < wall.y + wall.height * bottomShare) return 0;
  return (wall.y + wall.height - shown.y) * unitsPerPixel + Theme::Gap;
}

/// Canvas units from the foot of `area` up to above the block's name, where it stands on the wall; 0 without it.
float AboveBlockName(const RectTransform& area) {
  const Label* caption = UIBlockName::Caption();
  if (!caption || !caption->Object().ActiveInHierarchy() || caption->Text().empty() || area.Size().y <= 0) return 0;
  const Rect wall = WorldRect(area);
  const Rect shown = WorldRect(RectOf(caption->Object()));
  if (shown.height <= 0 || shown.x + shown.width <= wall.x + 1 || shown.x >= wall.x + wall.width) return 0;
  const float unitsPerPixel = area.Size().y / wall.height;
  return (shown.y + shown.height - wall.y) * unitsPerPixel + Theme::Gap;
}

/// The narrowest the messages get: below it a sentence breaks a word a line, so the status cards give way instead.
constexpr float LEAST_MESSAGE_WIDTH = 320;
/// Upright, the least width the messages keep beside the cards: a phone's wall is narrower than a turned one's.
constexpr float LEAST_UPRIGHT_MESSAGE_WIDTH = 280;
/// Upright, the least height the messages keep above the pickaxe however far down the cards over them reach.
constexpr float LEAST_MESSAGE_ROOM = 160;
/// Sideways, the least height the messages need below the status cards to take the wall's width there.
constexpr float LEAST_LANDSCAPE_MESSAGE_ROOM = 140;

constexpr float PICTURE_SIZE = 96;

}  // namespace

GameObject& TutorialParts::Root(GameObject& root) {
  RectOf(root).Fill();
  return root;
}

TutorialTapArea& TutorialParts::ClickArea(GameObject& root, std::string_view name, Callback<> onClick) {
  GameObject& area = kit::MakePart(root, std::string(name));
  RectOf(area).Fill();
  area.AddComponent<Image>().SetColor(Color(0, 0, 0, 0));
  auto& button = area.AddComponent<TutorialTapArea>();
  button.OnClick += std::move(onClick);
  return button;
}

CanvasGroup& TutorialParts::Shade(GameObject& root, std::string_view name) {
  GameObject& shade = kit::MakePart(root, std::string(name));
  RectOf(shade).Fill();
  auto& image = shade.AddComponent<Image>();
  image.SetColor(Theme::Of(Tone::Ink));
  image.SetRaycastTarget(false);
  auto& group = shade.AddComponent<CanvasGroup>();
  group.SetAlpha(0);
  group.SetBlocksRaycasts(false);
  shade.SetActive(false);
  return group;
}

GameObject& TutorialParts::MessageColumn(GameObject& root) {
  GameObject& wall = kit::MakePart(root, "WallArea");
  wall.AddComponent<TutorialWallArea>();
  GameObject& column = kit::MakePart(wall, "Messages");
  RectOf(column).SetAnchors({0, MessagesBottom(GUIextensions::IsLandscape())}, {1, 1});
  RectTransformExtensions::SetLeftTopRightBottom(RectOf(column), Theme::Margin,
                                                 MessagesTopGap(GUIextensions::IsLandscape()), Theme::Margin, 0);
  auto& group = column.AddComponent<CanvasGroup>();
  group.SetBlocksRaycasts(false);
  column.AddComponent<TutorialMessageBand>().group = group;
  auto& layout = column.AddComponent<VerticalLayoutGroup>();
  layout.SetChildForceExpand(true, false);
  layout.SetSpacing(Theme::Gap);
  return column;
}

CanvasGroup& TutorialParts::Message(GameObject& column, std::string_view name, const kit::Words& words, bool large) {
  GameObject& backdrop = kit::MakePart(column, std::string(name));
  // The shade stands outside the layout, so that the text alone decides the message's height.
  GameObject& shadeObject = kit::MakePart(backdrop, "Backdrop");
  shadeObject.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectOf(shadeObject).Fill();
  Image& shade = shadeObject.AddComponent<Image>();
  Theme::Paint(shade, Theme::Rounded(), Theme::MessageBackdrop());
  shade.SetRaycastTarget(false);
  auto& layout = backdrop.AddComponent<VerticalLayoutGroup>();
  constexpr int pad = Theme::MessagePadding;
  layout.SetPadding({pad, pad, pad, pad});
  layout.SetChildForceExpand(true, false);
  Label& label = kit::MakeLabel(backdrop, "Text", words, Theme::Message(large));
  label.SetRaycastTarget(false);
  auto& group = backdrop.AddComponent<CanvasGroup>();
  group.SetAlpha(0);
  group.SetBlocksRaycasts(false);
  kit::FloatingWord::On(group);
  return group;
}

CanvasGroup& TutorialParts::Picture(GameObject& column, std::string_view name, std::string_view picture) {
  GameObject& holder = kit::MakePart(column, std::string(name));
  kit::Fix(holder, {-1, PICTURE_SIZE}, {1, 0});
  Image& image = kit::MakePicture(holder, picture);
  RectOf(image.Object()).Place({0.5f, 0.5f}, {PICTURE_SIZE, PICTURE_SIZE});
  image.SetRaycastTarget(false);
  auto& group = holder.AddComponent<CanvasGroup>();
  group.SetAlpha(0);
  group.SetBlocksRaycasts(false);
  return group;
}

Ref<CanvasGroup> TutorialParts::Overlay::Message(std::string_view name) const {
  for (const auto& [named, group] : messages) {
    if (named == name) return group;
  }
  throw DataError("the overlay " + owner + " has no message \"" + std::string(name) + "\"");
}

Ref<GameObject> TutorialParts::Overlay::ClickArea() const {
  if (!clickArea) throw DataError("the overlay " + owner + " has no click area");
  return clickArea->Object();
}

TutorialParts::Overlay TutorialParts::Build(GameObject& root, const TutorialScript& script, std::string owner,
                                            bool group, Callback<> onClick) {
  Overlay parts{.owner = std::move(owner), .root = Root(root), .rect = RectOf(root)};
  if (group) parts.group = root.AddComponent<CanvasGroup>();
  if (script.clickArea != TutorialClickArea::None) {
    TutorialTapArea& area = ClickArea(root, "ClickArea", std::move(onClick));
    parts.clickArea = area;
    // A blocker waits for the step that raises it.
    if (script.clickArea == TutorialClickArea::Blocker) area.Object().SetActive(false);
  }
  GameObject& column = MessageColumn(root);
  parts.column = column;
  for (const TutorialMessage& message : script.messages) {
    CanvasGroup& shown = message.picture.IsSet() ? Picture(column, message.name, message.picture.Name())
                                                 : Message(column, message.name, message.term.Name(), message.large);
    if (message.shown) shown.SetAlpha(1);
    parts.messages.emplace_back(message.name, shown);
  }
  UIFTEFinger& finger = UIFTEFinger::Build(root);
  parts.finger = finger;
  finger.Messages = column;
  if (auto* band = column.GetComponent<TutorialMessageBand>()) band->finger = finger;
  // While this finger points at a control, the click area takes only the tap on that control as a step.
  if (parts.clickArea) parts.clickArea->finger = finger;
  parts.fingerGroup = finger.rootCG;
  parts.fingerRect = finger.RootTransform;
  return parts;
}

float TutorialMessageBand::ShownHeight(float width) {
  float height = 0;
  int shown = 0;
  for (const GameObject* child : Object().Children()) {
    const auto* group = child->GetComponent<CanvasGroup>();
    if (!group || group->Alpha() <= 0.01f) continue;
    Label* label = child->GetComponentInChildren<Label>();
    if (!label) continue;
    constexpr float pad = Theme::MessagePadding;
    height += MeasureText(label->Text(), OwnStyle(*label), width - 2 * pad).y + 2 * pad;
    ++shown;
  }
  return shown > 1 ? height + Theme::Gap * static_cast<float>(shown - 1) : height;
}

bool TutorialMessageBand::UnderANote() const {
  // A note said on the wall (a pickaxe just bought is in hand) is read first: the messages it would stand on wait
  // for it to go, as they wait for the biome's banner.
  const std::vector<Rect> notes = kit::Toast::Shown();
  if (notes.empty()) return false;
  for (const GameObject* child : Object().Children()) {
    const auto* shown = child->GetComponent<CanvasGroup>();
    if (!shown || shown->Alpha() <= 0.01f || !child->ActiveSelf()) continue;
    const auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    const Rect message = kit::ScreenRectOf(*rect);
    for (const Rect& note : notes) {
      if (!message.Intersection(note).IsEmpty()) return true;
    }
  }
  return false;
}

void TutorialMessageBand::LateUpdate() {
  if (!group) return;
  // Only what shows takes room, so that the messages on screen stack from the top and never squeeze each other.
  for (GameObject* child : Object().Children()) {
    const auto* shown = child->GetComponent<CanvasGroup>();
    auto* element = child->GetComponent<LayoutElement>();
    if (!shown) continue;
    if (!element) element = &child->AddComponent<LayoutElement>();
    const bool out = shown->Alpha() <= 0.01f;
    if (element->IgnoreLayout() != out) element->SetIgnoreLayout(out);
  }
  // A menu or popup over the messages' place would have its title and controls under them: in portrait every menu,
  // in landscape every popup (menus keep to their column there). The block-sync panel, open, hangs over the wall where
  // the messages stand. The biome's banner is a card over the wall too, and cards over the wall take it in turn: the
  // messages wait while it shows.
  const bool covered = UIHiddenUnderScreens::IsCovered(Object()) ||
                       (UIBlockSyncTab::IsAlive() && UIBlockSyncTab::Instance()->IsOpen()) ||
                       UIBiomeIntro::BannerShows() || UnderANote();
  group->SetAlpha(covered ? 0.0f : 1.0f);
  // The tracker, the next goal and, upright, the status cards under it (a boss's reward and its timer) stand at the
  // top of the wall, where the messages would cover them: the messages begin below the lowest of them, and below the
  // finger pointing into one of them.
  RectTransform& rect = RectOf(Object());
  if (!rect.ParentRect()) return;
  const bool landscape = GUIextensions::IsLandscape();
  const RectTransform& wall = *rect.ParentRect();
  // The tracker and the next goal hold buttons (a boss's skips, the goal's map): the messages never stand over them.
  const float belowControls = std::max(BelowTracker(wall), BelowGoal(wall));
  float top = std::max({MessagesTopGap(landscape), belowControls, landscape ? 0.0f : BelowStatusCards(wall),
                        BelowFinger(wall, finger.Get(), MessagesBottom(landscape))});
  if (!landscape) {
    // A long column of cards gives way before the messages lose their room above the pickaxe; a tall tracker does
    // not, and the messages reach lower down the wall instead, keeping their room.
    const float roomTop = wall.Size().y * (1 - MESSAGES_BOTTOM) - LEAST_MESSAGE_ROOM;
    top = std::max(std::min(top, std::max(MESSAGES_TOP_GAP, roomTop)), belowControls);
    // Where the cards still reach down past the messages' top, the messages keep to the wall's left of them, as
    // sideways, so that a card's timer stays readable; a wall too narrow for that lets them run across.
    // Messages that would reach down past the cards' foot even beside them take the wall's width below the cards
    // instead, where they end no lower: wider, they are fewer lines, on free wall rather than a narrow tall block.
    float right = Theme::Margin;
    const float belowCards = BelowStatusCards(wall);
    if (belowCards > top + 0.5f) {
      const float beside = Theme::Margin + BesideStatusCards(wall);
      const float besideWidth = wall.Size().x - Theme::Margin - beside;
      if (besideWidth >= LEAST_UPRIGHT_MESSAGE_WIDTH) {
        const float footBeside = top + ShownHeight(besideWidth);
        const bool under =
            footBeside > belowCards && belowCards + ShownHeight(wall.Size().x - 2 * Theme::Margin) <= footBeside;
        if (under) {
          top = belowCards;
        } else {
          right = beside;
        }
      }
    }
    // As sideways, they end above the block's name however far down a tall tracker pushes them, and take the
    // smaller size where the room left between the two is short.
    const float bottom = wall.Size().y * MESSAGES_BOTTOM;
    const float lower = std::clamp(top - roomTop, 0.0f, std::max(0.0f, bottom - AboveBlockName(wall)));
    if (std::abs(rect.OffsetMax().y + top) > 0.5f || std::abs(rect.OffsetMax().x + right) > 0.5f) {
      rect.SetOffsetMax({-right, -top});
      Layout::MarkDirty(rect);
    }
    if (std::abs(rect.OffsetMin().y + lower) > 0.5f) rect.SetOffsetMin({rect.OffsetMin().x, -lower});
    Fit(wall.Size().x - rect.OffsetMin().x - right, wall.Size().y - bottom + lower - top);
    return;
  }
  // The status cards stand at the right of the wall, above the ability bar: the messages keep to the wall's left of
  // them, so that a card such as a boss's reward stays readable through a fight. Where that leaves them too narrow,
  // they take the wall's width below the cards, if the wall has room for them there; else they keep beside the cards,
  // narrower, rather than over them. They end above the block's name, which stands over the ability bar at the
  // wall's foot on the left.
  const float bottom = wall.Size().y * LANDSCAPE_MESSAGES_BOTTOM;
  const float raise = std::max(0.0f, AboveBlockName(wall) - bottom);
  const float foot = wall.Size().y - bottom - raise;
  float right = Theme::Margin + BesideStatusCards(wall);
  if (wall.Size().x - Theme::Margin - right < LEAST_MESSAGE_WIDTH) {
    const float below = BelowStatusCards(wall);
    if (below <= 0) {
      right = Theme::Margin;
    } else if (foot - std::max(top, below) >= LEAST_LANDSCAPE_MESSAGE_ROOM) {
      right = Theme::Margin;
      top = std::max(top, below);
    }
  }
  if (std::abs(rect.OffsetMin().y - raise) > 0.5f) rect.SetOffsetMin({rect.OffsetMin().x, raise});
  if (std::abs(rect.OffsetMax().y + top) > 0.5f || std::abs(rect.OffsetMax().x + right) > 0.5f) {
    rect.SetOffsetMax({-right, -top});
    // Narrower or wider, the messages shown already wrap again to the band's new width.
    Layout::MarkDirty(rect);
  }
  Fit(wall.Size().x - Theme::Margin - right, foot - top);
}

const TextStyle& TutorialMessageBand::OwnStyle(Label& label) {
  for (const auto& [owner, style] : ownStyles) {
    if (owner.Get() == &label) return style;
  }
  return ownStyles.emplace_back(label, label.Style()).second;
}

void TutorialMessageBand::Fit(float width, float room) {
  // A message too tall for the free wall at its own size takes the smaller size there rather than run on over the
  // block's name, the ability bar or the cards below its room; given room again, it takes its own size back.
  const bool tight = ShownHeight(width) > room + 0.5f;
  const TextStyle smaller = Theme::Message(false);
  for (GameObject* child : Object().Children()) {
    const auto* group = child->GetComponent<CanvasGroup>();
    Label* label = child->GetComponentInChildren<Label>();
    if (!group || !label || group->Alpha() <= 0.01f) continue;
    const TextStyle own = OwnStyle(*label);
    const TextStyle& wanted = tight && own.size > smaller.size ? smaller : own;
    if (label->Style().size != wanted.size) {
      label->SetStyle(wanted);
      Layout::MarkDirty(RectOf(Object()));
    }
  }
}

void TutorialWallArea::Apply() {
  const int landscape = GUIextensions::IsLandscape() ? 1 : 0;
  if (landscape == applied) return;
  applied = landscape;
  RectTransform& rect = RectOf(Object());
  rect.SetAnchors({landscape ? Theme::LandscapeMenuShare : 0.0f, 0}, {1, 1});
  RectTransformExtensions::SetLeftTopRightBottom(rect, 0, 0, 0, 0);
  for (GameObject* child : Object().Children()) {
    if (child->Name() != "Messages") continue;
    RectOf(*child).SetAnchors({0, MessagesBottom(landscape != 0)}, {1, 1});
    RectOf(*child).SetOffsetMax({-Theme::Margin, -MessagesTopGap(landscape != 0)});
  }
}
