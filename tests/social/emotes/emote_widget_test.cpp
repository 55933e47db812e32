/*
 * Drives the local player's emote widget and the emote keyboard inside a loaded battle view, with
 * loads that finish only when the test lets them. The fixture registers assets for two emotes and
 * none for a third, hooks the widget into the frame update and records the actions it sends. Tests
 * act before or after Settle to place a call ahead of or behind the arrival of an asset, and use
 * Wait to run past the end of an emote. What is shown is judged by texture identity, what is
 * announced by the recorded actions.
 */
#include "social/emotes/widgets/emote_widget.h"

#include "battle/hud/battle_emote_view.h"
#include "engine/core/files.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/toggle.h"
#include "framework/prefs/account_prefs.h"
#include "framework/views/view_controller.h"
#include "home/model/alert_text_actions.h"
#include "social/emotes/widgets/emote_data.h"
#include "social/emotes/widgets/emote_keyboard_widget.h"
#include "social/emotes/widgets/emote_list_item.h"
#include "support/engine/test_content.h"
#include "support/framework/screen_fixture.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using Type = DEmoteWidgetAction::Type;

constexpr uint64_t WAVE = 1;
constexpr uint64_t CHEER = 2;
/// An emote whose icon and frames cannot be had.
constexpr uint64_t LOST = 3;

// The icon and template paths have to match the names under which the fixture adds its assets,
// "emotes/wave-icon" and "emotes/wave" for the first. Nothing is added for the two "lost" paths,
// so loading them fails.
constexpr std::string_view EMOTES = R"({constants: [{}], inventory_item: [
    {id: 1, type: Emote, icon: "emotes/wave-icon", sub_data_type: EmoteSubData, sub_data: {template: "emotes/wave"}},
    {id: 2, type: Emote, icon: "emotes/cheer-icon", sub_data_type: EmoteSubData, sub_data: {template: "emotes/cheer"}},
    {id: 3, type: Emote, icon: "emotes/lost-icon", sub_data_type: EmoteSubData, sub_data: {template: "emotes/lost"}}
]})";

/// Who holds the widget, as a chat row would.
class Holder final : public Object {};

class FixedPlayer final : public Object, public IPlayerIdProvider {
public:
    std::string PlayerId() const override { return "player-1"; }
};

/// One emote widget of the battle's bubbles, ticked every frame, with two emotes whose icons and frames can
/// be told apart.
class EmoteWidgetTest : public ScreenFixture {
protected:
    // The texts, the player id, the view template and the assets are all in place before the view
    // is loaded, and the widget is initialized only once Settle has brought the view up.
    EmoteWidgetTest() {
        Testing::UseTheme();
        SetTexts("BATTLE_EMOTES_MUTE|Mute emotes\nEMOTE_MUTED_ALERT|Emotes are muted");
        _container->BindInstance<IPlayerIdProvider>(New<FixedPlayer>());
        AddViewTemplate("BattleEmoteView",
                        Files::Read(TAVIOLO_SOURCE_DIR "/content/views/battle/BattleEmoteView.xml"));
        for (const char* name : {"wave", "cheer"}) {
            const auto icon = Picture();
            const auto frame = Picture();
            _icons.push_back(icon);
            _frames.push_back(frame);
            AddAsset(Format("emotes/{0}-icon", name), icon);
            const auto emote = New<EmoteData>();
            // Both sprites are the same texture, so Shown() gives one answer at any moment of
            // play. Two frames at 2 a second fill the duration of 1 s, which is why a wait of 1.1
            // s gets past the end.
            emote->Sprites = {frame, frame};
            emote->FPS = 2.0f;
            emote->DurationS = 1.0f;
            AddAsset(Format("emotes/{0}", name), emote);
        }
        const auto* data = GamedataFromJson(EMOTES);
        _wave = List(data->InventoryItem()).Find(&Gamedata::InventoryItem::Id, WAVE);
        _cheer = List(data->InventoryItem()).Find(&Gamedata::InventoryItem::Id, CHEER);
        _lost = List(data->InventoryItem()).Find(&Gamedata::InventoryItem::Id, LOST);

        Get<UI::ViewController>()->Load<BattleEmoteView>(nullptr);
        Settle();
        _view = View<BattleEmoteView>();
        _widget = _view->Fields().LocalPlayerEmote;
        _view->Fields().LocalPlayerEmoteRoot->SetActive(true);
        _widget->Initialize(Dependencies(), _owner);
        // The fixture ticks the widget itself, through a weak reference so that the hook does not
        // keep the widget alive. Recording starts after this, so the setup leaves no actions in
        // the list.
        Runtime::On(FramePhase::Update).Add({Weak{_widget}, &EmoteWidget::TickUpdate});
        _actions = Record<DEmoteWidgetAction>();
    }

