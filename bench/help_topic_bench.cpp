// Laying out a long help topic as the help window does: every line from
// the top (drawing after a scroll) and the places of all cross references.
#include <benchmark/benchmark.h>

#include <string>

#include "help/help_topic.h"

namespace {

THelpTopic LongTopic(int paragraphs) {
  THelpTopic topic;
  int offset = 0;
  for (int i = 0; i < paragraphs; ++i) {
    std::string text;
    for (int w = 0; w < 40; ++w) {
      text += "Wort";
      text += std::to_string(w);
      text += ' ';
    }
    text += '\r';
    topic.AddCrossRef({1, static_cast<int16_t>(offset + 6), 5});
    offset += static_cast<int>(text.size());
    topic.AddParagraph(std::move(text), true);
  }
  topic.SetWidth(76);
  return topic;
}

void BM_GetLineSequential(benchmark::State& state) {
  THelpTopic topic = LongTopic(static_cast<int>(state.range(0)));
  const int lines = topic.NumLines();
  for (auto _ : state) {
    for (int n = 1; n <= lines; ++n) benchmark::DoNotOptimize(topic.GetLine(n));
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_GetLineSequential)->Arg(10)->Arg(100);

void BM_CrossRefPlaces(benchmark::State& state) {
  THelpTopic topic = LongTopic(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int i = 1; i <= topic.GetNumCrossRefs(); ++i) {
      benchmark::DoNotOptimize(topic.GetCrossRef(i));
    }
  }
  state.SetItemsProcessed(state.iterations() * topic.GetNumCrossRefs());
}
BENCHMARK(BM_CrossRefPlaces)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
