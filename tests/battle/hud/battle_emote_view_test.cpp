/*
 * Loads emotes for two players into the battle's emote view and checks whose bubble appears, for
 * how long, and what muting does. The constructor registers the assets and the item data, Open
 * shows the view and has it ticked each frame, LoadPlayers hands out the emotes, and Play starts
 * one and lets a frame pass. Loading has to come before playing, because an emote without loaded
 * data shows nothing.
 */
#include "battle/hud/battle_emote_view.h"

#include "engine/core/files.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"
#include "engine/ui/toggle.h"
#include "framework/prefs/account_prefs.h"
#include "framework/views/view_controller.h"
#include "player/model/player_prefs_keys.h"
#include "social/emotes/widgets/emote_data.h"
#include "social/emotes/widgets/emote_keyboard_widget.h"
#include "social/emotes/widgets/emote_list_item.h"
#include "support/engine/test_content.h"
#include "support/framework/screen_fixture.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The item ids run from 1 to 5 without a gap: the constructor loops from WAVE to CHEER, and an
// item's place in _items is its id less one.
constexpr uint64_t WAVE = 1;
constexpr uint64_t PICTURE = 2;
constexpr uint64_t UNLOADED = 3;
constexpr uint64_t NOT_AN_EMOTE = 4;
constexpr uint64_t CHEER = 5;
constexpr uint32_t ME = 0;
constexpr uint32_t RIVAL = 1;

/// Four emote items, of which only two have data that can play: one names a picture, one an asset that does
/// not load, and one has no emote data at all.
constexpr std::string_view EMOTES = R"({constants: [{}], inventory_item: [
    {id: 1, type: Emote, icon: "emotes/icon", sub_data_type: EmoteSubData, sub_data: {template: "emotes/wave"}},
    {id: 2, type: Emote, icon: "emotes/icon", sub_data_type: EmoteSubData, sub_data: {template: "emotes/icon"}},
    {id: 3, type: Emote, icon: "emotes/icon", sub_data_type: EmoteSubData, sub_data: {template: "emotes/gone"}},
    {id: 4, type: Emote, icon: "emotes/icon"},
    {id: 5, type: Emote, icon: "emotes/icon", sub_data_type: EmoteSubData, sub_data: {template: "emotes/cheer"}}
]})";

class FixedPlayer final : public Object, public IPlayerIdProvider {
public:
    std::string PlayerId() const override { return "player-1"; }
};

class BattleEmoteViewTest : public ScreenFixture {
protected:
    BattleEmoteViewTest() {
        Testing::UseTheme();
        SetTexts("BATTLE_EMOTES_MUTE|Mute emotes");
        _container->BindInstance<IPlayerIdProvider>(New<FixedPlayer>());
        AddViewTemplate("BattleEmoteView",
                        Files::Read(TAVIOLO_SOURCE_DIR "/content/views/battle/BattleEmoteView.xml"));
        // The one texture serves as icon, as animation frame and as the template of PICTURE. That
        // last use gives an asset that loads but is not an EmoteData. Nothing is registered as
        // "emotes/gone", so UNLOADED fails in the other way.
        const auto picture = New<Texture>(2, 2, [] { return Bitmap(2, 2); });
        AddAsset("emotes/icon", picture);
        AddAsset("emotes/wave", MakeEmote(picture));
        AddAsset("emotes/cheer", MakeEmote(picture));
        const auto* data = GamedataFromJson(EMOTES);
        for (uint64_t id = WAVE; id <= CHEER; ++id) {
            _items.push_back(List(data->InventoryItem()).Find(&Gamedata::InventoryItem::Id, id));
        }
    }

    static Ref<EmoteData> MakeEmote(const Ref<Texture>& frame) {
        const auto emote = New<EmoteData>();
        // Two frames at 2 per second fill exactly the duration of 1 s, which is why the tests wait
        // 1.1 s for a bubble to go.
        emote->Sprites = {frame, frame};
        emote->FPS = 2.0f;
        emote->DurationS = 1.0f;
        return emote;
    }

    /// Ticked every frame, as the battle's HUD does.
    Ref<BattleEmoteView> Open() {
        Get<UI::ViewController>()->Load<BattleEmoteView>(nullptr);
        Settle();
        const auto view = View<BattleEmoteView>();
        // The handler holds the view weakly, so being ticked does not keep a released view alive.
        Runtime::On(FramePhase::Update).Add({Weak{view}, &BattleEmoteView::TickUpdate});
        return view;
    }

    /// Loads both players, and tells how often the view said it had finished.
    int LoadPlayers(const Ref<BattleEmoteView>& view) {
        int finished = 0;
        // Counts into a local by reference, so the callbacks have to run before this method
        // returns; Settle gives them the time.
        const Action count{Unowned, [&finished] { ++finished; }};
        view->LoadEmotesForPlayer(ME, true, _items, count);
        // The rival gets only CHEER, which the local player has as well, so a mix-up between the
        // two players' emotes would show.
        view->LoadEmotesForPlayer(RIVAL, false, {_items[CHEER - 1]}, count);
        Settle();
        return finished;
    }

