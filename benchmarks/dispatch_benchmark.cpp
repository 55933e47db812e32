/*
 * Compares sending an action to four handlers through `DispatchSystem` with calling four such
 * handlers directly through their interface, which gives the baseline. Both set up their handlers
 * before the measurement, so only delivery is timed and checked for allocations.
 */
#include <array>

#include "allocation_count.h"
#include "engine/scene/runtime.h"
#include "framework/dispatch/dispatch_system.h"

namespace Tessark::DispatchBenchmark {

constexpr int HANDLER_COUNT = 4;

struct DCountAction {
    int Amount = 1;
};

class Counter final : public Object, public Handles<DCountAction> {
    // Kept out of line so that the baseline pays for real calls rather than a merged addition.
    [[gnu::noinline]] void HandleDispatchAction(DCountAction action) override { _total += action.Amount; }

    int64_t _total = 0;
};

void FourVirtualCalls(benchmark::State& state) {
    const Runtime runtime;
    std::array<Ref<Counter>, HANDLER_COUNT> counters;
    std::array<IDispatchHandler<DCountAction>*, HANDLER_COUNT> handlers{};
    for (int index = 0; index < HANDLER_COUNT; ++index) {
        counters[index] = New<Counter>();
        // The raw pointers stay valid because `counters` holds the references.
        handlers[index] = counters[index].Get();
    }
    // Hides the pointers' origin from the compiler, which could otherwise work out the concrete
    // type and skip the virtual call.
    benchmark::DoNotOptimize(handlers);
    MeasureWithAllocations(state, [&] {
        for (IDispatchHandler<DCountAction>* handler : handlers) {
            handler->HandleDispatchAction({});
        }
    });
}
BENCHMARK(FourVirtualCalls);

void DispatchToFourHandlers(benchmark::State& state) {
    const Runtime runtime;
    const auto dispatch = New<DispatchSystem>();
    for (int index = 0; index < HANDLER_COUNT; ++index) {
        dispatch->Register(New<Counter>().Get());
    }
    MeasureWithAllocations(state, [&] { dispatch->Dispatch(DCountAction{}); });
    dispatch->Shutdown();
}
BENCHMARK(DispatchToFourHandlers);

}  // namespace Tessark::DispatchBenchmark
