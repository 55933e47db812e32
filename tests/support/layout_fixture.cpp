/*
 * Opens screens of the game by taps, lays them out at several shapes of window and gathers what
 * looks wrong as lines of text in one set, which `ExpectNoFindings` requires to be empty.
 * `CheckEveryShape` chooses how a screen is judged: freshly laid out at each shape, or, when
 * changes of shape are judged, by `CheckAfterEachChangeOfShape`, which turns the window away and
 * back and compares state and places with those at the opening. Empty bands and rooms are gathered
 * shape by shape, so `CheckRoomAcrossShapes` runs after the loop over the shapes and then empties
 * them. Places seen after a change are kept until `NoteStalePlaces`, since another visit may yet
 * open the same views at that shape.
 */
#include "support/layout_fixture.h"

#include "app/services/splash_screen.h"
#include "battle/cinematics/battle_cinematic.h"
#include "battle/hud/battle_ability_card_widget.h"
#include "battle/stage/battle_unit.h"
#include "engine/animation/animation_player.h"
#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/row_text_size.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "events/arena/tabs/lta_units_rewards_tab_view.h"
#include "events/expedition/board/expedition_board_game_state.h"
#include "events/season_pass/levels/passport_season_level_list_item.h"
#include "framework/controls/label.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/input/input_system.h"
#include "framework/lists/wrapped_grid_layout_group.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine.h"
#include "framework/tabs/tab_group.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_extensions.h"
#include "home/screen/home_game_state.h"
#include "home/services/contextual_message_controller.h"
#include "home/widgets/home_passport_season_widget.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_reward_tile.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/units/sample_upgrades.h"
#include "social/chat/widgets/chat_preview_view.h"
#include "social/club_war/rewards/club_war_rewards_chest_list_item.h"
#include "social/friends/gift/friends_gift_controller.h"
#include "social/inbox/screen/inbox_message_list_item.h"
#include "store/details/store_item_details_view.h"
#include "store/item_find/item_find_game_state.h"
#include "store/widgets/store_item_content_preview.h"
#include "support/english_left.h"
#include "support/fitted_list.h"
#include "support/layout_findings.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"
#include "units/gear/unit_gear_game_state.h"
#include "units/gear/unit_gear_view.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

// Makes twelve visits: the language in use and then German, each at two heights and three shapes,
// so "20x9 of 900" is a window of 2000 by 900. The native size is put back at the end and at a
// fatal failure. The language is not: after a full run the game stays in German.
void Layout::AtEveryShapeAndSizeInTwoLanguages(const std::function<void(const std::string& shape)>& visit) {
    constexpr int DESKTOP_HEIGHT = 900;
    const int nativeWidth = Screen::NativeWidth();
    const int nativeHeight = Screen::NativeHeight();
    // The empty optional stands for the language already shown, so the first round goes through no
    // settings.
    for (const std::optional<GameLanguage> language :
         {std::optional<GameLanguage>(), {GameLanguage::German}}) {
        if (language) {
            ChooseLanguage(*language);
        }
        for (const int height : {SCREEN_HEIGHT, DESKTOP_HEIGHT}) {
            for (const auto& [width, shape] :
                 {std::pair{height * 16 / 9, "16x9"}, {height * 20 / 9, "20x9"}, {height * 4 / 3, "4x3"}}) {
                Screen::SetNativeSize(width, height);
                Wait(SETTLE_S);
                visit(Format("{0} of {1}", shape, height));
                // A fatal assertion returns only from the function that holds it, here `visit` or
                // `ChooseLanguage`, so the loop has to ask for itself whether to go on.
                if (HasFatalFailure()) {
                    Screen::SetNativeSize(nativeWidth, nativeHeight);
                    return;
                }
            }
        }
    }
    Screen::SetNativeSize(nativeWidth, nativeHeight);
}

namespace {

/// The game's texts of one kind in the language shown, made again once another language or version of the
/// texts is loaded; `of` keeps which the ones made are.
template <typename Texts>
const Texts& TextsShownBy(const Ref<LocalizationManager>& texts, std::optional<Texts>& made,
                          std::string& of) {
    // Language and version together, as "3 12", so that a change of either alone has the texts
    // made again.
    const std::string shown =
        Format("{0} {1}", static_cast<int>(texts->LoadedLanguage()), texts->LoadedVersion());
    if (!made || of != shown) {
        // Read once for each kind of texts that the template is used with, as `KeysOf` is given no
        // language to depend on.
        static const std::vector<std::string> keys = FixedTexts::KeysOf(TAVIOLO_BUILD_DIR);
        // Emplacing destroys the texts made before, so nothing taken out of them may be kept
        // across a change of language.
        made.emplace(keys, LongestNames::Of(TAVIOLO_BUILD_DIR),
                     [&](std::string_view key) { return texts->LocalizeOrNull(key); });
        of = shown;
    }
    return *made;
}

}  // namespace

const FixedTexts& Layout::Fixed() {
    return TextsShownBy(Get<LocalizationManager>(), fixedTexts, fixedTextsOf);
}

const DataNames& Layout::Names() {
    return TextsShownBy(Get<LocalizationManager>(), dataNames, dataNamesOf);
}

namespace {

/// Whether `shape`, as `SCREEN_SHAPES` names it, is one of a desktop's windows.
bool IsADesktopsShape(std::string_view shape) {
    return std::ranges::any_of(
        SCREEN_SHAPES, [&](const ScreenShape& each) { return each.IsDesktops && each.Name == shape; });
}

/// Whether `other` is a shape that `shape` is compared with for what it leaves empty: a phone's shape is
/// compared with the phone's others alone, as a desktop's tall 5:4 window leaves room where 4:3 does and
/// would hide a band that 4:3 alone leaves; a desktop's, with every other.
bool ComparedWith(std::string_view shape, std::string_view other) {
    // For "4x3" this asks only "16x9" and "20x9"; for "5x4" it asks all five others.
    return other != shape && (IsADesktopsShape(shape) || !IsADesktopsShape(other));
}

}  // namespace

// Judges what the visits to the shapes have gathered, in two passes: one over the widest empty
// band of a box, one over its height and the part of it left empty. Both are keyed by screen and
// box, then by shape. It must run once all shapes of a screen are laid out, and it leaves both
// maps empty for the next screen.
void Layout::CheckRoomAcrossShapes() {
    for (const auto& [screen, byShape] : shapeBands) {
        // A box seen at fewer shapes than a phone has cannot be compared across them, and one
        // whose bands are all small has nothing to report.
        if (byShape.size() < std::size(LAYOUT_SHAPES) || !std::ranges::any_of(byShape, [](const auto& one) {
                return one.second > ONE_SHAPE_BAND_SHARE;
            })) {
            continue;
        }
        for (const auto& [shape, band] : byShape) {
            if (std::getenv("LAYOUT_PRINT") != nullptr) {
                std::cout << "Empty band of " << screen.first << " at " << shape << ", " << screen.second
                          << ": " << fmt::format("{:.2f}", band) << "\n";
            }
            // A band counts only where the box is better filled elsewhere: each shape compared
            // must leave less than `FILLED_AT_OTHER_SHAPES` times this band. The shape itself is
            // among those walked, and passes because `ComparedWith` refuses it.
            const bool fillsTheOthers = std::ranges::all_of(byShape, [&](const auto& other) {
                return !ComparedWith(shape, other.first) || other.second < FILLED_AT_OTHER_SHAPES * band;
            });
            if (band > ONE_SHAPE_BAND_SHARE && fillsTheOthers) {
                Note("left empty at one shape", screen.first, shape, screen.second, "a band across it");
            }
        }
    }
    // Without this, the next screen's check would judge these boxes again.
    shapeBands.clear();
    // A box that one shape makes taller, whose growth goes to nothing, as a card of fixed parts that 4:3
    // stretches round them, is left empty there though it leaves room at the others too: a lone reward
    // in the middle of a tall card, whose emptiness its middle splits in two bands.
    for (const auto& [screen, byShape] : shapeRooms) {
        if (byShape.size() < std::size(LAYOUT_SHAPES)) {
            continue;
        }
        for (const auto& [shape, room] : byShape) {
            // Say a card is 300 high with 60 of it empty at one shape, and 400 high with 150 empty
            // at this one. It grew by 100 and its emptiness by 90, so 90 is held against
            // `EMPTIED_SHARE` of 100. The first test asks that the growth itself be more than
            // `STRETCHED_SHARE` of the smaller height, so that a slight difference in height is no
            // stretching.
            const bool grownEmpty = std::ranges::all_of(byShape, [&](const auto& other) {
                const Room& less = other.second;
                return !ComparedWith(shape, other.first) ||
                       (room.height > (1.0f + STRETCHED_SHARE) * less.height &&
                        room.empty - less.empty >= EMPTIED_SHARE * (room.height - less.height));
            });
            // Growth gone to nothing is not enough alone: the emptiness must also be a notable
            // share of the box's whole height.
            if (grownEmpty && room.empty > ONE_SHAPE_BAND_SHARE * room.height) {
                // The words are those of the first pass, so a box that both passes find stands in
                // the set once.
                Note("left empty at one shape", screen.first, shape, screen.second, "a band across it");
            }
        }
    }
    shapeRooms.clear();
}

// The campaign opens with a battle's details over the map; going back closes them and leaves the
// bare map.
void Layout::OpenTheHeroesMap() {
    OpenHeroesCampaign();
    PressBack();
    WaitUntilGone("CampaignNodeDetailsView");
}

