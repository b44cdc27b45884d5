/*
 * Runs a drawing fight: shape cards are dealt in a row, and strokes on a pad are matched against
 * them. `Build` makes the board and wires the events; after the intro `SpawnGestures` starts the
 * routine that deals the cards and hands the recognizer the same patterns. From then on
 * `OnDrawing` turns a finished drawing into either a cut in the boss's health or a broken pencil.
 * The recognizer's pattern list is the record of what is still to draw, and `drawingOpen` keeps
 * drawings from counting before the last card is shown or after the fight has ended.
 */
#include "chests_bosses/bosses/PaperBossScript.h"

#include <algorithm>
#include <numbers>

#include "chests_bosses/bosses/BossProps.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/GestureRecognizer.h"
#include "engine/canvas/GestureView.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Chance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "foundation/Extensions.h"
#include "game/RecordsController.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Grid.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/widgets/UIGridLayout.h"

using namespace BossProps;

namespace {

/// The creature floats over the top of the wall; the sheet and its cards lie over the wall, above the screen's click
/// blocker, which is up while a fight runs.
const Vec3 PAPER_AT(0, 2.85f, -0.7f);
/// Upright the boss's bars hold the top left of the wall, so Paper floats beside them on the right, a little smaller.
const Vec3 PAPER_UPRIGHT_AT(1.75f, 3.2f, -0.7f);
constexpr float PAPER_UPRIGHT_SIZE = 1.9f;
constexpr float PAPER_SIZE = 2.4f;
// One above the click blocker, so that the pad still receives strokes while the blocker is up.
constexpr int BOARD_ORDER = UIScreenManager::ClickBlockerOrder + 1;
/// Canvas units: the cards' row, a card, an advanced card, the pencils' row.
constexpr float CARDS_HEIGHT = 96, CARD = 84, ADVANCED_CARD = 50, PENCILS_HEIGHT = 48;
/// Upright, the board leaves the boss's bars above it in sight; sideways, the creature floating over it.
constexpr float BARS_ROOM = 170, CREATURE_ROOM = 50;
/// Seconds between the cards' appearances, and before the first.
constexpr double CARD_STEP = 0.5;
/// Real seconds the first cards wait at most for Paper's opening words to go.
constexpr double GREETING_WAIT_LIMIT = 10;

// A pattern is shared and constant, and the fight compares patterns by pointer: the card and the
// recognizer must hold the same object, not two with the same name.
GesturePatternPtr Shape(std::string name, std::vector<GestureStroke> strokes) {
  return std::make_shared<const GesturePattern>(GesturePattern{std::move(name), std::move(strokes)});
}

// Runs from 0 to `points` inclusive, so the last point falls on the first and closes the ring:
// `Ring(32)` gives 33 points, 11.25 degrees apart, starting at (1, 0).
GestureStroke Ring(int points) {
  GestureStroke ring;
  for (int i = 0; i <= points; ++i) {
    const float turn = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
    ring.emplace_back(std::cos(turn), std::sin(turn));
  }
  return ring;
}

/// In the units of a square two across, y up.
std::vector<GesturePatternPtr> BeginnerShapes() {
  return {
      Shape("Circle", {Ring(32)}),
      Shape("Square", {{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}}),
      Shape("Triangle", {{{0, 1}, {0.9f, -0.7f}, {-0.9f, -0.7f}, {0, 1}}}),
      Shape("Line", {{{-1, 0}, {1, 0}}}),
  };
}

// Builds its own copies of the beginner shapes, so a circle from here is not the pointer
// `BeginnerShapes` gave elsewhere. That does no harm as long as a round draws from one pool. Seven
// shapes in all, for five slots.
std::vector<GesturePatternPtr> AdvancedShapes() {
  std::vector<GesturePatternPtr> shapes = BeginnerShapes();
  shapes.push_back(Shape("Zigzag", {{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}}));
  // Two separate strokes, unlike the other shapes, which are drawn in one.
  shapes.push_back(Shape("Cross", {{{-1, 1}, {1, -1}}, {{1, 1}, {-1, -1}}}));
  shapes.push_back(Shape("Tick", {{{-1, 0}, {-0.3f, -0.8f}, {1, 1}}}));
  return shapes;
}

/// Keeps the board over the wall: all of the screen between the bars upright, the wall's share sideways.
class PaperBoardLayout : public Component {
 protected:
  // Worked out anew each frame from the screen's size, so turning the device moves the board at
  // once.
  void LateUpdate() override {
    const Vec2 screen = Canvases::ScreenSize();
    const bool wide = screen.x > screen.y;
    RectTransform& rect = RectOf(Object());
    // Upright the anchors span the full width; sideways the left one moves in to the menu's share
    // and leaves that part of the screen free.
    rect.SetAnchors(Vec2(wide ? Theme::LandscapeMenuShare : 0, 0), Vec2(1));
    RectTransformExtensions::SetLeftTopRightBottom(
        rect, Theme::Margin, Theme::HeaderHeight + Theme::Margin + (wide ? CREATURE_ROOM : BARS_ROOM), Theme::Margin,
        (wide ? 0 : Theme::MenuBarHeight) + Theme::Margin);
  }
};

}  // namespace

