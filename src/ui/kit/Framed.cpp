#include "ui/kit/Framed.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/ScrollView.h"
#include "presentation/helpers/GameHelpers.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/behaviours/UIScrollSlider.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/ScrollToContent.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace kit {

namespace {

constexpr float INTRO_SECONDS = 0.28f;
constexpr float OUTRO_SECONDS = 0.16f;
/// A window's first moment, in which its body is laid out: it is drawn from the next frame on, however fast they come
/// (and, see `Framed::LateUpdate`, however slowly).
constexpr float LAYING_OUT = 0.01f;
/// How much of what lies behind a popup its dimmer hides.
constexpr float DIMMED = 0.72f;
constexpr float CLOSE_SIZE = 48;
constexpr float BODY_SLIDER_WIDTH = 8;
constexpr std::string_view CLOSED_EVENT = "Closed";
constexpr const char* FACE_PATH = "Window/Face";

/// On a window's title: keeps it a gap clear of the close button on both sides, so that it stays centred, with the
/// window's margins as they are now; sideways a page's margins narrow and its title bar widens under the button.
class TitleClearOfClose : public Component {
 public:
  Ref<VerticalLayoutGroup> column;

  void Apply() {
    if (!column) return;
    const float clear = CLOSE_SIZE + 10 + Theme::Gap - static_cast<float>(column->GetPadding().right);
    RectTransform& rect = RectOf(Object());
    if (rect.OffsetMin().x == clear && rect.OffsetMax().x == -clear) return;
    rect.SetOffsetMin(Vec2(clear, 0));
    rect.SetOffsetMax(Vec2(-clear, 0));
    Layout::MarkDirty(rect);
  }

 protected:
  void LateUpdate() override { Apply(); }
};

/// A popup's body lays itself out apart from its window, since it scrolls: it does so again whenever the window's width
/// reaches it, as when the popup narrows to a small screen.
class ScrolledBody : public Component {
 protected:
  void LateUpdate() override {
    const float width = RectOf(Object()).Size().x;
    if (width == laidWidth) return;
    laidWidth = width;
    Layout::MarkDirty(RectOf(Object()));
  }

 private:
  float laidWidth = -1;
};

ClipPtr MakeClip(std::string name, std::vector<Clip::Track> tracks, bool loop, std::vector<Clip::Marker> events = {}) {
  auto clip = std::make_shared<Clip>();
  clip->name = std::move(name);
  clip->tracks = std::move(tracks);
  clip->loop = loop;
  clip->events = std::move(events);
  return clip;
}

/// The frame's opacity, as one track for the whole frame and one for a popup's face, which stands apart from any fade
/// of the window's contents (an announcement that fades its words in over a second): so the popup covers what lies
/// under it by its place in the order and not by how far that fade has got. A page has no face, and the second track
/// finds nothing to move.
std::vector<Clip::Track> Opacity(const Curve& curve) { return {{"", "alpha", curve}, {FACE_PATH, "alpha", curve}}; }

std::vector<Clip::Track> With(std::vector<Clip::Track> tracks, std::vector<Clip::Track> more) {
  tracks.insert(tracks.end(), more.begin(), more.end());
  return tracks;
}

/// "Intro" eases the window in and goes on to "Idle"; "Outro" eases it out and rests in "IdleOutro". Coming in, the
/// window is opaque from its first frame laid out and only grows into place while the dimmer behind it darkens: what
/// it stands over (a reward still flying, the counter below) never shows through it, as it would if the whole of it
/// faded in.
void AddStates(Animator& animator) {
  animator.AddState({"Intro",
                     MakeClip("Intro",
                              With({{"Window", "scale", {{0, 0.86f, Ease::OutBack}, {INTRO_SECONDS, 1}}},
                                    {"", "dimmer", {{0, 0, Ease::OutQuad}, {INTRO_SECONDS * 0.6f, DIMMED}}}},
                                   Opacity({{0, 0}, {LAYING_OUT, 0}, {LAYING_OUT + 0.001f, 1}})),
                              false),
                     1, "Idle"});
  animator.AddState(
      {"Idle", MakeClip("Idle",
                        With({{"Window", "scale", Curve::Constant(1)}, {"", "dimmer", Curve::Constant(DIMMED)}},
                             Opacity(Curve::Constant(1))),
                        true)});
  animator.AddState({"Outro",
                     MakeClip("Outro",
                              With({{"Window", "scale", {{0, 1, Ease::InQuad}, {OUTRO_SECONDS, 0.92f}}}},
                                   Opacity({{0, 1, Ease::InQuad}, {OUTRO_SECONDS, 0}})),
                              false, {{OUTRO_SECONDS, std::string(CLOSED_EVENT)}}),
                     1, "IdleOutro"});
  animator.AddState({"IdleOutro", MakeClip("IdleOutro", Opacity(Curve::Constant(0)), true)});
  animator.AddTransition("Intro", "Intro");
  animator.AddTransition("Outro", "Outro");
  animator.SetUnscaledTime(true);
}

}  // namespace