Ref<CampaignWorld> Layout::OpenTheHeroesMapAt(const DCampaignAddress& battle) {
    OpenTheHeroesMap();
    const Ref<CampaignWorld> world = InScenes<CampaignWorld>();
    if (!world) {
        // GoogleTest's fatal assertions can stand only in functions that return nothing, so a
        // missing world is thrown instead.
        throw std::runtime_error("no campaign world shows");
    }
    world->ScrollToAddress(battle, true);
    Wait(SCROLL_S);
    return world;
}

// Brings the map's tiles to their resting place, so that a bounce caught halfway is not judged as
// a layout. It does nothing off the campaign's map. It holds only the tiles that are there when it
// is called, so a check that changes the shape calls it again after each turn.
void Layout::HoldTheMapsTilesStill() {
    const Ref<CampaignWorld> world = InScenes<CampaignWorld>();
    if (!world) {
        return;
    }
    const auto holdStill = [](const Ref<Component>& tile) {
        // The routines stop first: one still running could move the tile off its place again.
        tile->StopAllRoutines();
        tile->GetTransform()->SetLocalPosition(Vector3::Zero());
    };
    std::ranges::for_each(world->GetComponentsInChildren<CampaignBattleTile>(), holdStill);
    std::ranges::for_each(world->GetComponentsInChildren<CampaignRewardTile>(), holdStill);
}

// Gives the showing views of one sort only: with `passing`, those whose type stands in `PASSING`;
// without it, all the others.
std::vector<Ref<AView>> Layout::Views(bool passing) const {
    return Lists::Filter(Get<ViewController>()->Views(), [passing](const Ref<AView>& view) {
        return OnlyIsShowing(view) && (std::ranges::count(PASSING, view->TypeName()) != 0) == passing;
    });
}

// Names an element by its view's type and its path below the view: with the view at "Root/Home"
// and the element at "Root/Home/Top/Button", a `HomeView` gives "HomeView/Top/Button". The view's
// own object gives "HomeView" alone. The element must lie within the view, as the root's length is
// cut off without comparing the text.
std::string Layout::NameOf(const Ref<AView>& view, const Ref<Component>& element) {
    const std::string root = PathOf(view->GetSceneObject()->GetTransform());
    const std::string path = PathOf(element);
    return view->TypeName() + (path.size() > root.size() ? path.substr(root.size()) : "");
}

// Takes two opposite corners of the text's bounds to the screen and sorts them by axis, as a
// mirrored or upside-down text swaps which of them is the lesser and would otherwise give a
// negative width or height.
Rect Layout::GlyphBounds(const Ref<TextGraphic>& text) {
    const Rect local = text->TextBounds();
    const Ref<RectTransform> rect = text->GetRectTransform();
    const Vector2 one = rect->LocalToScreen(local.Min());
    const Vector2 other = rect->LocalToScreen(local.Max());
    return Rect::FromMinMax({std::min(one.x, other.x), std::min(one.y, other.y)},
                            {std::max(one.x, other.x), std::max(one.y, other.y)});
}

// Keeps a finding in the form that `IsFound` takes apart. A kind must hold no colon, since
// `ExpectNoFindings` counts by the text before the first one. The same finding noted twice is kept
// once.
void Layout::Note(std::string_view kind, std::string_view screen, std::string_view shape,
                  std::string_view one, std::string_view other) {
    findings.insert(Format("{0}: {1} at {2}: {3} | {4}", kind, screen, shape, one, other));
}

// Joins the types of the views shown, in their order, as "HomeView + ChatPreviewView". Two states
// of one screen that show the same views share a key and so count as one screen.
std::string Layout::ScreenKey() const {
    std::string key;
    for (const Ref<AView>& view : Views()) {
        key += (key.empty() ? "" : " + ") + view->TypeName();
    }
    return key;
}

// Checks the screen shown unless one with the same key was checked before. The transition is
// waited out first, as the key is made of the views that show at that moment and would name a
// mixture of two screens halfway through.
void Layout::CheckOnce() {
    WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); }, "the end of a transition");
    Settle();
    // The key is entered before the check runs, and `second` is true only when it was not there
    // yet.
    if (checkedScreens.insert(ScreenKey()).second) {
        CheckEveryShape();
    }
}

// Expects `view` among the screens checked, so that a way that ended on some other screen does not
// pass merely because nothing was found there. The name may be any part of a key, and a screen
// checked earlier in the test serves too.
void Layout::CheckOnceAndFindNothing(std::string_view view) {
    CheckOnce();
    EXPECT_THAT(checkedScreens, testing::Contains(testing::HasSubstr(std::string(view))));
    ExpectNoFindings();
}

void Layout::FillTheChatsStrip() {
    WaitForView("ChatPreviewView");
    // The last message is more than twice as long as either of the others, so the strip is laid
    // out with a long line as well as with short ones.
    for (const char* line :
         {"Anyone up for the marsh bridge?", "Warden at dusk, bring healers",
          "The Thornwood's Warden falls tonight, bring your healers and your patience too"}) {
        View<ChatPreviewView>()->AddChatMessage(line);
    }
    Settle();
}

// Starts from home. Each view is waited for before a button in it is tapped, as the button is not
// there until its view is.
void Layout::OpenTheClubsFounding() {
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Tap("ClubListView.CreateClubButton");
    WaitForView("ClubCreateView");
}

void Layout::OpenTheStreakShownAtHome() {
    WaitForView("DailyLoginAndRewardTabView");
    Settle();
    // The streak's tab may be the one that opens by itself; its label is tapped only when it is
    // not.
    if (!View("StreakRewardView")) {
        TapText(Localize("STREAK_TAB_LABEL"));
    }
    WaitForView("StreakRewardView");
    Wait(SCROLL_S);
}

// A stop belongs to the club when one of the words stands anywhere in its name, so a word added to
// `CLUB_STOPS` must not occur in the name of a stop that needs no club.
bool Layout::IsClubStop(const std::string& stop) {
    return std::ranges::any_of(CLUB_STOPS,
                               [&](std::string_view word) { return stop.find(word) != std::string::npos; });
}

// Ends at home, so a caller can go on from there with a player who has a club.
void Layout::JoinSampleClub() {
    JoinClubFromHome(CLUB_SEARCH);
    ComeHome(SOCIAL_STOP);
}

void Layout::StartInTheSampleClub() {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    JoinSampleClub();
}

// The level and the upgrades are given to the server's player before the game starts, so home
// opens with both in place.
void Layout::StartWithTheSampleUpgrades() {
    SetLevel(30);
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    StartAtHome();
}

void Layout::OpenTheGear() {
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, GEAR_SLOT));
    WaitForView("UnitGearView");
    Settle();
}

// Leaves the gear screen dragged along to its tree. `TierUpTheGearByTaps` undoes this with the
// same drag negated, so the two must stay of one length.
void Layout::OpenTheGearsTree() {
    OpenTheGear();
    CloseTheUnlockTracker();
    Drag("UnitGearView/GearPanel/Background", TO_THE_GEARS_TREE);
    Settle();
}

// Crafts and equips in the tree, goes back to the slots and raises the tier there. The order
// matters, as the Tier Up button is sought only after the piece is equipped. That the button is
// gone at the end is the proof that the last tap took effect.
void Layout::TierUpTheGearByTaps() {
    StartWithTheSampleUpgrades();
    OpenTheGearsTree();
    Tap("UnitGearView.IngredientColumnArchetype._craftButton");
    Tap("UnitGearView.EquipButton");
    Settle();
    // The strip's end leaves the slots out of sight: a drag back brings their Tier Up.
    Drag("UnitGearView/GearPanel/Background", -TO_THE_GEARS_TREE);
    Settle();
    Tap("UnitGearView.TierUpButton");
    Wait(SCROLL_S);
    ASSERT_FALSE(IsShowing("UnitGearView.TierUpButton")) << DescribeScreen();
}

void Layout::OpenTheRaid() {
    Tap("HomeView.ClubDungeonButton");
    WaitForView("RaidSelectView");
    Settle();
    Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._mainButton");
    WaitForView("RaidDetailsSummaryView");
}

// Opens the unit's details as the player's own, by the id in the player's record, then follows the
// promotion material to the screen that tells where to find it. Both the state and its view are
// waited for, so the caller finds the view standing and settled.
void Layout::OpenWhereToFindThePromotionMaterial(uint64_t unit) {
    Enter<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(Get<PlayerDomainController>()->Record().id(), unit));
    WaitForView("UnitDetailsView");
    Settle();
    Tap("UnitDetailsView.PromotionMaterialButton");
    WaitForView("InventoryItemDetailsView");
    Tap("InventoryItemDetailsView.FindButton");
    WaitForState<ItemFindGameState>();
    WaitForView("ItemFindView");
    Settle();
}

// Holds each text's drawn size against the first one's, within half a unit, at each shape. The
// texts are found once by the caller and must outlive the changes of shape. An empty list checks
// nothing, and `front` is then never reached.
void Layout::ExpectOneSizeAtEveryShape(const std::vector<Ref<TextGraphic>>& texts) {
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        for (const Ref<TextGraphic>& text : texts) {
            EXPECT_NEAR(DrawnSize(text), DrawnSize(texts.front()), 0.5f)
                << shape << ": " << text->PlainText();
        }
    });
}

// Joins the club before going to the raid, which is opened by home's club dungeon button. Expects
// the rewards' showcase to show, so that a check that follows does not judge an empty tab.
void Layout::OpenTheRaidsRewards() {
    JoinSampleClub();
    OpenTheRaid();
    TapText(Localize("RAID_TAB_REWARDS"));
    WaitForView("RaidDetailsRewardsView");
    Settle();
    EXPECT_TRUE(IsShowing("RaidDetailsRewardsView.ShowcaseRoot"));
}

