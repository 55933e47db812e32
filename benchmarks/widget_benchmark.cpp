/*
 * Times two kinds of UI work and counts the allocations along with it: whole frames of a scrolling
 * list, and single writes of text to a label. The list benchmark steps the runtime inside the
 * measured part, so a frame's other work counts too. The label benchmarks share one template that
 * steps only once, beforehand, so they time the write alone.
 */
#include <array>

#include "allocation_count.h"
#include "engine/scene/runtime.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/text/time_format_util.h"
#include "support/engine/test_content.h"

namespace Tessark::UI::WidgetBenchmark {

class ScoreRow final : public WrappedScrollRectListItem {
public:
    SERIALIZED(Ref<Label>, Score);
};
REGISTER_TYPE(ScoreRow);

/// Whole frames of a list that scrolls by a third of a row in each, over the same rows whatever its length.
void ScrollList(benchmark::State& state) {
    constexpr float STEP = 37;
    constexpr int STEP_COUNT = 240;
    Runtime runtime;
    Testing::UseTheme();
    const auto screen = Testing::Instantiate(
        R"(<Screen><List><ScoreRow height="100"><Label field="Score"/></ScoreRow></List></Screen>)");
    runtime.Step();
    const auto list = screen->GetComponentInChildren<WrappedScrollRect>();
    double rowsBound = 0;
    list->Initialize<ScoreRow>({Unowned, [&](const Ref<ScoreRow>& row, int index) {
                                    ++rowsBound;
                                    TextUtil::SetNumber(row->Score, index);
                                }});
    list->SetDataCount(static_cast<int>(state.range()));

    // Taken after the row count is set, since the content's height follows from it.
    const float range = list->Content()->Height() - list->GetRectTransform()->Height();
    int frame = 0;
    MeasureWithAllocations(state, [&] {
        // Runs from 240 down to 0 and up again over 480 frames, so the position turns round
        // without a jump.
        const int steps = std::abs(frame++ % (2 * STEP_COUNT) - STEP_COUNT);
        // Dividing by the range makes a step 37 units at either length; the farthest offset from
        // position 1 is 240 * 37 = 8880 units.
        list->SetNormalizedPosition(1 - STEP * static_cast<float>(steps) / range);
        runtime.Step();
    });
    state.counters["rows_bound"] = {rowsBound, benchmark::Counter::kAvgIterations};
    list->Shutdown();
}
BENCHMARK(ScrollList)->Arg(100)->Arg(10'000);

/// Times `write`, which is given a label and a number that changes each time.
template <class Write>
void MeasureLabel(benchmark::State& state, Write write) {
    constexpr int FIRST_NUMBER = 1'000'000;
    Runtime runtime;
    Testing::UseTheme();
    const auto label = Testing::Instantiate("<Screen><Label/></Screen>")->GetComponentInChildren<Label>();
    int number = FIRST_NUMBER;
    // The first write and its frame stay out of the measure.
    write(label, number);
    runtime.Step();
    // The remainder keeps the number between 1000000 and 1999999, so it has seven digits
    // throughout; the first measured is 1000001.
    MeasureWithAllocations(state, [&] { write(label, FIRST_NUMBER + ++number % FIRST_NUMBER); });
}

void UpdateNumberLabel(benchmark::State& state) {
    MeasureLabel(state,
                 [](const Ref<Label>& label, int number) { TextUtil::SetFraction(label, number, number); });
}
BENCHMARK(UpdateNumberLabel);

void UpdateTimeLabel(benchmark::State& state) {
    MeasureLabel(state, [](const Ref<Label>& label, int seconds) {
        std::array<char16_t, 32> buffer{};
        // Keeps the span between 1 and 3600 seconds: 1000001 gives 2801 + 1 = 2802, or 46 minutes
        // 42 seconds.
        TimeFormatUtil::IntoTimeSpanCharArray(buffer, TimeSpan::FromSeconds(seconds % 3600 + 1), {},
                                              LocalizationManager::NumberFormatters(), true);
        TextUtil::SetCharArray(label, buffer);
    });
}
BENCHMARK(UpdateTimeLabel);

}  // namespace Tessark::UI::WidgetBenchmark
