/*
 * Exercises the dependency container end to end: binding, lazy and eager creation, start, tick and
 * disposal, ids, missing bindings and child containers. The services under test append lines to a
 * shared journal bound in the fixture, so an expected order of events is checked as a list of
 * strings. The fixture also compares live object counts around each test, which makes a leaked
 * object fail a test whose own checks passed.
 */
#include "engine/di/container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/di/inject.h"
#include "engine/di/pool.h"

namespace Engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Journal : Object {
    std::vector<std::string> lines;
};

// Fighter and Stage inject each other, so one of them has to be declared ahead.
struct Stage;

struct Fighter : Object {
    Inject<Stage> stage{this};
    Inject<Journal> journal{this};
};

struct Stage : Object {
    Inject<Fighter> fighter{this};
    InjectOptional<Journal> secondJournal{this, "second"};
};

// Its constructor already writes through the injected journal, so that injection has to work while
// the object is still being made.
struct Service : IInitializable, ITickable, IDisposable, Object {
    explicit Service(std::string name) : name(std::move(name)) { Write("made"); }

    void Initialize() override { Write("initialized"); }
    void Tick() override { Write("ticked"); }
    void Dispose() override { Write("disposed"); }
    void Write(const char* what) { journal->lines.push_back(name + " " + what); }

    Inject<Journal> journal{this};
    std::string name;
};

class Containers : public testing::Test {
protected:
    void SetUp() override {
        CollectGarbage();
        _liveBefore = LiveObjectCounts();
        game = New<Container>();
        game->Bind<Journal>();
    }

    void TearDown() override {
        // Emptying the field first leaves the fixture no reference that would keep the container
        // alive through the collection below.
        std::exchange(game, nullptr)->Dispose();
        CollectGarbage();
        EXPECT_EQ(LiveObjectCounts(), _liveBefore);
    }

    Ref<Container> game;

private:
    std::map<std::string, int> _liveBefore;
};

TEST_F(Containers, ServicesAreStartedTickedAndDisposedInOrder) {
    game->Bind<Service>("lazy").AlsoAs<IInitializable, IDisposable>();
    // Bound second but made first, by Start. It is not bound as IInitializable, nor "lazy" as
    // ITickable, so neither logs that step.
    game->Bind<ITickable, Service>("eager").AlsoAs<IDisposable>().Eager();
    const Ref<Journal> journal = game->Resolve<Journal>();

    game->Start();
    game->Tick();
    EXPECT_EQ(game->Resolve<IInitializable>(), game->Resolve<Service>());
    EXPECT_EQ(game->ResolveAll<IDisposable>().size(), 2);
    game->Dispose();
    // A tick after disposal must add no line.
    game->Tick();

    EXPECT_THAT(journal->lines, ElementsAre("eager made", "lazy made", "lazy initialized", "eager ticked",
                                            "eager disposed", "lazy disposed"));
}

TEST_F(Containers, IdsTransientsAndBindingAtRunTime) {
    game->Bind<Stage>().Transient();
    const Ref<Stage> stage = game->Resolve<Stage>();
    EXPECT_NE(stage, game->Resolve<Stage>());
    EXPECT_FALSE(stage->secondJournal);

    game->Bind<Journal>().WithId("second").Transient();
    // The binding is transient, yet the next access finds this line: the injection keeps the
    // instance it first got, even across a collection.
    stage->secondJournal->lines.emplace_back("kept by its user");
    CollectGarbage();
    EXPECT_EQ(stage->secondJournal->lines.size(), 1);
    EXPECT_TRUE(game->Resolve<Journal>()->lines.empty());

    game->Unbind<Journal>("second");
    EXPECT_FALSE(game->TryResolve<Journal>("second"));
    EXPECT_TRUE(game->TryResolve<Journal>());
}

TEST_F(Containers, AMissingBindingNamesBothTypes) {
    game->Bind<Fighter>();
    const auto namesBoth = AllOf(HasSubstr("Stage"), HasSubstr("Fighter"));

    EXPECT_THAT([&] { game->Resolve<Fighter>()->stage.Get(); }, ThrowsMessage<BindingError>(namesBoth));
    EXPECT_THAT(game->FindMissingBindings(), ElementsAre(namesBoth));
}

TEST_F(Containers, ADisposedChildIsSafeForALateCallbackAndThenLeavesNothing) {
    const Ref<Journal> journal = game->Resolve<Journal>();
    // Counted once the journal exists, since it belongs to the parent and outlives the child.
    const int liveBefore = LiveObjectCount();
    Ref<Container> battle = game->CreateChild();
    battle->Bind<Stage>();
    battle->BindInstance(New<Fighter>());
    battle->Bind<Pool<Fighter>>(3);
    Fighter* fighter = battle->Resolve<Fighter>().Get();
    EXPECT_EQ(fighter->stage->fighter.Get(), fighter);
    EXPECT_EQ(battle->Resolve<Pool<Fighter>>()->Spawn()->stage.Get(), fighter->stage.Get());
    // With `battle` emptied and `fighter` a raw pointer, the action's owner is what keeps the
    // fighter alive until the call. The journal still resolves, but the stage throws although it
    // was obtained earlier.
    Action lateReply{fighter, [fighter] {
                         fighter->journal->lines.emplace_back("late");
                         EXPECT_THROW(fighter->stage.Get(), BindingError);
                     }};

    std::exchange(battle, nullptr)->Dispose();
    CollectGarbage();
    lateReply.CallOnce();
    CollectGarbage();

    EXPECT_THAT(journal->lines, ElementsAre("late"));
    EXPECT_EQ(LiveObjectCount(), liveBefore);
}

}  // namespace
}  // namespace Engine
