/*
 * Times the layout of sixty short texts per iteration, three for each of twenty rows, so that
 * ellipsis, colour markup and automatic sizing all take part. Building the strings happens inside
 * the timed loop and counts too.
 */
#include <benchmark/benchmark.h>

#include "engine/text/TextLayout.h"

namespace {

// A store screen's worth of labels: a name, a rate and a price on each of twenty rows.
void LayOutAScreenOfTexts(benchmark::State& state) {
  const TextStyle name{.weight = FontWeight::Bold, .size = 22, .overflow = TextOverflow::Ellipsis};
  const TextStyle rate{.size = 17, .color = Color::Hex(0x3fb96b)};
  const TextStyle price{.weight = FontWeight::Bold,
                        .align = TextAlign::Center,
                        .anchor = TextAnchor::Middle,
                        .autoSize = true,
                        .minSize = 16,
                        .maxSize = 28};
  const float scale = 2;
  for (auto _ : state) {
    for (int row = 0; row < 20; ++row) {
      // DoNotOptimize keeps the compiler from dropping a layout whose result is not read.
      benchmark::DoNotOptimize(LayoutText(fmt::format("Copper Boots of Row {}", row), name, {200, 30}, scale));
      benchmark::DoNotOptimize(
          LayoutText(fmt::format("+{}K <color=#aaa4c8>pps</color>", row * 7), rate, {200, 24}, scale));
      benchmark::DoNotOptimize(LayoutText(fmt::format("{},240", row), price, {100, 40}, scale));
    }
  }
}
BENCHMARK(LayOutAScreenOfTexts);

}  // namespace