Framed& FramedComponent::Frame() const {
  Framed* frame = Object().GetComponent<Framed>();
  if (!frame) throw std::logic_error(Object().Name() + " has no frame");
  return *frame;
}

GameObject& Framed::Body() const { return *body; }
Label& Framed::Title() const { return *title; }

GameObject& Framed::TitleBar() const { return *titleBar; }
Button& Framed::CloseButton() const { return *closeButton; }
Animator& Framed::GetAnimator() const { return *animator; }

void Framed::Open() {
  closing = false;
  Object().SetActive(true);
  if (auto* group = Object().GetComponent<CanvasGroup>()) group->SetBlocksRaycasts(true);
  animator->SetTrigger("Intro");
  Sounds::Play("popup_open");
}

void Framed::Close() {
  if (closing) return;
  closing = true;
  // Fading out, it leaves taps to what it uncovers.
  if (auto* group = Object().GetComponent<CanvasGroup>()) group->SetBlocksRaycasts(false);
  animator->SetTrigger("Outro");
  Sounds::Play("popup_close");
}

void Framed::Closed() {
  if (!closing) return;
  closing = false;
  Object().SetActive(false);
  OnClosed();
}

void Framed::LateUpdate() {
  if (kind != Kind::Popup) return;
  FitWidth();
  if (laidOut) return;
  // The frame in which a popup first shows is the one in which it is laid out: it is drawn from the next one on, by
  // the count of frames and not by the time they take, since a first frame that comes late would show the window
  // before its body has its height, an empty box.
  laidOut = true;
  if (auto* group = Object().GetComponent<CanvasGroup>()) group->SetAlpha(0);
  if (GameObject* face = Object().Find(FACE_PATH)) {
    if (auto* group = face->GetComponent<CanvasGroup>()) group->SetAlpha(0);
  }
}