// Gives the refresh button's layout element and its label's text, for a caller to measure one
// against the other. They are looked up only after the first opponent's battle button shows, so
// the lobby has its content by then.
std::pair<Ref<LayoutElement>, Ref<TextGraphic>> Layout::OpenTheHillsSkip() {
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
              "the opponents");
    return {Find("KothLobbyView.RefreshCooldownButton")->GetSceneObject()->GetComponent<LayoutElement>(),
            Find("KothLobbyView.RefreshCooldownButton.Label")->GetSceneObject()->GetComponent<TextGraphic>()};
}

// Goes to a stop, taps its way along `through`, and then taps each button that the last step of
// the way brought. A tap that leads to a screen of another key has that screen checked, and the
// way is walked again before the next button. It ends at home, except after a fatal failure.
void Layout::PlayDeeper(const std::string& stop, bool checksWhatItOpens,
                        const std::vector<std::string>& through) {
    SCOPED_TRACE(stop);
    // False when the screen can no longer be reached, and then home again unless that failed.
    const auto reopen = [&](const std::vector<std::string>& way) {
        if (ReopenThrough(stop, way)) {
            return true;
        }
        if (!HasFatalFailure()) {
            ComeHome(stop);
        }
        return false;
    };
    // The keys of the buttons shown one step earlier. With `through` of A and B, the walk goes to
    // A first and notes its buttons, then to B, and only what B adds is tapped. With `through`
    // empty, the buttons noted are those on the screen where the caller stands.
    std::set<std::string> before;
    if (!through.empty() && !reopen({through.begin(), through.end() - 1})) {
        return;
    }
    for (const auto& [key, widget] : Buttons()) {
        before.insert(key);
    }
    // Walks the whole way from the stop again, as the walk before stood one step short of its end
    // or did not take place.
    if (!reopen(through)) {
        return;
    }
    // What shows on home too, such as the top bar, home's own stops take.
    if (checksWhatItOpens) {
        CheckOnce();
    }
    const std::string opened = ScreenKey();
    // Entered even where no check was asked for, so a later tap that comes back to these views
    // does not take them for a new screen.
    checkedScreens.insert(opened);
    std::vector<std::string> keys;
    for (const auto& [key, widget] : Buttons()) {
        if (!before.contains(key)) {
            keys.push_back(key);
        }
    }
    for (const std::string& key : keys) {
        // Looked up by key at each turn, since the widgets found earlier may have gone when the
        // way was walked again.
        Ref<Selectable> button = ButtonAt(key);
        if (!button) {
            if (!reopen(through)) {
                return;
            }
            button = ButtonAt(key);
        }
        // A button that shows only before another's tap, such as a claim that has been claimed.
        if (!button) {
            continue;
        }
        SCOPED_TRACE(key);
        User().Tap(button);
        Settle();
        // A tap that leaves the same views, as one on a tab, needs no walk back: the next button
        // is sought on the screen as that tap left it.
        if (ScreenKey() != opened) {
            CheckOnce();
            if (!reopen(through)) {
                return;
            }
        }
    }
    ComeHome(stop);
}

// Gives the canvases that stand in the scenes apart from the views, to be checked beside them.
std::vector<Ref<Canvas>> Layout::SceneCanvases() const {
    std::vector<Ref<Canvas>> canvases;
    const auto& views = Get<ViewController>()->Views();
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<Canvas>& canvas : root->GetComponentsInChildren<Canvas>()) {
                // The views' own canvases, and one that holds views, are checked as the views.
                const bool isOfAView = std::ranges::any_of(views, [&](const Ref<AView>& view) {
                    if (!view->GetSceneObject()) {
                        return false;
                    }
                    const Transform& at = *view->GetSceneObject()->GetTransform();
                    const Transform& own = *canvas->GetTransform();
                    // A canvas belongs to a view when it is on the view's own object, below it, or
                    // above it.
                    return &own == &at || own.IsChildOf(at) || at.IsChildOf(own);
                });
                // A nested canvas is taken with its root, and one in world space is part of the
                // scene rather than laid over the screen.
                if (canvas->IsRootCanvas() && canvas->GetRenderMode() != RenderMode::WorldSpace &&
                    canvas->IsActiveAndEnabled() && !isOfAView) {
                    canvases.push_back(canvas);
                }
            }
        }
    }
    return canvases;
}

// Opens the stop afresh and taps the buttons of the way in turn. It is false both when a button is
// not there and when something failed fatally; `PlayDeeper` tells the two apart by
// `HasFatalFailure`, as only the first leaves a game that can be brought home.
bool Layout::ReopenThrough(const std::string& stop, const std::vector<std::string>& through) {
    Reopen(stop);
    for (const std::string& key : through) {
        if (HasFatalFailure()) {
            return false;
        }
        const Ref<Selectable> button = ButtonAt(key);
        if (!button) {
            return false;
        }
        User().Tap(button);
        Settle();
        // The next button is sought only once the transition that this tap may have begun is over.
        WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); }, "the end of a transition");
    }
    return !HasFatalFailure();
}

// Judges the screen shown in one of three ways: as it stands, where changes of shape are judged
// but only some shapes are wanted; through each change of shape and back, where all are; and
// otherwise freshly laid out at each shape, with the rooms compared at the end.
void Layout::CheckEveryShape(int height, float settleS) {
    // A screen that stands only a while is waited for, at each shape, no longer than it is given to settle.
    struct KeepTheRest {
        float& rest;
        float was;
        ~KeepTheRest() { rest = was; }
    } keepTheRest{restS, restS};
    // With a settling time of 0.1 s, as the versus screen takes, `WaitForRest` gives up after 0.1
    // s at the latest. A longer `restS` would let such a screen pass before its last shape.
    if (settleS < SETTLE_S) {
        restS = std::min(restS, settleS);
    }
    if (judgesChangesOfShape && !onlyShapes.empty()) {
        // A moment laid out at some shapes only, as a celebration's phase, passes sooner than the window
        // takes each other shape and back: it is judged as it stands, where the window has one of them.
        HoldTheMapsTilesStill();
        Wait(settleS);
        // Where the window's shape is not among those wanted, nothing is checked at all.
        if (const std::string shape = ShapeOfTheWindow(); std::ranges::count(onlyShapes, shape) != 0) {
            CheckShape(shape);
        }
        return;
    }
    if (judgesChangesOfShape) {
        CheckAfterEachChangeOfShape(settleS);
        return;
    }
    // The tiles are stilled before the first shape, so a bounce does not make the same map look
    // different from one shape to the next.
    HoldTheMapsTilesStill();
    AtEveryShape(
        [&](const std::string& shape) {
            if (!onlyShapes.empty() && std::ranges::count(onlyShapes, shape) == 0) {
                return;
            }
            Wait(settleS);
            CheckShape(shape);
        },
        height);
    // Only now have all the shapes given their bands, which are compared here and emptied.
    CheckRoomAcrossShapes();
    // The caller goes on with a screen that has had time to settle after the last change of size.
    Wait(settleS);
}

// Puts the positions of the scroll views and cameras found in all scenes into one flat list, which
// is fit only to be compared with another such list. A list or a camera that comes or goes changes
// the length, so it counts as a move too.
std::vector<float> Layout::PlacesADragMoves() {
    std::vector<float> places;
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<ScrollView>& list : root->GetComponentsInChildren<ScrollView>()) {
                const Vector2 at = list->NormalizedPosition();
                places.insert(places.end(), {at.x, at.y});
            }
            for (const Ref<Camera>& camera : root->GetComponentsInChildren<Camera>()) {
                const Vector3 at = camera->GetTransform()->Position();
                places.insert(places.end(), {at.x, at.y, at.z});
            }
        }
    }
    return places;
}

