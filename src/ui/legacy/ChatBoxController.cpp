#include "ui/legacy/ChatBoxController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/core/Chance.h"
#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/Files.h"
#include "engine/data/Terms.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/text/TextLayout.h"
#include "foundation/Extensions.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "ui/GUIextensions.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

constexpr std::string_view PAUSE_TAG = "{[d_";
constexpr std::string_view BULLET = "* ";
/// The box's share of the width it stands in, and how far below the top it hangs.
constexpr float BOX_INSET = 0.04f;
/// Three lines and the speaker's picture, and no more: the box hangs over a fight, whose top it must leave clear.
constexpr float BOX_HEIGHT = 120;

/// Standing in the header's place: the header's whole height and width, so that none of the header's counters and
/// buttons shows round its edges.
constexpr float HeaderBoxHeight() { return Theme::HeaderHeight; }

/// Every authored line, read once.
struct ChatBoxTable {
  std::vector<ChatBoxData> lines;

  void Describe(Archive& archive) { archive("lines", lines); }
};

size_t CodePointLength(unsigned char lead) {
  if (lead >= 0xf0) return 4;
  if (lead >= 0xe0) return 3;
  if (lead >= 0xc0) return 2;
  return 1;
}

void BuildChatBox(GameObject& root) {
  auto& screen = root.AddComponent<UIChatBoxInstance>();
  screen.isHud = true;
  screen.ignoreUIScreenManagerScreenStack = true;
  screen.canvasLayer = UIScreenManager::ScreenLayer::Overlayer;
  RectOf(root).Fill();
  GameObject& box = kit::MakePart(root, "Box");
  screen.box = box;
  Theme::Paint(box.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Panel));
  GameObject& edge = kit::MakePart(box, "Edge");
  RectOf(edge).Fill();
  Theme::Paint(edge.AddComponent<Image>(), Theme::Ring(), Theme::Of(Tone::Edge));
  edge.GetComponent<Image>()->SetRaycastTarget(false);
  // Placed by hand rather than by a layout, so that the box keeps its size while the line grows in it.
  screen.icon = kit::MakePicture(box, "");
  RectTransform& icon = RectOf(screen.icon->Object());
  icon.Place(Vec2(0, 1), Vec2(Theme::IconSize), Vec2(Theme::Inset, -Theme::Inset));
  screen.icon->SetPreserveAspect(true);
  TextStyle style = Theme::Text(TextRole::Body, Tone::Text);
  style.align = TextAlign::Left;
  style.anchor = TextAnchor::Top;
  style.rich = false;
  screen.text = kit::MakeLabel(box, "Text", kit::Literal(""), style);
  screen.text->SetRaycastTarget(false);
  RectTransform& text = RectOf(screen.text->Object());
  text.Fill(Theme::Inset);
  text.SetOffsetMin(Vec2(Theme::Inset + Theme::IconSize + Theme::Gap, Theme::Inset));
}

}  // namespace

void ChatBoxData::Describe(Archive& archive) {
  archive("name", name);
  archive("icon", icon);
  archive("voice", voice);
  archive("localizedText", localizedText);
  archive("localizedTextList", localizedTextList);
  archive("shouldClickBlock", shouldClickBlock);
  archive("speed", speed);
  archive("isSpecialBossCode", isSpecialBossCode);
  archive("bossCode", bossCode);
  archive("alternativeText", alternativeText);
}

void ChatBoxController::RegisterTemplates() {
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + ChatBoxPrefabName, BuildChatBox);
  Resources::RegisterAsset<ChatBoxTable>(DataPath, [] {
    auto table = std::make_shared<ChatBoxTable>();
    FromJson(ReadFile(Paths::Asset("data/config/ChatBoxData.json")), *table, JsonOptions::Content(),
             "ChatBoxData.json");
    return table;
  });
}

const ChatBoxData* ChatBoxController::LoadChatData(std::string_view key) {
  const auto table = Resources::Load<ChatBoxTable>(DataPath);
  if (!table) return nullptr;
  for (const ChatBoxData& line : table->lines) {
    if (line.name == key) return &line;
  }
  return nullptr;
}

UIChatBoxInstance* ChatBoxController::PlayChat(std::string_view chatBoxDataId) {
  const ChatBoxData* data = LoadChatData(chatBoxDataId);
  return data ? PlayChat(*data) : nullptr;
}

namespace {

/// The box last shown, while it lives.
Ref<UIChatBoxInstance>& ShownBox() {
  static Ref<UIChatBoxInstance> shown;
  return shown;
}

}  // namespace

bool ChatBoxController::Speaking() {
  const Ref<UIChatBoxInstance>& box = ShownBox();
  return box && !box->IsDoomed() && box->Object().ActiveInHierarchy();
}