void Framed::FitWidth() {
  const Vec2 size = RectOf(Object()).Size();
  const bool sideways = size.x > size.y;
  // One clear of the wall's play stands sideways over the menus' column, as narrow as it is.
  const bool overMenus = clearOfPlay && sideways && Orientation::AnyMenuArea();
  const float room = (overMenus ? size.x * Theme::LandscapeMenuShare : size.x) - 2 * Theme::Margin;
  const float width = std::max(Selectable::MinimumTarget, std::min(Theme::PopupWidth, room));
  RectTransform& rect = RectOf(*window);
  if (rect.SizeDelta().x != width) rect.SetSizeWithCurrentAnchors(0, width);
  // Sideways a popup stands over the wall, beside the menu it came from rather than across it, wherever the wall's
  // side has room for it. Where there are no menus (the loading screen's questions) it stands in the middle.
  const float wall = size.x * (1 - Theme::LandscapeMenuShare) - 2 * Theme::Margin;
  const bool beside = sideways && width <= wall && Orientation::AnyMenuArea();
  const float across = overMenus ? Theme::LandscapeMenuShare / 2 : beside ? (1 + Theme::LandscapeMenuShare) / 2 : 0.5f;
  // Upright, one clear of the wall's play stands at the foot of the screen, under the middle where the play is.
  const bool atFoot = clearOfPlay && !sideways;
  const float down = atFoot ? 0 : 0.5f;
  if (rect.AnchorMin().x != across || rect.AnchorMin().y != down) {
    rect.SetAnchors({across, down}, {across, down});
    rect.SetPivot({0.5f, down});
    rect.SetAnchoredPosition({0, atFoot ? Theme::Margin : 0});
  }
  // The body's view is as tall as the body, or as what the screen leaves beside the title, the padding and the
  // margins; the body scrolls in it when it is taller.
  GameObject* view = body->Parent();
  auto* element = view ? view->GetComponent<LayoutElement>() : nullptr;
  auto* follow = view ? view->GetComponent<PreferredHeightHelper>() : nullptr;
  if (!element || !follow || view == window) return;
  float others = Layout::Sizes(*window, 1).preferred - element->PreferredHeight();
  // A body a little too tall for a short screen shows its texts whole rather than scroll them: its large pictures
  // give up height first.
  const float content = FitPictures(size.y - 2 * Theme::Margin - others);
  // A body too tall for the screen scrolls, but the buttons that end it would scroll out of reach with it: they
  // move below the view, where they always show.
  if (content > size.y - 2 * Theme::Margin - others && KeepButtonsInSight()) {
    others = Layout::Sizes(*window, 1).preferred - element->PreferredHeight();
  }
  // The view follows the body's height, and stops where the screen does.
  const float tallest = std::max(Selectable::MinimumTarget, size.y - 2 * Theme::Margin - others);
  follow->minMaxHeight = Vec2(Selectable::MinimumTarget, tallest);
  follow->RefreshPreferredHeight();
  if (element->MinHeight() != element->PreferredHeight()) element->SetMinHeight(element->PreferredHeight());
  // A body cut off at the view's foot could read as whole: while it runs on below, a slider down the view's edge says
  // that it scrolls, and the body makes room for it. A narrower body is only taller, so once shown it stays as long
  // as it is needed.
  if (bodySlider) {
    ShowSliderWhile(RunsPast(Layout::Sizes(*body, 1).preferred, tallest), *bodySlider, RectOf(*body),
                    BODY_SLIDER_WIDTH + Theme::Gap / 2);
  }
}

float Framed::FitPictures(float room) {
  // The pictures are the body's own large ones, as its builder sized them; one built after the first look is noted
  // when it is first seen.
  for (GameObject* part : body->Children()) {
    auto* element = part->GetComponent<LayoutElement>();
    if (!element || part->Name() != "Picture" || !part->GetComponent<Image>()) continue;
    if (element->PreferredHeight() <= Theme::IconSize) continue;
    if (std::ranges::any_of(pictures, [element](const Picture& known) { return known.element.Get() == element; })) {
      continue;
    }
    pictures.push_back({element, element->PreferredHeight()});
  }
  std::erase_if(pictures, [](const Picture& known) { return !known.element; });
  // What the body would need with every picture at its full size.
  float content = Layout::Sizes(*body, 1).preferred;
  for (const Picture& known : pictures) {
    if (known.element->Object().ActiveSelf()) content += known.full - known.element->PreferredHeight();
  }
  // Each gives up what is still missing, in steps of half an icon so that pixel art keeps whole pixels, down to an
  // icon's size; the first ones first.
  constexpr float STEP = Theme::IconSize / 2;
  float missing = content - room;
  bool changed = false;
  for (const Picture& known : pictures) {
    float shown = known.full;
    if (missing > 0 && known.element->Object().ActiveSelf()) {
      const float given = std::min(std::ceil(missing / STEP) * STEP, known.full - Theme::IconSize);
      shown = known.full - std::max(0.0f, given);
      missing -= known.full - shown;
    }
    if (known.element->PreferredHeight() == shown) continue;
    known.element->SetPreferredSize(Vec2(shown));
    known.element->SetMinSize(Vec2(shown));
    changed = true;
  }
  if (changed) Layout::MarkDirty(RectOf(*body));
  return Layout::Sizes(*body, 1).preferred;
}