// Checks a map where it opened and again after each of `drags`, at each shape. `from` and the
// drags are shares of the screen: on 1600 by 900, a start at 0.5, 0.5 is the point 800, 450, and a
// drag of -0.25, 0 moves 400 to the left. A drag goes on from where the one before it left the
// map, so one meant for the opposite end has to cross all of it.
void Layout::CheckEveryShapeAtEachEnd(Vector2 from, const std::vector<Vector2>& drags, int dragsEach) {
    HoldTheMapsTilesStill();
    AlsoAtDesktopShapes();
    AtEveryShape(
        [&](const std::string& shape) {
            if (!onlyShapes.empty() && std::ranges::count(onlyShapes, shape) == 0) {
                return;
            }
            // A marker is found under the screen only where no drag shows it clear, and out of reach where
            // none brings it onto the screen.
            std::map<std::string, MarkerReach> reach;
            // From here until it is set back to null, what is learned of the markers is gathered
            // over all the places of this shape rather than judged at one of them.
            markerReach = &reach;
            Wait(SETTLE_S);
            CheckShape(shape);
            // A finger that presses on a marker, as on a base over the war's map, drags the map as one on
            // open ground does: a map that no drag moves at a shape shows nothing past where it opened.
            bool isMoved = false;
            for (size_t end = 0; end < drags.size(); ++end) {
                SCOPED_TRACE(Format("{0} dragged by {1} {2}", shape, drags[end].x, drags[end].y));
                const Vector2 size = Screen::Size();
                const std::vector<float> before = PlacesADragMoves();
                for (int drag = 0; drag < dragsEach; ++drag) {
                    // The finger's way is worked out from the size at this shape, so the same
                    // shares reach as far across a narrow window as across a wide one.
                    User().PressAt({size.x * from.x, size.y * from.y});
                    User().MoveBy({size.x * drags[end].x, size.y * drags[end].y}, DRAG_S);
                    User().Release();
                    Settle();
                }
                // The positions are compared exactly, so the smallest shift of a list or a camera
                // counts as a move, and one drag that moves something is enough.
                isMoved = isMoved || PlacesADragMoves() != before;
                Wait(SCROLL_S);
                // Keeps the pictures of the ends apart, as "_end1" and "_end2"; it is cleared
                // after the check so that later pictures do not carry it.
                photoSuffix = "_end" + std::to_string(end + 1);
                CheckShape(shape);
                photoSuffix.clear();
            }
            // `reach` ends with this visit, so nothing may write through the pointer afterwards.
            markerReach = nullptr;
            if (!isMoved) {
                std::string screen;
                // The finding is laid to the last view that is neither the top bar nor the chat's
                // strip.
                for (const Ref<AView>& view : Views()) {
                    if (view->TypeName() != TOP_BAR && view->TypeName() != CHAT_STRIP) {
                        screen = view->TypeName();
                    }
                }
                Note("stays under every drag", screen, shape, "the map",
                     Format("a finger pressed at {0} {1}", from.x, from.y));
            }
            // A marker never seen is out of reach. One seen but never clear is noted with what
            // covered it, and one that was clear at a single place gives no finding.
            for (const auto& [marker, how] : reach) {
                if (!how.IsSeen) {
                    Note("out of reach", how.Screen, shape, marker, "every drag");
                } else if (!how.IsClear) {
                    Note(how.Kind, how.Screen, shape, how.Under.first, how.Under.second);
                }
            }
        },
        SCREEN_HEIGHT);
    CheckRoomAcrossShapes();
    Wait(SETTLE_S);
}

// Tests that a bar of tabs never rests with a tab cut at its left edge, in three ways at each
// shape: dragged to its end, with its last tab chosen, and with its second tab chosen. The bar
// must be a `WrappedScrollRect` and have a mask.
void Layout::CheckTheBarOfTabsEndsBetweenTabs(const std::string& bar, const std::string& photo) {
    constexpr Vector2 TO_THE_BARS_END{-2000.0f, 0.0f};
    // A tab's edge and the mask's may differ by rounding.
    constexpr float ROUNDING = 0.5f;
    const auto list = Cast<WrappedScrollRect>(Find(bar));
    ASSERT_TRUE(list) << bar << " is no bar of tabs\n" << DescribeScreen();
    // Gathers the tabs that show at the moment of the call, so it is asked again after each drag
    // or tap, which may change them.
    const auto shownTabs = [&] {
        std::vector<Ref<WrappedScrollRectListItem>> tabs;
        list->ForEachItem([&](const Ref<WrappedScrollRectListItem>& tab) {
            if (tab->GetSceneObject()->IsActiveInHierarchy() && tab->IsVisible()) {
                tabs.push_back(tab);
            }
        });
        return tabs;
    };
    enum class Way { Dragged, LastChosen, SecondChosen };
    for (const Way way : {Way::Dragged, Way::LastChosen, Way::SecondChosen}) {
        SCOPED_TRACE(way == Way::Dragged      ? "dragged to its end"
                     : way == Way::LastChosen ? "its last tab chosen"
                                              : "its second tab chosen");
        AtEveryShape([&](const std::string& shape) {
            // For the second tab the bar is first dragged back to its start, where that tab can be
            // found; for the other two ways, to its end.
            Drag(bar, way == Way::SecondChosen ? -TO_THE_BARS_END : TO_THE_BARS_END);
            Settle();
            if (way == Way::SecondChosen) {
                const auto tabs = shownTabs();
                // Data indices count from 0, so the second tab is the one of index 1.
                const auto second = std::ranges::find(tabs, 1, &WrappedScrollRectListItem::ListItemDataIndex);
                ASSERT_NE(second, tabs.end()) << shape << ": " << bar << " shows no second tab";
                Tap(*second);
                Settle();
            }
            if (way == Way::LastChosen) {
                const auto tabs = shownTabs();
                ASSERT_FALSE(tabs.empty()) << shape;
                // The last tab is the one with the highest data index among those shown, as the
                // order in which they are walked need not be their order in the bar.
                Tap(*std::ranges::max_element(tabs, {}, &WrappedScrollRectListItem::ListItemDataIndex));
                Settle();
            }
            // The number in the name is the way's place in the enum: 0 dragged, 1 last chosen, 2
            // second chosen.
            Screenshot(Format("{0}_{1}_{2}", photo, static_cast<int>(way), shape));
            const std::optional<Rect> clip = ListClip(list);
            ASSERT_TRUE(clip) << bar << " has no mask";
            for (const Ref<WrappedScrollRectListItem>& tab : shownTabs()) {
                // With the mask's left edge at 100, a tab 60 wide at 80 shows 40 of itself and
                // fails. At 99.7 it passes by the rounding, and at 30 it lies wholly outside, so
                // nothing of it shows and it passes too.
                const Rect shown = OnScreen(tab).Intersection(*clip);
                EXPECT_TRUE(shown.IsEmpty() || OnScreen(tab).x >= clip->x - ROUNDING)
                    << shape << ": the tab " << tab->ListItemDataIndex() << " of " << bar << " shows "
                    << shown.width << " at the bar's left";
            }
            CheckShape(shape);
        });
    }
}

// With `LAYOUT_OPENED_AT` set to a shape's name, the window takes that shape before the test opens
// a screen, and the checks judge changes away from it. A name that is no shape throws in
// `TurnTheWindowTo`.
void Layout::SetUp() {
    ScreenTour::SetUp();
    if (const char* shape = std::getenv("LAYOUT_OPENED_AT")) {
        TurnTheWindowTo(shape);
        judgesChangesOfShape = true;
    }
}

// Gives the width for each shape at this height. The desktop's shapes are included only when
// `LAYOUT_DESKTOP_SHAPES` is exactly "1".
std::vector<std::pair<int, std::string>> Layout::ShapesOfAWindow(int height) {
    const char* desktop = std::getenv("LAYOUT_DESKTOP_SHAPES");
    const bool atDesktop = desktop != nullptr && std::string_view(desktop) == "1";
    std::vector<std::pair<int, std::string>> shapes;
    for (const ScreenShape& shape : SCREEN_SHAPES) {
        if (!shape.IsDesktops || atDesktop) {
            // Multiplying before dividing keeps the proportion in whole numbers: 720 high gives
            // 1280 for 16x9 and 1706 for 64x27, with the fraction dropped, where 64 / 27 taken
            // first would be 2.
            shapes.emplace_back(height * shape.Wide / shape.High, std::string(shape.Name));
        }
    }
    return shapes;
}

// Picks the shape whose proportion lies nearest the window's, as widths are whole pixels and
// seldom match exactly: 1366 by 768 is taken for 16x9, whose width there is 1365. With the
// desktop's shapes left out, a window of 1280 by 1024 counts as 4x3.
std::string Layout::ShapeOfTheWindow() {
    const float aspect =
        static_cast<float>(Screen::NativeWidth()) / static_cast<float>(Screen::NativeHeight());
    std::string nearest;
    float nearestGap = std::numeric_limits<float>::max();
    for (const auto& [width, shape] : ShapesOfAWindow(Screen::NativeHeight())) {
        const float gap =
            std::abs(aspect - static_cast<float>(width) / static_cast<float>(Screen::NativeHeight()));
        if (gap < nearestGap) {
            nearest = shape;
            nearestGap = gap;
        }
    }
    return nearest;
}

// Throws for a name that is not among the shapes offered, which is so for a desktop's shape too
// unless `LAYOUT_DESKTOP_SHAPES` lets it in.
void Layout::TurnTheWindowTo(std::string_view shape) {
    for (const auto& [width, name] : ShapesOfAWindow(SCREEN_HEIGHT)) {
        if (name == shape) {
            Screen::SetNativeSize(width, SCREEN_HEIGHT);
            return;
        }
    }
    throw std::runtime_error("no shape of a window is named " + std::string(shape));
}

// Gives the active scroll views of the views shown, with their names. Those without content are
// left out, which `FirstRowShown` and `ShowsTheRow` rely on, as they use the content without
// asking.
std::vector<std::pair<std::string, Ref<ScrollView>>> Layout::ListsShown() const {
    std::vector<std::pair<std::string, Ref<ScrollView>>> lists;
    for (const Ref<AView>& view : Views()) {
        for (const Ref<ScrollView>& list : view->GetSceneObject()->GetComponentsInChildren<ScrollView>()) {
            if (list->IsActiveAndEnabled() && list->Content()) {
                lists.emplace_back(NameOf(view, list), list);
            }
        }
    }
    return lists;
}

// Climbs from the element's parent upwards and asks of each list met whether the element is under
// its content. Being under the list is not enough, as its frame or scroll bar is there too without
// being a row.
bool Layout::IsInAListsRows(const Ref<Component>& element) {
    for (Ref<Transform> at = element->GetTransform()->Parent(); at; at = at->Parent()) {
        const Ref<ScrollView> list = at->GetSceneObject()->GetComponent<ScrollView>();
        if (list && list->Content() && element->GetTransform()->IsChildOf(*list->Content())) {
            return true;
        }
    }
    return false;
}