UIChatBoxInstance* ChatBoxController::PlayChat(const ChatBoxData& data) {
  const Ref<UIScreenManager> screens = UIScreenManager::Instance();
  if (!screens) return nullptr;
  auto* chatBox = screens->Show<UIChatBoxInstance>(ChatBoxPrefabName);
  if (!chatBox) return nullptr;
  if (BossControllerNew::IsAlive()) {
    const BossScript* boss = BossControllerNew::Instance()->GetCurrentBoss();
    if (boss && boss->UIParent) chatBox->Object().SetParent(boss->UIParent.Get(), false);
  }
  chatBox->SetData(data);
  chatBox->Play();
  ShownBox() = *chatBox;
  return chatBox;
}

std::string ChatBoxController::ChatifyText(const std::string& str, std::map<size_t, float>& delays) {
  if (str.empty()) return "CHATIFY ERROR";
  std::string out(BULLET);
  const size_t last = str.size() - 1;
  size_t i = 0;
  while (i < last) {
    if (str.compare(i, PAUSE_TAG.size(), PAUSE_TAG) == 0) {
      const size_t close = str.find(']', i + PAUSE_TAG.size());
      if (close != std::string::npos && close < last) {
        const char* begin = str.data() + i + PAUSE_TAG.size();
        float seconds = 0;
        std::from_chars(begin, str.data() + close, seconds);
        delays[out.size() - 1] = seconds;
        // The tag, its "]" and the brace after it.
        i = close + 2;
        continue;
      }
    }
    out += str[i];
    if (str[i] == '\n') out += BULLET;
    ++i;
  }
  // The last character stays as it is, unless it closed a pause tag.
  if (i == last) out += str[last];
  return out;
}

void UIChatBoxInstance::Play() {
  std::string term = m_data.localizedText.Name();
  if (!m_data.localizedTextList.empty()) term = Chance::Cosmetic().Pick(m_data.localizedTextList).Name();
  if (m_data.isSpecialBossCode) {
    std::vector<std::string>& codes = SaveData::Instance().BossSecretCodes;
    if (std::find(codes.begin(), codes.end(), m_data.bossCode) != codes.end()) {
      term = m_data.alternativeText.Name();
    } else {
      codes.push_back(m_data.bossCode);
    }
  }
  icon->SetSprite(kit::PictureOf(m_data.icon.Name()));
  icon->SetColor(icon->GetSprite() ? Color::White : Color::Clear);
  m_Delays.clear();
  m_locText = ChatBoxController::ChatifyText(term.empty() ? std::string() : Terms::Get(term), m_Delays);
  m_textIndex = 0;
  // The whole line is laid out at once and its letters revealed in their places, so that a word never starts on one
  // line and jumps to the next as it is typed.
  text->SetText(m_locText);
  text->ShowOnly(0);
  if (auto* image = box->GetComponent<Image>()) image->SetRaycastTarget(m_data.shouldClickBlock);
  ReturnVoice();
  m_source = AudioManager::GetInterruptableAudioSource();
  if (m_source) m_source->SetClip(Sounds::Has(m_data.voice.Name()) ? Sounds::Clip(m_data.voice.Name()) : nullptr);
  // A line played while the box still shows the last one takes the box over, and keeps it open.
  StopRoutine(typing);
  StopRoutine(closing);
  typing = StartRoutine(Typing());
  m_playing = true;
}

Routine UIChatBoxInstance::Typing() {
  size_t letters = 0;
  // Each character is due a fixed time after the one before; measuring from the start keeps frame steps from adding
  // up over a long line. A line is read at the reader's pace, in real time: slowed game time would hold it over the
  // wall for ten times as long.
  double due = Time::RealTime();
  while (m_textIndex < m_locText.size()) {
    const size_t length =
        std::min(CodePointLength(static_cast<unsigned char>(m_locText[m_textIndex])), m_locText.size() - m_textIndex);
    m_textIndex += length;
    text->ShowOnly(++letters);
    if (m_source && m_source->Clip()) m_source->Play();
    if (m_textIndex >= m_locText.size()) break;
    due += m_data.speed;
    if (const auto pause = m_Delays.find(m_textIndex - 1); pause != m_Delays.end()) due += pause->second;
    while (Time::RealTime() < due) co_await Wait::RealSeconds(due - Time::RealTime());
  }
  PlayComplete();
}

std::string UIChatBoxInstance::Typed() const { return m_locText.substr(0, m_textIndex); }

void UIChatBoxInstance::PlayComplete() {
  m_playing = false;
  text->ShowOnly(std::nullopt);
  StopRoutine(closing);
  closing = StartRoutine(CloseLater());
}

Routine UIChatBoxInstance::CloseLater() {
  co_await Wait::RealSeconds(DELAY_AFTER_PLAY);
  RemoveSelf();
}

