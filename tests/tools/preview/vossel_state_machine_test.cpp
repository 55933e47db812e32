/*
 * Drives the state machine with states that log their calls and a loader that keeps requests open
 * until a test releases them. The states write to one shared trace, so a test compares the order
 * of entries, exits and ticks as a single list. Holding a load stretches the gap between the exit
 * of one state and the entry of the next, which lets a test act inside that gap. The trace
 * outlives each test, so the fixture has to empty it first.
 */
#include "tools/preview/vossel_state_machine.h"

#include <gmock/gmock.h>

#include "engine/assets/text_asset.h"
#include "framework/assets/asset_id.h"
#include "framework/assets/asset_load_request.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/asset_registry.h"
#include "support/framework/screen_fixture.h"

namespace Tessark::Vossel {
namespace {

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

/// Writes "+Name", "-Name" and "tick Name" to the trace, with the object's address so that a new state can be
/// told from an old one.
template <char Name>
class TracedState final : public AVosselState {
public:
    void Entering(const Ref<ITransitionContext>&) override { Trace().push_back(std::string("+") + Name); }
    void Exiting() override { Trace().push_back(std::string("-") + Name); }
    void TickUpdate() override { Trace().push_back(std::string("tick ") + Name); }
};

/// Holds every load until the test lets it finish, as a slow bundle would.
class HeldLoader final : public AAssetLoader {
public:
    Ref<IAsyncRequest> LoadAssetAsync(std::string_view assetId, bool persistent,
                                      AssetLoaded finished) override {
        // The request is stored and returned in one step, so the caller and the held list refer to
        // the same request.
        return _held.emplace_back(CreateRequest(assetId, persistent, std::move(finished)));
    }
    void UnloadAsset(const Ref<AssetHandle>& handle) override { AssetHandle::Factory::Destroy(*handle); }
    int NumActiveRequests() const override { return static_cast<int>(_held.size()); }

    void FinishAll() {
        // The exchange empties the held list before any request is closed. The active count is
        // therefore already 0 when the finished callbacks run, and a load started from a callback
        // joins the new list instead of the one being walked.
        for (const Ref<AssetLoadRequest>& request : std::exchange(_held, {})) {
            CloseRequest(request,
                         AssetHandle::Factory::CreateAsset(request->GetAssetId(), New<TextAsset>(""), false));
        }
    }

private:
    std::vector<Ref<AssetLoadRequest>> _held;
};

using StateA = TracedState<'A'>;
using StateB = TracedState<'B'>;

class VosselStates : public ScreenFixture {
protected:
    VosselStates() {
        Trace().clear();
        _container->Bind<VosselStateMachine>();
        // One loader has to serve under both types: the registry loads through the abstract one,
        // while the tests release the loads through HeldLoader.
        _container->Bind<HeldLoader>().AlsoAs<AAssetLoader>();
        _container->Bind<AssetIdCache>();
    }

    Ref<VosselStateMachine> Machine() const { return Get<VosselStateMachine>(); }
};

TEST_F(VosselStates, EveryEntryMakesANewStateAndLeavesTheOldOne) {
    Machine()->EnterState<StateA>();
    // Keeping a Ref to the first state stops a later one from being made at the same address,
    // which would make the comparison below meaningless.
    const Ref<AVosselState> first = Machine()->Current();
    Machine()->EnterState<StateA>();
    Step();
    EXPECT_NE(Machine()->Current(), first);
    EXPECT_THAT(Trace(), testing::ElementsAre("+A", "-A", "+A"));
}

TEST_F(VosselStates, OnlyTheCurrentStateIsTicked) {
    // With no state entered yet, a tick does nothing, so the expected trace starts with "+A".
    Machine()->TickUpdate();
    Machine()->EnterState<StateA>();
    Machine()->EnterState<StateB>();
    Machine()->TickUpdate();
    EXPECT_THAT(Trace(), testing::ElementsAre("+A", "-A", "+B", "tick B"));
}

TEST_F(VosselStates, AChangeWaitsForTheAssetsStillLoadingAndThenLetsLoadsGoOn) {
    Machine()->EnterState<StateA>();
    const auto registry = _container->Instantiate<AssetRegistry>();
    bool hasLoaded = false;
    registry->GetAsset("figures/slow", false, {Unowned, [&](const Ref<AssetHandle>&) { hasLoaded = true; }});

    Machine()->EnterState<StateB>();
    // The old state exits at once, but "+B" is missing as long as the slow load is open.
    EXPECT_THAT(Trace(), testing::ElementsAre("+A", "-A"));
    EXPECT_TRUE(Machine()->IsTransitioning());
    // A request made now is refused: the next state must find the loader quiet.
    Machine()->EnterState<StateA>();
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("Cannot enter state while state is exiting.")));

    // The refused request for A has not replaced the pending change, so the trace ends in "+B". No
    // Step is needed between the last load and the entry.
    Get<HeldLoader>()->FinishAll();
    EXPECT_TRUE(hasLoaded);
    EXPECT_THAT(Trace(), testing::ElementsAre("+A", "-A", "+B"));

    bool hasLoadedAgain = false;
    registry->GetAsset("figures/slow", false,
                       {Unowned, [&](const Ref<AssetHandle>&) { hasLoadedAgain = true; }});
    Get<HeldLoader>()->FinishAll();
    EXPECT_TRUE(hasLoadedAgain);
}

}  // namespace
}  // namespace Tessark::Vossel