// Strictly more than the requirement: with 3 set, three wins still give the beginner round and a
// fourth opens the advanced one.
bool PaperBossScript::IsAdvancedMode() const {
  return RecordsController::GetIntRecord(Record::BossPaperWins) > AdvancedLevelRequirementBossKills;
}

void PaperBossScript::SpawnGestures() { StartRoutine(ShapeRound()); }

// Deals one round: waits for the greeting, sets mode and health, makes the cards hidden from play,
// then reveals them in turn. It runs over many frames, so cards are held by `Ref` and tested again
// after each wait.
Routine PaperBossScript::ShapeRound() {
  // The clock is held only when there is a greeting, so the pause and the resume stay paired.
  if (greeting) {
    PauseTimer();
    // Real time, so the limit runs out even if game time is slowed or stopped.
    const double until = Time::RealTime() + GREETING_WAIT_LIMIT;
    while (greeting && Time::RealTime() < until) co_await Wait::NextFrame();
    greeting = nullptr;
    ResumeTimer();
  }
  const bool advanced = IsAdvancedMode();
  // A copy, because picked shapes are erased from it below and the fight's own list must stay
  // whole.
  std::vector<GesturePatternPtr> pool = advanced ? AdvancedGesturePatterns : BeginnerGesturePatterns;
  const int slots = advanced ? AdvancedSlots : BeginnerSlots;
  if (GestureGrid) GestureGrid->SetEnabled(true);
  if (GestureGridFit) {
    // As many columns as slots keeps the cards in one row.
    GestureGridFit->minCols = slots;
    if (advanced) GestureGridFit->SetCellSizeSquare(ADVANCED_CARD);
    GestureGridFit->CheckLayoutSize();
  }
  // Set here and not in `Build`, since the mode is settled only now; the event after it tells
  // listeners of the new totals.
  TotalBossHealth = CurrentBossHealth = advanced ? AdvancedHealth : BeginnerHealth;
  OnBossHealthDamage();
  std::vector<GesturePatternPtr> chosen;
  // Stops early when the pool runs dry, so asking for more slots than there are shapes deals fewer
  // cards.
  for (int slot = 0; slot < slots && !pool.empty() && ChildGestureViewRoot; ++slot) {
    const auto picked = pool.begin() + Chance::Gameplay().Range(0, static_cast<int>(pool.size()));
    GameObject& card = kit::MakePart(*ChildGestureViewRoot, "Shape" + std::to_string(slot));
    Theme::Paint(card.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Card));
    GameObject& drawing = kit::MakePart(card, "Drawing");
    // Ten units of room between the card's edge and the drawing.
    RectOf(drawing).Fill(10);
    auto& view = drawing.AddComponent<GestureView>();
    view.SetPattern(*picked);
    view.SetColor(Theme::Of(Tone::Text));
    view.SetInkWidth(5);
    view.SetRaycastTarget(false);
    chosen.push_back(*picked);
    // Erasing keeps a shape from being dealt twice. It must come after the last use of `picked`,
    // which it invalidates.
    pool.erase(picked);
    CurrentGesturesSpawned.emplace_back(card);
  }
  // The recognizer learns only the dealt shapes, so a well-drawn shape that is not on a card still
  // counts as a miss.
  if (RecognizerInstance) RecognizerInstance->SetPatterns(chosen);
  co_await Wait::EndOfFrame();
  for (const Ref<GameObject>& card : CurrentGesturesSpawned) {
    if (card) card->SetActive(false);
  }
  // With steps of 0.5 seconds three cards appear at 0.5, 1.0 and 1.5 seconds, and drawing opens at
  // 2.0; five cards open it at 3.0.
  co_await Wait::Seconds(CARD_STEP);
  for (const Ref<GameObject>& card : CurrentGesturesSpawned) {
    if (!card) continue;
    card->SetActive(true);
    Sounds::Play("paper_card");
    co_await Wait::Seconds(CARD_STEP);
  }
  // `Build` listens to this to set `drawingOpen`; without it drawings would go on being ignored.
  OnGestureSpawnComplete();
}