void UIChatBoxInstance::LateUpdate() {
  // Over the wall, below the header: across the screen in portrait, across the play strip right of the menus in
  // landscape. A boss fight has the wall to itself, so the speaker stands off it for as long as the line lasts:
  // upright, where the fight's bars hold the top of the wall and its arena fills the rest, the box takes the header's
  // place; sideways, where the fight uses the wall's whole height, it takes the menus' column under whatever of the
  // fight stands there (the boss's card once its bars are up, the header before), down to the menu bar.
  RectTransform& rect = RectOf(*box);
  const bool landscape = GUIextensions::IsLandscape();
  const BossScript* boss = BossControllerNew::IsAlive() ? BossControllerNew::Instance()->GetCurrentBoss() : nullptr;
  // Beside a boss the speaker is part of the fight, and a menu or popup opened over the fight covers the box as it
  // covers the wall and the fight's bars: the box steps out of sight and out of the way of taps while one is open,
  // and the line goes on. Away from a fight the box speaks over everything.
  const bool covered = boss && UIScreenManager::IsAlive() && !UIScreenManager::Instance()->ActiveScreens().empty();
  if (covered != IsCovered()) {
    CanvasGroup& group = box->GetOrAddComponent<CanvasGroup>();
    group.SetAlpha(covered ? 0 : 1);
    group.SetBlocksRaycasts(!covered);
  }
  rect.SetPivot(Vec2(0.5f, 1));
  if (landscape && boss) {
    rect.SetAnchors(Vec2(0, 0), Vec2(Theme::LandscapeMenuShare, 1));
    const UIBossTimer* bars = boss->TimerWidget();
    float top = Theme::LandscapeHeaderHeight + Theme::Gap;
    if (bars && bars->BarsShown()) top += UIBossTimer::PanelHeightFor(true) + Theme::Gap;
    RectTransformExtensions::SetLeftTopRightBottom(rect, Theme::Gap, top, Theme::Gap,
                                                   Theme::MenuBarHeight + Theme::Gap);
    PlaceParts(true);
    return;
  }
  const float left = landscape ? Theme::LandscapeMenuShare + BOX_INSET : boss ? 0 : BOX_INSET;
  rect.SetAnchors(Vec2(left, 1), Vec2(boss ? 1 : 1 - BOX_INSET, 1));
  rect.SetSizeDelta(Vec2(0, boss ? HeaderBoxHeight() : BOX_HEIGHT));
  const float top = landscape ? Theme::Gap : boss ? 0 : Theme::HeaderHeight + Theme::Gap;
  rect.SetAnchoredPosition(Vec2(0, -top));
  PlaceParts(false);
}

bool UIChatBoxInstance::IsCovered() const {
  const CanvasGroup* group = box ? box->GetComponent<CanvasGroup>() : nullptr;
  return group && group->Alpha() < 1;
}

void UIChatBoxInstance::PlaceParts(bool speakerAbove) {
  if (!text || !icon) return;
  RectTransform& words = RectOf(text->Object());
  RectTransform& speaker = RectOf(icon->Object());
  if (!speakerAbove) {
    if (placedAbove == false) return;
    placedAbove = false;
    speaker.Place(Vec2(0, 1), Vec2(Theme::IconSize), Vec2(Theme::Inset, -Theme::Inset));
    words.Fill(Theme::Inset);
    words.SetOffsetMin(Vec2(Theme::Inset + Theme::IconSize + Theme::Gap, Theme::Inset));
    return;
  }
  // The column is tall and narrow: the line takes the box's whole width at its foot, as tall as the whole line will
  // be once typed, so that it neither grows nor moves while it is read, and the speaker fills the room above it. The
  // box's top follows the fight's parts above it; the line stays where it is.
  const float width = std::max(0.0f, RectOf(*box).Size().x - 2 * Theme::Inset);
  const Canvas* canvas = text->GetCanvas();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  if (placedAbove == true && measuredFor == std::pair(width, scale) && measuredText == m_locText) return;
  placedAbove = true;
  measuredFor = {width, scale};
  measuredText = m_locText;
  const float lines = std::ceil(MeasureText(m_locText, text->Style(), width, scale).y);
  words.SetAnchors(Vec2(0), Vec2(1, 0));
  words.SetPivot(Vec2(0.5f, 0));
  words.SetOffsetMin(Vec2(Theme::Inset, Theme::Inset));
  words.SetOffsetMax(Vec2(-Theme::Inset, Theme::Inset + lines));
  speaker.SetAnchors(Vec2(0), Vec2(1));
  speaker.SetPivot(Vec2(0.5f));
  RectTransformExtensions::SetLeftTopRightBottom(speaker, Theme::Inset, Theme::Inset, Theme::Inset,
                                                 Theme::Inset + lines + Theme::Gap);
}

void UIChatBoxInstance::ReturnVoice() {
  if (!m_source) return;
  m_source->Stop();
  AudioManager::ReturnInterruptableAudioSource(std::exchange(m_source, nullptr));
}

void UIChatBoxInstance::OnDestroy() {
  UIScreen::OnDestroy();
  ReturnVoice();
}