    static Ref<Texture> Picture() {
        return New<Texture>(2, 2, [] { return Bitmap(2, 2); });
    }

    /// What the widget said of itself, owner checked.
    std::vector<Type> Said() {
        std::vector<Type> said;
        // The exchange empties the recorder, so each call returns only what was said since the
        // call before. An expectation on Said() therefore also clears the way for the next one.
        for (const DEmoteWidgetAction& action : std::exchange(_actions->Actions, {})) {
            EXPECT_EQ(action.OwnerIdentifier, _owner);
            said.push_back(action.ActionType);
        }
        return said;
    }

    Ref<Texture> Shown() const { return _widget->Image()->GetTexture(); }

    const Gamedata::InventoryItem* _wave = nullptr;
    const Gamedata::InventoryItem* _cheer = nullptr;
    const Gamedata::InventoryItem* _lost = nullptr;
    std::vector<Ref<Texture>> _icons;
    std::vector<Ref<Texture>> _frames;
    // The same object is given to Initialize and compared with the owner in each action, which
    // ties the action to this widget.
    Ref<Object> _owner = New<Holder>();
    Ref<BattleEmoteView> _view;
    Ref<EmoteWidget> _widget;
    Ref<ActionRecorder<DEmoteWidgetAction>> _actions;
};

TEST_F(EmoteWidgetTest, APlayAskedBeforeTheDataPlaysOnceItComesAndAStopMeanwhileCancelsIt) {
    _widget->LoadEmote(_wave);
    _widget->Play(false);
    // Nothing has been loaded yet, so the request to play can only be remembered until Settle lets
    // the data arrive.
    EXPECT_FALSE(_widget->IsPlaying());
    Settle();
    EXPECT_TRUE(_widget->IsPlaying());
    EXPECT_EQ(Shown(), _frames[0]);
    EXPECT_THAT(Said(), ElementsAre(Type::Played));
    Wait(1.1f);
    EXPECT_FALSE(_widget->IsPlaying());
    EXPECT_EQ(Shown(), _icons[0]);
    EXPECT_THAT(Said(), ElementsAre(Type::Stopped));

    _widget->LoadEmote(_cheer);
    _widget->Play(false);
    // Stop comes while the data is still on its way. It drops the remembered play, so the icon is
    // shown at rest and neither Played nor Stopped is announced.
    _widget->Stop();
    Settle();
    EXPECT_FALSE(_widget->IsPlaying());
    EXPECT_EQ(Shown(), _icons[1]);
    EXPECT_TRUE(Said().empty());
}

TEST_F(EmoteWidgetTest, AnEmoteLoadedOverAnotherBeforeItCameNeverShowsTheFirst) {
    _widget->LoadEmote(_wave);
    _widget->LoadEmote(_cheer);
    // The play belongs to the emote loaded last. If the first load still took effect on arrival,
    // frame or icon 0 would show up in the checks below.
    _widget->Play(false);
    Settle();
    EXPECT_EQ(_widget->CurrentItemId(), CHEER);
    EXPECT_EQ(Shown(), _frames[1]);
    Wait(1.1f);
    EXPECT_EQ(Shown(), _icons[1]);

    // An icon alike.
    _widget->LoadIcon(_wave);
    _widget->LoadIcon(_cheer);
    Settle();
    EXPECT_EQ(Shown(), _icons[1]);
}

// A widget that showed one emote's icon and is given another whose icon cannot be had shows none, and the
// first one's icon does not come back when the widget rests.
TEST_F(EmoteWidgetTest, AnIconThatCannotBeHadLeavesNoneOfTheEmoteShownBefore) {
    _widget->LoadIcon(_wave);
    Settle();
    ASSERT_EQ(Shown(), _icons[0]);
    _widget->LoadIcon(_lost);
    Settle();
    _widget->ResetEmote();
    EXPECT_NE(Shown(), _icons[0]);
    // The image may hold some other texture or none, as long as it is fully transparent.
    EXPECT_EQ(_widget->Image()->Alpha(), 0.0f);
}

