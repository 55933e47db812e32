/*
 * Drives a ClubDungeonLooper over a small scene and checks which raid teaser it shows, what that
 * teaser counts down to and which models stay loaded. Raids come in through AddRaid or
 * SetRaidContent and leave through KeepOnlyRaids, while the carousel turns only as Play steps
 * frames and ticks the looper. The server's time is moved separately, through Chronos. The scene
 * lives for a whole test, and RestartLooper puts a new looper on it where the cases of a table
 * must start from an empty carousel.
 */
#include "social/club/widgets/club_dungeon_looper.h"

#include <google/protobuf/text_format.h>

#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/controls/label.h"
#include "framework/time/chronos.h"
#include "framework/time/time_sync.h"
#include "proto/serverproto.h"
#include "support/engine/test_content.h"
#include "support/framework/screen_fixture.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;

constexpr int64_t DAY_S = 86400;

class ClubDungeonLooperTest : public ScreenFixture {
protected:
    /// Two days after the device's clock.
    const uint64_t LATER_S = static_cast<uint64_t>(Clock::UtcNow().ToUnixSeconds() + 2 * DAY_S);

    ClubDungeonLooperTest() {
        Testing::UseTheme();
        SetTexts("HOME_CLUB_DUNGEON|Club battles\nRAID_A|Raid A\nRAID_B|Raid B");
        // Models is inactive, so a model lying there does not count as active in the hierarchy.
        // Default stands beside Holder and not inside it, so Shown never lists it and the tests
        // check it on its own with IsUp.
        _root = Testing::Instantiate(
            "<Screen><Label name='Title'/><Label name='Timer'/><Label name='Progress'/>"
            "<Object name='Holder'/><Object name='Default'/>"
            "<Object name='Models' active='false'><Object name='a'/><Object name='b'/></Object></Screen>");
        SetUpLooper();
    }

    // Raids are added only after both calls, because these give the looper the labels it writes to
    // and the holder its models go into.
    void SetUpLooper() {
        _looper->Initialize(LabelNamed("Title"), LabelNamed("Timer"), LabelNamed("Progress"), Dependencies());
        _looper->WorldIconLoaded(_root->GetTransform()->Find("Holder"),
                                 _root->GetTransform()->Find("Default")->GetSceneObject());
    }

    /// A new home view's looper, as at the next visit.
    void RestartLooper() {
        // The old looper is shut down first, since both use the same labels and the same holder.
        _looper->Shutdown();
        _looper = New<ClubDungeonLooper>();
        SetUpLooper();
    }

    ~ClubDungeonLooperTest() override {
        // The looper goes before the scene, as it still works with labels and objects that belong
        // to the scene.
        _looper->Shutdown();
        _root->Destroy();
    }

    Ref<Label> LabelNamed(std::string_view name) const {
        return _root->GetTransform()->Find(name)->GetComponent<Label>();
    }

    // The status is protobuf text, and an empty one stands for no status at all, passed on as a
    // null message. The definition gets no end time here, so in raids added this way an end can
    // come only from the status. Adding an id that is already listed replaces that raid's teaser.
    void AddRaid(uint64_t id, const std::string& nameKey, uint64_t start, const std::string& status = {},
                 const std::string& model = {}) {
        auto definition = NewMessage<Serverproto::RaidDefinition>();
        definition->set_id(id);
        definition->set_name_key(nameKey);
        definition->set_start_timestamp(start);
        definition->set_home_screen_model_path(model);
        Message<Serverproto::RaidStatus> raidStatus;
        if (!status.empty()) {
            raidStatus = NewMessage<Serverproto::RaidStatus>();
            google::protobuf::TextFormat::ParseFromString(status, raidStatus.Get());
        }
        _looper->SetRaidContent(definition, raidStatus);
    }