// White shows the pencil's picture in its own colours. The count of 3 must match the number of
// pencils `Build` makes.
void PaperBossScript::RestoreAllStrokeImages() {
  for (const Ref<Image>& pencil : PencilStrokes) {
    if (pencil) pencil->SetColor(Color(1, 1, 1, 1));
  }
  StrokesRemain = 3;
}

void PaperBossScript::StrikeOnePencilStroke() {
  if (StrokesRemain < 1) return;
  // Breaks from the end of the row: with 3 left it is index 2, with 1 left index 0.
  const auto index = static_cast<size_t>(StrokesRemain - 1);
  // The picture may be gone, but the stroke is counted below all the same.
  if (index < PencilStrokes.size() && PencilStrokes[index]) PencilStrokes[index]->SetColor(Color(0, 0, 0, 1));
  StrokesRemain -= 1;
}

// Finds the drawing by the child name `ShapeRound` gives it, so the two must change together.
GestureView* PaperBossScript::ViewOf(const GameObject& card) const {
  const GameObject* drawing = card.Find("Drawing");
  return drawing ? drawing->GetComponent<GestureView>() : nullptr;
}

// Cut cards stay in the row, so a card counts as left only while the recognizer still holds its
// pattern. Walking the cards, not the patterns, gives the order shown.
std::vector<GesturePatternPtr> PaperBossScript::ShapesLeft() const {
  std::vector<GesturePatternPtr> left;
  if (!RecognizerInstance) return left;
  for (const Ref<GameObject>& card : CurrentGesturesSpawned) {
    const GestureView* view = card ? ViewOf(*card) : nullptr;
    if (view &&
        std::ranges::find(RecognizerInstance->Patterns(), view->Pattern()) != RecognizerInstance->Patterns().end())
      left.push_back(view->Pattern());
  }
  return left;
}

void PaperBossScript::OnDrawing(const GestureMatch& match) {
  if (!drawingOpen || Success || !RecognizerInstance) return;
  // Counted before the drawn shape is removed, as the divisor for the cut: a beginner's 30 health
  // goes as 30/3, 20/2 and 10/1, ten each time.
  const int left = static_cast<int>(RecognizerInstance->Patterns().size());
  // With no shape left even a match is a miss, which also keeps the division below from dividing
  // by zero.
  if (!match.Matched() || left == 0) {
    Sounds::Play("paper_miss");
    StrikeOnePencilStroke();
    if (StrokesRemain == 0) {
      // The time comes off before the hurt event is raised, so its listeners find the lowered
      // clock.
      CurrentBossTimer -= OutOfPencilsCost;
      OnPlayerTakeDamage();
      // The pencils come back a second later, leaving the broken row in sight until then.
      Invoke({this, [this] { RestoreAllStrokeImages(); }}, 1.0);
    }
    return;
  }
  // The cut card is recoloured and kept, so the others do not shift in the row.
  for (const Ref<GameObject>& card : CurrentGesturesSpawned) {
    GestureView* view = card ? ViewOf(*card) : nullptr;
    if (!view || view->Pattern() != match.pattern) continue;
    view->SetColor(Theme::Of(Tone::Go));
    if (auto* back = card->GetComponent<Image>()) back->SetColor(Theme::Of(Tone::Ink));
  }
  // From here on drawing the same shape again matches nothing and costs a pencil.
  RecognizerInstance->RemovePattern(match.pattern->name);
  Sounds::Play("paper_cut");
  if (paper) Flinch(*paper);
  // The cuts share the health out, so that the last shape always finishes the boss.
  if (auto* health = Object().GetComponent<BossHealthHelper>()) health->DecrementBossHealth(CurrentBossHealth / left);
}