namespace {

/// What ends a popup's body and must stay in reach: a button, or a row of nothing but buttons, shown or hidden for
/// now. A list of controls (switches, lines that take taps) is the body itself and scrolls with it.
bool IsButtonPart(const GameObject& part) {
  if (part.GetComponent<Button>()) return true;
  if (part.Children().empty() || !part.GetComponent<HorizontalLayoutGroup>()) return false;
  return std::ranges::all_of(part.Children(), [](const GameObject* child) {
    return !child->ActiveSelf() || child->GetComponent<Button>() != nullptr;
  });
}

/// At most three lines of buttons go below the view; a body that ends in more is a list.
constexpr size_t FOOT_PARTS = 3;

}  // namespace

bool Framed::KeepButtonsInSight() {
  // Once: a body that is still too tall scrolls the rest of its parts, buttons or not.
  if (!foot || foot->ActiveSelf()) return false;
  std::vector<GameObject*> moving;
  const std::vector<GameObject*>& parts = body->Children();
  for (auto part = parts.rbegin(); part != parts.rend() && moving.size() < FOOT_PARTS && IsButtonPart(**part); ++part) {
    moving.push_back(*part);
  }
  if (moving.empty()) return false;
  for (auto part = moving.rbegin(); part != moving.rend(); ++part) (*part)->SetParent(foot.Get(), false);
  foot->SetActive(true);
  Layout::MarkDirty(RectOf(*window));
  return true;
}

Button& Framed::AddInfoButton(Callback<> onClick) {
  Button& button = MakeInfoButton(*window, std::move(onClick));
  GameObject& info = button.Object();
  info.GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  RectOf(info).Place(Vec2(0, 1), Vec2(CLOSE_SIZE), Vec2(10, -10));
  RectOf(info).SetPivot(Vec2(0, 1));
  return button;
}