// Names the row that leads the list, to tell later whether a change of shape scrolled it away. The
// name is empty when the list has no viewport, when its content fits and cannot scroll, or when no
// row is at least half shown.
std::string Layout::FirstRowShown(const Ref<ScrollView>& list) {
    const Ref<RectTransform> viewport = list->Viewport();
    if (!viewport) {
        return {};
    }
    const Rect window = OnScreen(viewport);
    const Rect content = OnScreen(list->Content());
    // A list that scrolls both ways is judged from top to bottom.
    const bool across = list->IsHorizontal() && !list->IsVertical();
    if ((across ? content.width - window.width : content.height - window.height) <= TOLERANCE) {
        return {};
    }
    std::vector<std::pair<std::string, Rect>> rows;
    if (const Ref<WrappedScrollRect> wrapped = Cast<WrappedScrollRect>(list)) {
        wrapped->ForEachItem([&](const Ref<WrappedScrollRectListItem>& row) {
            if (row->GetSceneObject()->IsActiveInHierarchy() && row->IsVisible()) {
                // A wrapped list's row is named by its data index, which tells which entry it
                // shows; rows of other lists are named by their path.
                rows.emplace_back(Format("row {0}", row->ListItemDataIndex()), OnScreen(row));
            }
        });
    } else {
        for (const Ref<Transform>& child : list->Content()->Children()) {
            if (child->GetSceneObject()->IsActiveInHierarchy()) {
                rows.emplace_back(PathOf(child), OnScreen(child));
            }
        }
    }
    std::string first;
    float lead = 0.0f;
    for (const auto& [row, bounds] : rows) {
        const Rect shown = bounds.Intersection(window);
        // In a window that cuts a row of 100 to its last 40, that row is passed over and the one
        // after it leads.
        const bool isHalfShown = across ? shown.width >= bounds.width / 2 : shown.height >= bounds.height / 2;
        if (shown.width <= TOLERANCE || shown.height <= TOLERANCE || !isHalfShown) {
            continue;
        }
        // Rows run from the left, or from the top, whose edge stands highest.
        const float at = across ? -bounds.x : bounds.YMax();
        // The tolerance lets the first row found keep its lead over others on the same line, as in
        // a grid, where edges may differ by rounding. The sign turned for a list across makes the
        // leftmost greatest: edges at 10 and 200 give -10 and -200.
        if (first.empty() || at > lead + TOLERANCE) {
            first = row;
            lead = at;
        }
    }
    return first;
}

// Asks less than `FirstRowShown` does: any part of the row beyond the tolerance counts as shown. A
// row that led before and is now partly cut has therefore not been scrolled away. The names are
// made just as they are made there and must stay so.
bool Layout::ShowsTheRow(const Ref<ScrollView>& list, const std::string& row) {
    const Ref<RectTransform> viewport = list->Viewport();
    if (!viewport) {
        return false;
    }
    const Rect window = OnScreen(viewport);
    const auto shows = [&](const Rect& bounds) {
        const Rect shown = bounds.Intersection(window);
        return shown.width > TOLERANCE && shown.height > TOLERANCE;
    };
    bool found = false;
    if (const Ref<WrappedScrollRect> wrapped = Cast<WrappedScrollRect>(list)) {
        wrapped->ForEachItem([&](const Ref<WrappedScrollRectListItem>& item) {
            found = found || (item->GetSceneObject()->IsActiveInHierarchy() && item->IsVisible() &&
                              Format("row {0}", item->ListItemDataIndex()) == row && shows(OnScreen(item)));
        });
        return found;
    }
    for (const Ref<Transform>& child : list->Content()->Children()) {
        found = found || (child->GetSceneObject()->IsActiveInHierarchy() && PathOf(child) == row &&
                          shows(OnScreen(child)));
    }
    return found;
}

// A box is a sliced image with a border that can be seen, that is no scrim and that is in no
// list's rows, since rows come and go as a list scrolls.
bool Layout::IsAFramedBox(const Ref<Image>& face) {
    const Ref<Sprite>& sprite = face->ActiveSprite();
    return ShownAlpha(face) > 0.05f && sprite && sprite->HasBorder() &&
           face->GetImageType() == Image::ImageType::Sliced && !IsScrim(face) && !IsInAListsRows(face);
}

// A panel must reach the share in both directions, so a long thin bar is none.
bool Layout::IsAPanel(const Ref<Image>& face) {
    const Rect bounds = OnScreen(face);
    return bounds.width >= KEPT_PANEL_SHARE * Screen::Size().x &&
           bounds.height >= KEPT_PANEL_SHARE * Screen::Size().y;
}

// Records what a player would expect to find again after a change of shape: the views, the chosen
// tabs and toggles, the framed boxes and panels, and the first row of each list.
// `NoteWhatWasNotKept` compares two of these.
Layout::KeptState Layout::StateKept() const {
    KeptState state;
    state.views = ScreenKey();
    std::map<std::string, int> twins;
    // The first of a name keeps its path and the next becomes "path#2", so that twins do not
    // overwrite each other.
    const auto numbered = [&](const std::string& path) {
        const int twin = ++twins[path];
        return twin == 1 ? path : Format("{0}#{1}", path, twin);
    };
    for (const Ref<AView>& view : Views()) {
        const Ref<SceneObject> root = view->GetSceneObject();
        for (const Ref<TabGroup>& tabs : root->GetComponentsInChildren<TabGroup>()) {
            state.choices[numbered(NameOf(view, tabs))] = Format("tab {0}", tabs->SelectedIndex());
        }
        for (const Ref<Toggle>& toggle : root->GetComponentsInChildren<Toggle>()) {
            // Toggles in a list's rows are passed over, as other rows may show after a change.
            if (!IsInAListsRows(toggle)) {
                state.choices[numbered(NameOf(view, toggle))] = toggle->IsOn() ? "on" : "off";
            }
        }
        // Numbered among all of their name, shown or not, so that one that goes leaves the others'
        // numbers.
        for (const Ref<Image>& face : root->GetComponentsInChildren<Image>(Search::IncludeInactive)) {
            const std::string path = numbered(NameOf(view, face));
            if (IsAFramedBox(face)) {
                state.boxes.insert(path);
                // Panels are kept among the boxes as well, so that a panel that turns smaller is
                // still found as a box.
                if (IsAPanel(face)) {
                    state.panels.insert(path);
                }
            }
        }
    }
    for (const auto& [path, list] : ListsShown()) {
        if (std::string row = FirstRowShown(list); !row.empty()) {
            state.firstRows[numbered(path)] = std::move(row);
        }
    }
    return state;
}

// Takes the state anew and notes what differs from `before`. `shape` is free text that tells of
// the change, such as "4x3 after a change from 16x9", and becomes part of the finding.
void Layout::NoteWhatWasNotKept(const KeptState& before, std::string_view screen, std::string_view shape) {
    const KeptState after = StateKept();
    if (after.views != before.views) {
        Note("another screen", screen, shape, after.views, before.views);
    }
    for (const auto& [path, choice] : before.choices) {
        const auto now = after.choices.find(path);
        // A choice that is no longer there is not noted here: only a tab group or toggle found
        // both times can have changed its choice.
        if (now != after.choices.end() && now->second != choice) {
            Note("another choice", screen, shape, path + " " + now->second, choice + " before");
        }
    }
    // Looked for among all boxes and not only the panels, as a panel may fall below a panel's
    // share of the screen at another shape and still be there. The same holds the other way round
    // below.
    for (const std::string& panel : before.panels) {
        if (!after.boxes.contains(panel)) {
            Note("a panel gone", screen, shape, panel, "shown before");
        }
    }
    for (const std::string& panel : after.panels) {
        if (!before.boxes.contains(panel)) {
            Note("a panel come", screen, shape, panel, "hidden before");
        }
    }
    const std::vector<std::pair<std::string, Ref<ScrollView>>> lists = ListsShown();
    std::map<std::string, int> twins;
    for (const auto& [path, list] : lists) {
        const int twin = ++twins[path];
        const auto row = before.firstRows.find(twin == 1 ? path : Format("{0}#{1}", path, twin));
        if (row != before.firstRows.end() && !ShowsTheRow(list, row->second)) {
            Note("scrolled away", screen, shape, path + " " + row->second, "shown first before");
        }
    }
}

// Maps the name of each graphic seen to its rectangle on the screen, leaving out the views in
// `OVER_THE_SCENE`, scrims and the rows of lists. Where `moving` is given, it also receives the
// names of those that a tween or clip has been seen to move, or whose ancestor has.
Layout::PlacesOnScreen Layout::PlacesShown(std::set<std::string>* moving) const {
    const auto movedOfItself = [&](const Ref<Graphic>& graphic) {
        const Transform& at = *graphic->GetTransform();
        return std::ranges::any_of(movedOfThemselves, [&](const Weak<Transform>& moved) {
            // The weak reference may have outlived its part, which then matches nothing.
            return moved && (&at == moved.Get() || at.IsChildOf(*moved));
        });
    };
    PlacesOnScreen places;
    std::map<std::string, int> twins;
    for (const Ref<AView>& view : Views()) {
        if (std::ranges::count(OVER_THE_SCENE, view->TypeName()) != 0) {
            continue;
        }
        for (const Ref<Graphic>& graphic :
             view->GetSceneObject()->GetComponentsInChildren<Graphic>(Search::IncludeInactive)) {
            // Numbered among all of their name, shown or not, as `StateKept` numbers its boxes.
            const std::string path = NameOf(view, graphic);
            // Counted before it is asked whether the graphic shows, so that one that is hidden
            // does not shift the numbers of its twins.
            const int twin = ++twins[path];
            if (ShownAlpha(graphic) > SEEN_ALPHA && !IsScrim(graphic) && !IsInAListsRows(graphic)) {
                const std::string place = twin == 1 ? path : Format("{0}#{1}", path, twin);
                places[place] = OnScreen(graphic);
                if (moving != nullptr && movedOfItself(graphic)) {
                    moving->insert(place);
                }
            }
        }
    }
    return places;
}

