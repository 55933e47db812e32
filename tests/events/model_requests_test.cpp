/*
 * Runs an event group model and the expedition and store controllers against a server double whose
 * requests the tests end by hand with Reply or Fail. A test calls the model or dispatches an
 * action, ends the request, then reads the model's state, the noted answers, the counted actions
 * or the errors. The call that sends a request has to come before the Reply or Fail that ends it.
 */
#include "app/services/bootstrap_config.h"
#include "events/expedition/model/expedition_domain_controller.h"
#include "events/model/event_actions.h"
#include "events/model/event_domain_controller.h"
#include "events/model/event_group_model.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/time/procrastinator.h"
#include "gamedata/gamedata_manager.h"
#include "home/model/alert_text_actions.h"
#include "net/services/event_service.h"
#include "net/services/expedition_service.h"
#include "net/services/store_service.h"
#include "store/model/store_data.h"
#include "store/model/store_domain_controller.h"
#include "support/held_calls.h"
#include "support/timed_content_fixture.h"

namespace Taviolo {

namespace {

using namespace serverproto;

/// The requests that the models of events, expeditions and the store send by themselves.
class ModelRequestsTest : public TimedContentFixture {
protected:
    ModelRequestsTest() {
        // Members are built before this body runs, so the double already exists here. Binding it
        // under both interfaces gives whoever resolves either of them this same object.
        _container->BindInstance(_server).AlsoAs<IServiceManager, IGameServiceTransport>();
        _container->Bind<BootstrapConfig>();
        _container->Bind<GamedataManager>();
        _container->Bind<Procrastinator>();
        _container->Bind<Serverproto::EventService>();
        _container->Bind<Serverproto::ExpeditionService>();
        _container->Bind<Serverproto::StoreService>();
        _container->Bind<LocalizationManager>();
    }

    Ref<HeldCalls> _server = New<HeldCalls>();
    /// The length of each leaderboard that was handed over; -1 for none.
    std::vector<int> _answers;
    // Answers from a cache and from the server land in one list in the order they come, so a test
    // can tell them apart by position.
    ExpeditionDomainController::LeaderboardHandler _noteAnswer{
        Unowned, [this](const auto& entries) {
            _answers.push_back(entries ? static_cast<int>(entries->size()) : -1);
        }};
};

TEST_F(ModelRequestsTest, AGroupIsActivatedOnlyByASuccess) {
    const auto events = Start<EventDomainController>();
    Schedule("event_groups {content_id: 1} scheduled_events {event_group_id: 1}");
    const auto group = New<EventGroupModel>(events->GetScheduledEventGroup(1));
    // The counters are made before the first activation so that they see the actions it leads to.
    const auto claimsLetGo = Count<DReleaseScrimAction>();

    // The model tells no one itself: the screen that asked says why, or reads the server again where no
    // answer came, so each failure goes to it with its code.
    const auto told = Count<DAlertTextAction>();
    const auto failures = Count<DEventGroupActivationFailedAction>();
    group->ActivateGroup(nullptr, {});
    // Without a code, Fail ends the request as a connection failure; the second failure below
    // carries a server code, which has to reach the action unchanged.
    _server->Fail();
    EXPECT_TRUE(group->RequiresActivation());
    EXPECT_TRUE(TakeErrors().at(0).ends_with("Failed to activate event group 1"));
    // Take gives the count since the last Take, so the second failure reads 1 again and not 2.
    EXPECT_EQ(failures->Take(), 1);
    EXPECT_EQ(failures->Last.EventGroupId, 1u);
    EXPECT_EQ(failures->Last.Code, InternalServiceError::ConnectionFailure);
    group->ActivateGroup(nullptr, {});
    _server->Fail(Serverproto::BadRequest);
    EXPECT_TRUE(group->RequiresActivation());
    EXPECT_TRUE(TakeErrors().at(0).ends_with("Failed to activate event group 1"));
    EXPECT_EQ(failures->Take(), 1);
    EXPECT_EQ(failures->Last.Code, Serverproto::BadRequest);
    EXPECT_EQ(told->Take(), 0) << "the model alerts nothing of its own";

    int rewards = 0;
    // The number of entries is noted, not their counts: one item with a count of 5 gives 1.
    group->ActivateGroup(nullptr, {Unowned, [&](const auto& delta) { rewards = delta->items_size(); }});
    _server->Reply(*FromText<ActivateEventGroupResponse>("inventory_delta {items {id: 1 count: 5}}"));
    EXPECT_FALSE(group->RequiresActivation());
    EXPECT_EQ(rewards, 1);
    // Two failures and one reply make 3.
    EXPECT_EQ(claimsLetGo->Take(), 3) << "each activation lets go of its scrim, answered or not";
}

TEST_F(ModelRequestsTest, BossLeaderboardsAreKeptUntilTheirFloorIsLoadedAgain) {
    const auto expedition = Start<ExpeditionDomainController>();
    const auto ask = [&] { expedition->GetBossLeaderboard(2, 0, 1, {}, _noteAnswer); };
    const auto load = [&](const std::string& layout) {
        _dispatch->Dispatch(DExpeditionBoardLayoutLoadedAction{FromText<ExpeditionFloorLayout>(layout)});
    };
    ask();
    _server->Reply(*FromText<GetExpeditionBossLeaderboardResponse>("leaderboard {}"));
    // Floor 1 is not the floor asked for, so the second ask is answered from the kept list and the
    // call count stays at 1.
    load("floor_num: 1");
    ask();
    EXPECT_EQ(_server->CallCount, 1);

    load("floor_num: 2");
    ask();
    _server->Fail();
    // The first 1 is the reply, the second the kept list. Loading floor 2 dropped that list, so
    // the third ask went to the server, failed and handed over no list, noted as -1.
    EXPECT_EQ(_answers, (std::vector{1, 1, -1}));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ModelRequestsTest, TheExpeditionLeaderboardIsAnsweredFromTheCacheAndRefreshed) {
    const auto expedition = Start<ExpeditionDomainController>();
    for (const char* reply : {"leaderboard {}", "leaderboard [{}, {}]"}) {
        expedition->GetLeaderboard({}, _noteAnswer);
        _server->Reply(*FromText<GetExpeditionLeaderboardResponse>(reply));
    }
    // The first round has nothing cached and notes only its reply, 1. The second notes the cached
    // 1 at once and then the fresh reply of 2, so one call can run its handler twice.
    EXPECT_EQ(_answers, (std::vector{1, 1, 2}));
}

TEST_F(ModelRequestsTest, ALevelUpFetchesTheAdChest) {
    const auto store = Start<StoreDomainController>();
    // The item from the first round has to be there after the second as well, so both rounds
    // expect id 8.
    for (const char* reply : {"item {id: 8}", ""}) {
        _dispatch->Dispatch(DPlayerLevelUpAction{});
        _server->Reply(*FromText<GetRVFreePackItemResponse>(reply));
        EXPECT_EQ(store->AdChestInPackOpening()->Item->id(), 8u);
    }
}

}  // namespace

}  // namespace Taviolo