    /// Plays frames with the looper ticked as the home view ticks it.
    void Play(float seconds) {
        // Rounds to whole frames, so less than half a frame plays nothing, and one frame's length
        // plays exactly one frame.
        const int frames = Math::RoundToInt(seconds * Runtime::DEFAULT_FRAME_RATE);
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            _looper->TickUpdate();
        }
    }

    /// A model of the home scene, to be loaded as a raid's.
    Ref<SceneObject> AddModel(const std::string& assetId) {
        // The object's name doubles as its asset id, which is why Shown can be compared with the
        // ids given to AddRaid.
        const Ref<SceneObject> model = _root->GetTransform()->Find("Models/" + assetId)->GetSceneObject();
        AddAsset(assetId, model);
        return model;
    }

    bool Holds(size_t item, const std::string& assetId) const {
        // Asks the registry of this one teaser, so a model loaded for another teaser does not
        // count. An index past the end throws.
        return _looper->Items().at(item)._assetRegistry->IsLoaded(assetId);
    }

    /// The names of the models that show in the holder.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const Ref<Transform>& child :
             Lists::ToVector(_root->GetTransform()->Find("Holder")->Children())) {
            // Being a child of the holder is not enough: a model that is switched off, or whose
            // holder is, does not count as shown.
            if (child->GetSceneObject()->IsActiveInHierarchy()) {
                names.push_back(child->GetSceneObject()->Name());
            }
        }
        return names;
    }

    bool IsUp(const Ref<SceneObject>& model) const { return model->IsActiveInHierarchy(); }

    std::string Title() const { return LabelNamed("Title")->Text(); }
    bool TimerShows() const { return LabelNamed("Timer")->GetSceneObject()->IsActiveSelf(); }

    Ref<SceneObject> _root;
    Ref<ClubDungeonLooper> _looper = New<ClubDungeonLooper>();
};

TEST_F(ClubDungeonLooperTest, ARaidCountsDownToItsStartOrItsEnd) {
    // A start of 1 is one second after the Unix epoch, so long past. The ends lie 100 seconds
    // after LATER_S, so a countdown to the end cannot be mistaken for one to a start at LATER_S. A
    // finished raid counts down to nothing even though its end is still ahead.
    const struct {
        const char* what;
        uint64_t start;
        std::string status;
        std::optional<uint64_t> countdownTo;
    } cases[] = {
        {"not started", LATER_S, "", LATER_S},
        {"running", 1, Format("current_state: IN_PROGRESS end_time: {0}", LATER_S + 100), LATER_S + 100},
        {"running without an end", 1, "current_state: IN_PROGRESS", std::nullopt},
        {"finished", 1, Format("current_state: FINISHED end_time: {0}", LATER_S + 100), std::nullopt},
        {"without a status", 1, "", std::nullopt},
    };
    // A new id for each case makes its raid a new item at the back, where the loop looks for it,
    // instead of replacing the one before.
    uint64_t id = 1;
    for (const auto& c : cases) {
        AddRaid(id, "RAID_A", c.start, c.status);
        const auto& item = _looper->Items().back();
        ASSERT_EQ(item.Id, id) << c.what;
        EXPECT_EQ(item.Endtime.has_value(), c.countdownTo.has_value()) << c.what;
        // The expectation above does not stop the test, so this keeps a failed case from reading
        // an empty optional.
        if (c.countdownTo && item.Endtime) {
            EXPECT_EQ(*item.Endtime, Chronos::FromServerTimestampS(*c.countdownTo)) << c.what;
        }
        EXPECT_EQ(item.FractionOverride, "Club battles") << c.what;
        ++id;
    }
}

// A raid's start is the server's: a device whose clock runs behind the server's still tells a raid that the
// server has begun as running, and one whose clock runs ahead a raid yet to begin as not begun.
TEST_F(ClubDungeonLooperTest, ARaidsStartIsToldByTheServersClock) {
    const int64_t deviceS = Clock::UtcNow().ToUnixSeconds();
    const auto end = static_cast<uint64_t>(deviceS + 2 * DAY_S);
    const struct {
        const char* what;
        int64_t serverApartS;
        int64_t startFromDeviceS;
        uint64_t countdownTo;
    } cases[] = {
        {"begun a day ago by a server a day and more ahead", DAY_S + 60, 60, end},
        {"begun by a server five minutes ahead", 300, 120, end},
        {"yet to begin by a server a day behind", -DAY_S, -60, static_cast<uint64_t>(deviceS - 60)},
        {"yet to begin by a server three hours behind", -3 * 3600, -600,
         static_cast<uint64_t>(deviceS - 600)},
    };
    uint64_t id = 1;
    for (const auto& c : cases) {
        // In the first case the server is 86460 seconds ahead and the start only 60, so the raid
        // has begun there although the device has yet to reach it. In the third the start is 60
        // seconds past for the device, but the server is 86400 behind and has 86340 still to go,
        // so the countdown is to the start.
        Chronos::SetTimeSync(TimeSync(static_cast<uint64_t>(deviceS + c.serverApartS)));
        AddRaid(id, "RAID_A", static_cast<uint64_t>(deviceS + c.startFromDeviceS),
                Format("current_state: IN_PROGRESS end_time: {0}", end));
        const auto& item = _looper->Items().back();
        ASSERT_TRUE(item.Endtime.has_value()) << c.what;
        EXPECT_EQ(*item.Endtime, Chronos::FromServerTimestampS(c.countdownTo)) << c.what;
        ++id;
    }
}