void PaperBossScript::Build(GameObject& root) {
  auto& fight = root.AddComponent<PaperBossScript>();
  auto& health = root.AddComponent<BossHealthHelper>();
  health.BossScriptInstance = fight;
  fight.timerPrefab = UIBossTimer::TEMPLATE;
  fight.BossBackgroundMusic = "music_boss_paper";
  fight.BeginnerGesturePatterns = BeginnerShapes();
  fight.AdvancedGesturePatterns = AdvancedShapes();

  AddStage(root, "PaperStage", "boss_paper/desk");
  GameObject& paper = AddProp(root, "Paper", "boss_paper/paper", PAPER_AT, Vec2(PAPER_SIZE), 17);
  PlaceByTurn(paper, PAPER_UPRIGHT_AT, Vec2(PAPER_UPRIGHT_SIZE), PAPER_AT, Vec2(PAPER_SIZE));
  fight.paper = paper;

  GameObject& board = kit::MakeCanvas("PaperBoard", BOARD_ORDER);
  // As a child of the fight, the board goes away together with it.
  board.SetParent(&root, false);
  GameObject& sheet = kit::MakePart(board, "Sheet");
  sheet.AddComponent<PaperBoardLayout>();
  auto column = kit::Column(sheet);
  column.Pad(0);

  auto cardsRow = column.Grid(CARD);
  GameObject& cards = cardsRow.Object();
  kit::Fix(cards, {-1, CARDS_HEIGHT}, {1, 0});
  auto& grid = *cards.GetComponent<kit::Grid>();
  grid.SetSpacing(Theme::Gap);
  // Off until `ShapeRound` has a round to lay out and switches it on.
  grid.SetEnabled(false);
  fight.ChildGestureViewRoot = cards;
  fight.GestureGrid = grid;
  auto& fit = cards.AddComponent<GridLayoutHelper>();
  fit.target = grid;
  fight.GestureGridFit = fit;

  GameObject& padBack = kit::MakePart(column.Object(), "PadBack");
  kit::Fix(padBack, {-1, 200}, {1, 1});
  Image& sheetPicture = padBack.AddComponent<Image>();
  Theme::Paint(sheetPicture, Theme::Rounded(), Color(0.96f, 0.93f, 0.84f, 0.9f));
  GameObject& padObject = kit::MakePart(padBack, "Pad");
  RectOf(padObject).Fill();
  auto& pad = padObject.AddComponent<GestureRecognizer>();
  pad.SetColor(Theme::Of(Tone::Runic));
  pad.SetInkWidth(12);
  fight.RecognizerInstance = pad;
  pad.OnRecognized += {fight, [&fight](const GestureMatch& match) { fight.OnDrawing(match); }};

  auto pencils = column.Row();
  for (int i = 0; i < 3; ++i) {
    Image& pencil = pencils.Picture("boss_paper/pencil", PENCILS_HEIGHT);
    // The pencils only show the count, so they let touches through.
    pencil.SetRaycastTarget(false);
    fight.PencilStrokes.emplace_back(pencil);
  }

  // The health helper reports the last cut, and this ends the fight as won.
  health.DeathCallback += {fight, [&fight] { fight.EndBossSuccess(); }};
  fight.onBossActivate +=
      {fight, [&fight] {
         // `ShapeRound` looks at `greeting` once, at its start, so it must be set before the intro
         // calls `SpawnGestures`.
         fight.greeting = ChatBoxController::PlayChat(fight.IsAdvancedMode() ? "PaperAdvanced" : "PaperGreeting");
       }};
  StartWithIntro(fight, 0, {fight, [&fight] { fight.SpawnGestures(); }});
  fight.OnGestureSpawnComplete += {fight, [&fight] { fight.drawingOpen = true; }};
  fight.onPlayerHurt += {fight, [] { Sounds::Play("paper_tear"); }};
  EndWith(
      fight,
      [&fight] {
        // Closed first, so a drawing finished during the ending can neither cut the boss nor cost
        // time.
        fight.drawingOpen = false;
        if (fight.RecognizerInstance) fight.RecognizerInstance->Clear();
      },
      "paper_defeat");
}
