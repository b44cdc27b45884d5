#include "economy/inbox/ui/UIInboxScreen.h"

#include <algorithm>

#include "economy/inbox/TunnelmancerInventoryHandler.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Resources.h"
#include "foundation/InventoryController.h"
#include "foundation/ItemDefinition.h"
#include "foundation/ItemManager.h"
#include "game/GameLogic.h"
#include "online/userdata/PFUserData.h"
#include "services/backend/Backend.h"
#include "ui/kit/Framed.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Toast.h"

namespace {

/// Wide enough for "Claiming…", so that a long description never squeezes the button into a column of letters.
constexpr float ClaimButtonWidth = 130;

/// The centre of `rect` as a point of the window, from its top left.
Vec2 WindowPoint(const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  return Vec2(centre.x, Canvases::ScreenSize().y - centre.y);
}

void ClearChildren(GameObject& object) {
  while (object.ChildCount() > 0) DestroyImmediate(object.Child(object.ChildCount() - 1));
}

/// What names a row and its claim button for the scripted player: the item's definition, and the backend's instance.
std::string EntryName(const InboxItemInstance& entry) {
  std::string name = entry.definition->Id;
  if (entry.FromBackend()) name += "-" + entry.playFabItemInstance->instanceId;
  return name;
}

void BuildInboxScreen(GameObject& root) {
  auto& screen = kit::Page<UIInboxScreen>(root, "INBOX/Title");
  // Beside the wall in landscape, between the header and the bar in portrait, as the menus.
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(screen.Body());
  body.Caption("INBOX/Subtitle");
  GameObject& items = body.Scroll().Column().Object();
  items.SetName("InboxItems");
  screen.Wire(items);
}

}  // namespace

void UIInboxItem::SetData(InboxItemInstance inboxEntry, UIInboxScreen& owner) {
  entry = std::move(inboxEntry);
  screen = owner;
}

void UIInboxItem::ClaimClicked() {
  if (screen) screen->Claim(*this);
}

void UIInboxItem::SetClaiming(bool claiming) {
  if (!claimButton) return;
  claimButton->SetInteractable(!claiming);
  kit::Words(claiming ? "INBOX/Claiming" : "INBOX/Claim")
      .ShowOn(*claimButton->Object().Find("Caption")->GetComponent<Label>());
}

void UIInboxScreen::Awake() {
  UIScreen::Awake();
  // Any change of either inbox lists it anew, a claim of its own included.
  PFUserData::OnInventoryGet += {this, &UIInboxScreen::MarkDirty};
  PFUserData::OnInventoryChanged += {this, &UIInboxScreen::MarkDirty};
}

void UIInboxScreen::OnDestroy() {
  PFUserData::OnInventoryGet -= {this, &UIInboxScreen::MarkDirty};
  PFUserData::OnInventoryChanged -= {this, &UIInboxScreen::MarkDirty};
  UIScreen::OnDestroy();
}

void UIInboxScreen::Show() {
  UIScreen::Show();
  ReadBackend();
  MarkDirty();
}

void UIInboxScreen::Wire(GameObject& itemList) {
  list = itemList;
  Rebuild();
}

void UIInboxScreen::Update() {
  if (dirty) Rebuild();
}

void UIInboxScreen::ReadBackend() {
  if (!Backend::IsInstalled() || !Backend::Get().IsLoggedIn()) return;
  PFUserData::GetCatalogs(Callback<>::Unowned([] { PFUserData::CheckVirtualCurrencies(false); }), false);
}

bool UIInboxScreen::IsClaiming(const std::string& instanceId) const {
  return std::ranges::find(pending, instanceId) != pending.end();
}

void UIInboxScreen::Rebuild() {
  dirty = false;
  if (!list) return;
  ClearChildren(*list);
  kit::Stack rows(*list);
  const std::vector<InboxItemInstance> entries = InboxItemInstance::Entries();
  for (const InboxItemInstance& entry : entries) {
    const ItemDefinition& definition = *entry.definition;
    kit::ListRow& line = rows.ListRow(definition.Icon.Name(), definition.NameKey, definition.DescriptionKey);
    line.Object().SetName("Inbox-" + EntryName(entry));
    auto& row = line.Object().AddComponent<UIInboxItem>();
    row.SetData(entry, *this);
    row.picture = line.Picture();
    row.claimButton = line.Trailing().Button("INBOX/Claim", {row, &UIInboxItem::ClaimClicked});
    row.claimButton->Object().SetName("Claim-" + EntryName(entry));
    kit::Fix(row.claimButton->Object(), {ClaimButtonWidth, -1}, {0, 0});
    row.SetClaiming(entry.FromBackend() && IsClaiming(entry.playFabItemInstance->instanceId));
  }
  if (entries.empty()) rows.EmptyNote("INBOX/Empty");
}

void UIInboxScreen::Claim(UIInboxItem& row) {
  const InboxItemInstance entry = row.Entry();
  const std::optional<Vec2> from =
      row.picture ? std::optional(WindowPoint(RectOf(row.picture->Object()))) : std::nullopt;
  if (!entry.FromBackend()) {
    // Only an item that was still in the save's inbox is granted: a second tap finds it gone.
    if (entry.item && InventoryController::Instance()->RemoveClaimedItem(entry.item->itemDefinitionId)) {
      Grant(entry, from);
    }
    return;
  }
  const std::string instanceId = entry.playFabItemInstance->instanceId;
  if (IsClaiming(instanceId)) return;
  pending.push_back(instanceId);
  row.SetClaiming(true);
  // The grant must not depend on the screen: the backend has used the item up even if the player closed it meanwhile.
  const Ref<UIInboxScreen> self = *this;
  PFUserData::ConsumeItem(entry,
                          Callback<const InboxItemInstance&>::Unowned([self, from](const InboxItemInstance& consumed) {
                            Grant(consumed, from);
                            if (self) self->Consumed(consumed);
                          }),
                          Callback<>(this, [this, instanceId] { ConsumeFailed(instanceId); }));
}

void UIInboxScreen::Consumed(const InboxItemInstance& consumed) {
  std::erase(pending, consumed.playFabItemInstance->instanceId);
  MarkDirty();
}

void UIInboxScreen::ConsumeFailed(const std::string& instanceId) {
  std::erase(pending, instanceId);
  kit::ShowToast(Object().Root(), "INBOX/ClaimFailed", &Object());
  MarkDirty();
}

void UIInboxScreen::Grant(const InboxItemInstance& claimed, std::optional<Vec2> from) {
  ItemManager::ProcessItem(*claimed.definition, 1, "");
  // The picks go where picks are counted; a chest needs no flight, as its opening follows at once.
  if (dynamic_cast<const GiftPicksItem*>(claimed.definition) && from) {
    kit::FlyToCounter(*from, kit::Counter::Picks, "ui/picks");
  }
  if (GameLogic::IsAlive()) GameLogic::Instance()->Save(false);
}

void UIInboxScreen::RegisterTemplate() {
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + ScreenName, BuildInboxScreen);
}