// A key of the keyboard that is bound to no emote while its last one's icon is on its way shows none when
// that icon comes.
TEST_F(EmoteWidgetTest, AKeyBoundToNoEmoteShowsNoIconThatComesAfter) {
    const Ref<EmoteKeyboardWidget> keyboard = _view->Fields().Keyboard;
    // The toggles other than mute are switched on to open the keyboard, because the search for
    // keys below skips inactive objects.
    for (const Ref<Toggle>& each : keyboard->GetComponentsInChildren<Toggle>(Search::IncludeInactive)) {
        if (each->GetSceneObject()->Name() != "_muteToggle") {
            each->SetIsOn(true);
        }
    }
    keyboard->LoadEmotes({_wave, _cheer});
    Settle();
    const auto keys = keyboard->GetComponentsInChildren<EmoteListItem>();
    ASSERT_FALSE(keys.empty());
    const Ref<EmoteListItem> key = keys.front();
    const Ref<RawImage> icon = key->GetComponentInChildren<RawImage>(Search::IncludeInactive);
    ASSERT_TRUE(icon);
    for (const auto* before : {_cheer, _wave}) {
        key->SetData(before);
        // The key is cleared before Settle, so the icon asked for one line earlier arrives at a
        // key that no longer has an emote. Two different emotes are tried in turn.
        key->SetData(nullptr);
        Settle();
        // Either no texture or an alpha of zero counts as showing nothing.
        EXPECT_FALSE(icon->GetTexture() && icon->Alpha() > 0.0f) << before->Id();
    }
}

TEST_F(EmoteWidgetTest, ALoopStartsAgainAtItsEndUntilStopped) {
    _widget->LoadEmote(_wave);
    Settle();
    _widget->Play(true);
    Wait(1.1f);
    EXPECT_TRUE(_widget->IsPlaying());
    // The first pass ends at 1 s and the next begins at once, so a loop announces Stopped and
    // Played again at each turn. At 1.1 s the second pass is under way, and Stop then adds a
    // single Stopped.
    EXPECT_THAT(Said(), ElementsAre(Type::Played, Type::Stopped, Type::Played));
    _widget->Stop();
    EXPECT_FALSE(_widget->IsPlaying());
    EXPECT_THAT(Said(), ElementsAre(Type::Stopped));
    Wait(1.1f);
    EXPECT_TRUE(Said().empty());

    // Unloaded, it shows nothing and has nothing to play.
    _widget->UnloadEmote();
    // With no emote loaded, this request must not linger and start something later, hence the
    // Settle before the checks.
    _widget->Play(false);
    Settle();
    EXPECT_FALSE(_widget->IsPlaying());
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(_widget->CurrentItemId(), 0U);
}

TEST_F(EmoteWidgetTest, AMutedKeyboardSendsNothingAndSaysSo) {
    const Ref<EmoteKeyboardWidget> keyboard = _view->Fields().Keyboard;
    Ref<Toggle> mute;
    Ref<Toggle> open;
    // The mute toggle is known by its object name; any other toggle found is taken as the one that
    // opens the keyboard.
    for (const Ref<Toggle>& each : keyboard->GetComponentsInChildren<Toggle>(Search::IncludeInactive)) {
        (each->GetSceneObject()->Name() == "_muteToggle" ? mute : open) = each;
    }
    ASSERT_TRUE(mute && open);
    const auto sent = Record<DSendEmoteAction>();
    const auto alerts = Record<DAlertTextAction>();
    // The counts are running totals, as the recorders are not emptied between cases: the muted
    // click raises one alert and sends nothing, then the unmuted click sends one emote and the
    // alerts stay at one.
    const struct {
        bool muted;
        size_t sends;
        size_t alerts;
    } cases[] = {{true, 0, 1}, {false, 1, 1}};
    for (const auto& each : cases) {
        mute->SetIsOn(each.muted);
        open->SetIsOn(true);
        keyboard->EmoteClicked(WAVE);
        EXPECT_EQ(sent->Actions.size(), each.sends) << each.muted;
        EXPECT_EQ(alerts->Actions.size(), each.alerts) << each.muted;
        // A sent emote closes the keyboard; a muted one leaves it open.
        EXPECT_EQ(open->IsOn(), each.muted);
    }
    EXPECT_EQ(alerts->Actions.front().Text, "Emotes are muted");
    EXPECT_EQ(sent->Actions.front().EmoteId, WAVE);
}

}  // namespace
}  // namespace Taviolo