// Compares all four edges, so a box that keeps its corner but changes its size stands elsewhere
// too.
bool Layout::StandsElsewhere(const Rect& one, const Rect& other) {
    return std::abs(one.x - other.x) > TOLERANCE || std::abs(one.y - other.y) > TOLERANCE ||
           std::abs(one.XMax() - other.XMax()) > TOLERANCE || std::abs(one.YMax() - other.YMax()) > TOLERANCE;
}

// Rounds to whole units for reading: a box at 11.6, 40.2 of 199.5 by 80 reads "12,40 200x80".
std::string Layout::Described(const Rect& box) {
    return Format("{0},{1} {2}x{3}", std::lround(box.x), std::lround(box.y), std::lround(box.width),
                  std::lround(box.height));
}

// Compares the places found in both maps; what shows in only one of them is no matter of place and
// is passed over. What is known to move of itself under the same views is left out.
void Layout::NoteWhatStandsElsewhere(const std::string& views, std::string_view screen,
                                     std::string_view change, const PlacesOnScreen& before,
                                     const PlacesOnScreen& after, std::string_view beforeIs) {
    // Makes an empty set where nothing has been seen to move under these views.
    const std::set<std::string>& moving = placesThatMove[views];
    for (const auto& [path, box] : after) {
        const auto there = before.find(path);
        if (there != before.end() && !moving.contains(path) && StandsElsewhere(box, there->second)) {
            Note("a place left from another shape", screen, change, path + " at " + Described(box),
                 Format("at {0} {1}", Described(there->second), beforeIs));
        }
    }
}

// Compares the places kept after changes of shape with those of the same views opened at that
// shape from the start. A shape at which the views were not opened gives nothing to compare with.
// The kept places are then dropped, so a second call does not judge them again.
void Layout::NoteStalePlaces() {
    for (const PlacesAfterAChange& changed : placesAfterAChange) {
        const auto opened = placesWhenOpened.find({changed.Views, changed.Shape});
        if (opened != placesWhenOpened.end()) {
            NoteWhatStandsElsewhere(changed.Views, changed.Screen, changed.Change, opened->second,
                                    changed.Places, "when opened there");
        }
    }
    placesAfterAChange.clear();
}

// Gives the parts of the shown views that a tween, or a clip if asked for, is moving and will
// finish moving within `upToS`. An infinite `upToS` takes them all, even one whose time left is
// itself infinite, as that is not greater. A part may be in the result more than once.
std::vector<Ref<Transform>> Layout::MovingOfThemselves(float upToS, bool withClips) const {
    std::vector<Ref<Transform>> roots;
    const std::vector<Ref<AView>> views = Views();
    for (const Ref<AView>& view : views) {
        if (std::ranges::count(OVER_THE_SCENE, view->TypeName()) == 0 && view->GetSceneObject()) {
            roots.push_back(view->GetSceneObject()->GetTransform());
        }
    }
    // Refuses a missing part, so a tween whose target is of no kind known below falls out here.
    const auto inAView = [&](const Ref<Transform>& part) {
        return part && part->GetSceneObject()->IsActiveInHierarchy() &&
               std::ranges::any_of(roots, [&](const Ref<Transform>& root) {
                   return part.Get() == root.Get() || part->IsChildOf(*root);
               });
    };
    std::vector<Ref<Transform>> moving;
    for (const Ref<Tween>& tween : TweenRunner::Playing()) {
        if (tween->TimeLeft() > upToS) {
            continue;
        }
        // A tween is made for the part that it moves, or for the view or the widget that plays it.
        Ref<Transform> part;
        if (const auto* component = dynamic_cast<const Component*>(tween->Target().Get())) {
            part = component->GetTransform();
        } else if (const auto* object = dynamic_cast<const SceneObject*>(tween->Target().Get())) {
            part = object->GetTransform();
        } else if (const auto* view = dynamic_cast<const AView*>(tween->Target().Get())) {
            part = view->GetSceneObject() ? view->GetSceneObject()->GetTransform() : nullptr;
        }
        if (inAView(part)) {
            moving.push_back(part);
        }
    }
    for (const Ref<AnimationPlayer>& player :
         withClips ? PlayingClips() : std::vector<Ref<AnimationPlayer>>{}) {
        if (player->TimeLeft() <= upToS) {
            moving.push_back(player->GetTransform());
        }
    }
    return moving;
}

std::vector<Ref<AnimationPlayer>> Layout::PlayingClips() const {
    std::vector<Ref<AnimationPlayer>> playing;
    for (const Ref<AView>& view : Views()) {
        if (std::ranges::count(OVER_THE_SCENE, view->TypeName()) != 0 || !view->GetSceneObject()) {
            continue;
        }
        for (const Ref<AnimationPlayer>& player :
             view->GetSceneObject()->GetComponentsInChildren<AnimationPlayer>()) {
            if (player->IsActiveAndEnabled() && player->IsPlaying()) {
                playing.push_back(player);
            }
        }
    }
    return playing;
}

// Measures from where the unit was placed and not from where it was a moment ago, so a unit that
// pauses on its way still counts as away.
bool Layout::AUnitIsAwayFromItsPlace() const {
    // Farther than a unit sways as it stands, in the world's measures.
    constexpr float AWAY = 0.1f;
    for (const std::vector<Ref<BattleUnit>>& side : {Allies(), Enemies()}) {
        for (const Ref<BattleUnit>& unit : side) {
            if ((unit->Position() - unit->GetSpawnPos()).Length() > AWAY) {
                return true;
            }
        }
    }
    return false;
}

// Waits until nothing that would soon end is still moving, for `restS` at the most, and then
// returns without a failure whatever still moves. The screen is at rest when no clip fades, no
// tween ends within the time that remains and no unit is away from its place.
void Layout::WaitForRest() {
    // A clip may play long, as a page of a film that shows for seconds and fades in and out at its ends, and
    // one that loops never ends: what of it is waited for is its fade, where its part's alpha changes from
    // one look to the next.
    const auto fades = [this] {
        std::map<const AnimationPlayer*, float> alphas;
        for (const Ref<AnimationPlayer>& player : PlayingClips()) {
            for (const Ref<Graphic>& graphic : player->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
                if (graphic->IsActiveAndEnabled()) {
                    // The first active graphic under a clip's player stands for the whole clip.
                    alphas[player.Get()] = ShownAlpha(graphic);
                    break;
                }
            }
        }
        return alphas;
    };
    std::map<const AnimationPlayer*, float> before = fades();
    for (float waitedS = 0.0f; waitedS < restS; waitedS += REST_LOOK_S) {
        const std::map<const AnimationPlayer*, float> now = fades();
        const bool isFading = std::ranges::any_of(now, [&](const auto& alpha) {
            const auto was = before.find(alpha.first);
            return was != before.end() && std::abs(was->second - alpha.second) > FADING;
        });
        // What plays a clip is looked at twice, a look apart, to tell whether it fades.
        const bool isFirstLook = waitedS == 0.0f && !now.empty();
        // A tween that would outlast the time that remains is not waited for, since waiting could
        // not see its end; the time shrinks with each look. Clips are left out of the question, as
        // their fades are judged above.
        if (!isFirstLook && !isFading && MovingOfThemselves(restS - waitedS, false).empty() &&
            !AUnitIsAwayFromItsPlace()) {
            return;
        }
        before = now;
        Wait(REST_LOOK_S);
    }
}