    void Play(const Ref<BattleEmoteView>& view, uint32_t playerId, uint64_t emoteId) {
        view->PlayEmote(playerId, emoteId);
        Step();
    }

    static bool IsUp(const Ref<SceneObject>& bubble) { return bubble->IsActiveSelf(); }

    std::vector<const Gamedata::InventoryItem*> _items;
};

TEST_F(BattleEmoteViewTest, PlaysWhatLoadedInTheBubbleOfItsPlayerAndSkipsTheRest) {
    const auto view = Open();
    ASSERT_TRUE(view);
    EXPECT_FALSE(IsUp(view->Fields().LocalPlayerEmoteRoot));
    EXPECT_FALSE(IsUp(view->Fields().OtherPlayerEmoteRoot));

    // Both loads report their end, although three of the local player's five items have nothing to
    // play.
    EXPECT_EQ(LoadPlayers(view), 2);
    // Exactly one message: the asset of the wrong type is reported, while the missing one and the
    // item without data add none.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Expected EmoteData: emotes/icon")));
    const auto cells =
        view->Fields().Keyboard->GetComponentsInChildren<EmoteListItem>(Search::IncludeInactive);
    std::vector<uint64_t> listed;
    for (const Ref<EmoteListItem>& cell : cells) {
        // A cell with id 0 holds no emote. The others list all the local player's items in order,
        // including those that cannot play, and the rival's CHEER does not appear a second time.
        if (cell->EmoteId() != 0) {
            listed.push_back(cell->EmoteId());
        }
    }
    EXPECT_THAT(listed, ElementsAre(WAVE, PICTURE, UNLOADED, NOT_AN_EMOTE, CHEER));

    // Emotes without data, and players without emotes, show nothing.
    const struct {
        // The last two rows matter most: WAVE is loaded, but not for the rival, and player 7 has
        // no emotes at all. Neither may raise a bubble.
        uint32_t player;
        uint64_t emote;
        bool local;
        bool other;
    } cases[] = {{ME, WAVE, true, false},          {ME, PICTURE, false, false}, {ME, UNLOADED, false, false},
                 {ME, NOT_AN_EMOTE, false, false}, {RIVAL, CHEER, false, true}, {RIVAL, WAVE, false, false},
                 {7, WAVE, false, false}};
    for (const auto& c : cases) {
        Play(view, c.player, c.emote);
        EXPECT_EQ(IsUp(view->Fields().LocalPlayerEmoteRoot), c.local) << c.player << ":" << c.emote;
        EXPECT_EQ(IsUp(view->Fields().OtherPlayerEmoteRoot), c.other) << c.player << ":" << c.emote;
        // Longer than an emote lasts, so each case begins with both bubbles down.
        Wait(1.1f);
        EXPECT_FALSE(IsUp(view->Fields().LocalPlayerEmoteRoot));
        EXPECT_FALSE(IsUp(view->Fields().OtherPlayerEmoteRoot));
    }
}

TEST_F(BattleEmoteViewTest, MutingSilencesEveryoneAndIsKeptForTheNextBattle) {
    auto view = Open();
    LoadPlayers(view);
    // Takes away the expected message about PICTURE, which is not this test's concern.
    TakeErrors();
    // Searches again on each call and captures the view by reference, so after the view is opened
    // a second time the same lambda finds the new toggle. It gives null if there is none, which
    // the first assertion catches.
    const auto mute = [&view] {
        Ref<Toggle> toggle;
        for (const Ref<Toggle>& each :
             view->Fields().Keyboard->GetComponentsInChildren<Toggle>(Search::IncludeInactive)) {
            if (each->GetSceneObject()->Name() == "_muteToggle") {
                toggle = each;
            }
        }
        return toggle;
    };
    ASSERT_TRUE(mute());
    EXPECT_FALSE(mute()->IsOn());
    mute()->SetIsOn(true);
    // Muting covers the player's own emotes as well as the rival's. Both play in the test above,
    // so here only the toggle can hold them back.
    Play(view, ME, WAVE);
    Play(view, RIVAL, CHEER);
    EXPECT_FALSE(IsUp(view->Fields().LocalPlayerEmoteRoot));
    EXPECT_FALSE(IsUp(view->Fields().OtherPlayerEmoteRoot));

    // The first view is released before the setting is read, so the toggle of the second one can
    // only get its state from what was stored.
    Get<UI::ViewController>()->Release(view);
    Settle();
    EXPECT_TRUE(Get<AccountPrefs>()->GetPlayerBool(PlayerPrefsKeys::BATTLE_EMOTES_MUTED));
    view = Open();
    EXPECT_TRUE(mute()->IsOn());
}

}  // namespace
}  // namespace Taviolo