// Home open as a raid's countdown to its start runs out: the teaser counts on to the raid's end, or, for a
// raid without one, shows no countdown, rather than an empty one until home's next answer.
TEST_F(ClubDungeonLooperTest, ACountdownToARaidsStartGoesOnToItsEndOnceItHasRunOut) {
    const struct {
        const char* what;
        int64_t endFromStartS;
        bool countsOn;
    } cases[] = {
        {"a raid that ends a day after its start", DAY_S, true},
        {"a raid without an end", -1, false},
    };
    // Both cases use raid 3, so the second needs a new looper to begin without the first one's
    // teaser.
    for (const auto& c : cases) {
        RestartLooper();
        const auto now = static_cast<uint64_t>(Clock::UtcNow().ToUnixSeconds());
        // Server and device start out level, which leaves the start 60 seconds ahead for both.
        Chronos::SetTimeSync(TimeSync(now));
        const uint64_t start = now + 60;
        auto definition = NewMessage<Serverproto::RaidDefinition>();
        definition->set_id(3);
        definition->set_name_key("RAID_A");
        definition->set_start_timestamp(start);
        // The -1 marks a raid without an end, whose definition then carries no end timestamp.
        if (c.endFromStartS > 0) {
            definition->set_end_timestamp(start + static_cast<uint64_t>(c.endFromStartS));
        }
        // There is no status here, so the end that the countdown moves on to can come only from
        // the definition.
        _looper->SetRaidContent(definition, nullptr);
        Play(0.1f);
        ASSERT_TRUE(TimerShows()) << c.what;
        // The server's clock passes the start while home stands open.
        Chronos::SetTimeSync(TimeSync(start + 5));
        // No new content is given after the clock has moved, so it is the tick alone that has to
        // notice that the start has passed.
        Play(0.1f);
        EXPECT_EQ(TimerShows(), c.countsOn) << c.what;
        const auto& item = _looper->Items().front();
        EXPECT_EQ(item.Endtime.has_value(), c.countsOn) << c.what;
        if (c.countsOn) {
            EXPECT_EQ(*item.Endtime,
                      Chronos::FromServerTimestampS(start + static_cast<uint64_t>(c.endFromStartS)))
                << c.what;
            EXPECT_FALSE(LabelNamed("Timer")->Text().empty()) << c.what;
        }
    }
}

TEST_F(ClubDungeonLooperTest, TheSameRaidAgainReplacesItsTeaserInPlace) {
    AddRaid(7, "RAID_A", LATER_S);
    // No frame is played in this test, so the labels must follow SetRaidContent at once and not
    // wait for a tick.
    EXPECT_EQ(Title(), "Raid A");
    EXPECT_TRUE(TimerShows());
    EXPECT_EQ(LabelNamed("Progress")->Text(), "Club battles");
    AddRaid(7, "RAID_B", 1, "current_state: FINISHED");
    ASSERT_EQ(_looper->Items().size(), 1U);
    EXPECT_EQ(Title(), "Raid B");
    EXPECT_FALSE(TimerShows());
}