// Judges a screen by turning the window from its present shape to each other one and back, and
// then through all the others in a row. At each stop it asks whether the state was kept, and on
// coming back whether each part stands where it stood at the opening. Parts that move of
// themselves are found out first and are not compared.
void Layout::CheckAfterEachChangeOfShape(float settleS) {
    HoldTheMapsTilesStill();
    // Whatever a tween or a clip moves of itself from now on, in any frame, is not compared across the
    // changes: it stands where the time, and not the shape, has put it.
    movedOfThemselves.clear();
    LookAfterEachFrame([this] {
        for (const Ref<Transform>& part : MovingOfThemselves(std::numeric_limits<float>::infinity())) {
            // A part already held is not added again, though the same tween is met in frame after
            // frame. A reference whose part has gone matches none.
            const auto isKnown = [&](const Weak<Transform>& moved) { return moved.Get() == part.Get(); };
            if (std::ranges::none_of(movedOfThemselves, isKnown)) {
                movedOfThemselves.emplace_back(part);
            }
        }
    });
    // Takes the look away on any way out, as it holds this fixture and writes to the list that is
    // emptied with it.
    struct StopLooking {
        Layout& layout;
        ~StopLooking() {
            layout.LookAfterEachFrame(nullptr);
            layout.movedOfThemselves.clear();
        }
    } stopLooking{*this};
    const std::string from = ShapeOfTheWindow();
    const int width = Screen::NativeWidth();
    const int height = Screen::NativeHeight();
    // Taken before the window first turns, and the one state that all the changes below are held
    // against.
    const KeptState before = StateKept();
    // Named as the check names it: by the last view that is no bar.
    std::string screen = "no screen";
    for (const Ref<AView>& view : Views()) {
        if (view->TypeName() != TOP_BAR && view->TypeName() != CHAT_STRIP) {
            screen = view->TypeName();
        }
    }
    const std::string views = ScreenKey();
    // Where the screen stands now, and what of it a tween or a clip has moved so far.
    const auto placesNow = [&] {
        std::set<std::string> moving;
        PlacesOnScreen places = PlacesShown(&moving);
        placesThatMove[views].insert(moving.begin(), moving.end());
        return places;
    };
    WaitForRest();
    const PlacesOnScreen opened = placesNow();
    // What stands elsewhere at some moment of the next while moves of itself, and is not compared. It is
    // looked at more than once: a turn or a pulse whose period fits the while a whole number of times stands
    // where it stood at its end.
    for (int look = 0; look < LOOKS_FOR_WHAT_MOVES; ++look) {
        // The looks share the settling time: three looks in 0.6 s would come 0.2 s apart.
        Wait(settleS / LOOKS_FOR_WHAT_MOVES);
        HoldTheMapsTilesStill();
        for (const auto& [path, box] : placesNow()) {
            const auto there = opened.find(path);
            if (there != opened.end() && StandsElsewhere(box, there->second)) {
                placesThatMove[views].insert(path);
            }
        }
    }
    // The first opening of these views at this shape stays the measure; a later visit does not
    // replace it.
    placesWhenOpened.try_emplace({views, from}, opened);
    // These places cannot be judged yet, as they need the screen opened at the shape that it was
    // turned to; `NoteStalePlaces` does it in the end.
    const auto keep = [&](const std::string& to, const std::string& change) {
        placesAfterAChange.push_back({views, screen, to, change, placesNow()});
    };
    // The window takes that width, and the screen settles in it.
    const auto turnTo = [&](int toWidth) {
        Screen::SetNativeSize(toWidth, height);
        Wait(settleS);
        // A new layout may have set the map's tiles moving again.
        HoldTheMapsTilesStill();
    };
    // Back at the first shape there is something to compare with at once: the places when the
    // screen opened.
    const auto comeBack = [&](const std::string& change) {
        turnTo(width);
        NoteWhatWasNotKept(before, screen, change);
        const PlacesOnScreen places = placesNow();
        NoteWhatStandsElsewhere(views, screen, change, opened, places, "when opened");
    };
    const std::vector<std::pair<int, std::string>> shapes = ShapesOfAWindow(height);
    for (const auto& [toWidth, to] : shapes) {
        if (to == from) {
            continue;
        }
        turnTo(toWidth);
        const std::string change = Format("{0} after a change from {1}", to, from);
        CheckShape(change);
        NoteWhatWasNotKept(before, screen, change);
        keep(to, change);
        comeBack(Format("{0} after a change to {1} and back", from, to));
    }
    // Through every other shape in turn, each after the one before it.
    std::string last = from;
    std::string chain = from;
    for (const auto& [toWidth, to] : shapes) {
        if (to == from) {
            continue;
        }
        turnTo(toWidth);
        // The first step of the chain is the same change as in the loop above and is not judged
        // twice. From 16x9, the step to 20x9 is passed over, and the next reads "4x3 after changes
        // from 16x9 to 20x9".
        if (last != from) {
            const std::string change = Format("{0} after changes from {1}", to, chain);
            CheckShape(change);
            NoteWhatWasNotKept(before, screen, change);
            keep(to, change);
        }
        chain += " to " + to;
        last = to;
    }
    // Untrue only when the window has no other shape to turn to, and then there is nothing to come
    // back from.
    if (last != from) {
        comeBack(Format("{0} after changes from {1} and back", from, chain));
    }
    // The room that a box leaves is compared across the shapes of one opening.
    shapeBands.clear();
    shapeRooms.clear();
    Wait(settleS);
}

// The versus screen goes by itself, so it is given 1.2 s for its cards to come in and then only
// 0.1 s to settle at each shape. The last expectation shows that it still stood after the check,
// as otherwise the shapes judged late would have been of the battle behind it.
void Layout::CheckTheArenasVersusScreen(const std::string& battleButton) {
    constexpr std::string_view VERSUS = "LtaBattleStateTransitionView";
    constexpr float CARDS_IN_S = 1.2f;
    constexpr float STANDING_SETTLE_S = 0.1f;
    Tap(battleButton);
    WaitForView(VERSUS);
    Wait(CARDS_IN_S);
    CheckEveryShape(SCREEN_HEIGHT, STANDING_SETTLE_S);
    EXPECT_TRUE(IsShowing(std::string(VERSUS) + ".LocalPlayerContainer"))
        << "the versus screen went before every shape was checked";
}

// Judges the guidance of a step at each shape before the step is followed, because following it is
// what takes the guidance away. Without `checksSteps` it only follows the step.
void Layout::FollowScriptedStep(const ScriptedStep& step) {
    if (checksSteps) {
        // The bubble pops in, and the hand bounces: both are judged where they come to rest.
        Wait(SETTLE_S);
        // Counts the steps checked from 1 in two digits, as "guidance_01", so the pictures sort in
        // the order of the steps.
        const std::string name = Format("guidance_{0:00}", ++stepsChecked);
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SETTLE_S);
                CheckShape(shape);
                CheckGuidance(step, shape);
                Screenshot(name + "_" + shape);
                // Beside the screens' own pictures, where a person looks at the whole game.
                if (const char* photos = std::getenv("LAYOUT_PHOTOS")) {
                    SaveScreenshot(std::filesystem::path(photos) / (name + "_" + shape + ".png"));
                }
            },
            SCREEN_HEIGHT);
        CheckRoomAcrossShapes();
        Wait(SETTLE_S);
    }
    ScreenTour::FollowScriptedStep(step);
}

// Notes what the guidance covers or misses at this shape, then whether it lies on the screen: a
// bubble or a dialog must be on it entirely, while of a pointer only the point that it shows must
// be.
void Layout::CheckGuidance(const ScriptedStep& step, const std::string& shape) {
    const std::string screen = "guidance \"" + step.Text + "\"";
    const Rect whole{0, 0, Screen::Size().x, Screen::Size().y};
    // A box lies wholly on the screen when cutting it to the screen changes nothing: one at -10
    // with a width of 200 is cut to 190 and so does not.
    const auto isWhole = [&](const Rect& bounds) { return whole.Intersection(bounds) == bounds; };
    const GuidanceLooks looks(*Get<ViewController>(), *Get<InputSystem>()->InputModule(), UnitsOnScreen());
    for (const GuidanceLooks::Finding& finding : looks.Judge()) {
        Note(finding.Kind, screen, shape, finding.Element, finding.Other);
    }
    if (step.What != ScriptedStep::Kind::Pointer) {
        const std::string box = step.What == ScriptedStep::Kind::Bubble
                                    ? "TutorialMessageBubbleView.TweenRoot"
                                    : "TutorialDialogView";
        if (!isWhole(OnScreen(box))) {
            Note("Off the screen", screen, shape, box, "the screen");
        }
        return;
    }
    const Vector3 position = Find("TutorialPointAtView.PointerPosition")->GetTransform()->Position();
    if (!whole.Contains({position.x, position.y})) {
        Note("Pointing off the screen", screen, shape, "TutorialPointAtView.PointerPosition", "the screen");
    }
    // The pointer and its text, through the pointer's bounce, are judged with the rest of the guidance.
}

// Reports which parts that the view's template hides at first were seen shown, so that the reach
// of the tests can be told.
void Layout::NoteTheHiddenPartsShown(const Ref<AView>& view) {
    // Read from the sources once, at the first view, and kept for all that follow.
    static const std::map<std::string, std::set<std::string>> hidden =
        LayoutReach::HiddenAtFirst(TAVIOLO_SOURCE_DIR);
    const auto parts = hidden.find(view->TemplateName());
    if (parts == hidden.end()) {
        return;
    }
    for (const Ref<Transform>& part : view->GetSceneObject()->GetComponentsInChildren<Transform>()) {
        const std::string& name = part->GetSceneObject()->Name();
        // Parts are matched by name alone, and one that the canvas groups above it make as good as
        // invisible does not count as shown.
        if (parts->second.contains(name) && CanvasGroup::EffectOn(*part).alpha > SHOWN_ALPHA) {
            LayoutReach::NoteShown(view->TemplateName(), name);
        }
    }
}

// Closes a test: judges the places still waiting, prints the counts and measures, and fails if
// there is any finding. The contrasts, bands, cut and shrunk texts and hidden units are printed
// for reading and fail nothing by themselves. The findings are not cleared, so a second call
// reports them again.
void Layout::ExpectNoFindings() {
    NoteStalePlaces();
    if (std::getenv("LAYOUT_PRINT") != nullptr) {
        for (const std::string& finding : findings) {
            std::cout << "    " << finding << "\n";
        }
    }
    std::map<std::string, int> byKind;
    for (const std::string& finding : findings) {
        // The kind is the text up to the first colon, as `Note` writes it.
        ++byKind[finding.substr(0, finding.find(':'))];
    }
    for (const auto& [kind, count] : byKind) {
        std::cout << "Layout findings, " << kind << ": " << count << "\n";
    }
    for (const auto& [text, ratio] : ratios) {
        std::cout << "Contrast of " << text << ": " << fmt::format("{:.2f}", ratio) << ":1\n";
    }
    if (std::getenv("LAYOUT_PRINT") != nullptr) {
        for (const auto& [box, band] : bands) {
            std::cout << "Empty band of " << box << ": " << fmt::format("{:.2f}", band) << "\n";
        }
        for (const std::string& cut : cutData) {
            std::cout << "Cut as data: " << cut << "\n";
        }
        for (const std::string& small : shrunk) {
            std::cout << "Shrunk: " << small << "\n";
        }
        for (const std::string& unit : hiddenUnits) {
            std::cout << "Unit hidden in part: " << unit << "\n";
        }
    }
    EXPECT_THAT(findings, testing::IsEmpty());
}