void Framed::Build(Framed& frame, Kind kind, const Words& titleWords) {
  Theme::RegisterAnimatedProperties();
  frame.kind = kind;
  GameObject& root = frame.Object();
  RectOf(root).Fill();
  // A popup made late in a frame, after the screens were laid out, is not drawn in it (see `LateUpdate`).
  root.AddComponent<CanvasGroup>().SetAlpha(kind == Kind::Popup ? 0.0f : 1.0f);
  if (kind == Kind::Popup) {
    // The dimmer also keeps taps from what lies behind.
    root.AddComponent<Image>().SetColor(Theme::Of(Tone::Ink).WithAlpha(DIMMED));
  }

  GameObject& window = MakePart(root, "Window");
  Theme::Paint(window.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Panel));
  const int inset = static_cast<int>(Theme::Inset * 1.5f);
  auto& column = window.AddComponent<VerticalLayoutGroup>();
  column.SetPadding({.left = inset, .right = inset, .top = inset, .bottom = inset});
  column.SetSpacing(Theme::Gap * 1.5f);
  column.SetChildForceExpand(true, false);
  if (kind == Kind::Popup) {
    RectOf(window).Place(Vec2(0.5f), Vec2(Theme::PopupWidth, 200));
    window.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                    ContentSizeFitter::Fit::PreferredSize);
    // The window's panel again, under all it holds, fading only with the whole frame (see `Opacity`).
    GameObject& face = MakePart(window, "Face");
    face.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    RectOf(face).Fill();
    Image& faceImage = face.AddComponent<Image>();
    Theme::Paint(faceImage, Theme::Rounded(), Theme::Of(Tone::Panel));
    faceImage.SetRaycastTarget(false);
    auto& faceGroup = face.AddComponent<CanvasGroup>();
    faceGroup.SetIgnoreParentGroups(true);
    faceGroup.SetAlpha(0);
    faceGroup.SetBlocksRaycasts(false);
    GameObject& edge = MakePart(window, "Edge");
    edge.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    RectOf(edge).Fill();
    Image& ring = edge.AddComponent<Image>();
    Theme::Paint(ring, Theme::Ring(), Theme::Of(Tone::Edge));
    ring.SetRaycastTarget(false);
  } else {
    RectOf(window).Fill();
  }

  TextStyle titleStyle = Theme::Text(TextRole::Title, Tone::Picks);
  // A long title on a narrow window (a page turned sideways) gets smaller rather than running under the close button.
  titleStyle.autoSize = true;
  titleStyle.minSize = Theme::SmallestText;
  titleStyle.maxSize = titleStyle.size;
  GameObject& titleBar = MakePart(window, "TitleBar");
  Fix(titleBar, {-1, CLOSE_SIZE}, {1, 0});
  Label& title = MakeLabel(titleBar, "Title", titleWords, titleStyle);
  RectOf(title.Object()).Fill();
  auto& clearOfClose = title.Object().AddComponent<TitleClearOfClose>();
  clearOfClose.column = column;
  clearOfClose.Apply();

  // A popup's body scrolls inside a view as tall as its content, or as the screen leaves room for: sideways a
  // screen is short, and a popup that ran past its edges would lose its buttons.
  GameObject* bodyParent = &window;
  if (kind == Kind::Popup) {
    GameObject& view = MakePart(window, "BodyView");
    Fix(view, {-1, 0}, {1, 0});
    view.AddComponent<UITouchable>();
    view.AddComponent<RectClip>();
    auto& follow = view.AddComponent<PreferredHeightHelper>();
    follow.layoutElement = *view.GetComponent<LayoutElement>();
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.SetDirections(false, true);
    bodyParent = &view;
  }
  GameObject& body = MakePart(*bodyParent, "Body");
  auto& bodyColumn = body.AddComponent<VerticalLayoutGroup>();
  bodyColumn.SetSpacing(Theme::Gap);
  bodyColumn.SetChildForceExpand(true, false);
  if (kind == Kind::Page) Fix(body, {-1, -1}, {1, 1});
  if (kind == Kind::Popup) {
    RectTransform& rect = RectOf(body);
    rect.SetAnchors(Vec2(0, 1), Vec2(1, 1));
    rect.SetPivot(Vec2(0.5f, 1));
    rect.SetSizeDelta(Vec2(0));
    body.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                  ContentSizeFitter::Fit::PreferredSize);
    body.AddComponent<ScrolledBody>();
    bodyParent->GetComponent<ScrollView>()->SetContent(&rect);
    bodyParent->GetComponent<PreferredHeightHelper>()->listenRect = rect;
    auto [slider, knob] = EdgeSlider(*bodyParent, BODY_SLIDER_WIDTH);
    auto& link = slider.Object().AddComponent<UIScrollSlider>();
    link.targetSlider = slider;
    link.scrollRect = *bodyParent->GetComponent<ScrollView>();
    link.handleImage = knob;
    link.initOnStart = true;
    slider.Object().SetActive(false);
    frame.bodySlider = slider.Object();
  }

  if (kind == Kind::Popup) {
    // Empty and hidden until a body too tall for the screen hands it its buttons.
    GameObject& foot = MakePart(window, "Foot");
    auto& footColumn = foot.AddComponent<VerticalLayoutGroup>();
    footColumn.SetSpacing(Theme::Gap);
    footColumn.SetChildForceExpand(true, false);
    foot.SetActive(false);
    frame.foot = &foot;
  }

  GameObject& close = MakePart(window, "Close");
  close.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectOf(close).Place(Vec2(1), Vec2(CLOSE_SIZE), Vec2(-10, -10));
  RectOf(close).SetPivot(Vec2(1));
  Theme::Paint(close.AddComponent<Image>(), Theme::Disc(), Theme::Of(Tone::Card));
  Label& cross = MakeLabel(close, "Cross", "UI/Close", Theme::Text(TextRole::Title, Tone::Muted));
  RectOf(cross.Object()).Fill();
  auto& closeButton = close.AddComponent<Button>();
  closeButton.OnClick += Callback<>(&frame, &Framed::Close);

  auto& animator = root.AddComponent<Animator>();
  AddStates(animator);
  animator.OnEvent(std::string(CLOSED_EVENT), {&frame, &Framed::Closed});

  frame.window = &window;
  frame.body = &body;
  frame.title = &title;
  frame.titleBar = &titleBar;
  frame.closeButton = &closeButton;
  frame.animator = &animator;
}

}  // namespace kit