TEST_F(ClubDungeonLooperTest, RaidsThatANewerAnswerNoLongerListsLeaveTheCarousel) {
    // Raid 2, at index 1, is on display when the raids leave. When raid 1 goes, raid 2 moves down
    // to index 0 and must stay on display, so the title is still Raid B. When raid 2 itself goes,
    // raids 1 and 3 remain, and both are titled Raid A.
    const struct {
        const char* what;
        std::vector<uint64_t> kept;
        std::vector<uint64_t> left;
        std::string title;
    } cases[] = {
        {"the one on display goes", {1, 3}, {1, 3}, "Raid A"},
        {"one before it goes", {2, 3}, {2, 3}, "Raid B"},
        {"one after it goes", {1, 2}, {1, 2}, "Raid B"},
        {"all go", {}, {}, ""},
        {"all stay", {1, 2, 3}, {1, 2, 3}, "Raid B"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        RestartLooper();
        AddRaid(1, "RAID_A", LATER_S);
        AddRaid(2, "RAID_B", LATER_S);
        AddRaid(3, "RAID_A", LATER_S);
        // One period and one whole swap, with a little to spare, bring the carousel from raid 1 to
        // raid 2.
        Play(ClubDungeonLooper::ANIMATION_PERIOD + ClubDungeonLooper::CHANGE_ANIMATION_DURATION + 0.1f);
        ASSERT_EQ(Title(), "Raid B");

        _looper->KeepOnlyRaids(test.kept);
        std::vector<uint64_t> left;
        for (const ClubDungeonLooper::Item& item : _looper->Items()) {
            left.push_back(item.Id);
        }
        EXPECT_EQ(left, test.left);
        EXPECT_EQ(Title(), test.title);
        if (test.left.empty()) {
            EXPECT_FALSE(TimerShows());
            EXPECT_EQ(LabelNamed("Progress")->Text(), "");
        }
    }
}

// Home's next answer comes while a swap turns the holder away: the teasers that stay show with their own
// models once it has turned back, and with none left the scene's own model stands, with empty labels.
TEST_F(ClubDungeonLooperTest, RaidsThatLeaveWhileTheTeasersSwapLeaveTheOthersShown) {
    const Ref<SceneObject> byDefault = _root->GetTransform()->Find("Default")->GetSceneObject();
    AddModel("a");
    AddModel("b");
    const struct {
        const char* what;
        std::vector<uint64_t> kept;
        std::string title;
        std::vector<std::string> shown;
    } cases[] = {
        {"the one swapped to goes", {1}, "Raid A", {"a"}},
        {"the one swapped from goes", {2}, "Raid B", {"b"}},
        {"both go", {}, "", {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        RestartLooper();
        AddRaid(1, "RAID_A", LATER_S, {}, "a");
        AddRaid(2, "RAID_B", LATER_S, {}, "b");
        // Past the period, and into the swap's first half.
        Play(ClubDungeonLooper::ANIMATION_PERIOD + 0.1f);
        // The index moves on as the swap begins, but the labels change only when it turns halfway.
        // Here the two disagree, which is the state that the removal has to cope with.
        ASSERT_EQ(_looper->CurrentIndex(), 1);
        ASSERT_EQ(Title(), "Raid A") << "the swap has not turned yet";

        _looper->KeepOnlyRaids(test.kept);
        // Lets the interrupted swap run out before anything is checked.
        Play(ClubDungeonLooper::CHANGE_ANIMATION_DURATION + 0.1f);
        EXPECT_EQ(Title(), test.title);
        EXPECT_EQ(Shown(), test.shown);
        EXPECT_EQ(IsUp(byDefault), test.shown.empty());
        for (size_t item = 0; item < _looper->Items().size(); ++item) {
            // With raid 1 kept, item 0 holds "a"; with raid 2 kept, raid 2 has become item 0 and
            // holds "b". With none kept the loop does not run.
            EXPECT_TRUE(Holds(item, item == 0 && test.kept == std::vector<uint64_t>{1} ? "a" : "b"));
        }
    }
}

TEST_F(ClubDungeonLooperTest, ATeaserLeftAloneStopsTurning) {
    AddRaid(1, "RAID_A", LATER_S);
    AddRaid(2, "RAID_B", LATER_S);
    // Raid 1 is on display when it goes, so raid 2 takes its place at index 0.
    _looper->KeepOnlyRaids({2});
    EXPECT_EQ(Title(), "Raid B");
    // Two whole periods would be enough for a turn if a single teaser still took part in them.
    Play(2 * ClubDungeonLooper::ANIMATION_PERIOD);
    EXPECT_EQ(_looper->CurrentIndex(), 0);
    EXPECT_EQ(Title(), "Raid B");
}

TEST_F(ClubDungeonLooperTest, TwoTeasersTakeTurnsOnlyAfterMoreThanTwentySeconds) {
    AddRaid(1, "RAID_A", LATER_S);
    Play(ClubDungeonLooper::ANIMATION_PERIOD + 1.0f);
    EXPECT_EQ(_looper->CurrentIndex(), 0) << "one teaser stays put";

    AddRaid(2, "RAID_B", LATER_S);
    // The time the first teaser spent alone must not count towards the turn. If it did, the
    // carousel would already have moved on by now.
    Play(ClubDungeonLooper::ANIMATION_PERIOD - 1.0f);
    EXPECT_EQ(_looper->CurrentIndex(), 0);
    EXPECT_EQ(Title(), "Raid A");
    // This makes half a second more than a period since the second teaser came, so the swap has
    // begun.
    Play(1.5f);
    EXPECT_EQ(_looper->CurrentIndex(), 1);
    Play(ClubDungeonLooper::CHANGE_ANIMATION_DURATION);
    EXPECT_EQ(Title(), "Raid B");
    Play(ClubDungeonLooper::ANIMATION_PERIOD + 1.0f);
    // From the last index the carousel wraps round to 0.
    EXPECT_EQ(_looper->CurrentIndex(), 0);
}

TEST_F(ClubDungeonLooperTest, OnlyTheTeaserOnDisplayHoldsItsModel) {
    const Ref<SceneObject> byDefault = _root->GetTransform()->Find("Default")->GetSceneObject();
    AddModel("a");
    AddModel("b");
    AddRaid(1, "RAID_A", LATER_S, {}, "a");
    AddRaid(2, "RAID_B", LATER_S, {}, "b");
    // A few frames give the model time to load and be put in the holder.
    Play(0.1f);
    EXPECT_TRUE(Holds(0, "a"));
    EXPECT_FALSE(Holds(1, "b"));
    EXPECT_THAT(Shown(), ElementsAre("a"));
    EXPECT_FALSE(IsUp(byDefault));

    Play(ClubDungeonLooper::ANIMATION_PERIOD + ClubDungeonLooper::CHANGE_ANIMATION_DURATION + 0.1f);
    ASSERT_EQ(_looper->CurrentIndex(), 1);
    EXPECT_FALSE(Holds(0, "a")) << "the model swapped away from is let go";
    EXPECT_TRUE(Holds(1, "b"));
    EXPECT_THAT(Shown(), ElementsAre("b"));
    EXPECT_FALSE(IsUp(byDefault));

    // The home's next answer brings the raid on display again: its new teaser takes the model on.
    const Ref<SingleAssetRegistry> replaced = _looper->Items().at(1)._assetRegistry;
    AddRaid(2, "RAID_B", LATER_S, {}, "b");
    Play(0.1f);
    EXPECT_TRUE(Holds(1, "b"));
    EXPECT_FALSE(replaced->IsLoaded("b"));
    EXPECT_THAT(Shown(), ElementsAre("b")) << "the model of the replaced teaser has gone";
    EXPECT_EQ(Title(), "Raid B");

    // A model that does not load leaves the scene's own in its place.
    AddRaid(3, "RAID_A", LATER_S, {}, "missing");
    Play(ClubDungeonLooper::ANIMATION_PERIOD);
    ASSERT_EQ(_looper->CurrentIndex(), 2);
    EXPECT_TRUE(IsUp(byDefault));
    EXPECT_THAT(Shown(), testing::IsEmpty());
    EXPECT_FALSE(Holds(1, "b"));

    // Kept aside because Shutdown empties Items, and the registry must still be asked afterwards
    // whether it let the model go.
    const Ref<SingleAssetRegistry> first = _looper->Items().at(0)._assetRegistry;
    // The turn from index 2 wraps to raid 1, which has to load "a" again after having let it go.
    Play(ClubDungeonLooper::ANIMATION_PERIOD + ClubDungeonLooper::CHANGE_ANIMATION_DURATION);
    ASSERT_EQ(_looper->CurrentIndex(), 0);
    EXPECT_TRUE(first->IsLoaded("a"));
    _looper->Shutdown();
    EXPECT_FALSE(first->IsLoaded("a")) << "shutting down lets every model go";
    EXPECT_TRUE(_looper->Items().empty());
}

// Models that come late, as over a slow network: one that comes as the carousel turns away from its teaser
// shows for no other, and a teaser replaced on display that is turned away from before its new model comes
// lets its old one go with the turn.
TEST_F(ClubDungeonLooperTest, AModelThatComesLateShowsOnlyForItsOwnTeaser) {
    const Ref<SceneObject> byDefault = _root->GetTransform()->Find("Default")->GetSceneObject();
    // One frame's length, so that the loop below can stop on the very frame in which the index
    // changes.
    constexpr float FRAME_S = 1.0f / static_cast<float>(Runtime::DEFAULT_FRAME_RATE);
    AddModel("a");
    AddModel("b");
    {
        SCOPED_TRACE("a model that comes as its teaser is turned away from");
        AddRaid(1, "RAID_A", LATER_S, {}, "a");
        AddRaid(2, "RAID_B", LATER_S, {}, "b");
        // Raid 3 has no model of its own, so anything in the holder during its turn would belong
        // to another teaser.
        AddRaid(3, "RAID_A", LATER_S);
        Play(0.1f);
        ASSERT_THAT(Shown(), ElementsAre("a"));
        // Keeps "b" from arriving until it is released below, and is set before the turn to raid 2
        // asks for it.
        HoldAsset("b");
        Play(ClubDungeonLooper::ANIMATION_PERIOD + ClubDungeonLooper::CHANGE_ANIMATION_DURATION + 0.1f);
        ASSERT_EQ(_looper->CurrentIndex(), 1);
        EXPECT_TRUE(IsUp(byDefault)) << "the scene's own model stands in while the teaser's is on its way";
        for (float playedS = 0; _looper->CurrentIndex() == 1; playedS += FRAME_S) {
            // Fails the test if the carousel never turns, where the loop would otherwise run for
            // ever.
            ASSERT_LT(playedS, ClubDungeonLooper::ANIMATION_PERIOD + 1.0f);
            Play(FRAME_S);
        }
        // The index has just moved to 2, so the model arrives at the start of the swap away from
        // its own teaser.
        HoldAsset("b", false);
        Play(ClubDungeonLooper::CHANGE_ANIMATION_DURATION + 0.1f);
        EXPECT_EQ(_looper->CurrentIndex(), 2);
        EXPECT_THAT(Shown(), testing::IsEmpty());
        EXPECT_TRUE(IsUp(byDefault));
        EXPECT_FALSE(Holds(1, "b"));
    }
    {
        SCOPED_TRACE("a teaser replaced on display, turned away from before its new model comes");
        RestartLooper();
        AddModel("a");
        AddModel("b");
        AddRaid(1, "RAID_A", LATER_S, {}, "a");
        // Raid 2 has no model, so after the turn the scene's own must stand, with neither "a" nor
        // "b" in the holder.
        AddRaid(2, "RAID_B", LATER_S);
        Play(0.1f);
        ASSERT_THAT(Shown(), ElementsAre("a"));
        const Ref<SingleAssetRegistry> replaced = _looper->Items().at(0)._assetRegistry;
        HoldAsset("b");
        // The same id with another model replaces the teaser on display while its new model is
        // held back.
        AddRaid(1, "RAID_A", LATER_S, {}, "b");
        Play(0.1f);
        EXPECT_THAT(Shown(), ElementsAre("a")) << "the old model shows until the new one comes";
        Play(ClubDungeonLooper::ANIMATION_PERIOD + ClubDungeonLooper::CHANGE_ANIMATION_DURATION);
        ASSERT_EQ(_looper->CurrentIndex(), 1);
        // Released only once raid 2 is on display, so a late load that still reached the holder
        // would show up in the checks below.
        HoldAsset("b", false);
        Play(0.1f);
        EXPECT_EQ(Title(), "Raid B");
        EXPECT_THAT(Shown(), testing::IsEmpty());
        EXPECT_TRUE(IsUp(byDefault));
        EXPECT_FALSE(replaced->IsLoaded("a")) << "the old model goes with the turn";
        EXPECT_FALSE(Holds(0, "b"));
    }
}

}  // namespace
}  // namespace Taviolo