// Expects the band with the odds to be no wider than its icon, with one unit allowed for rounding,
// at each shape. With `showEveryBand`, the bands that are hidden are switched on first, so that
// those the sample data leaves out are measured too.
void Layout::ExpectOddsWithinTheirIcons(const std::string& view, bool showEveryBand) {
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        if (showEveryBand) {
            for (const auto& preview : FindAll<StoreItemContentPreview>(view)) {
                // A preview without such a band is passed over.
                if (const Ref<Transform> band = preview->GetTransform()->FindDescendant("_chanceContainer")) {
                    band->GetSceneObject()->SetActive(true);
                }
            }
            Settle();
        }
        size_t bands = 0;
        for (const auto& preview : FindAll<StoreItemContentPreview>(view)) {
            const std::string path = PathOf(preview);
            if (!IsShowing(path + "/_chanceContainer")) {
                continue;
            }
            ++bands;
            EXPECT_LE(OnScreen(path + "/_chanceContainer").width,
                      OnScreen(path + "/_iconWidget").width + 1.0f)
                << shape << ": " << path;
        }
        // Without this, a view that shows no band at all would pass with nothing measured.
        EXPECT_GT(bands, 0U) << shape << ": no odds show on " << view;
    });
}

// Goes through the settings from home as a player does. The choice leads back to home, which is
// waited for before the language is asked, so that the answer is the one the game settled on.
void Layout::ChooseLanguage(GameLanguage language) {
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Tap("SettingsView.LanguageButton");
    WaitForView("LanguageSelectView");
    TapText(GameLanguageUtility::GetLanguageNameText(language));
    WaitForHome();
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), language);
}

void Layout::SetTheDeviceTo(GameLanguage language) {
    // A phone names Simplified Chinese by its script; the bare "zh" names no game language.
    Engine::Application::Profile().CultureName = language == GameLanguage::ChineseSimplified
                                                     ? "zh-Hans"
                                                     : GameLanguageUtility::GetCultureInfoName(language);
}

bool JudgesEveryChangeOfShape() {
    const char* changes = std::getenv("LAYOUT_CHANGES");
    return changes != nullptr && std::string_view(changes) == "all";
}

bool InTheSample(std::string_view name, size_t every) {
    // FNV-1a, written here rather than taken from std::hash, whose value each standard library picks for
    // itself, so that the sample is the same with every compiler; then a finishing mix, without which the
    // low bits that `every` takes would depend on the low bits of each letter alone.
    constexpr uint64_t OFFSET_BASIS = 14695981039346656037ULL;
    constexpr uint64_t PRIME = 1099511628211ULL;
    uint64_t hash = OFFSET_BASIS;
    // The cast matters for letters beyond ASCII: where `char` is signed, they would widen to a
    // number with all its high bits set and change the hash from one platform to another.
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * PRIME;
    }
    constexpr int HALF = 33;
    // The shift brings the high bits down into the low ones, and the product wraps at 64 bits, as
    // unsigned arithmetic does.
    hash = (hash ^ (hash >> HALF)) * 0xff51afd7ed558ccdULL;
    hash = (hash ^ (hash >> HALF)) * 0xc4ceb9fe1a85ec53ULL;
    hash ^= hash >> HALF;
    // An `every` of 0 takes no name, and the test for it also keeps the remainder from dividing by
    // zero; 1 takes every name, and 10 about one in ten.
    return every != 0 && hash % every == 0;
}

// The sample is drawn by the case's name together with the language, and `LAYOUT_BELOW` set to
// "all" takes every case.
bool InTheLongLanguage(const std::string& name) {
    const char* below = std::getenv("LAYOUT_BELOW");
    return (below != nullptr && std::string_view(below) == "all") ||
           InTheSample(NameOf({name, BELOW_THE_TOURS_LANGUAGE}), BELOW_THE_TOURS_SAMPLE_EVERY);
}

// Runs one case outside the tours: prepares the window and the device, takes `way` to the screens,
// and expects no findings. Shape and language come before `way`, since `way` starts the game,
// which opens in whatever it finds.
void Layout::LooksFinishedBelowTheTours(const BelowTheTours& below, const std::function<void()>& way) {
    AllowErrors();
    if (below.ChangesShape) {
        // Opened where a phone is held first, at the height that the layout cases take.
        TurnTheWindowTo(LAYOUT_SHAPES[0]);
        judgesChangesOfShape = true;
    }
    if (below.Language) {
        SetTheDeviceTo(*below.Language);
    }
    way();
    ASSERT_FALSE(HasFatalFailure());
    if (below.Language) {
        // Shows that the game took its language from the device, as otherwise the case would have
        // checked another language without a word.
        EXPECT_EQ(Get<GameLanguageManager>()->Language(), *below.Language);
    }
    ExpectNoFindings();
}

void Layout::StartAtHomeIn(GameLanguage language) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    ChooseLanguage(language);
}

// Plays the round in the language the game is in, checking the layout and gathering the English
// texts left at each stop. The language must be chosen beforehand, as `language` only tells which
// words count as English here.
void Layout::PlayTheTourIn(GameLanguage language) {
    const EnglishLeft words(language);
    std::set<std::string> english;
    const auto look = [&](const std::string& stop) {
        // Home is looked at by hand before the round starts, and the round then calls this at its
        // stops. The texts carry the stop's name, so the failure tells where they were seen.
        CheckEveryShape();
        for (std::string& each : EnglishShown(words)) {
            english.insert(stop + " > " + each);
        }
    };
    look("home");
    PlayRound(look);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_THAT(english, testing::IsEmpty()) << "English is left in " << EnumToString(language);
}

bool Layout::TakesLongestNames() {
    const char* names = std::getenv("LAYOUT_NAMES");
    return names != nullptr && std::string_view(names) == "longest";
}

void Layout::GiveLongestNames() {
    // Changes the names on the server and remembers that it did; `GiveTourNames` does this before
    // the game starts.
    LongestNames::Of(TAVIOLO_BUILD_DIR).GiveTo(Server());
    namesAtTheirLongest = true;
}

void Layout::GiveTourNames() {
    if (TakesLongestNames()) {
        GiveLongestNames();
    }
}

// Leaves the language alone when `LAYOUT_LANGUAGE` is unset, and fails on a name that is none, so
// that a slip in it does not pass for a run in that language.
void Layout::ChooseTourLanguage() {
    const char* name = std::getenv("LAYOUT_LANGUAGE");
    if (name == nullptr) {
        return;
    }
    const std::optional<GameLanguage> language = ParseEnum<GameLanguage>(name);
    ASSERT_TRUE(language) << "LAYOUT_LANGUAGE names no language: " << name;
    ChooseLanguage(*language);
}

// Names and events are set on the server before the start, so home opens with them. The language
// comes last, as it is chosen through home's own settings.
void Layout::StartTheTourAtHome() {
    GiveTourNames();
    // The events' screens as a player some days in sees them: battles used, a tier won, points earned.
    Server().Edit(&PlaySomeOfTheEvents);
    StartAtHome();
    ChooseTourLanguage();
}

// Scrolls to the battle first and waits for its tile, which the marker may not have until then.
// The second wait lets the scrolling end, as a tap sent while the map moves could land beside the
// tile.
void Layout::ChooseOnMap(const Ref<CampaignWorld>& world, const DCampaignAddress& battle) {
    world->ScrollToAddress(battle, true);
    WaitUntil([&] { return static_cast<bool>(world->FindMarker(battle)->BattleTile()); },
              "the battle's tile");
    Wait(SCROLL_S);
    Tap(world->FindMarker(battle)->BattleTile());
    WaitForView("CampaignNodeDetailsView");
    Wait(SCROLL_S);
}

// Checks a view that shows only while a finger is held down. The press is made anew at each shape,
// and `where` is asked each time, because what is pressed stands elsewhere once the window has
// turned.
void Layout::CheckEveryShapeWhileHeld(const std::function<Vector2()>& where, const std::string& view,
                                      const std::function<void()>& ready) {
    constexpr float HOLD_S = 0.6f;
    AtEveryShape(
        [&](const std::string& shape) {
            ready();
            User().PressAt(where());
            User().Hold(HOLD_S);
            WaitForView(view);
            Settle();
            CheckShape(shape);
            // The finger lets go, and the view is waited out, before the window takes its next
            // shape, so that no press carries over into another layout.
            User().Release();
            WaitUntilGone(view);
        },
        SCREEN_HEIGHT);
    CheckRoomAcrossShapes();
}

// Opens the battle's details and holds the first of its enemies at each shape. The battle must
// have at least one enemy, as the first is taken without asking. The map is scrolled back to the
// battle before each press, as a change of shape may have moved it.
void Layout::CheckAnEnemyHeld(const DCampaignAddress& battle) {
    const Ref<CampaignWorld> world = InScenes<CampaignWorld>();
    ASSERT_TRUE(world) << DescribeScreen();
    ChooseOnMap(world, battle);
    CheckEveryShapeWhileHeld(
        [this] {
            return UiDriver::PointOn(
                FindAll<UnitListItem>("CampaignNodeDetailsView.EnemiesScrollRect").front());
        },
        "MiniUnitDetailsView",
        [&] {
            world->ScrollToAddress(battle, true);
            Wait(SCROLL_S);
        });
}

}  // namespace Taviolo
