#include <benchmark/benchmark.h>

#include "bench/Figures.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RecyclingList.h"
#include "engine/core/Clock.h"
#include "engine/scene/World.h"

namespace {

/// Rows of two heights, each a panel with an icon and a price on it.
class BenchRows : public RecyclingListSource {
 public:
  explicit BenchRows(int count) : count(count) {}
  int CellCount() override { return count; }
  float CellHeight(int index) override { return index % 7 == 0 ? 120 : 90; }
  GameObject& CellView(RecyclingList& list, int) override {
    if (GameObject* view = list.Dequeue("row")) return *view;
    GameObject& view = GameObject::Create("Row", &list.Content()->Object());
    view.AddComponent<Image>();
    for (const char* part : {"Icon", "Price"}) {
      GameObject& child = GameObject::Create(part, &view);
      RectOf(child).Place(Vec2(0, 0.5f), Vec2(60, 60));
      child.AddComponent<Image>();
    }
    list.SetKind(view, "row");
    return view;
  }

 private:
  int count;
};

/// A frame of a list that scrolls steadily, with its rows recycled and drawn.
void ScrollList(benchmark::State& state) {
  Clock::UseVirtual(1'800'000'000);
  Canvases::SetScreenSize({540, 960});
  GameObject& root = GameObject::Create("Canvas");
  root.AddComponent<Canvas>();
  GameObject& viewport = GameObject::Create("View", &root);
  RectOf(viewport).Fill();
  viewport.AddComponent<Image>();
  viewport.AddComponent<RectClip>();
  auto& list = viewport.AddComponent<RecyclingList>();
  list.SetMovement(ScrollView::Movement::Unrestricted);
  GameObject& content = GameObject::Create("Content", &viewport);
  list.SetContent(&RectOf(content));
  BenchRows rows(static_cast<int>(state.range(0)));
  list.SetSource(&rows);
  float offset = 0;
  for (auto _ : state) {
    // Back and forth over the first 20 rows' height, so both lists do the same work.
    offset = offset > 1500 ? 0 : offset + 37;
    RectOf(content).SetAnchoredPosition(Vec2(0, offset));
    Clock::Advance(1.0 / 60);
    World::Get().Frame();
    // Nothing is attached to draw into, so the frame builds no quads: build them as a drawn frame would.
    benchmark::DoNotOptimize(Canvases::BuildDrawList().quads.size());
  }
  Destroy(root);
  World::Get().Frame();
}
BENCHMARK(ScrollList)->Arg(20)->Arg(2000);
const bool scrollTarget = Figures::ExpectRatio("a frame of a scrolling list of 2,000 rows, against one of 20",
                                               "ScrollList/2000", "ScrollList/20", 1.5);

}  // namespace
