// Every screen and popup of the tour of home, laid out at 16:9, 20:9 and 4:3 and drawn, looks finished: no
// text overflows its box, unless its template ends it in an ellipsis there (`overflow="ellipsis"`) and what
// it shows is data, as a name that a player chose, and not a fixed label of the game's own texts, as a
// button's, a tab's or a title's, which is never cut short (`FixedTexts`), no two
// texts and no text and icon (a sprite, or a picture such as an item's, drawn at its own shape) overlap
// unless a template says they may (`overlaps="..."`), nor do the icons of two entries that a row or a column
// lines up, nor a badge's dot, where it shows once something waits, and a text or an icon, no list and no
// edge of the screen cuts across the words of a button or a tab, a tap in the middle of a button or a tab
// reaches it, no face of a button or a tab stands over a part of another's, a button's name of a few words
// stands on one line, a toggle's name stands nearer its own box than the next toggle's, no button stands over
// the middle of an icon that is no part of it, nor does a text
// run under a button's face that it is no part of, nothing lies off
// the screen, unless a template marks it as put away past an edge at times and it stands wholly past it
// (`with="PutAway"`), nor under the top bar or the chat strip, and every text stands out from what lies under
// it by 3:1 at least, unless a template marks its look as faded on purpose and it is faded
// (`with="FadedLook"`), a light word on a bright face as the theme writes it and not ink; the cards that a
// row lines up round their main pictures' corners alike, and a grid that centres its cards centres a short
// row too; a list that cuts a row at its end shows a quarter of it or more than a thin strip, of its box and
// of what it draws, unless what shows holds an icon of it that reads, as an arrow that peeks in, and less
// than a quarter only where it cuts across no words of the game's own, as a panel's title, and so does each
// entry that such a row lines up along the list, as a column of a tree in a strip; a text that a row sizes to
// its words is not squeezed onto two lines, or to a size of its own, by a row too narrow for it, nor does a
// box shrink a text to fit it below what a player reads, 12 pixels of a screen 1080 high, as a small card's
// "Уровень"; nothing that a row draws, as a chosen tab grown about its middle and its frame, lies where no
// scroll of its list brings it into sight; a level, a player's, a unit's or an ability's, never reads 0, as
// the level of a row whose record came without one. A toast that passes over a screen keeps clear of the bars
// and of the screen's texts too. What a scene draws on a canvas of its own under the screen, as a map's
// nodes, reads and overlaps no more than a screen's texts may, its pictures included, what the screen lays
// over it hides a text of it wholly or not at all and a picture mostly or not at all, unless a template says
// so, a panel a thin strip short of the screen's edge leaves no sliver of it in the strip, the plates of its
// texts stand apart and no icon of it over a plate, the copies of one of its texts read at one size, and no
// button of the screen stands over one of its buttons unless on a panel; and what a scene shows off in its
// world, as home's teaser of the club's battles, stands no more than a quarter under the screen. No framed
// box, as a panel, a popup's window or a card, nor a screen over its backdrop, leaves a band of nothing
// across it or down it larger than a share of its size, as a lower half that stands empty at 4:3, unless its
// template says that it leaves room (`with="LeavesRoom"`); a list that scrolls, a map and a picture fill what
// they cover. Nor does a screen, a panel or a card leave a band of itself empty at one shape, as a block made
// for 16:9 at the top of 4:3 or a card of fixed parts that 4:3 stretches, where it fills the others. A
// finding names the screen, the shape and both elements.
//
// Any finding fails. LAYOUT_PRINT=1 prints every finding, one a line, each box's widest empty band, each
// text of data that its ellipsis cuts and each text that its box shrinks to under three quarters of its size.
// LAYOUT_PHOTOS=DIR writes each screen as it is drawn at each shape: SCREEN_16x9.png, SCREEN_20x9.png and
// SCREEN_4x3.png (`scripts/photos`).
//
// The whole tour at three shapes takes a minute and a half with the sanitizers, so CI plays all of it. The
// deeper tour takes each widget of home, then every button of what it opens, and checks each screen that a
// tap opens, once: a campaign's map, a battle and its results have a journey of their own. Each case takes
// one widget of home, so CI plays a sample and `scripts/soak` plays every one: LAYOUT_STOPS=N tells this how
// many home shows, LAYOUT_STOP=N plays one again. The deepest tour goes a screen further for the widgets that
// lead to units, the store, clubs, the arena and battles: each screen that a button of what the widget opens
// leads to has every button of its own tapped. CI plays one of them; LAYOUT_STOPS plays all.
//
// The screens and popups that no tour reaches, as a unit's ability upgrade, are reached each by taps from
// home in a case of its own, in English and in German: CI takes German for every fourth, LAYOUT_BELOW=all for
// each. Each case notes what it judged (`LayoutReach`).
//
// Each mode's battle screen, reached as a player reaches it, is checked as its first turn begins, with its
// menu open and with auto battle on: CI plays the hill's and the raid's, LAYOUT_BATTLES=all every mode's, and
// LAYOUT_BATTLE=Name one, in the language that LAYOUT_LANGUAGE names, as the phone's own.
//
// The languages whose texts run longest, German, French (both about a fifth longer than English) and Russian
// (whose letters are wider), take the whole tour again at 16:9, and at 4:3, whose canvas stands tallest and
// so draws smallest a word that its box shrinks, each chosen in the settings as a player chooses it; the
// small cards that no tour reaches take every shape in them too: each screen of `SmallCardsLayout` in one of
// them in CI, and in each with LAYOUT_SMALL_CARDS=all. LAYOUT_LANGUAGE=German takes the whole tour
// at every shape, the deeper and the deepest tours, the club search, the profile, the level-up and a new
// player's locked features in that language; another, as Spanish, takes the cases of the longest languages
// too. Spanish, Italian and Brazilian Portuguese, whose texts run nearly as long, take the tour in CI at one
// shape each; `scripts/soak` takes each of the six so in full, with LAYOUT_LANGUAGE. So do Japanese, Korean
// and both Chinese, which take fonts of their own and break their lines between the phrases that a
// dictionary finds in texts written without spaces, or at the spaces between Korean words.
//
// Every name that a player or the game data chooses takes the tour again at its longest (`LongestNames`): at
// 16:9 in a club in CI; LAYOUT_NAMES=longest gives the longest names to the whole tour, the deeper and the
// deepest tours, the club search and the profile too, and `LongestNamesLayout` takes every shape.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <span>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "app/kit/components/faded_look.h"
#include "app/kit/components/leaves_room.h"
#include "app/kit/components/put_away.h"
#include "app/kit/components/stage_mark.h"
#include "app/kit/components/stage_window.h"
#include "app/kit/localization_keys.h"
#include "app/kit/pressed/pressed_popup_view.h"
#include "app/services/splash_screen.h"
#include "battle/cinematics/battle_cinematic.h"
#include "battle/hud/battle_ability_card_widget.h"
#include "battle/hud/battle_choice_icon_widget.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/squad/squad_select_game_state.h"
#include "battle/stage/battle_unit.h"
#include "battle/widgets/battle_restriction_unit_list_item.h"
#include "engine/core/files.h"
#include "engine/core/lists.h"
#include "engine/core/reflection.h"
#include "engine/core/strings.h"
#include "engine/core/unicode.h"
#include "engine/device/application.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/name_beside_icon.h"
#include "engine/ui/overlap_allowance.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/row_text_size.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "engine/ui/toggle.h"
#include "engine/ui/viewport_fit.h"
#include "events/arena/celebration/lta_celebrate_event_view.h"
#include "events/arena/leaderboard/lta_leaderboard_view.h"
#include "events/arena/results/lta_pvp_battle_results_game_state.h"
#include "events/arena/squad/lta_squad_select_unit_slot.h"
#include "events/arena/squad/lta_squad_select_view.h"
#include "events/arena/tabs/lta_units_rewards_tab_view.h"
#include "events/daily/login/daily_login_list_item.h"
#include "events/daily/tabs/daily_login_and_reward_tab_view.h"
#include "events/expedition/board/expedition_board_game_state.h"
#include "events/expedition/model/expedition_actions.h"
#include "events/model/event_domain_controller.h"
#include "events/model/i_event_model.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_view.h"
#include "events/season_pass/levels/passport_season_level_list_item.h"
#include "framework/badges/badge.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/controls/label_toggle.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/input/input_system.h"
#include "framework/lists/wrapped_grid_layout_group.h"
#include "framework/lists/wrapped_layout_group.h"
#include "framework/lists/wrapped_linear_layout_group.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/localization/game_language.h"
#include "framework/localization/game_language_manager.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine.h"
#include "framework/tabs/tab.h"
#include "framework/tabs/tab_group.h"
#include "framework/time/chronos.h"
#include "framework/views/view_controller.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "home/activities/player_activity_choose_reward_view.h"
#include "home/profile/player_profile_game_state.h"
#include "home/profile/player_profile_trophy_list_item.h"
#include "home/screen/home_game_state.h"
#include "home/screen/home_scene.h"
#include "home/screen/home_view.h"
#include "home/services/contextual_message_controller.h"
#include "home/toasts/player_collection_power_toast.h"
#include "home/widgets/home_passport_season_widget.h"
#include "home/widgets/hud_item_component.h"
#include "home/widgets/player_activity_list_item.h"
#include "player/level_up/player_level_up_controller.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_icon_widget.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_reward_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "pve/mini_details/mini_ability_details_controller.h"
#include "pve/mini_details/mini_ability_details_view.h"
#include "pve/model/campaign_address.h"
#include "pve/tower/select/tower_select_view.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/events/season_pass.h"
#include "sandbox/home/activities.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/friendly_challenges.h"
#include "sandbox/units/sample_collection.h"
#include "sandbox/units/sample_upgrades.h"
#include "social/club/dungeon/club_dungeon_door_select_view.h"
#include "social/club/dungeon/club_dungeon_door_widget.h"
#include "social/club/dungeon/club_dungeon_map_list_item.h"
#include "social/club/dungeon/club_dungeon_map_widget.h"
#include "social/club/dungeon/club_dungeon_node_widget.h"
#include "social/club/list/club_list_item.h"
#include "social/club/widgets/club_dungeon_looper.h"
#include "social/club/widgets/club_support_request_button.h"
#include "social/club_war/map/club_war_node_overlay.h"
#include "social/club_war/map/club_war_view.h"
#include "social/club_war/rewards/club_war_rewards_chest_list_item.h"
#include "social/friends/gift/friends_gift_controller.h"
#include "social/inbox/screen/inbox_message_list_item.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_view.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_list_item.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"
#include "social/pvp/koth/koth_battle_results_game_state.h"
#include "social/pvp/lobby/pvp_lobby_view.h"
#include "store/details/store_item_details_view.h"
#include "store/item_find/item_find_game_state.h"
#include "store/model/store_data.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_view.h"
#include "store/widgets/item_find_list_item.h"
#include "store/widgets/store_item_content_preview.h"
#include "support/english_left.h"
#include "support/fitted_list.h"
#include "support/fixed_texts.h"
#include "support/guidance_looks.h"
#include "support/layout_findings.h"
#include "support/layout_reach.h"
#include "support/longest_names.h"
#include "support/newsletter.h"
#include "support/sample_gamedata.h"
#include "support/screen_tour.h"
#include "units/details/unit_details_game_state.h"
#include "units/gear/unit_gear_game_state.h"
#include "units/gear/unit_gear_ingredient_item.h"
#include "units/gear/unit_gear_view.h"
#include "units/presentation/unit_sub_object_ref_component.h"
#include "units/presentation/unit_vfx_handler.h"
#include "units/widgets/spell_inventory_list_item.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_inventory_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {
namespace {

// Home's battle button is 420 wide and its corner stands 28 in from the right edge.
constexpr Vector2 WHOLLY_PAST_THE_RIGHT_EDGE{480.0f, 0.0f};
constexpr Vector2 HALF_PAST_THE_RIGHT_EDGE{238.0f, 0.0f};

/// Pixels by which two rectangles may touch, and by which one may stand past the screen's edge.
constexpr float TOLERANCE = 2.0f;
/// Pixels by which the plates of two texts that a scene places freely stand apart at least.
constexpr float PLATE_GAP = 8.0f;
constexpr float MIN_CONTRAST = 3.0f;
/// The least width and height of a button, in pixels of a screen of 1280 by 720.
constexpr float MIN_TAP = 44.0f;
constexpr Vector2 REFERENCE_SCREEN{1280.0f, 720.0f};
/// A band between a panel and the screen's edge narrower than this share of the screen's height is a thin
/// strip, in which what a scene shows is a sliver.
constexpr float THIN_BAND_SHARE = 0.03f;
/// A panel that may leave such a strip stands at least this share of the screen's height tall.
constexpr float PANEL_SHARE = 0.3f;
/// Where a button's face is probed for what lies over it, beside its middle: a quarter in from each edge.
constexpr Vector2 PARTLY_COVERED_PROBES[] = {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.75f}};
/// The share of a row that a list's end may cut it to, at the least, when it shows it at all, unless what
/// shows is more than a thin strip of the screen.
constexpr float SLIVER_SHARE = 0.25f;
/// The share of what a scene shows off that the screen may cover.
constexpr float HIDDEN_SHARE = 0.25f;
/// How far along each side of a picture that fills its box its corner reaches, where a badge may stand.
constexpr float BADGE_CORNER = 0.25f;
/// Where a hero card's badge once stood: on its right edge, a little past the middle of its portrait.
constexpr Vector2 BADGE_ON_THE_FACE{1.0f, 0.69f};
constexpr Vector2 BADGE_OFF_THE_EDGE{-8.0f, 0.0f};
/// The share of the screen's height that the floor under a unit's stage may take where the screen draws
/// nothing over it.
constexpr float STAGE_FLOOR_SHARE = 0.2f;
/// The share of a stage's unit, of its drawn box or of its head, the top fifth of the box, that the screen
/// may hide under what it lays over the stage or leave past an edge: more, and a player sees a hero cut off.
constexpr float UNIT_HIDDEN_SHARE = 0.1f;
constexpr float UNIT_HEAD_SHARE = 0.2f;
/// The points across and down a unit's box at which what hides it is read.
constexpr int UNIT_SAMPLES = 30;
/// How far inside a picture's corner, as a share of its size, its corner is read.
constexpr float CORNER_INSET = 0.03f;
/// The most words of a button's name, or phrases where it is written without spaces; more make a sentence.
constexpr size_t NAME_WORDS = 3;
/// The least gap, in pixels, between a cost button's words and the icon of its cost.
constexpr float COST_GAP = 3.0f;
/// The least gap between a text and a button or an icon beside it that is no part of it, in pixels of the
/// canvas, which stands 1080 high at 16:9: the rows' smallest gap between two things that read apart. Nearer,
/// as a popup's title 4 pixels from its close button, the two read as jammed together.
constexpr float BESIDE_MARGIN = 8.0f;
constexpr float BESIDE_SLACK = 0.5f;
/// How much larger the words of one button of a row may be set than those of its neighbour of one height.
constexpr float WORDS_ALIKE = 1.15f;
/// Pixels by which the gaps between the names of a row's choices and their icons may differ.
constexpr float ICON_GAPS_ALIKE = 6.0f;
/// Pixels by which a button's name may stand off the middle of the room that its icon leaves it.
constexpr float NAME_OFF_MIDDLE = 6.0f;
/// The finding of a button's name that stands off the middle of the room beside its icon, or under the icon.
constexpr std::string_view BESIDE_ITS_ICON = "a name off the middle beside its icon";
/// Below this share of its size a text is printed with LAYOUT_PRINT as shrunk.
constexpr float SHRUNK = 0.75f;
/// The least size, in pixels of a screen 1080 high, at which a player reads a text that its box shrinks to
/// fit: the theme's least size for such a label, 16, as a 4:3 screen, whose canvas stands 1440 high, draws
/// it.
constexpr float READABLE_PIXELS = 12.0f;
constexpr float READ_AT_HEIGHT = 1080.0f;
/// The finding of a choice's name that reads at another size than the names of the other choices in its row.
constexpr std::string_view CHOICE_SIZES = "a choice's name at another size than its row's";
/// How far a picture that keeps its shape may differ in shape from its box and still fill it.
constexpr float SAME_SHAPE = 0.02f;
/// Below this alpha a texture's pixel is see-through.
constexpr uint8_t CLEAR_ALPHA = 128;
/// Pixels that a panel's padding leaves empty along each edge, beyond which an empty stretch is room.
constexpr float PANEL_MARGIN = 24.0f;
/// The least width and height of a card, in pixels, and the share of it that its main picture covers at
/// least.
constexpr float MIN_CARD = 120.0f;
constexpr float MAIN_PICTURE_WIDTH = 0.9f;
constexpr float MAIN_PICTURE_SHARE = 0.25f;
/// The luminance from which a face under a text is bright, as an amber, sky, green or gold pill or button.
constexpr float BRIGHT_FACE = 0.3f;
/// How far around a text its background is read, in pixels.
constexpr int RING = 3;
/// The share of a text's pixels that differ most from its background, of which the least is its ink.
constexpr float INK_SHARE = 0.1f;
/// Of the pixels that a text changes, the share that stands out most, of which the least is its ink: the
/// strokes' cores, without the soft edges.
constexpr float STROKE_SHARE = 0.25f;
/// Fewer pixels of one ink than this are a speck, not a stroke.
constexpr size_t MIN_INK_PIXELS = 8;
/// A pixel that the text changes by less than this is left as it was.
constexpr float UNCHANGED = 1.02f;
/// How long a text that was still fading is given to settle before it is judged again.
constexpr float FADE_S = 1.2f;
/// A change of a text's alpha between the two pictures by more than this means it was fading.
constexpr float FADING = 0.01f;
constexpr float SETTLE_S = 0.5f;
/// An element drawn fainter than this is not seen, and its place is not compared across shapes.
constexpr float SEEN_ALPHA = 0.05f;
/// A box of a view at least this share of the screen both ways stands for a panel, which a screen keeps
/// open, or shut, as its window changes shape.
constexpr float KEPT_PANEL_SHARE = 0.15f;

/// How far a popup's title keeps from its close button, as a share of the button's width: 20 pixels of 76.
constexpr float TITLE_MARGIN = 0.25f;
/// A framed box at least this share of the screen's height both ways is judged for the room it leaves; an
/// empty band across it larger than this share of its height leaves it empty, as one down its middle larger
/// than the next share of its width does: a column of nothing between two things reads as a hole only where
/// it is wider, as a name and a count at the two ends of a row of a ladder stand apart by half of it. A layer
/// over it at least the last share of it both ways is part of its face.
constexpr float ROOM_BOX_SHARE = 0.12f;
constexpr float EMPTY_BAND_SHARE = 0.4f;
constexpr float EMPTY_COLUMN_SHARE = 0.55f;
/// A screen's empty band across, at one shape, larger than this share of its height, where at each other
/// shape it is less than the next share of that band, leaves the room of that shape empty.
constexpr float ONE_SHAPE_BAND_SHARE = 0.2f;
constexpr float FILLED_AT_OTHER_SHAPES = 0.5f;
/// A box at one shape taller than this share more than at each other, which leaves this share of what it has
/// grown by empty, has grown round nothing.
constexpr float STRETCHED_SHARE = 0.1f;
constexpr float EMPTIED_SHARE = 0.75f;
constexpr float FACE_SHARE = 0.9f;
/// The least alpha of a box's face that hides what lies under it: a veil, as a lock's, is lighter.
constexpr float SOLID_FACE = 0.9f;
/// From this share of its size a box's empty band is printed with LAYOUT_PRINT.
constexpr float ROOM_PRINT_SHARE = 0.2f;
constexpr float SECOND_PICTURE_S = 0.3f;
/// The sine of the scene's time at which the showroom's card, which it raises, stands nearly at its highest.
constexpr float CARDS_TOP = 0.995f;
/// How long home's season pass panel takes to fade out as it turns, before it fades back in, and a swipe that
/// turns it.
constexpr float FADE_OUT_S = 0.5f;
constexpr float TURN_DRAG = 400.0f;
/// A rise of the collection power, and how long its toast takes to slide in.
constexpr uint64_t START_POWER = 1200;
constexpr uint64_t POWER_GAIN = 85;
constexpr float TOAST_IN_S = 0.5f;
/// The messages that a new account's inbox holds: two bring items and two do not.
constexpr int INBOX_MESSAGES = 4;
/// How far across the gear screen's toast is moved to stand over the gear's name in the panel beside the
/// unit.
constexpr Vector2 TOAST_OVER_THE_GEARS_NAME{450.0f, 0.0f};
constexpr int GEAR_SLOT = 5;
/// A drag of the gear screen's strip that brings its recipe tree into sight.
constexpr Vector2 TO_THE_GEARS_TREE{-900.0f, 0.0f};
/// Where the gear screen's camera once stood, and how it turned, framing the unit's stage too high.
constexpr Vector3 GEAR_CAMERA_ONCE{0.0f, 1.5f, -9.5f};
constexpr Vector3 GEAR_CAMERA_ONCE_TURN{5.0f, 0.0f, 0.0f};
/// Where home's teaser of the club's battles once stood, beside the dungeon, behind the sign's name.
constexpr Vector3 TEASER_BEHIND_ITS_NAME{0.0f, 0.0f, -2.2f};
/// What a special offer on home has left to run: a day's countdown, in hours and minutes.
constexpr double OFFER_HOURS_LEFT = 23.5;
/// The size that the arena card's reward pictures once had, wider than their slots.
constexpr Vector2 WIDE_PICTURE{116.0f, 116.0f};
/// A middle band of a picture, between its rounded corners, as the arena's once showed; and the theme's ink.
constexpr Rect MIDDLE_BAND{0.0f, 0.35f, 1.0f, 0.3f};
constexpr Color INK{0.043f, 0.051f, 0.122f, 1.0f};
/// The share of a button's or a tab's words that its list or the screen's edge must leave, at the least, when
/// it shows them at all.
constexpr float WORD_LEFT_SHARE = 0.5f;
/// How far the daily login's tabs are pushed along their strip, two-thirds of a tab, so that its end cuts the
/// last one's name, which starts past its icon.
constexpr float PUSHED_TABS = 160.0f;
/// How far the filter and sort popup's list is pushed back from its second choice, so that a third of the
/// first one's row shows at its top, with the edge of its tick box.
constexpr float EDGE_OF_A_TICK_BOX = 24.0f;
/// How much a tab is grown to stand past the height of its row.
constexpr float GROWN_TAB = 3.0f;
/// The share of a scene's picture that the screen covers from which it passes under the screen. A text passes
/// under it only wholly: one that shows in part, however small, reads cut off.
constexpr float PASSES_UNDER_SHARE = 0.5f;
constexpr int SCREEN_HEIGHT = 720;
/// Of the widgets of home, CI's sample of the deeper tour takes every so many, from the first.
constexpr int SAMPLE_EVERY = 6;
constexpr int SAMPLE_STOPS = 4;
/// Heroes strong enough to win the campaign's first battles by themselves, and one of those battles.
constexpr uint64_t HEROES[] = {1001, 1002, 1003};
constexpr DCampaignAddress HERO_BATTLE{10001, 0, 1, 0};
constexpr uint64_t HERO_LEVEL = 30;
constexpr float BATTLE_PATIENCE_S = 240.0f;
constexpr float HUD_SLIDE_S = 3.0f;
/// The activity whose reward the first map of the heroes' campaign holds, where that reward stands, and how
/// long the map takes to scroll to it.
constexpr uint64_t FIRST_MAP_REWARD_ACTIVITY = 10201;
constexpr DCampaignAddress FIRST_MAP_REWARD{10001, 0, 3, 0};
constexpr float SCROLL_S = 2.0f;
/// A player new enough that the arena and the friendly battles are still locked.
constexpr int NEW_PLAYERS_LEVEL = 3;
/// By which a new player has met the arena, the clubs and the season pass.
constexpr int FIRST_FEATURES_LEVEL = 7;
/// How far a lone card of a row of offers stood from the middle.
constexpr float LONE_CARD_SHIFT = 464.0f;
/// The two battles of one column of the heroes' first map, and how far apart they once stood, and further
/// crowded.
constexpr DCampaignAddress UPPER_OF_A_COLUMN{10001, 0, 2, 0};
constexpr DCampaignAddress LOWER_OF_A_COLUMN{10001, 0, 2, 1};
constexpr float COLUMN_ONCE = 281.0f;
constexpr float COLUMN_CROWDED = 230.0f;
/// The heroes' hard battle whose name is the longest of the map's, in sight beside its first reward.
constexpr std::string_view LONGEST_HARD_NAME = "CAMPAIGN_BATTLE_HARD_GLOOMWYRM_LAIR";
/// The longest name of a battle of the heroes' hard path in any language that ships.
constexpr std::string_view ITALIAN_HARD_NAME = "Tana del Drago della Tenebra (difficile)";
/// The heroes' battle that may be tried only so often a day.
constexpr DCampaignAddress LIMITED_BATTLE{10001, 0, 2, 0};
/// The heroes' second battle and their third, which a new player chooses on the map, and one of the next
/// map's, which the player looks ahead to.
constexpr DCampaignAddress NEW_PLAYERS_BATTLES[] = {{10001, 0, 1, 0}, {10001, 0, 2, 0}, {10001, 1, 1, 0}};
/// The new player's battle with squad rules, and what was planted on it: the text area's full height and how
/// far its ribbon was raised, in UI units.
constexpr DCampaignAddress MOSS_BRIDGE = {10001, 1, 1, 0};
constexpr float FULL_TEXT_AREA = 220.0f;
/// The share of the screen's width that the map keeps between a battle's squad rules and its details at
/// least: a quarter of it at 16:9 and 4:3. Once it was a strip of a sixth.
constexpr float MAP_SHARE_BETWEEN_PANELS = 0.2f;
constexpr float RAISED_RIBBON = 24.0f;
/// The "Required" ribbon as it once stood on a card of the squad rules: its size, and its place at the top.
constexpr Vector2 ONCE_RIBBON_SIZE{96.0f, 30.0f};
constexpr Vector2 ONCE_RIBBON_PLACE{0.0f, 12.0f};
/// How far a dock button of home was shrunk, to under 40 pixels of a 1280 by 720 screen, and how far a row's
/// badge was raised past its list's top.
constexpr Vector3 SHRUNK_BUTTON{0.35f, 0.35f, 1.0f};
constexpr float RAISED_BADGE = 30.0f;
/// Gold that pays for a few levels of a unit's training and not for all.
constexpr int64_t TRAINING_GOLD = 600;
/// How far a battle's details once stood in from the screen's right edge, in UI units; the battle beyond them
/// whose card was put under their edge; and the share of the strip that its card then reached into.
constexpr float SLIVER_INSET = 12.0f;
constexpr DCampaignAddress BEYOND_THE_DETAILS{10001, 1, 0, 0};
constexpr float EDGE_SHARE_IN_THE_STRIP = 0.5f;
/// How near a planted button stands to a text beside it, as the special offer's title once stood to its close
/// button, and how far off a button that keeps a margin stands.
constexpr float NEAR_GAP = 4.0f;
constexpr float CLEAR_GAP = 12.0f;
/// The heroes' battles, normal and hard, and those at the edges of their map: the first and the last, the
/// upper and the lower of a column, whose lower one has squad rules, and the first and the last of the hard
/// path along the map's bottom.
constexpr DCampaignAddress HEROES_BATTLES[] = {{10001, 0, 0, 0}, {10001, 0, 1, 0}, {10001, 0, 2, 0},
                                               {10001, 0, 2, 1}, {10001, 0, 3, 0}, {10001, 1, 0, 0},
                                               {10001, 1, 1, 0}, {10001, 1, 2, 0}, {10002, 0, 0, 0},
                                               {10002, 0, 1, 0}, {10002, 1, 0, 0}, {10002, 1, 1, 0}};
constexpr DCampaignAddress EDGE_BATTLES[] = {{10001, 0, 0, 0}, {10001, 1, 2, 0}, {10001, 0, 2, 0},
                                             {10001, 0, 2, 1}, {10002, 0, 0, 0}, {10002, 1, 1, 0}};
/// The villains' battles, both on their one map.
constexpr DCampaignAddress VILLAINS_BATTLES[] = {{10003, 0, 0, 0}, {10003, 0, 1, 0}};
/// The floor of the dungeon's first map that the sample player stands on, and how much further right the
/// dungeon's VIP button once stood.
constexpr size_t PLAYERS_FLOOR = 2;
constexpr Vector2 VIP_ONCE_FURTHER_RIGHT{160.0f, 0.0f};
/// How much larger than now the crest of a club's founding once stood on each side, and the size of a primary
/// button's words.
constexpr Vector2 CREST_ONCE_LARGER{10.0f, 10.0f};
constexpr float PRIMARY_WORDS = 34.0f;
/// How much shorter than what it holds the window of the limited-time arena's join once was.
constexpr float JOIN_ONCE_SHORTER = 80.0f;
/// The level from which a player takes part in the club's expeditions, and a club's crest.
constexpr int EXPEDITIONS_LEVEL = 15;
constexpr uint64_t LANTERN_CREST = 14101;

/// More friends than the gift's picker shows at its most.
constexpr int MANY_FRIENDS = 14;
/// How wide the hill's paid skip of the rest once stood, beside the video's.
constexpr float SKIP_ONCE_WIDE = 254.0f;
/// How much wider the item finder's attempts' panel is than it once was, too narrow for its words.
constexpr Vector2 ATTEMPTS_ONCE_NARROWER{100.0f, 0.0f};
/// A player's record that fills every part of the profile: a season's score, a rank on the hill, VIP for a
/// few days, two saved squads and the sample trophies.
constexpr uint64_t PROFILE_PVP_SCORE = 640;
constexpr uint64_t PROFILE_KOTH_RANK = 12;
constexpr uint64_t PROFILE_VIP_S = 3 * 24 * 3600;
constexpr int PROFILE_SQUAD_UNITS = 5;
constexpr int PROFILE_SQUAD_SPELLS = 2;
/// A club war under way, and the base of the rival club whose defence holds three squads.
constexpr int64_t CLUB_WAR_BATTLE_PHASE = 3;
constexpr uint64_t CLUB_WAR_DEFINITION = 15001;
constexpr std::string_view DEFENDED_BASE = "sunken_shrine";
/// The age of an account whose hill defence has been attacked, every attack of the sandbox's history since.
constexpr uint64_t HISTORY_ACCOUNT_AGE_S = 2 * 24 * 3600;
/// Gold enough for a pack of the store.
constexpr int64_t PACK_GOLD = 20000;
constexpr uint64_t PROFILE_TROPHIES[] = {80, 81};
/// Every trophy of the game data, more than the shelf shows at once; how far a player drags it, more than a
/// row's width; the share of a row's picture that its model covers at least; and by how much a channel of a
/// pixel changes at least where the model is drawn.
constexpr uint64_t SHELF_TROPHIES[] = {80, 81, 82, 83};
constexpr float SHELF_DRAG = 300.0f;
constexpr float MODEL_SHARE_OF_ITS_PICTURE = 0.03f;
constexpr int MODEL_CHANNEL_CHANGE = 24;

/// The widgets of home that lead to a club's screens, and the sample club that a player joins.
constexpr std::string_view CLUB_STOPS[] = {"Social", "Club"};
constexpr std::string_view CLUB_SEARCH = "iron";
/// A search that no sample club answers.
constexpr std::string_view CLUB_SEARCH_NONE = "quokka";
constexpr const char* SOCIAL_STOP = "HomeView/Rect/Dock/SocialButton";
/// The widgets of home, by their names, whose screens' screens the deepest tour takes: those of units, the
/// store, clubs, the arena and battles. CI plays the first; `scripts/soak` plays all.
constexpr std::string_view DEEPEST_STOPS[] = {"InventoryButton",   "StoreButton",   "SocialButton",
                                              "ClubDungeonButton", "ClubWarButton", "KothButton",
                                              "BattleButton"};
constexpr std::string_view DEEPEST_SAMPLE = DEEPEST_STOPS[0];

/// The views that show over every screen, and under which nothing else should lie.
constexpr std::string_view TOP_BAR = "HudView";
constexpr std::string_view CHAT_STRIP = "ChatPreviewView";
/// Those that come and go over whatever shows, and are no part of a screen's layout. The numbers that fly
/// over a fight are judged frame by frame by a journey of their own.
constexpr std::string_view PASSING[] = {"ToastView", "AlertTextView", "BattleFlyingAlertTextView",
                                        "BattleFlyingTextView"};
constexpr std::string_view FLYING_OVER_A_FIGHT[] = {"BattleFlyingAlertTextView", "BattleFlyingTextView"};
/// Those whose elements stand over the units of a scene, wherever its camera shows them: as the camera eases
/// to frame the units anew at another shape, they move with it.
constexpr std::string_view OVER_THE_SCENE[] = {"BattleHealthBarsView"};

/// What the group at and above it leaves of the graphic's alpha; none when it is not drawn at all, as a text
/// field's hint beside a text.
float ShownAlpha(const Ref<Graphic>& graphic) {
    if (!graphic->IsActiveAndEnabled()) {
        return 0.0f;
    }
    return graphic->GetColor().a * graphic->TintAlpha() *
           CanvasGroup::EffectOn(*graphic->GetTransform()).alpha;
}

/// A control with no graphic of its own shows as its group does.
float ShownAlpha(const Ref<Selectable>& control) {
    const Ref<Graphic> graphic = control->TargetGraphic();
    return graphic ? ShownAlpha(graphic) : CanvasGroup::EffectOn(*control->GetTransform()).alpha;
}

/// The views of the guidance that stands over a screen to explain it.
bool IsGuidance(const Ref<AView>& view) {
    return view->TypeName().starts_with("Tutorial") || view->TypeName() == "SeekerView";
}

bool OnlyIsShowing(const Ref<AView>& view) {
    if (!view || !view->HasFields() || !view->IsShowing()) {
        return false;
    }
    // A view whose canvas is switched off draws nothing, as the battle's menu behind the glossary it opens.
    const Ref<Canvas> canvas =
        view->GetSceneObject()->GetComponentInChildren<Canvas>(Search::IncludeInactive);
    return !canvas || canvas->IsEnabled();
}

/// The part of the screen that the masks above it leave; empty when they hide it all.
Rect Unmasked(const Ref<Component>& element, Rect bounds) {
    for (Ref<Transform> at = element->GetTransform()->Parent(); at; at = at->Parent()) {
        // A mask that is switched off clips nothing.
        if (const Ref<RectMask> mask = at->GetSceneObject()->GetComponent<RectMask>();
            mask && mask->IsActiveAndEnabled()) {
            const Rect clip = mask->ClipRect();
            const Ref<RectTransform> rect = mask->GetRectTransform();
            bounds = bounds.Intersection(
                Rect::FromMinMax(rect->LocalToScreen(clip.Min()), rect->LocalToScreen(clip.Max())));
        }
    }
    return bounds;
}

/// Where a list that scrolls one way clips the element the other way, as a chosen tab that grows past the
/// height of its row: that part can never be scrolled into sight. The list; null when no list does. What an
/// inner list leaves of the element is what an outer one may cut: a card that a grid in a row's card hides
/// below its end is cut by the grid, which scrolls to it, and not by the row.
Ref<ScrollView> ClippedAcross(const Ref<Component>& element, const Rect& bounds) {
    Rect left = bounds;
    for (Ref<Transform> at = element->GetTransform()->Parent(); at; at = at->Parent()) {
        const Ref<RectMask> mask = at->GetSceneObject()->GetComponent<RectMask>();
        if (!mask || !mask->IsActiveAndEnabled()) {
            continue;
        }
        const Ref<ScrollView> list = at->GetSceneObject()->GetComponentInParent<ScrollView>();
        const Rect clip = mask->ClipRect();
        const Ref<RectTransform> rect = mask->GetRectTransform();
        const Rect shown = left.Intersection(
            Rect::FromMinMax(rect->LocalToScreen(clip.Min()), rect->LocalToScreen(clip.Max())));
        if (shown.IsEmpty()) {
            return nullptr;
        }
        const bool cutAcross = shown.width < left.width - TOLERANCE;
        const bool cutAlong = shown.height < left.height - TOLERANCE;
        if (list && ((cutAcross && !list->IsHorizontal()) || (cutAlong && !list->IsVertical()))) {
            return list;
        }
        left = shown;
    }
    return nullptr;
}

/// Where the nearest mask above the element that belongs to no list clips it, as the window of a line that
/// scrolls sideways: none when no such mask clips it. A list's own mask cuts the rows that it scrolls past,
/// which the rules of lists judge.
std::optional<Rect> WindowClip(const Ref<Component>& element) {
    for (Ref<Transform> at = element->GetTransform()->Parent(); at; at = at->Parent()) {
        const Ref<RectMask> mask = at->GetSceneObject()->GetComponent<RectMask>();
        if (!mask || !mask->IsActiveAndEnabled()) {
            continue;
        }
        const Ref<RectTransform> rect = mask->GetRectTransform();
        const Ref<ScrollView> list = at->GetSceneObject()->GetComponentInParent<ScrollView>();
        if (list && (list->GetSceneObject() == at->GetSceneObject() || list->Viewport() == rect)) {
            return std::nullopt;
        }
        const Rect clip = mask->ClipRect();
        return Rect::FromMinMax(rect->LocalToScreen(clip.Min()), rect->LocalToScreen(clip.Max()));
    }
    return std::nullopt;
}

/// Whether a window that belongs to no list is too small, one way, for the text it clips: wherever the text
/// stands in it, or passes through it as it scrolls, it is cut, at both ends once it is on its way.
bool IsCutAtBothEnds(const Ref<Component>& text, const Rect& glyphs) {
    const std::optional<Rect> window = WindowClip(text);
    return window && (glyphs.width > window->width + TOLERANCE || glyphs.height > window->height + TOLERANCE);
}

bool IsMasked(const Ref<Component>& element, const Rect& bounds) {
    const Rect left = Unmasked(element, bounds);
    return left.width < bounds.width - TOLERANCE || left.height < bounds.height - TOLERANCE;
}

/// Whether a group that hides what it holds keeps its place among what a layout lines up, as an invisible
/// choice that stands where it shows at other times.
bool KeepsAPlace(const Ref<CanvasGroup>& hidden) {
    const Ref<Transform> parent = hidden->GetTransform()->Parent();
    const Ref<LayoutElement> element = hidden->GetSceneObject()->GetComponent<LayoutElement>();
    return hidden->IsActiveAndEnabled() && hidden->Alpha() <= 0.05f && parent &&
           parent->GetSceneObject()->GetComponent<LayoutGroup>() && !(element && element->IgnoresLayout());
}

/// What the list's own mask leaves on the screen; none when the list has no mask.
std::optional<Rect> ListClip(const Ref<ScrollView>& list) {
    const Ref<RectMask> mask = list->GetSceneObject()->GetComponent<RectMask>();
    const Ref<RectTransform> viewport = list->Viewport();
    if (!mask || !viewport || !mask->IsActiveAndEnabled()) {
        return std::nullopt;
    }
    const Ref<RectTransform> rect = mask->GetRectTransform();
    const Rect clip = mask->ClipRect();
    return Rect::FromMinMax(rect->LocalToScreen(clip.Min()), rect->LocalToScreen(clip.Max()));
}

float Along(const Rect& bounds, bool vertical) {
    return vertical ? bounds.height : bounds.width;
}

/// Whether a drag along the way can bring more of the list's content into sight: the list moves that way and
/// its content, whole, is longer than its room.
bool CanScrollOn(const Ref<ScrollView>& list, bool vertical) {
    const Ref<RectTransform> viewport = list->Viewport();
    if (!(vertical ? list->IsVertical() : list->IsHorizontal()) || !viewport || !list->Content()) {
        return false;
    }
    const Axis axis = vertical ? Axis::Vertical : Axis::Horizontal;
    const float whole = list->WholeContentLength(axis);
    const float length = whole >= 0 ? whole : Along(list->Content()->Size(), axis);
    return length > Along(viewport->Size(), axis) + TOLERANCE;
}

/// The longest stretch along the axis, within `span`, that none of the intervals covers.
float LongestGap(std::vector<std::pair<float, float>> taken, std::pair<float, float> span) {
    std::ranges::sort(taken);
    float longest = 0.0f;
    float at = span.first;
    for (const auto& [from, to] : taken) {
        longest = std::max(longest, std::min(from, span.second) - at);
        at = std::max(at, to);
    }
    return std::max(longest, span.second - at);
}

bool Overlap(const Rect& one, const Rect& other) {
    const Rect shared = one.Intersection(other);
    return shared.width > TOLERANCE && shared.height > TOLERANCE;
}

bool AreNested(const Ref<Component>& one, const Ref<Component>& other) {
    const Transform& a = *one->GetTransform();
    const Transform& b = *other->GetTransform();
    return &a == &b || a.IsChildOf(b) || b.IsChildOf(a);
}

/// Whether `one` is drawn before `other`, and so under it: of two objects of one canvas, the earlier in the
/// hierarchy, depth first.
bool IsDrawnBefore(const Transform& one, const Transform& other) {
    const auto indices = [](const Transform& of) {
        std::vector<int> path;
        for (Ref<Transform> at = of.GetSceneObject()->GetTransform(); at; at = at->Parent()) {
            path.push_back(at->SiblingIndex());
        }
        std::ranges::reverse(path);
        return path;
    };
    return std::ranges::lexicographical_compare(indices(one), indices(other));
}

/// Whether the two lie in two entries that a layout group lines up, as two slots of a row of rewards: the
/// group places its entries apart, so what one entry draws beyond its own place lies over its neighbour.
bool AreInTwoEntries(const Ref<Component>& one, const Ref<Component>& other) {
    const Transform& far = *other->GetTransform();
    for (Ref<Transform> at = one->GetTransform()->Parent(); at; at = at->Parent()) {
        if (far.IsChildOf(*at)) {
            const Ref<LayoutGroup> group = at->GetSceneObject()->GetComponent<LayoutGroup>();
            return group && group->IsEnabled();
        }
    }
    return false;
}

/// What the scenes under the screen show off: home's teaser of the club's battles, in the world beside the
/// dungeon, for the widget of the screen that leads to it, and the card that floats behind a unit in the
/// showroom of the unit screens, with its tier's effect.
std::vector<Ref<Transform>> Showpieces() {
    std::vector<Ref<Transform>> showpieces;
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<HomeScene>& home : root->GetComponentsInChildren<HomeScene>()) {
                const Ref<Transform>& teaser = home->ClubBattleAssetContainer();
                if (home->IsActiveAndEnabled() && teaser && teaser->GetSceneObject()->IsActiveInHierarchy()) {
                    showpieces.push_back(teaser);
                }
            }
            for (const Ref<AUnitBackdrop>& backdrop : root->GetComponentsInChildren<AUnitBackdrop>()) {
                if (backdrop->IsActiveAndEnabled()) {
                    showpieces.push_back(backdrop->GetTransform());
                }
            }
        }
    }
    return showpieces;
}

/// The units that the scenes' stages show: every model of a unit that stands in a scene and is drawn.
std::vector<Ref<UnitSubObjectRefComponent>> StageUnits() {
    std::vector<Ref<UnitSubObjectRefComponent>> units;
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<UnitSubObjectRefComponent>& unit :
                 root->GetComponentsInChildren<UnitSubObjectRefComponent>()) {
                if (unit->IsActiveAndEnabled()) {
                    units.push_back(unit);
                }
            }
        }
    }
    return units;
}

/// Relative luminance of an sRGB colour. Each channel's linear value is worked out once, since every check
/// reads thousands of pixels.
float Luminance(Color32 pixel) {
    static const std::array<float, 256> LINEAR = [] {
        std::array<float, 256> linear{};
        for (size_t channel = 0; channel < linear.size(); ++channel) {
            const float value = static_cast<float>(channel) / 255.0f;
            linear[channel] = value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
        }
        return linear;
    }();
    return 0.2126f * LINEAR[pixel.r] + 0.7152f * LINEAR[pixel.g] + 0.0722f * LINEAR[pixel.b];
}

float Contrast(float one, float other) {
    return (std::max(one, other) + 0.05f) / (std::min(one, other) + 0.05f);
}

/// A quick reading of the contrast of a text's ink with the pixels around it, on the drawn picture. It
/// reads the text's whole line box, so a thin or small text, whose strokes cover little of it, reads low.
std::optional<float> ContrastOf(const Bitmap& picture, const Rect& bounds, float toPixels) {
    const int left = static_cast<int>(std::floor(bounds.x * toPixels));
    const int bottom = static_cast<int>(std::floor(bounds.y * toPixels));
    const int right = static_cast<int>(std::ceil(bounds.XMax() * toPixels));
    const int top = static_cast<int>(std::ceil(bounds.YMax() * toPixels));
    if (left - RING < 0 || bottom - RING < 0 || right + RING >= picture.Width() ||
        top + RING >= picture.Height() || right <= left || top <= bottom) {
        return std::nullopt;
    }
    std::vector<float> ring;
    std::vector<float> inside;
    for (int y = bottom - RING; y <= top + RING; ++y) {
        for (int x = left - RING; x <= right + RING; ++x) {
            const float luminance = Luminance(picture.Pixel(x, y));
            const bool isInside = x >= left && x < right && y >= bottom && y < top;
            (isInside ? inside : ring).push_back(luminance);
        }
    }
    std::ranges::nth_element(ring, ring.begin() + ring.size() / 2);
    const float background = ring[ring.size() / 2];
    // Ranked by contrast, not by difference in luminance: on a bright face, a dark outline stands out more
    // than a white fill that lies nearer in luminance, and it is the outline that carries such a label.
    for (float& each : inside) {
        each = Contrast(each, background);
    }
    const auto ink = inside.begin() + static_cast<std::ptrdiff_t>(inside.size() * INK_SHARE);
    std::ranges::nth_element(inside, ink, std::greater{});
    return *ink;
}

/// The luminance of what lies around a text, read on the ring of pixels around its line box; none where the
/// ring passes the picture's edge.
std::optional<float> GroundOf(const Bitmap& picture, const Rect& bounds, float toPixels) {
    const int left = static_cast<int>(std::floor(bounds.x * toPixels)) - RING;
    const int bottom = static_cast<int>(std::floor(bounds.y * toPixels)) - RING;
    const int right = static_cast<int>(std::ceil(bounds.XMax() * toPixels)) + RING;
    const int top = static_cast<int>(std::ceil(bounds.YMax() * toPixels)) + RING;
    if (left < 0 || bottom < 0 || right >= picture.Width() || top >= picture.Height() || right <= left ||
        top <= bottom) {
        return std::nullopt;
    }
    std::vector<float> ring;
    for (int y = bottom; y <= top; ++y) {
        for (int x = left; x <= right; ++x) {
            if (x < left + RING || x > right - RING || y < bottom + RING || y > top - RING) {
                ring.push_back(Luminance(picture.Pixel(x, y)));
            }
        }
    }
    std::ranges::nth_element(ring, ring.begin() + ring.size() / 2);
    return ring[ring.size() / 2];
}

/// Whether a text is filled darker than the bright face it stands on, as ink on a gold pill: the theme gives
/// a label on a bright face a light fill that its ink outline carries, as every button's.
bool IsDarkOnABrightFace(Color fill, std::optional<float> ground) {
    const Color32 ink{static_cast<uint8_t>(std::lround(std::clamp(fill.r, 0.0f, 1.0f) * 255)),
                      static_cast<uint8_t>(std::lround(std::clamp(fill.g, 0.0f, 1.0f) * 255)),
                      static_cast<uint8_t>(std::lround(std::clamp(fill.b, 0.0f, 1.0f) * 255)), 255};
    return ground && *ground >= BRIGHT_FACE && Luminance(ink) < *ground;
}

/// The contrast of a text with what lies under each of its pixels, from the picture drawn with it and the
/// same picture drawn without it: this judges the strokes themselves, each against the ground it covers. The
/// inks that lighten the ground and those that darken it are judged apart, and the text by the clearer: a
/// white fill outlined in ink reads by its outline on gold, and by its fill on night, where the outline
/// hardly shows.
/// The share of the pixels within `bounds` that one picture shows otherwise than the other, by at least
/// `MODEL_CHANNEL_CHANGE` in a channel: what a model drawn there covers, when only the model differs.
float ShareDrawnOtherwise(const Bitmap& with, const Bitmap& without, const Rect& bounds, float toPixels) {
    const int left = std::max(0, static_cast<int>(bounds.x * toPixels));
    const int bottom = std::max(0, static_cast<int>(bounds.y * toPixels));
    const int right = std::min(with.Width(), static_cast<int>(bounds.XMax() * toPixels));
    const int top = std::min(with.Height(), static_cast<int>(bounds.YMax() * toPixels));
    int drawn = 0;
    int all = 0;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const Color32 a = with.Pixel(x, y);
            const Color32 b = without.Pixel(x, y);
            const int change = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            drawn += change >= MODEL_CHANNEL_CHANGE ? 1 : 0;
            ++all;
        }
    }
    return all > 0 ? static_cast<float>(drawn) / static_cast<float>(all) : 0.0f;
}

float ContrastUnder(const Bitmap& with, const Bitmap& without, const Rect& bounds, float toPixels) {
    // Outlines, shadows and glows reach past the line box.
    const int left = std::max(0, static_cast<int>(std::floor(bounds.x * toPixels)) - RING);
    const int bottom = std::max(0, static_cast<int>(std::floor(bounds.y * toPixels)) - RING);
    const int right = std::min(with.Width(), static_cast<int>(std::ceil(bounds.XMax() * toPixels)) + RING);
    const int top = std::min(with.Height(), static_cast<int>(std::ceil(bounds.YMax() * toPixels)) + RING);
    std::vector<float> lighter;
    std::vector<float> darker;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const float drawn = Luminance(with.Pixel(x, y));
            const float ground = Luminance(without.Pixel(x, y));
            const float contrast = Contrast(drawn, ground);
            if (contrast >= UNCHANGED) {
                (drawn > ground ? lighter : darker).push_back(contrast);
            }
        }
    }
    const auto strokes = [](std::vector<float>& ink) {
        if (ink.size() < MIN_INK_PIXELS) {
            return 1.0f;
        }
        const auto stroke = ink.begin() + static_cast<std::ptrdiff_t>(ink.size() * STROKE_SHARE);
        std::ranges::nth_element(ink, stroke, std::greater{});
        return *stroke;
    };
    return std::max(strokes(lighter), strokes(darker));
}

/// What one shape of one screen shows.
struct Element {
    Ref<Component> component;
    std::string name;
    Rect bounds;
};

/// Whether the text is a control's own words, which the kit greys while the control cannot be used: a label
/// button's, a cost button's words and cost, a label toggle's. That grey is meant to read faint on its dimmed
/// face.
bool IsGreyedByTheKit(const Ref<TextGraphic>& text, const Ref<Selectable>& control) {
    const Component* words = text.Get();
    if (const auto button = Cast<Tessark::UI::LabelButton>(control)) {
        return button->GetLabel().Get() == words;
    }
    if (const auto button = Cast<Tessark::UI::CostButton>(control)) {
        return button->GetLabel().Get() == words || button->CostLabel().Get() == words;
    }
    if (const auto toggle = Cast<Tessark::UI::LabelToggle>(control)) {
        return toggle->GetLabel().Get() == words;
    }
    return false;
}

/// Whether a template marks the text, or what holds it, as faded on purpose (`with="FadedLook"`), and it is
/// faded now: its group shows it at less than full strength, or the control that holds it cannot be tapped.
/// A locked or disabled look is meant to read faint; the template says so, not the check.
bool IsFadedOnPurpose(const Ref<TextGraphic>& text) {
    const Ref<Selectable> control = text->GetSceneObject()->GetComponentInParent<Selectable>();
    if (control && !control->IsInteractable() && IsGreyedByTheKit(text, control)) {
        return true;
    }
    const Ref<FadedLook> look = text->GetSceneObject()->GetComponentInParent<FadedLook>();
    if (!look) {
        return false;
    }
    return CanvasGroup::EffectOn(*text->GetTransform()).alpha < 1.0f - FADING ||
           (control && !control->IsInteractable());
}

/// Whether a template marks the element, or what holds it, as put away past an edge of the screen at times
/// (`with="PutAway"`), as the battle's spell tray between turns, and it stands wholly past the edge now. Cut
/// by the edge, it is seen and is named as anything else.
bool IsPutAwayOnPurpose(const Element& element, const Rect& screen) {
    return element.component->GetSceneObject()->GetComponentInParent<PutAway>() &&
           !screen.Overlaps(element.bounds);
}

/// Whether the graphic lies over the whole screen and takes the taps beside what stands over it, and either
/// dims what lies under it or closes what stands over it when tapped. A clear area that only takes drags, as
/// home's, on which the world pans, is no scrim: the scene under it shows as it is.
bool IsScrim(const Ref<Graphic>& graphic) {
    const Rect bounds = graphic->GetRectTransform()->ScreenBounds();
    return graphic->IsRaycastTarget() && bounds.width >= Screen::Size().x &&
           bounds.height >= Screen::Size().y &&
           (ShownAlpha(graphic) > 0.05f || graphic->GetSceneObject()->GetComponent<Selectable>());
}

/// The copy of a row that the element's list pins at its edge while the row itself is out of sight, as the
/// player's own place at a board's foot, when it shows: the list's rows scroll under it as under the list's
/// edge, so that what it hides of one is cut there, as at the edge, and not covered. Null for an element of
/// no such list.
Ref<RectTransform> PinnedRowOver(const Ref<Component>& element) {
    const Ref<WrappedScrollRect> list = element->GetSceneObject()->GetComponentInParent<WrappedScrollRect>();
    if (!list || !list->Content() || !element->GetTransform()->IsChildOf(*list->Content())) {
        return nullptr;
    }
    for (const Ref<WrappedScrollRectListItem>& row :
         list->GetSceneObject()->GetComponentsInChildren<WrappedScrollRectListItem>()) {
        if (!row->GetTransform()->IsChildOf(*list->Content()) &&
            row->GetSceneObject()->IsActiveInHierarchy() && row->IsVisible()) {
            return row->GetRectTransform();
        }
    }
    return nullptr;
}

/// Whether the view lays something over the whole screen that takes the taps beside it.
bool HasScrim(const Ref<AView>& view) {
    return std::ranges::any_of(view->GetSceneObject()->GetComponentsInChildren<Graphic>(), IsScrim);
}

/// What the view shows over the rest of itself behind a scrim of its own, as an explanation over a lobby: the
/// scrim's parent, beside which all of the view is dimmed and out of reach. Null where the view's scrim lies
/// under the whole view, as a popup's does.
Ref<Transform> InnerPopup(const Ref<AView>& view) {
    const Transform& root = *view->GetSceneObject()->GetTransform();
    Ref<Transform> popup;
    for (const Ref<Graphic>& graphic : view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
        const Ref<Transform> parent = graphic->GetTransform()->Parent();
        if (IsScrim(graphic) && parent && &*parent != &root) {
            popup = parent;
        }
    }
    return popup;
}

/// Whether a text's template ends it in an ellipsis where it runs out of room.
bool EndsInAnEllipsis(TextGraphic& text) {
    const std::optional<Field> overflow = FindField(text, "_overflow");
    return overflow && overflow->value.As<TextOverflow>() != nullptr &&
           *overflow->value.As<TextOverflow>() == TextOverflow::Ellipsis;
}

/// The size at which a text's words are drawn: the size that its box fits them to, below the size that it was
/// set, by its template or by its row. A chosen tab grown about its middle draws its name no smaller.
float DrawnSize(const Ref<TextGraphic>& text) {
    return text->CurrentLayout().FittedSize();
}

/// The size at which a text's words reach the player: drawn, in pixels of the screen as if it stood 1080
/// high, whatever its canvas's scale and the scale of what holds it.
float PixelsAtReadingHeight(const Ref<TextGraphic>& text) {
    const Ref<RectTransform> rect = text->GetRectTransform();
    const float perUnit = Distance(rect->LocalToScreen({0.0f, 1.0f}), rect->LocalToScreen({0.0f, 0.0f}));
    return DrawnSize(text) * perUnit * READ_AT_HEIGHT / static_cast<float>(Screen::Size().y);
}

/// Saves a squad of the player's first units and spells for each mode that a profile shows.
void SaveSquadsForTheProfile(serverproto::Player& player) {
    for (const serverproto::GameMode mode :
         {serverproto::GAME_MODE_PVP, serverproto::GAME_MODE_KOTH_DEFENSE}) {
        serverproto::PlayerSquadSelection& squad = *player.add_squad_selections();
        squad.set_game_mode(mode);
        for (const serverproto::Unit& unit : player.unit_inventory()) {
            if (squad.unit_ids_size() < PROFILE_SQUAD_UNITS) {
                squad.add_unit_ids(unit.definition_id());
            }
        }
        for (const serverproto::Spell& spell : player.spell_inventory()) {
            if (squad.spell_ids_size() < PROFILE_SQUAD_SPELLS) {
                squad.add_spell_ids(spell.definition_id());
            }
        }
        squad.set_leader_unit_id(squad.unit_ids(0));
    }
}

// A run of the layout cases notes what each of them judged (`LayoutReach`), for the last of them to tell what
// no case reached. CTest plays this before the others and that after them all.
TEST(LayoutRun, ForgetsWhatTheLastRunReached) {
    // A case of the last run, as this one begins. What begins alongside, as a journey that CTest plays apart
    // from the run, may note itself already.
    LayoutReach::BeginCase("LastRun.Case");
    LayoutReach::Note("HomeView");
    LayoutReach::BeginRun();
    EXPECT_FALSE(LayoutReach::Read(LayoutReach::Folder()).Cases.contains("LastRun.Case"));
    // That case, still going, names itself again in what it notes next.
    LayoutReach::Note("StoreView");
    const LayoutReach::Run run = LayoutReach::Read(LayoutReach::Folder());
    EXPECT_TRUE(run.Cases.contains("LastRun.Case"));
    EXPECT_TRUE(run.Reached.contains("StoreView"));
    LayoutReach::BeginRun();
}

/// A screen or a popup that no tour reaches, and a language in which it is laid out: none for English.
struct BelowTheTours {
    std::string Screen;
    std::optional<GameLanguage> Language;
};

void PrintTo(const BelowTheTours& below, std::ostream* out) {
    *out << below.Screen << (below.Language ? " in " + EnumToString(*below.Language) : "");
}

/// The ways of a block of screens that no tour reaches, by the template that each reaches: each plays from a
/// start of the game by taps to its screen, and on it to each state worth seeing, checked at every shape as
/// it shows.
template <typename Block>
using WaysBelowTheTours = std::map<std::string, void (Block::*)(), std::less<>>;

class Layout : public ScreenTour {
protected:
    std::set<std::string> findings;
    /// The game's own texts in the language shown, and which language and version that is.
    std::optional<FixedTexts> fixedTexts;
    std::string fixedTextsOf;

    /// Plays `visit` in English and then in German, at each shape of a screen of the tests' height and of a
    /// desktop's window of 1600 by 900, naming the shape and height as "16x9 of 900". The screen's own size
    /// comes back afterwards. A fatal failure ends the visits.
    void AtEveryShapeAndSizeInTwoLanguages(const std::function<void(const std::string& shape)>& visit) {
        constexpr int DESKTOP_HEIGHT = 900;
        const int nativeWidth = Screen::NativeWidth();
        const int nativeHeight = Screen::NativeHeight();
        for (const std::optional<GameLanguage> language :
             {std::optional<GameLanguage>(), {GameLanguage::German}}) {
            if (language) {
                ChooseLanguage(*language);
            }
            for (const int height : {SCREEN_HEIGHT, DESKTOP_HEIGHT}) {
                for (const auto& [width, shape] : {std::pair{height * 16 / 9, "16x9"},
                                                   {height * 20 / 9, "20x9"},
                                                   {height * 4 / 3, "4x3"}}) {
                    Screen::SetNativeSize(width, height);
                    Wait(SETTLE_S);
                    visit(Format("{0} of {1}", shape, height));
                    if (HasFatalFailure()) {
                        Screen::SetNativeSize(nativeWidth, nativeHeight);
                        return;
                    }
                }
            }
        }
        Screen::SetNativeSize(nativeWidth, nativeHeight);
    }

    /// The game's own texts as the app shows them now, which tell a fixed label from one that data fill.
    const FixedTexts& Fixed() {
        const Ref<LocalizationManager> texts = Get<LocalizationManager>();
        const std::string shown =
            Format("{0} {1}", static_cast<int>(texts->LoadedLanguage()), texts->LoadedVersion());
        if (!fixedTexts || fixedTextsOf != shown) {
            static const LongestNames names(TAVIOLO_BUILD_DIR);
            static const std::vector<std::string> keys = FixedTexts::KeysOf(TAVIOLO_BUILD_DIR);
            fixedTexts.emplace(keys, names, [&](std::string_view key) { return texts->LocalizeOrNull(key); });
            fixedTextsOf = shown;
        }
        return *fixedTexts;
    }
    /// Each text of data that its ellipsis cuts, by the screen, the shape and its name, printed with
    /// LAYOUT_PRINT, so that a fixed label taken for data shows.
    std::set<std::string> cutData;
    /// Each text that its box shrinks below `SHRUNK` of its size, as cutData, so that a box too small for its
    /// words in a language shows, though they still fit it.
    std::set<std::string> shrunk;
    /// Each unit of a stage that the screen hides in part, by the screen, the shape and its name, with its
    /// drawn box and the shares of it and of its head hidden, printed with LAYOUT_PRINT.
    std::set<std::string> hiddenUnits;
    /// The contrast of each text that has too little, by its name and the shape.
    std::map<std::string, float> ratios;
    /// The share of each framed box that its widest empty band takes, by its name, the shape and the way.
    std::map<std::string, float> bands;
    /// The share of each framed box, and of each screen's backdrop, that its widest empty band across takes,
    /// by the screen and the box's name, and by the shape; of boxes of one name, as the cards of a row, the
    /// widest. Kept while one check of every shape lasts.
    std::map<std::pair<std::string, std::string>, std::map<std::string, float>> shapeBands;
    /// A box's height and what it leaves empty across it, all told, in the units of its canvas.
    struct Room {
        float height = 0.0f;
        float empty = 0.0f;
    };
    /// Of each framed box, and of each screen's backdrop, by the screen and the box's name, and by the shape:
    /// of boxes of one name, the emptiest. Kept while one check of every shape lasts.
    std::map<std::pair<std::string, std::string>, std::map<std::string, Room>> shapeRooms;

    /// A screen, a panel or a card whose content leaves a large band of it empty at one shape while it fills
    /// the others, as a block sized for a short screen at the top of a taller one, whose lower quarter stands
    /// empty at 4:3, or a card of fixed parts that a taller screen stretches: the room that one shape gives
    /// is left to no purpose, which a box that means to leave room would leave at every shape. A box is
    /// compared only where it shows whole, and not at a shape where a screen in front of it hides a part.
    void CheckRoomAcrossShapes() {
        for (const auto& [screen, byShape] : shapeBands) {
            if (byShape.size() < std::size(LAYOUT_SHAPES) ||
                !std::ranges::any_of(byShape,
                                     [](const auto& one) { return one.second > ONE_SHAPE_BAND_SHARE; })) {
                continue;
            }
            for (const auto& [shape, band] : byShape) {
                if (std::getenv("LAYOUT_PRINT") != nullptr) {
                    std::cout << "Empty band of " << screen.first << " at " << shape << ", " << screen.second
                              << ": " << fmt::format("{:.2f}", band) << "\n";
                }
                const bool fillsTheOthers = std::ranges::all_of(byShape, [&](const auto& other) {
                    return other.first == shape || other.second < FILLED_AT_OTHER_SHAPES * band;
                });
                if (band > ONE_SHAPE_BAND_SHARE && fillsTheOthers) {
                    Note("left empty at one shape", screen.first, shape, screen.second, "a band across it");
                }
            }
        }
        shapeBands.clear();
        // A box that one shape makes taller, whose growth goes to nothing, as a card of fixed parts that 4:3
        // stretches round them, is left empty there though it leaves room at the others too: a lone reward
        // in the middle of a tall card, whose emptiness its middle splits in two bands.
        for (const auto& [screen, byShape] : shapeRooms) {
            if (byShape.size() < std::size(LAYOUT_SHAPES)) {
                continue;
            }
            for (const auto& [shape, room] : byShape) {
                const bool grownEmpty = std::ranges::all_of(byShape, [&](const auto& other) {
                    const Room& less = other.second;
                    return other.first == shape ||
                           (room.height > (1.0f + STRETCHED_SHARE) * less.height &&
                            room.empty - less.empty >= EMPTIED_SHARE * (room.height - less.height));
                });
                if (grownEmpty && room.empty > ONE_SHAPE_BAND_SHARE * room.height) {
                    Note("left empty at one shape", screen.first, shape, screen.second, "a band across it");
                }
            }
        }
        shapeRooms.clear();
    }

    /// From home's Battle button by real taps to the heroes' map, with the details of the battle it opens on
    /// put away again.
    void OpenTheHeroesMap() {
        OpenHeroesCampaign();
        PressBack();
        WaitUntilGone("CampaignNodeDetailsView");
    }

    /// The heroes' map at rest, scrolled to the battle.
    Ref<CampaignWorld> OpenTheHeroesMapAt(const DCampaignAddress& battle) {
        OpenTheHeroesMap();
        const Ref<CampaignWorld> world = InScenes<CampaignWorld>();
        if (!world) {
            throw std::runtime_error("no campaign world shows");
        }
        world->ScrollToAddress(battle, true);
        Wait(SCROLL_S);
        return world;
    }

    /// A campaign map's tiles bob for as long as they show, by a few points, each by numbers of its own and
    /// by the frames that have passed, which hang on how long loads take. They are held at the middle of
    /// their bob, so that what stands near another is judged where it stands, and not where the bob happens
    /// to have taken it.
    void HoldTheMapsTilesStill() {
        const Ref<CampaignWorld> world = InScenes<CampaignWorld>();
        if (!world) {
            return;
        }
        const auto holdStill = [](const Ref<Component>& tile) {
            tile->StopAllRoutines();
            tile->GetTransform()->SetLocalPosition(Vector3::Zero());
        };
        std::ranges::for_each(world->GetComponentsInChildren<CampaignBattleTile>(), holdStill);
        std::ranges::for_each(world->GetComponentsInChildren<CampaignRewardTile>(), holdStill);
    }

    std::vector<Ref<AView>> Views(bool passing = false) const {
        return Lists::Filter(Get<ViewController>()->Views(), [passing](const Ref<AView>& view) {
            return OnlyIsShowing(view) && (std::ranges::count(PASSING, view->TypeName()) != 0) == passing;
        });
    }

    /// The element's path from its view down, after the view's name.
    static std::string NameOf(const Ref<AView>& view, const Ref<Component>& element) {
        const std::string root = PathOf(view->GetSceneObject()->GetTransform());
        const std::string path = PathOf(element);
        return view->TypeName() + (path.size() > root.size() ? path.substr(root.size()) : "");
    }

    static Rect GlyphBounds(const Ref<TextGraphic>& text) {
        const Rect local = text->TextBounds();
        const Ref<RectTransform> rect = text->GetRectTransform();
        const Vector2 one = rect->LocalToScreen(local.Min());
        const Vector2 other = rect->LocalToScreen(local.Max());
        return Rect::FromMinMax({std::min(one.x, other.x), std::min(one.y, other.y)},
                                {std::max(one.x, other.x), std::max(one.y, other.y)});
    }

    void Note(std::string_view kind, std::string_view screen, std::string_view shape, std::string_view one,
              std::string_view other) {
        findings.insert(Format("{0}: {1} at {2}: {3} | {4}", kind, screen, shape, one, other));
    }

    /// The screens checked so far, each by the views that showed.
    std::set<std::string> checkedScreens;

    /// The views that show, by which a screen already checked is known again.
    std::string ScreenKey() const {
        std::string key;
        for (const Ref<AView>& view : Views()) {
            key += (key.empty() ? "" : " + ") + view->TypeName();
        }
        return key;
    }

    /// Once the state has settled, checks the screen at every shape, unless the same views showed before.
    void CheckOnce() {
        WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); }, "the end of a transition");
        Settle();
        if (checkedScreens.insert(ScreenKey()).second) {
            CheckEveryShape();
        }
    }

    static bool IsClubStop(const std::string& stop) {
        return std::ranges::any_of(
            CLUB_STOPS, [&](std::string_view word) { return stop.find(word) != std::string::npos; });
    }

    /// Joins a sample club from home, as a player finds one, and comes home again.
    void JoinSampleClub() {
        JoinClubFromHome(CLUB_SEARCH);
        ComeHome(SOCIAL_STOP);
    }

    /// A player well on, in the sample club, at home.
    void StartInTheSampleClub() {
        AllowErrors();
        SetLevel(30);
        StartAtHome();
        JoinSampleClub();
    }

    /// A player well on, given the sample upgrades, at home.
    void StartWithTheSampleUpgrades() {
        SetLevel(30);
        Server().Edit(&Sandbox::GiveSampleUpgrades);
        StartAtHome();
    }

    /// The gear screen of the sample unit at the sample slot, as it has settled.
    void OpenTheGear() {
        Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, GEAR_SLOT));
        WaitForView("UnitGearView");
        Settle();
    }

    /// The sample raid's summary, by home's club battles and the raid's row.
    void OpenTheRaid() {
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        Settle();
        Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._mainButton");
        WaitForView("RaidDetailsSummaryView");
    }

    /// In the sample club, the sample raid's rewards tab with its showcase, by the raid's summary and the
    /// tab.
    void OpenTheRaidsRewards() {
        JoinSampleClub();
        OpenTheRaid();
        TapText(Localize("RAID_TAB_REWARDS"));
        WaitForView("RaidDetailsRewardsView");
        Settle();
        EXPECT_TRUE(IsShowing("RaidDetailsRewardsView.ShowcaseRoot"));
    }

    /// Opens what the widget of home at `stop` opens, then taps each of its buttons in turn, from that screen
    /// as it first showed, and checks what each opens. The shallow tour checks what the widget opens, unless
    /// it opens otherwise here. `through` are the buttons tapped after the widget, each on the screen that
    /// the one before opened, to reach the screen whose buttons are taken; of those, the ones that the screen
    /// before it shows too are left to that screen.
    void PlayDeeper(const std::string& stop, bool checksWhatItOpens = false,
                    const std::vector<std::string>& through = {}) {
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
        std::set<std::string> before;
        if (!through.empty() && !reopen({through.begin(), through.end() - 1})) {
            return;
        }
        for (const auto& [key, widget] : Buttons()) {
            before.insert(key);
        }
        if (!reopen(through)) {
            return;
        }
        // What shows on home too, such as the top bar, home's own stops take.
        if (checksWhatItOpens) {
            CheckOnce();
        }
        const std::string opened = ScreenKey();
        checkedScreens.insert(opened);
        std::vector<std::string> keys;
        for (const auto& [key, widget] : Buttons()) {
            if (!before.contains(key)) {
                keys.push_back(key);
            }
        }
        for (const std::string& key : keys) {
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
            if (ScreenKey() != opened) {
                CheckOnce();
                if (!reopen(through)) {
                    return;
                }
            }
        }
        ComeHome(stop);
    }

    /// Gathers the texts and the icons that show at or below `root`, each named by `nameOf`, apart from those
    /// that `skips`, and notes a text that overflows, two texts or a text and an icon that overlap, and two
    /// icons of two entries that a layout group lines up that overlap, unless a template allows it.
    void CheckTextsAndIcons(const Ref<SceneObject>& root, std::string_view screen, std::string_view shape,
                            const std::function<std::string(const Ref<Component>&)>& nameOf,
                            const std::function<bool(const Ref<Component>&)>& skips,
                            std::vector<Element>& texts, std::vector<Element>& icons) {
        for (const Ref<TextGraphic>& text : root->GetComponentsInChildren<TextGraphic>()) {
            if (Strings::Trim(text->PlainText()).empty() || ShownAlpha(text) <= 0.05f || skips(text)) {
                continue;
            }
            const Rect bounds = GlyphBounds(text);
            if (Unmasked(text, bounds).width <= TOLERANCE || Unmasked(text, bounds).height <= TOLERANCE) {
                continue;
            }
            const std::string name = nameOf(text);
            // A text that its template ends in an ellipsis where it runs out of room, as a name that a player
            // chose, shows that it goes on, and stays within its box. A fixed label of the game's own texts,
            // as a button's, a tab's or a title's, cut short reads as a fault all the same.
            const bool endsInAnEllipsis = EndsInAnEllipsis(*text);
            const bool isFixed = endsInAnEllipsis && text->CurrentLayout().IsOverflowing() &&
                                 Fixed().IsFixed(text->PlainText());
            if (endsInAnEllipsis && text->CurrentLayout().IsOverflowing() && !isFixed) {
                cutData.insert(Format("{0} at {1}: {2} | \"{3}\"", screen, shape, name, text->PlainText()));
            }
            if (const float fitted = text->CurrentLayout().FittedSize(); fitted < SHRUNK * text->FontSize()) {
                shrunk.insert(Format("{0} at {1}: {2} | \"{3}\" at {4} of {5}", screen, shape, name,
                                     text->PlainText(), fitted, text->FontSize()));
            }
            // A label that its box shrinks past what a player reads shows that the box is too small for its
            // words, as a small card's "Level" in Russian. One set small on purpose keeps the size it was
            // set.
            if (const float pixels = PixelsAtReadingHeight(text);
                DrawnSize(text) < text->FontSize() && pixels < READABLE_PIXELS) {
                Note("too small to read", screen, shape, name,
                     Format("\"{0}\" at {1} px", text->PlainText(), fmt::format("{:.1f}", pixels)));
            }
            // A line too long for the window that shows it, as one that scrolls sideways, reads cut however
            // it stands: it shows neither its start nor its end as it passes. A line shrinks to fit its
            // window first, as far as a size that reads.
            if (IsCutAtBothEnds(text, bounds)) {
                Note("cut at both ends", screen, shape, name, Format("\"{0}\"", text->PlainText()));
            }
            if (text->CurrentLayout().IsOverflowing() && !endsInAnEllipsis) {
                Note("overflows", screen, shape, name, nameOf(text->GetTransform()->Parent()));
            } else if (isFixed) {
                Note("cut short", screen, shape, name, Format("\"{0}\"", text->PlainText()));
            } else if (text->CurrentLayout().SplitsAWord()) {
                Note("splits a word", screen, shape, name, nameOf(text->GetTransform()->Parent()));
            }
            if (!IsMasked(text, bounds)) {
                texts.push_back({text, name, bounds});
            }
        }
        // An icon is a picture drawn at its own shape: a sprite, or a texture such as an item's picture. One
        // on a canvas that stands in the world, as the glow behind a unit in its showroom, is part of the
        // scene.
        const auto addIcon = [&](const Ref<Graphic>& image) {
            const Ref<Canvas> canvas = image->GetRectTransform()->GetCanvas();
            const bool isInTheWorld =
                canvas && canvas->RootCanvas()->GetRenderMode() == RenderMode::WorldSpace;
            if (!isInTheWorld && ShownAlpha(image) > 0.05f && !skips(image)) {
                const Rect bounds = OnScreen(image);
                if (!IsMasked(image, bounds) && bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
                    icons.push_back({image, nameOf(image), bounds});
                }
            }
        };
        for (const Ref<Image>& image : root->GetComponentsInChildren<Image>()) {
            if (image->PreservesAspect()) {
                addIcon(image);
            }
        }
        // The pictures that fill their boxes, cropped to them, as a unit's portrait: no icons, but what a
        // badge may hide.
        std::vector<Element> pictures;
        for (const Ref<RawImage>& image : root->GetComponentsInChildren<RawImage>()) {
            if (image->PreservesAspect()) {
                addIcon(image);
                continue;
            }
            const Ref<Canvas> canvas = image->GetRectTransform()->GetCanvas();
            const bool isInTheWorld =
                canvas && canvas->RootCanvas()->GetRenderMode() == RenderMode::WorldSpace;
            const Rect bounds = OnScreen(image);
            if (image->GetTexture() && !isInTheWorld && ShownAlpha(image) > 0.05f && !skips(image) &&
                !IsMasked(image, bounds) && bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
                pictures.push_back({image, nameOf(image), bounds});
            }
        }
        // A row that passes under its list's pinned row is cut by it as by the list's edge.
        const auto isUnderPinned = [](const Element& one, const Element& other) {
            const Ref<RectTransform> pinned = PinnedRowOver(one.component);
            return pinned && other.component->GetTransform()->IsChildOf(*pinned);
        };
        const auto checkOverlaps = [&](std::string_view kind, const Element& one, const Element& other) {
            if (Overlap(one.bounds, other.bounds) && !AreNested(one.component, other.component) &&
                !OverlapAllowance::AllowOverlap(*one.component->GetTransform(),
                                                *other.component->GetTransform()) &&
                !isUnderPinned(one, other) && !isUnderPinned(other, one)) {
                Note(kind, screen, shape, one.name, other.name);
            }
        };
        for (size_t index = 0; index < texts.size(); ++index) {
            for (size_t other = index + 1; other < texts.size(); ++other) {
                checkOverlaps("texts overlap", texts[index], texts[other]);
            }
            for (const Element& icon : icons) {
                checkOverlaps("text overlaps icon", texts[index], icon);
            }
        }
        for (size_t index = 0; index < icons.size(); ++index) {
            for (size_t other = index + 1; other < icons.size(); ++other) {
                if (AreInTwoEntries(icons[index].component, icons[other].component)) {
                    checkOverlaps("icons overlap", icons[index], icons[other]);
                }
            }
        }
        // A badge's dot where it shows once something waits behind it, whether or not anything waits now: the
        // tour's player seldom has a claim behind every button. Over a portrait, a gift or a name it hides
        // what it covers, unless the template means it to lie there.
        for (const Ref<Badge>& badge : root->GetComponentsInChildren<Badge>()) {
            if (!badge->GetSceneObject()->IsActiveInHierarchy() || skips(badge) ||
                CanvasGroup::EffectOn(*badge->GetTransform()).alpha <= 0.05f) {
                continue;
            }
            const Element dot{badge, nameOf(badge), Unmasked(badge, OnScreen(badge))};
            if (dot.bounds.width <= TOLERANCE || dot.bounds.height <= TOLERANCE) {
                continue;
            }
            for (const std::vector<Element>* covered : {&texts, &icons}) {
                for (const Element& other : *covered) {
                    checkOverlaps("badge over", dot, other);
                }
            }
            // A picture that fills its box, as a unit's portrait on its card, shows its face in its middle
            // and along its edges: a badge stands on one of its corners, or off it.
            for (const Element& picture : pictures) {
                // A scene's pictures are gathered with its icons, and judged as they are.
                if (std::ranges::any_of(
                        icons, [&](const Element& icon) { return icon.component == picture.component; })) {
                    continue;
                }
                const Vector2 at = dot.bounds.Center();
                const float across = (at.x - picture.bounds.x) / picture.bounds.width;
                const float down = (at.y - picture.bounds.y) / picture.bounds.height;
                const auto isAtAnEnd = [](float share) {
                    return share <= BADGE_CORNER || share >= 1.0f - BADGE_CORNER;
                };
                if (!isAtAnEnd(across) || !isAtAnEnd(down)) {
                    checkOverlaps("badge over a face", dot, picture);
                }
            }
        }
    }

    /// What a row draws where no scroll of its list brings it into sight: across the list, past its mask;
    /// along it, past the ends of its content as well as of the mask, as the chosen tab of a row that scrolls
    /// sideways, grown about its middle, and the frame around it, past the list's first edge. The tab's face
    /// and frame are named as its icons are: a tab that the list does not take in whole reads cut, however it
    /// is drawn.
    void CheckRowsReach(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                        const Ref<ScrollView>& list, const Rect& clip, const Ref<RectTransform>& row,
                        const std::function<bool(const Ref<Component>&)>& skips) {
        const Rect content = list->Content()->ScreenBounds();
        for (const Ref<Image>& image : row->GetSceneObject()->GetComponentsInChildren<Image>()) {
            if (ShownAlpha(image) <= 0.05f || skips(image)) {
                continue;
            }
            Rect drawn = OnScreen(image);
            // What masks within the row leave of it.
            for (Ref<Transform> at = image->GetTransform()->Parent(); at && at != list->GetTransform();
                 at = at->Parent()) {
                if (const Ref<RectMask> inner = at->GetSceneObject()->GetComponent<RectMask>()) {
                    const Ref<RectTransform> rect = inner->GetRectTransform();
                    const Rect innerClip = inner->ClipRect();
                    drawn = drawn.Intersection(Rect::FromMinMax(rect->LocalToScreen(innerClip.Min()),
                                                                rect->LocalToScreen(innerClip.Max())));
                }
            }
            if (drawn.IsEmpty()) {
                continue;
            }
            // The reach of the list: across it, its mask; along it, all that its content spans, and what the
            // mask shows beside a content shorter than it.
            const auto reach = [&](bool horizontal) {
                const float from = horizontal ? clip.x : clip.y;
                const float to = horizontal ? clip.XMax() : clip.YMax();
                if (horizontal ? !list->IsHorizontal() : !list->IsVertical()) {
                    return std::pair{from, to};
                }
                return std::pair{std::min(from, horizontal ? content.x : content.y),
                                 std::max(to, horizontal ? content.XMax() : content.YMax())};
            };
            const auto [left, right] = reach(true);
            const auto [bottom, top] = reach(false);
            if (drawn.x < left - TOLERANCE || drawn.XMax() > right + TOLERANCE ||
                drawn.y < bottom - TOLERANCE || drawn.YMax() > top + TOLERANCE) {
                Note("cut by its list", screen, shape, NameOf(view, image), NameOf(view, list));
            }
        }
    }

    /// The words of a button or a tab that its list or the screen's edge cuts across to less than half, as a
    /// strip of tabs that ended in one cut to its first letter: what shows of the word is no word, and what
    /// the control does goes unsaid. A good part of a card at a row's end, as the rewards' fifth, reads as
    /// more to come, and so does one whose cut words are a caption that the cards beside it show whole. The
    /// game's own words only: a name that data fill, as an item's on a card at a list's end, goes on past it
    /// as the rest of the card does. A text cut by its own box, or by the control's own mask, as a name that
    /// scrolls through its window, is judged as its box; a row that a column cuts at its end keeps its words
    /// whole across.
    /// Whether the text stands on a plate of its own inside the control, as a ribbon on a reward's card: the
    /// card's decoration, which a row's end cuts as it cuts the card, and not the control's name.
    static bool StandsOnAPlate(const Ref<TextGraphic>& text, const Ref<Selectable>& control) {
        for (Ref<Transform> at = text->GetTransform()->Parent(); at && at != control->GetTransform();
             at = at->Parent()) {
            const Ref<Image> plate = at->GetSceneObject()->GetComponent<Image>();
            if (plate && ShownAlpha(plate) > 0.05f) {
                return true;
            }
        }
        return false;
    }

    /// Whether the words that a list cuts on one of its items are a caption that its items share, as the
    /// "Level" of each unit card in a row: a card that the row's end cuts then reads as one more of those
    /// beside it, and its words are read whole on them. A strip's tabs each have a name of their own, which
    /// no other tab shows.
    static bool SharedByItsNeighbours(const Ref<TextGraphic>& word, const Ref<Selectable>& control,
                                      const Rect& glyphs, const Rect& shown) {
        const Ref<ScrollView> list = control->GetSceneObject()->GetComponentInParent<ScrollView>();
        const Ref<RectTransform> content = list ? list->Content() : nullptr;
        const bool cutAlong = (shown.width < glyphs.width - TOLERANCE && list && list->IsHorizontal()) ||
                              (shown.height < glyphs.height - TOLERANCE && list && list->IsVertical());
        if (!content || !cutAlong) {
            return false;
        }
        Ref<Transform> item = control->GetTransform();
        while (item && item->Parent() != content) {
            item = item->Parent();
        }
        if (!item) {
            return false;
        }
        const Rect whole{0.0f, 0.0f, Screen::Size().x, Screen::Size().y};
        for (int index = 0; index < content->ChildCount(); ++index) {
            const Ref<Transform> other = content->GetChild(index);
            if (other == item || !other->GetSceneObject()->IsActiveInHierarchy()) {
                continue;
            }
            for (const Ref<TextGraphic>& text :
                 other->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                if (text->PlainText() != word->PlainText() || ShownAlpha(text) <= 0.05f) {
                    continue;
                }
                const Rect bounds = GlyphBounds(text);
                const Rect left = Unmasked(text, bounds).Intersection(whole);
                if (left.width >= bounds.width - TOLERANCE && left.height >= bounds.height - TOLERANCE) {
                    return true;
                }
            }
        }
        return false;
    }

    void CheckCutWords(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                       const std::function<bool(const Ref<Component>&)>& skips) {
        const Rect whole{0.0f, 0.0f, Screen::Size().x, Screen::Size().y};
        for (const Ref<Selectable>& control : view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            if (!(Is<Button>(control) || Is<Toggle>(control)) || ShownAlpha(control) <= 0.05f ||
                skips(control)) {
                continue;
            }
            for (const Ref<TextGraphic>& word :
                 control->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                if (Strings::Trim(word->PlainText()).empty() || ShownAlpha(word) <= 0.05f ||
                    !Fixed().IsFixed(word->PlainText()) || StandsOnAPlate(word, control)) {
                    continue;
                }
                const Rect glyphs = GlyphBounds(word);
                const Rect shown = Unmasked(control, glyphs).Intersection(whole);
                if (shown.width > 0.0f && shown.height > 0.0f &&
                    shown.width < WORD_LEFT_SHARE * glyphs.width &&
                    !SharedByItsNeighbours(word, control, glyphs, shown)) {
                    Note("word cut off", screen, shape, NameOf(view, word), NameOf(view, control));
                }
            }
        }
    }

    /// All that a row draws, its texts by their glyphs: what of it shows; empty when it draws nothing.
    static Rect DrawnBy(const Ref<RectTransform>& row,
                        const std::function<bool(const Ref<Component>&)>& skips) {
        std::optional<Rect> drawn;
        for (const Ref<Graphic>& part : row->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
            const Ref<TextGraphic> text = Cast<TextGraphic>(part);
            if (ShownAlpha(part) <= 0.05f || skips(part) ||
                (text && Strings::Trim(text->PlainText()).empty())) {
                continue;
            }
            const Rect bounds = text ? GlyphBounds(text) : OnScreen(part);
            if (bounds.IsEmpty()) {
                continue;
            }
            drawn = drawn ? drawn->Union(bounds) : bounds;
        }
        return drawn.value_or(Rect{});
    }

    /// Whether what a list's end leaves of a row holds an icon of it that reads, shown across whole and along
    /// the list for half of it at least.
    static bool ShowsASign(const Ref<RectTransform>& row, const Rect& clip, bool vertical,
                           const std::function<bool(const Ref<Component>&)>& skips) {
        for (const Ref<Graphic>& part : row->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
            const Ref<Image> image = Cast<Image>(part);
            const Ref<RawImage> picture = Cast<RawImage>(part);
            if (!((image && image->PreservesAspect()) || (picture && picture->PreservesAspect())) ||
                ShownAlpha(part) <= 0.05f || skips(part)) {
                continue;
            }
            const Rect icon = OnScreen(part);
            const Rect left = Unmasked(part, icon).Intersection(clip);
            if (!icon.IsEmpty() && !left.IsEmpty() &&
                Along(left, !vertical) >= Along(icon, !vertical) - TOLERANCE &&
                Along(left, vertical) >= WORD_LEFT_SHARE * Along(icon, vertical)) {
                return true;
            }
        }
        return false;
    }

    /// Whether the list's end cuts across the words of one of the game's own texts that the row holds, as the
    /// title of the gear's sources, "Where to find i", at the right edge of the strip that ends with them: a
    /// row that shows less than a quarter of itself so reads as a title cut short, and not as more to come,
    /// however much of the screen it takes. A name that data fill goes on past the end as the rest of the row
    /// does, and a text that the end cuts only in height keeps its words.
    bool CutsATitle(const Ref<RectTransform>& row, const Rect& clip,
                    const std::function<bool(const Ref<Component>&)>& skips) {
        for (const Ref<TextGraphic>& text : row->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (Strings::Trim(text->PlainText()).empty() || ShownAlpha(text) <= 0.05f || skips(text) ||
                !Fixed().IsFixed(text->PlainText())) {
                continue;
            }
            const Rect glyphs = GlyphBounds(text);
            const Rect left = Unmasked(text, glyphs).Intersection(clip);
            if (!left.IsEmpty() && left.width < glyphs.width - TOLERANCE) {
                return true;
            }
        }
        return false;
    }

    /// What a row that its list's end cuts lines up along the list, as the columns of a tree in a strip that
    /// scrolls sideways, and what they line up in turn: an entry of it that the end cuts so that only a thin
    /// edge of what it draws shows, as the edge of a column's buttons at the screen's left beside the gear's
    /// sources, reads as a line drawn by mistake as much as a row's edge does, unless what shows holds a sign
    /// of it that reads. An entry whose end shows in good part is judged by its own entries.
    void CheckEntriesOfACutRow(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                               const Ref<ScrollView>& list, const Rect& clip, const Ref<RectTransform>& row,
                               const std::function<bool(const Ref<Component>&)>& skips) {
        const bool vertical = list->IsVertical() && !list->IsHorizontal();
        const Ref<LayoutGroup> group = row->GetSceneObject()->GetComponent<LayoutGroup>();
        const Ref<LinearLayout> line = Cast<LinearLayout>(group);
        // A row, or a grid, lines its entries up along a list that scrolls sideways; a column, or a grid,
        // along one that scrolls up and down.
        if (!group || (line && (Is<RowLayout>(line) != !vertical))) {
            for (const Ref<Transform>& child : row->Children()) {
                const Ref<RectTransform> inner = Cast<RectTransform>(child);
                if (inner && inner->GetSceneObject()->IsActiveInHierarchy() &&
                    inner->GetSceneObject()->GetComponent<LayoutGroup>() && !skips(inner)) {
                    CheckEntriesOfACutRow(view, screen, shape, list, clip, inner, skips);
                }
            }
            return;
        }
        for (const Ref<Transform>& child : row->Children()) {
            const Ref<RectTransform> entry = Cast<RectTransform>(child);
            if (!entry || !entry->GetSceneObject()->IsActiveInHierarchy() || skips(entry) ||
                CanvasGroup::EffectOn(*entry).alpha <= 0.05f) {
                continue;
            }
            const Rect drawn = DrawnBy(entry, skips);
            const Rect left = drawn.Intersection(clip);
            if (drawn.IsEmpty() || left.IsEmpty() ||
                Along(left, vertical) >= Along(drawn, vertical) - TOLERANCE) {
                continue;
            }
            const float shown = Along(left, vertical);
            if (shown < SLIVER_SHARE * Along(drawn, vertical) && shown < THIN_BAND_SHARE * Screen::Size().y &&
                !ShowsASign(entry, clip, vertical, skips)) {
                Note("a sliver of a row's entry", screen, shape, NameOf(view, entry), NameOf(view, list));
            } else {
                CheckEntriesOfACutRow(view, screen, shape, list, clip, entry, skips);
            }
        }
    }

    /// The lists of a screen at rest. A row that its list cuts while the panel around the list leaves a
    /// stretch empty, along the list's way, that would show the row whole, as the squad rules' band above
    /// the allowed heroes whose second row the panel's edge cut. And what a row that shows whole draws past
    /// its own place, as a ribbon above a card, cut by the list's mask.
    void CheckLists(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                    const std::function<bool(const Ref<Component>&)>& skips) {
        for (const Ref<ScrollView>& list : view->GetSceneObject()->GetComponentsInChildren<ScrollView>()) {
            const Ref<RectTransform> content = list->Content();
            const std::optional<Rect> clip = ListClip(list);
            if (!list->IsActiveAndEnabled() || !content || !clip || skips(list) ||
                CanvasGroup::EffectOn(*list->GetTransform()).alpha <= 0.05f || clip->IsEmpty()) {
                continue;
            }
            const bool vertical = list->IsVertical() && !list->IsHorizontal();
            float cut = 0.0f;
            for (int index = 0; index < content->ChildCount(); ++index) {
                const Ref<RectTransform> row = Cast<RectTransform>(content->GetChild(index));
                if (!row || !row->GetSceneObject()->IsActiveInHierarchy() ||
                    CanvasGroup::EffectOn(*row).alpha <= 0.05f) {
                    continue;
                }
                const Rect bounds = row->ScreenBounds();
                const Rect shown = bounds.Intersection(*clip);
                if (!shown.IsEmpty()) {
                    CheckRowsReach(view, screen, shape, list, *clip, row, skips);
                }
                if (shown.IsEmpty() || Along(shown, !vertical) < Along(bounds, !vertical) - TOLERANCE) {
                    continue;
                }
                if (Along(shown, vertical) < Along(bounds, vertical) - TOLERANCE) {
                    cut = std::max(cut, Along(bounds, vertical) - Along(shown, vertical));
                    // A cut row hints that the list goes on: in a list whose content its room holds whole,
                    // or that does not move that way, no drag brings the rest of it into sight.
                    if (!CanScrollOn(list, vertical)) {
                        Note("cut where nothing scrolls", screen, shape, NameOf(view, row),
                             NameOf(view, list));
                        continue;
                    }
                    // A row that the list's end cuts hints that more follows; a thin edge of one reads as a
                    // line drawn by mistake, as the row before the one that the day's activities scrolled to.
                    // What a row draws may stand in from its box, as a choice's tick box in the middle of its
                    // row: what shows of that is judged as well, so that the top of a box with no word beside
                    // it reads as the thin edge that it is, unless it holds a sign that reads, as the arrow
                    // by which the gear's recipe tree peeks in at the screen's edge.
                    const float shownLength = Along(shown, vertical);
                    const Rect drawn = DrawnBy(row, skips);
                    const float drawnShown = Along(drawn.Intersection(*clip), vertical);
                    const bool drawnThin = !drawn.IsEmpty() && drawnShown > 0.0f &&
                                           drawnShown < SLIVER_SHARE * Along(drawn, vertical) &&
                                           drawnShown < THIN_BAND_SHARE * Screen::Size().y &&
                                           !ShowsASign(row, *clip, vertical, skips);
                    if ((shownLength < SLIVER_SHARE * Along(bounds, vertical) &&
                         (shownLength < THIN_BAND_SHARE * Screen::Size().y ||
                          CutsATitle(row, *clip, skips))) ||
                        drawnThin) {
                        Note("a sliver of a row", screen, shape, NameOf(view, row), NameOf(view, list));
                    } else {
                        CheckEntriesOfACutRow(view, screen, shape, list, *clip, row, skips);
                    }
                    continue;
                }
                // Texts and icons, as a badge's or a ribbon's: a glow that fades out at its edges shows no
                // cut.
                for (const Ref<Graphic>& part : row->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
                    const Ref<TextGraphic> text = Cast<TextGraphic>(part);
                    const Ref<Image> image = Cast<Image>(part);
                    const Ref<RawImage> picture = Cast<RawImage>(part);
                    // A badge's dot at a row's corner, as a claim waiting, reads cut as much as an icon does.
                    const bool isBadge =
                        image && (image->GetSceneObject()->GetComponent<Badge>() ||
                                  image->GetTransform()->Parent()->GetSceneObject()->GetComponent<Badge>());
                    const bool isIcon = (image && image->PreservesAspect()) ||
                                        (picture && picture->PreservesAspect()) || isBadge;
                    if ((!text && !isIcon) || (text && Strings::Trim(text->PlainText()).empty()) ||
                        ShownAlpha(part) <= 0.05f || skips(part)) {
                        continue;
                    }
                    // What masks within the row leave of it, as a picture that a row crops to its window.
                    Rect drawn = text ? GlyphBounds(text) : OnScreen(part);
                    for (Ref<Transform> at = part->GetTransform()->Parent(); at && at != list->GetTransform();
                         at = at->Parent()) {
                        if (const Ref<RectMask> inner = at->GetSceneObject()->GetComponent<RectMask>()) {
                            const Ref<RectTransform> rect = inner->GetRectTransform();
                            const Rect innerClip = inner->ClipRect();
                            drawn = drawn.Intersection(Rect::FromMinMax(
                                rect->LocalToScreen(innerClip.Min()), rect->LocalToScreen(innerClip.Max())));
                        }
                    }
                    const Rect left = drawn.Intersection(*clip);
                    if (!left.IsEmpty() &&
                        (left.width < drawn.width - TOLERANCE || left.height < drawn.height - TOLERANCE)) {
                        Note("cut by its list", screen, shape, NameOf(view, part), NameOf(view, list));
                    }
                }
                // A badge's dot where it would show, whether or not anything waits behind it now: the tour's
                // player seldom has a claim behind every tab, and a dot that its list cuts reads cut whenever
                // one comes.
                for (const Ref<Badge>& badge : row->GetSceneObject()->GetComponentsInChildren<Badge>()) {
                    if (!badge->GetSceneObject()->IsActiveInHierarchy() || skips(badge)) {
                        continue;
                    }
                    const Rect dot = OnScreen(badge);
                    const Rect left = Unmasked(badge, dot).Intersection(*clip);
                    if (left.width < dot.width - TOLERANCE || left.height < dot.height - TOLERANCE) {
                        Note("cut by its list", screen, shape, NameOf(view, badge), NameOf(view, list));
                    }
                }
            }
            if (cut <= TOLERANCE) {
                continue;
            }
            // The panel around the list: the nearest picture above it that holds it.
            const Rect listBounds = *clip;
            Ref<Transform> panel;
            Rect panelBounds;
            for (Ref<Transform> at = list->GetTransform()->Parent(); at; at = at->Parent()) {
                const Ref<Image> face = at->GetSceneObject()->GetComponent<Image>();
                if (face && !face->PreservesAspect() && ShownAlpha(face) > 0.05f) {
                    const Rect bounds = OnScreen(face);
                    if (bounds.Contains(listBounds.Center()) &&
                        Along(bounds, vertical) > Along(listBounds, vertical) + cut) {
                        panel = at;
                        panelBounds = bounds;
                    }
                    break;
                }
            }
            if (!panel) {
                continue;
            }
            // What the panel shows across the list's breadth, the list included, leaves the gaps.
            std::vector<std::pair<float, float>> taken;
            const auto take = [&](const Rect& bounds) {
                const bool across = vertical ? bounds.x < listBounds.XMax() && bounds.XMax() > listBounds.x
                                             : bounds.y < listBounds.YMax() && bounds.YMax() > listBounds.y;
                if (across) {
                    taken.emplace_back(vertical ? bounds.y : bounds.x,
                                       vertical ? bounds.YMax() : bounds.XMax());
                }
            };
            take(listBounds);
            for (const Ref<Graphic>& graphic : panel->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
                if (graphic->GetTransform() == panel ||
                    graphic->GetTransform()->IsChildOf(*list->GetTransform()) ||
                    ShownAlpha(graphic) <= 0.05f) {
                    continue;
                }
                const Ref<TextGraphic> text = Cast<TextGraphic>(graphic);
                if (text && Strings::Trim(text->PlainText()).empty()) {
                    continue;
                }
                take(Unmasked(graphic, text ? GlyphBounds(text) : OnScreen(graphic)));
            }
            // A place that the panel's layout keeps for what it shows at times, transparent meanwhile, as
            // the default order above a list of orders that a club's search does without, is no room that
            // the list could take.
            for (const Ref<CanvasGroup>& hidden :
                 panel->GetSceneObject()->GetComponentsInChildren<CanvasGroup>()) {
                if (!hidden->GetTransform()->IsChildOf(*list->GetTransform()) && KeepsAPlace(hidden)) {
                    take(OnScreen(hidden));
                }
            }
            const float gap = LongestGap(taken, vertical ? std::pair{panelBounds.y, panelBounds.YMax()}
                                                         : std::pair{panelBounds.x, panelBounds.XMax()});
            if (gap >= cut + PANEL_MARGIN) {
                Note("rows cut beside room", screen, shape, NameOf(view, list), NameOf(view, panel));
            }
        }
    }

    /// The plate that a text of a scene is drawn on, as a node's name on its bar or its bonus on a pill: the
    /// nearest image above it that shows and holds its middle. The text itself where none does.
    static Element PlateOf(const Element& text) {
        for (Ref<Transform> at = text.component->GetTransform()->Parent(); at; at = at->Parent()) {
            const Ref<Image> plate = at->GetSceneObject()->GetComponent<Image>();
            if (plate && ShownAlpha(plate) > 0.05f) {
                const Rect bounds = OnScreen(plate);
                return bounds.Contains(text.bounds.Center()) ? Element{plate, PathOf(plate), bounds} : text;
            }
        }
        return text;
    }

    /// What a scene places freely, as a map's nodes, no layout spaces apart: the plates of two of its texts
    /// stand clear of each other by a gap, so that each reads as its own and not as one long sign, and no
    /// icon of the scene stands over a plate, as a node's loot over the end of its neighbour's name. A
    /// template that means them to touch says so with `overlaps="..."`.
    void CheckPlates(std::string_view screen, std::string_view shape, const std::vector<Element>& texts,
                     const std::vector<Element>& icons) {
        std::vector<std::pair<Element, Element>> plates;
        for (const Element& text : texts) {
            plates.emplace_back(text, PlateOf(text));
        }
        const auto isAllowed = [](const Element& one, const Element& other) {
            return OverlapAllowance::AllowOverlap(*one.component->GetTransform(),
                                                  *other.component->GetTransform());
        };
        const auto apart = [](const Element& one, const Element& other) {
            return AreNested(one.component, other.component);
        };
        for (size_t index = 0; index < plates.size(); ++index) {
            const auto& [text, plate] = plates[index];
            for (size_t next = index + 1; next < plates.size(); ++next) {
                const auto& [otherText, otherPlate] = plates[next];
                const Rect around{plate.bounds.x - PLATE_GAP, plate.bounds.y - PLATE_GAP,
                                  plate.bounds.width + 2 * PLATE_GAP, plate.bounds.height + 2 * PLATE_GAP};
                if (Overlap(around, otherPlate.bounds) && !apart(plate, otherPlate) &&
                    !apart(text, otherPlate) && !apart(otherText, plate) && !isAllowed(text, otherText) &&
                    !isAllowed(plate, otherPlate)) {
                    Note("plates touch", screen, shape, plate.name, otherPlate.name);
                }
            }
            for (const Element& icon : icons) {
                if (Overlap(icon.bounds, plate.bounds) && !apart(icon, plate) && !apart(icon, text) &&
                    !isAllowed(icon, plate) && !isAllowed(icon, text)) {
                    Note("icon over a plate", screen, shape, icon.name, plate.name);
                }
            }
        }
    }

    /// The texts that a scene repeats, each a copy of one part of one template set at one size, as the names
    /// of a map's battles, read at that size alike: a name that its plate shrinks to fit beside its
    /// neighbours' at their full size, as a hard battle's once did, reads as of another kind. Each is named
    /// beside the largest of its kind.
    void CheckSceneWords(std::string_view screen, std::string_view shape, const std::vector<Element>& texts) {
        std::map<std::pair<std::string, float>, std::vector<const Element*>> kinds;
        for (const Element& text : texts) {
            const Ref<TextGraphic> words = Cast<TextGraphic>(text.component);
            kinds[{std::string(words->GetSceneObject()->Name()), words->FontSize()}].push_back(&text);
        }
        const auto fitted = [](const Element* text) {
            return Cast<TextGraphic>(text->component)->CurrentLayout().FittedSize();
        };
        for (const auto& [kind, copies] : kinds) {
            const Element* largest = *std::ranges::max_element(copies, {}, fitted);
            for (const Element* copy : copies) {
                if (fitted(largest) > WORDS_ALIKE * fitted(copy)) {
                    Note("words at other sizes", screen, shape, copy->name, largest->name);
                }
            }
        }
    }

    /// A panel that stands a thin strip short of the screen's edge shows what the scene draws in that strip
    /// as a sliver, as the nodes beyond the battle's details once peeked out beside them. Whatever the scene
    /// draws there is judged, a tile's plate as much as its name: the edge of a node's card in the strip is
    /// what reads as a sliver, and its texts and icons seldom reach that far.
    void CheckSlivers(const Ref<Canvas>& canvas, const std::vector<Element>& covers, std::string_view screen,
                      std::string_view shape) {
        const float thin = THIN_BAND_SHARE * Screen::Size().y;
        std::vector<Element> drawn;
        for (const Ref<Graphic>& graphic : canvas->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
            const Ref<TextGraphic> text = Cast<TextGraphic>(graphic);
            if (ShownAlpha(graphic) <= 0.05f || (text && Strings::Trim(text->PlainText()).empty())) {
                continue;
            }
            const Rect bounds = Unmasked(graphic, text ? GlyphBounds(text) : OnScreen(graphic));
            if (bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
                drawn.push_back({graphic, PathOf(graphic), bounds});
            }
        }
        for (const Element& cover : covers) {
            if (cover.bounds.height < PANEL_SHARE * Screen::Size().y &&
                cover.bounds.width < PANEL_SHARE * Screen::Size().y) {
                continue;
            }
            std::vector<Rect> bands;
            const Rect& at = cover.bounds;
            if (const float gap = Screen::Size().x - at.XMax(); gap > TOLERANCE && gap < thin) {
                bands.push_back({at.XMax(), at.y, gap, at.height});
            }
            if (at.x > TOLERANCE && at.x < thin) {
                bands.push_back({0.0f, at.y, at.x, at.height});
            }
            if (const float gap = Screen::Size().y - at.YMax(); gap > TOLERANCE && gap < thin) {
                bands.push_back({at.x, at.YMax(), at.width, gap});
            }
            if (at.y > TOLERANCE && at.y < thin) {
                bands.push_back({at.x, 0.0f, at.width, at.y});
            }
            for (const Rect& band : bands) {
                for (const Element& element : drawn) {
                    const Rect sliver = element.bounds.Intersection(band);
                    // A strip that another panel lies over, as the one that holds a box near its edge, shows
                    // nothing of the scene.
                    const auto hides = [&](const Element& other) {
                        const Rect around{other.bounds.x - TOLERANCE, other.bounds.y - TOLERANCE,
                                          other.bounds.width + 2 * TOLERANCE,
                                          other.bounds.height + 2 * TOLERANCE};
                        return around.Contains(sliver.Min()) && around.Contains(sliver.Max());
                    };
                    if (sliver.width > 0.5f && sliver.height > 0.5f && !std::ranges::any_of(covers, hides)) {
                        Note("a sliver beside a panel", screen, shape, element.name, cover.name);
                    }
                }
            }
        }
    }

    /// Whether the picture's texture is see-through at the corners that it shows, as a rounded panel's; none
    /// without a texture.
    static std::optional<bool> HasRoundedCorners(const Ref<RawImage>& picture) {
        const Ref<Texture> texture = picture->GetTexture();
        if (!texture) {
            return std::nullopt;
        }
        const Bitmap& pixels = texture->Pixels();
        const Rect uv = picture->UvRect();
        const auto at = [](float along, int size) {
            return std::clamp(static_cast<int>(std::lround(along * static_cast<float>(size - 1))), 0,
                              size - 1);
        };
        // Just inside each corner, past the soft edge that any picture's rim has.
        const float inU = uv.width * CORNER_INSET;
        const float inV = uv.height * CORNER_INSET;
        int clear = 0;
        for (const float u : {uv.x + inU, uv.XMax() - inU}) {
            for (const float v : {uv.y + inV, uv.YMax() - inV}) {
                clear += pixels.Pixel(at(u, pixels.Width()), at(v, pixels.Height())).a < CLEAR_ALPHA ? 1 : 0;
            }
        }
        return clear == 4;
    }

    /// The cards that a row or a column lines up, as those of a choice, show their main pictures with corners
    /// of one kind: one cut square beside its neighbours' rounded ones reads as unfinished. A card's main
    /// picture is the largest that it shows across its width, once it covers a good share of the card; a
    /// picture that keeps a margin, as a pin's on its card, and the small entries of a row of icons show what
    /// their items look like.
    void CheckCorners(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
        for (const Ref<LayoutGroup>& group : view->GetSceneObject()->GetComponentsInChildren<LayoutGroup>()) {
            if (!group->IsActiveAndEnabled()) {
                continue;
            }
            std::optional<Element> rounded;
            std::optional<Element> square;
            for (const Ref<Transform>& entry : group->GetTransform()->Children()) {
                if (!entry->GetSceneObject()->IsActiveInHierarchy()) {
                    continue;
                }
                const Rect place = OnScreen(entry);
                if (std::min(place.width, place.height) < MIN_CARD) {
                    continue;
                }
                Ref<RawImage> main;
                float largest = MAIN_PICTURE_SHARE * place.width * place.height;
                for (const Ref<RawImage>& picture :
                     entry->GetSceneObject()->GetComponentsInChildren<RawImage>()) {
                    const Rect bounds = OnScreen(picture);
                    if (ShownAlpha(picture) > 0.05f && bounds.width >= MAIN_PICTURE_WIDTH * place.width &&
                        bounds.width * bounds.height > largest) {
                        largest = bounds.width * bounds.height;
                        main = picture;
                    }
                }
                const std::optional<bool> isRounded = main ? HasRoundedCorners(main) : std::nullopt;
                if (isRounded) {
                    (*isRounded ? rounded : square) = Element{main, NameOf(view, main), OnScreen(main)};
                }
            }
            if (rounded && square) {
                Note("corners differ", screen, shape, square->name, rounded->name);
            }
        }
    }

    /// A picture is drawn within the face that its template lays under it: a square crest whose corners stand
    /// past a club's round disc shows them over what lies around the disc. Read on the pictures' own pixels,
    /// a corner of the picture that is opaque where the face under it is clear, or beyond the face.
    void CheckPicturesOnFaces(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
        for (const Ref<RawImage>& picture : view->GetSceneObject()->GetComponentsInChildren<RawImage>()) {
            const Ref<Transform> parent = picture->GetTransform()->Parent();
            const Ref<Texture> texture = picture->GetTexture();
            if (!parent || !texture || ShownAlpha(picture) <= 0.05f) {
                continue;
            }
            const Rect bounds = OnScreen(picture);
            const Bitmap& pixels = texture->Pixels();
            const Rect uv = picture->UvRect();
            // A picture that keeps its shape in a box of another draws its corners inside the box.
            const float shapeOfBox = bounds.width / std::max(bounds.height, TOLERANCE);
            const float shapeOfPicture = uv.width * static_cast<float>(pixels.Width()) /
                                         std::max(uv.height * static_cast<float>(pixels.Height()), 1.0f);
            if (bounds.width <= TOLERANCE || bounds.height <= TOLERANCE || IsMasked(picture, bounds) ||
                (picture->PreservesAspect() && std::abs(shapeOfBox / shapeOfPicture - 1.0f) > SAME_SHAPE)) {
                continue;
            }
            // The face: the last of the images before it beside it that holds its middle, drawn under it. An
            // icon there, as a placeholder that the picture replaces, is no face.
            Ref<Image> face;
            for (const Ref<Transform>& sibling : parent->Children()) {
                if (sibling == picture->GetTransform()) {
                    break;
                }
                const Ref<Image> image = sibling->GetSceneObject()->GetComponent<Image>();
                if (image && !image->PreservesAspect() && image->IsActiveAndEnabled() &&
                    ShownAlpha(image) > 0.05f && OnScreen(image).Contains(bounds.Center())) {
                    face = image;
                }
            }
            const Ref<Sprite> sprite = face ? face->ActiveSprite() : nullptr;
            // A sliced face stretches its middle only, and one with a shadow or a glow overhangs its place:
            // neither maps its pixels plainly onto its place.
            const Edges& outset = sprite ? sprite->Outset() : Edges{};
            if (!sprite || !sprite->GetTexture() || sprite->HasBorder() || outset.left != 0 ||
                outset.right != 0 || outset.top != 0 || outset.bottom != 0) {
                continue;
            }
            const Bitmap& facePixels = sprite->GetTexture()->Pixels();
            const Rect place = OnScreen(face);
            const auto alphaAt = [](const Bitmap& of, float u, float v) {
                const auto at = [](float along, int size) {
                    return std::clamp(static_cast<int>(std::lround(along * static_cast<float>(size - 1))), 0,
                                      size - 1);
                };
                return of.Pixel(at(u, of.Width()), at(v, of.Height())).a;
            };
            const auto isPast = [&](Vector2 corner) {
                if (alphaAt(pixels, uv.x + corner.x * uv.width, uv.y + corner.y * uv.height) < CLEAR_ALPHA) {
                    return false;
                }
                const float faceU = (bounds.x + corner.x * bounds.width - place.x) / place.width;
                const float faceV = (bounds.y + corner.y * bounds.height - place.y) / place.height;
                return faceU < 0 || faceU > 1 || faceV < 0 || faceV > 1 ||
                       alphaAt(facePixels, faceU, faceV) < CLEAR_ALPHA;
            };
            const float near = CORNER_INSET;
            const float far = 1.0f - CORNER_INSET;
            const Vector2 corners[] = {{near, near}, {far, near}, {near, far}, {far, far}};
            if (std::ranges::any_of(corners, isPast)) {
                Note("corner past its face", screen, shape, NameOf(view, picture), NameOf(view, face));
            }
        }
    }

    /// The buttons that a row or a column lines up at one height set their words alike: one whose words a
    /// template sets larger or smaller than its neighbours', as the arena's Standings beside its Units, reads
    /// as of another kind. The cells of a list are copies of one template, whose words differ by what each
    /// cell holds (a pin's count beside a hidden pin's mark), so a list's cells are not compared.
    void CheckButtonWords(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
        for (const Ref<LayoutGroup>& group : view->GetSceneObject()->GetComponentsInChildren<LayoutGroup>()) {
            const Ref<ScrollView> list = group->GetSceneObject()->GetComponentInParent<ScrollView>();
            if (!group->IsActiveAndEnabled() || (list && list->Content() == group->GetTransform())) {
                continue;
            }
            // Each entry that holds one button, and shows one text over it: its words and its button's
            // height.
            std::vector<std::pair<Element, float>> words;
            // Each entry that holds one button that shows several texts, as a card does: its title, the
            // game's own words set larger than the rest, and its button's size.
            std::vector<std::pair<Element, Vector2>> titles;
            for (const Ref<Transform>& entry : group->GetTransform()->Children()) {
                if (!entry->GetSceneObject()->IsActiveInHierarchy()) {
                    continue;
                }
                const auto buttons = Lists::Filter(
                    entry->GetSceneObject()->GetComponentsInChildren<Selectable>(),
                    [](const Ref<Selectable>& each) {
                        return Is<Button>(each) && each->IsActiveAndEnabled() && ShownAlpha(each) > 0.05f;
                    });
                const auto texts = Lists::Filter(
                    entry->GetSceneObject()->GetComponentsInChildren<TextGraphic>(),
                    [](const Ref<TextGraphic>& each) {
                        return !Strings::Trim(each->PlainText()).empty() && ShownAlpha(each) > 0.05f;
                    });
                if (buttons.size() == 1 && texts.size() == 1) {
                    words.emplace_back(Element{texts.front(), NameOf(view, texts.front()), {}},
                                       OnScreen(buttons.front()).height);
                } else if (buttons.size() == 1 && texts.size() > 1) {
                    const auto largest = std::ranges::max_element(
                        texts, {}, [](const Ref<TextGraphic>& each) { return each->FontSize(); });
                    const bool isAlone = std::ranges::count_if(texts, [&](const Ref<TextGraphic>& each) {
                                             return each->FontSize() == (*largest)->FontSize();
                                         }) == 1;
                    if (isAlone && Fixed().IsFixed((*largest)->PlainText())) {
                        titles.emplace_back(Element{*largest, NameOf(view, *largest), {}},
                                            OnScreen(buttons.front()).Size());
                    }
                }
            }
            // The titles of cards of one size, set at one size, read at one size: one that shrinks to fit its
            // box beside its neighbours' at their full size, as the battle choice's "Combates amistosos"
            // beside "Campaña", reads as of another kind. A name of data is left to its own box.
            const auto fitted = [](const Element& title) {
                return Cast<TextGraphic>(title.component)->CurrentLayout().FittedSize();
            };
            for (size_t index = 0; index < titles.size(); ++index) {
                for (size_t other = index + 1; other < titles.size(); ++other) {
                    const auto& [one, oneSize] = titles[index];
                    const auto& [two, twoSize] = titles[other];
                    const bool areAlike = std::abs(oneSize.x - twoSize.x) <= TOLERANCE &&
                                          std::abs(oneSize.y - twoSize.y) <= TOLERANCE &&
                                          Cast<TextGraphic>(one.component)->FontSize() ==
                                              Cast<TextGraphic>(two.component)->FontSize();
                    if (areAlike && std::max(fitted(one), fitted(two)) >
                                        WORDS_ALIKE * std::min(fitted(one), fitted(two))) {
                        Note("words at other sizes", screen, shape, one.name, two.name);
                    }
                }
            }
            // As drawn, not as set: a long word that its button shrinks to fit beside its neighbours' at
            // their full size reads as of another kind as much as one that its template sets smaller, and its
            // row sets them at one size (`RowTextSize`) or gives it room.
            for (size_t index = 0; index < words.size(); ++index) {
                for (size_t other = index + 1; other < words.size(); ++other) {
                    const auto& [one, oneHeight] = words[index];
                    const auto& [two, twoHeight] = words[other];
                    const float oneSize = DrawnSize(Cast<TextGraphic>(one.component));
                    const float twoSize = DrawnSize(Cast<TextGraphic>(two.component));
                    if (std::abs(oneHeight - twoHeight) <= TOLERANCE) {
                        if (std::max(oneSize, twoSize) > WORDS_ALIKE * std::min(oneSize, twoSize)) {
                            Note("words at other sizes", screen, shape, one.name, two.name);
                        }
                        continue;
                    }
                    // Buttons of two heights may set their words at two sizes, as a big button's beside a
                    // small one's. A name that its box shrinks further below the size that it was set at than
                    // the other's, and so reads smaller, reads as of another kind all the same.
                    const float oneShrunk =
                        Cast<TextGraphic>(one.component)->FontSize() / std::max(oneSize, 1.0f);
                    const float twoShrunk =
                        Cast<TextGraphic>(two.component)->FontSize() / std::max(twoSize, 1.0f);
                    if ((oneShrunk > WORDS_ALIKE * twoShrunk && oneSize < twoSize) ||
                        (twoShrunk > WORDS_ALIKE * oneShrunk && twoSize < oneSize)) {
                        Note("words at other sizes", screen, shape, one.name, two.name);
                    }
                }
            }
        }
    }

    /// A player's, a unit's or an ability's level is 1 at least: a level that reads 0, as the number of a
    /// badge whose object is named for a level or as "Level 0", was never filled, as a blocked player's row
    /// whose record came without one.
    void CheckUnfilledLevels(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                             const std::function<bool(const Ref<Component>&)>& skips) {
        std::vector<std::string> zeros;
        for (const char* key :
             {"HOME_PLAYER_LEVEL", "UNIT_DETAILS_LEVEL", "UNIT_ABILITY_LEVEL", "KOTH_LOBBY_OPPONENT_LEVEL",
              "CLUB_WAR_PLAYER_LEVEL_FORMAT", "BATTLE_UNIT_CARD_LEVEL_ABBREVIATED_FORMAT"}) {
            zeros.push_back(Format(Localize(key), 0));
        }
        // The text's object, or the badge or row part that holds it.
        constexpr int NAMING_DEPTH = 3;
        const auto isNamedForALevel = [](const Ref<Transform>& object) {
            Ref<Transform> each = object;
            for (int depth = 0; depth < NAMING_DEPTH && each; ++depth, each = each->Parent()) {
                if (Strings::ToLower(each->GetSceneObject()->Name()).find("level") != std::string::npos) {
                    return true;
                }
            }
            return false;
        };
        for (const Ref<TextGraphic>& text : view->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (!text->IsActiveAndEnabled() || ShownAlpha(text) <= 0.05f || skips(text)) {
                continue;
            }
            const std::string words = Strings::Trim(text->PlainText());
            if ((words == "0" && isNamedForALevel(text->GetTransform())) ||
                std::ranges::count(zeros, words) != 0) {
                Note("a level never filled", screen, shape, NameOf(view, text), words);
            }
        }
    }

    /// A text that a row sizes to its words (`width="auto"`) has them on the line it was given: a row too
    /// narrow for what it lines up gives such a text less than its words need, and it wraps, or shrinks to
    /// a size of its own, where its neighbours set at their own sizes do not, as a battle's "Attempts return
    /// in" over two lines beside its clock.
    void CheckSqueezedWords(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                            const std::function<bool(const Ref<Component>&)>& skips) {
        for (const Ref<RowLayout>& row : view->GetSceneObject()->GetComponentsInChildren<RowLayout>()) {
            if (!row->IsActiveAndEnabled() || skips(row)) {
                continue;
            }
            for (const Ref<Transform>& child : row->GetTransform()->Children()) {
                const Ref<RectTransform> entry = Cast<RectTransform>(child);
                if (!entry || !Engine::Layout::TakesPart(*entry)) {
                    continue;
                }
                const Ref<TextGraphic> text = entry->GetSceneObject()->GetComponent<TextGraphic>();
                if (!text || !text->IsActiveAndEnabled() || Strings::Trim(text->PlainText()).empty() ||
                    ShownAlpha(text) <= 0.05f) {
                    continue;
                }
                const LayoutSizes sizes = Engine::Layout::SizesOf(*entry, Axis::Horizontal);
                if (sizes.Flexible > 0.0f || entry->Size().x >= sizes.Preferred - TOLERANCE) {
                    continue;
                }
                const TextLayout& words = text->CurrentLayout();
                const int lines = 1 + static_cast<int>(std::ranges::count(text->PlainText(), '\n'));
                // A little smaller reads alike; a size of its own as much as the words of another button's.
                if (words.LineCount() > lines || WORDS_ALIKE * words.FittedSize() < text->FontSize()) {
                    Note("squeezed by its row", screen, shape, NameOf(view, text), NameOf(view, row));
                }
            }
        }
    }

    /// Whether a control is one of a row of choices: a toggle, or a tab of its own kind ("...Tab",
    /// "...TabListItem") or of a `TabGroup`.
    static bool IsChoice(const Ref<Selectable>& control) {
        static const std::regex tab("Tab([A-Z]|$)");
        return Is<Toggle>(control) ||
               std::ranges::any_of(control->GetComponents<Component>(), [](const Ref<Component>& part) {
                   return std::regex_search(part->GetType().Name(), tab);
               });
    }

    /// Whether a badge below the choice holds the text.
    static bool IsInBadgeOf(const Ref<Component>& text, const Ref<Component>& choice) {
        for (Ref<Transform> each = text->GetTransform(); each && each != choice->GetTransform();
             each = each->Parent()) {
            if (each->GetSceneObject()->GetComponent<Tessark::Badge>()) {
                return true;
            }
        }
        return false;
    }

    /// The choices of the view, its tabs and its toggles, by the rows that hold them, each with its name: its
    /// first text that no badge of it holds, as the word of a switch's first side.
    using ChoiceRow = std::vector<std::pair<Ref<Selectable>, Ref<TextGraphic>>>;
    static std::vector<std::pair<Ref<Transform>, ChoiceRow>> ChoiceRows(const Ref<AView>& view) {
        std::vector<std::pair<Ref<Transform>, ChoiceRow>> rows;
        for (const Ref<Selectable>& choice : view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            if (!IsChoice(choice) || ShownAlpha(choice) <= 0.05f) {
                continue;
            }
            for (const Ref<TextGraphic>& text :
                 choice->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                if (Strings::Trim(text->PlainText()).empty() || ShownAlpha(text) <= 0.05f ||
                    text->GetComponentInParent<Selectable>() != choice || IsInBadgeOf(text, choice)) {
                    continue;
                }
                const Ref<Transform> row = choice->GetTransform()->Parent();
                auto found = std::ranges::find(rows, row, [](const auto& entry) { return entry.first; });
                if (found == rows.end()) {
                    found = rows.insert(rows.end(), {row, {}});
                }
                found->second.emplace_back(choice, text);
                break;
            }
        }
        return rows;
    }

    /// The choices of one row, its tabs or its toggles, say their names at one size: a long name that shrinks
    /// to fit its box where its neighbours keep theirs, as "Incantesimi" among a tier's panels once did,
    /// reads as a choice of another kind.
    void CheckChoiceSizes(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
        constexpr float ONE_SIZE = 1.02f;
        for (const auto& [row, choices] : ChoiceRows(view)) {
            if (choices.size() < 2) {
                continue;
            }
            const auto size = [](const auto& choice) { return DrawnSize(choice.second); };
            const auto [smallest, largest] = std::ranges::minmax_element(choices, {}, size);
            if (size(*largest) > ONE_SIZE * size(*smallest)) {
                Note(CHOICE_SIZES, screen, shape, NameOf(view, smallest->second),
                     NameOf(view, largest->second));
            }
            // The other words of the choices, each at one place in every choice, read at one size across the
            // row as well: the caption of each of a column of switches beside its Off and On.
            std::map<std::vector<int>, std::vector<Ref<TextGraphic>>> kinds;
            for (const auto& [choice, name] : choices) {
                for (const Ref<TextGraphic>& text :
                     choice->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                    if (text == name || Strings::Trim(text->PlainText()).empty() ||
                        ShownAlpha(text) <= 0.05f || text->GetComponentInParent<Selectable>() != choice ||
                        IsInBadgeOf(text, choice)) {
                        continue;
                    }
                    std::vector<int> place;
                    for (Ref<Transform> at = text->GetTransform(); at && at != choice->GetTransform();
                         at = at->Parent()) {
                        place.push_back(at->SiblingIndex());
                    }
                    kinds[place].push_back(text);
                }
            }
            for (const auto& [place, words] : kinds) {
                if (words.size() < 2) {
                    continue;
                }
                const auto [least, most] = std::ranges::minmax_element(words, {}, DrawnSize);
                if (DrawnSize(*most) > ONE_SIZE * DrawnSize(*least)) {
                    Note(CHOICE_SIZES, screen, shape, NameOf(view, *least), NameOf(view, *most));
                }
            }
        }
    }

    /// The icon that a choice shows beside its name, and the gap between them, in pixels: a picture of the
    /// choice, no part of a badge nor a face under the name, that stands beside the name's words and level
    /// with their middle. None where the choice shows no such icon.
    static std::optional<float> GapBesideItsIcon(const Ref<Selectable>& choice,
                                                 const Ref<TextGraphic>& name) {
        const Rect words = GlyphBounds(name);
        std::optional<float> nearest;
        for (const Ref<Graphic>& part : choice->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
            if ((!Is<Image>(part) && !Is<RawImage>(part)) || part == choice->TargetGraphic() ||
                ShownAlpha(part) <= 0.05f || IsInBadgeOf(part, choice)) {
                continue;
            }
            const Rect icon = OnScreen(part);
            if (icon.IsEmpty() || icon.y > words.Center().y || icon.YMax() < words.Center().y) {
                continue;
            }
            // One that the words overlap is a face or a glow under them.
            const bool isBefore = icon.XMax() <= words.x + TOLERANCE;
            const bool isAfter = icon.x >= words.XMax() - TOLERANCE;
            if (!isBefore && !isAfter) {
                continue;
            }
            const float gap = isBefore ? words.x - icon.XMax() : icon.x - words.XMax();
            if (!nearest || gap < *nearest) {
                nearest = gap;
            }
        }
        return nearest;
    }

    /// The choices of one row that show an icon beside their names stand each name at one gap from its icon:
    /// a name set in the middle of the room past its icon stands far from it when it is short and near when
    /// it is long, as the daily login's "Festival" beside "Champion" once did, and the row reads uneven.
    void CheckChoiceGaps(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
        for (const auto& [row, choices] : ChoiceRows(view)) {
            std::vector<std::pair<float, const Ref<TextGraphic>*>> gaps;
            for (const auto& [choice, name] : choices) {
                if (const std::optional<float> gap = GapBesideItsIcon(choice, name)) {
                    gaps.emplace_back(*gap, &name);
                }
            }
            if (gaps.size() < 2) {
                continue;
            }
            const auto [nearest, furthest] =
                std::ranges::minmax_element(gaps, {}, [](const auto& gap) { return gap.first; });
            if (furthest->first - nearest->first > ICON_GAPS_ALIKE) {
                Note("gaps beside icons differ", screen, shape, NameOf(view, *nearest->second),
                     NameOf(view, *furthest->second));
            }
        }
    }

    /// The pictures that a button lays on its face beside its name, level with its words: its icons, no part
    /// of a badge, and no face or glow under the words. A picture is an icon when it keeps its shape, or is
    /// no larger than the face is high.
    static std::vector<Element> IconsBeside(const Ref<AView>& view, const Ref<Selectable>& button,
                                            const Rect& face, const Rect& words) {
        std::vector<Element> icons;
        for (const Ref<Transform>& child : button->GetTransform()->Children()) {
            const Ref<Image> image = child->GetSceneObject()->GetComponent<Image>();
            const Ref<RawImage> picture = child->GetSceneObject()->GetComponent<RawImage>();
            const Ref<Graphic> part = image ? Ref<Graphic>(image) : Ref<Graphic>(picture);
            if (!part || part == button->TargetGraphic() || ShownAlpha(part) <= 0.05f ||
                IsInBadgeOf(part, button)) {
                continue;
            }
            const Rect bounds = OnScreen(part);
            const bool isLevel = bounds.y <= words.Center().y && words.Center().y <= bounds.YMax() &&
                                 words.y <= bounds.Center().y && bounds.Center().y <= words.YMax();
            const bool keepsItsShape =
                (image && image->PreservesAspect()) || (picture && picture->PreservesAspect());
            const bool isSmall =
                bounds.width <= face.height + TOLERANCE && bounds.height <= face.height + TOLERANCE;
            if (!bounds.IsEmpty() && isLevel && !bounds.Contains(words.Center()) &&
                (keepsItsShape || isSmall)) {
                icons.push_back({part, NameOf(view, part), bounds});
            }
        }
        return icons;
    }

    /// A button's name beside an icon on its face stands in the middle of the room that the icon leaves it:
    /// from the icon's far side to the face's other edge, or to an icon on the name's other side. A name set
    /// in the middle of the whole face stands off that middle, towards the icon, or runs under it; one that
    /// fills its box fills that room. The name is the text that the face holds across most of its height; a
    /// template that sets it to one side (`alignment`) says where it stands, and is not judged.
    void CheckNamesBesideIcons(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                               const std::function<bool(const Ref<Component>&)>& isBehindPopup) {
        constexpr float NAME_HEIGHT_SHARE = 0.5f;
        for (const Ref<Selectable>& button : view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            if (!Is<Button>(button) || !button->IsActiveAndEnabled() || ShownAlpha(button) <= 0.05f ||
                isBehindPopup(button)) {
                continue;
            }
            const Rect face = OnScreen(button);
            for (const Ref<Transform>& child : button->GetTransform()->Children()) {
                const Ref<TextGraphic> name = child->GetSceneObject()->GetComponent<TextGraphic>();
                if (!name || Strings::Trim(name->PlainText()).empty() || ShownAlpha(name) <= 0.05f ||
                    AlignmentFactor(name->GetAlignment(), Axis::Horizontal) != 0.5f ||
                    OnScreen(name).height < NAME_HEIGHT_SHARE * face.height) {
                    continue;
                }
                const Rect words = GlyphBounds(name);
                if (words.IsEmpty() || IsMasked(name, words)) {
                    continue;
                }
                const std::vector<Element> icons = IconsBeside(view, button, face, words);
                if (icons.empty()) {
                    continue;
                }
                float left = face.x;
                float right = face.XMax();
                const Element* nearest = &icons.front();
                const auto distance = [&](const Element& each) {
                    return std::abs(each.bounds.Center().x - words.Center().x);
                };
                for (const Element& icon : icons) {
                    const bool isBefore = icon.bounds.Center().x < words.Center().x;
                    if (isBefore) {
                        left = std::max(left, icon.bounds.XMax());
                    } else {
                        right = std::min(right, icon.bounds.x);
                    }
                    nearest = distance(icon) < distance(*nearest) ? &icon : nearest;
                }
                const bool runsUnder = words.x < left - TOLERANCE || words.XMax() > right + TOLERANCE;
                // A badge's dot on a corner of the face ends the room at that end, above the name's words: a
                // template may keep the name short of it, so that a long one never runs under the dot.
                for (const Ref<Badge>& badge : button->GetSceneObject()->GetComponentsInChildren<Badge>()) {
                    const Rect dot = OnScreen(badge);
                    if (badge->GetComponentInParent<Selectable>() != button || !Overlap(dot, face)) {
                        continue;
                    }
                    if (dot.Center().x > words.Center().x) {
                        right = std::min(right, dot.x);
                    } else {
                        left = std::max(left, dot.XMax());
                    }
                }
                const bool offMiddle = std::abs(words.Center().x - (left + right) / 2) > NAME_OFF_MIDDLE;
                if (offMiddle || runsUnder) {
                    Note(BESIDE_ITS_ICON, screen, shape, NameOf(view, name), nearest->name);
                }
            }
        }
    }

    /// The name of a toggle that ticks a box of its own stands nearer its own box than the next toggle's in
    /// its row: a name that runs to its toggle's end, as "Unidades" beside the spells' box once did, reads
    /// as the name of the box after it.
    void CheckChoiceBoxes(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                          const std::function<bool(const Ref<Component>&)>& isBehindPopup) {
        struct Boxed {
            Ref<Graphic> box;
            Ref<TextGraphic> name;
            Rect boxBounds;
            Rect nameBounds;
        };
        std::map<Transform*, std::vector<Boxed>> rows;
        for (const Ref<Toggle>& toggle : view->GetSceneObject()->GetComponentsInChildren<Toggle>()) {
            const Ref<Graphic> box = toggle->TargetGraphic();
            if (!box || box->GetTransform() == toggle->GetTransform() || ShownAlpha(box) <= 0.05f ||
                isBehindPopup(toggle)) {
                continue;
            }
            for (const Ref<TextGraphic>& text :
                 toggle->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                if (Strings::Trim(text->PlainText()).empty() || ShownAlpha(text) <= 0.05f ||
                    text->GetComponentInParent<Selectable>() != toggle || IsInBadgeOf(text, toggle)) {
                    continue;
                }
                rows[toggle->GetTransform()->Parent().Get()].push_back(
                    {box, text, OnScreen(box), GlyphBounds(text)});
                break;
            }
        }
        for (auto& [row, boxed] : rows) {
            std::ranges::sort(boxed, {}, [](const Boxed& each) { return each.boxBounds.x; });
            for (auto one = boxed.begin(); one != boxed.end() && std::next(one) != boxed.end(); ++one) {
                const Boxed& next = *std::next(one);
                const float before = one->nameBounds.x - one->boxBounds.XMax();
                const float after = next.boxBounds.x - one->nameBounds.XMax();
                const bool sideBySide = one->nameBounds.y < next.boxBounds.YMax() &&
                                        next.boxBounds.y < one->nameBounds.YMax() && before >= 0.0f;
                if (sideBySide && after + TOLERANCE < before) {
                    Note("nearer the next box", screen, shape, NameOf(view, one->name),
                         NameOf(view, next.box));
                }
            }
        }
    }

    /// A button's name stands on one line: one of two words that its button breaks over two lines, as the
    /// hill's "Attack Now" beside its price once did, reads squeezed. A name is a few words that a button
    /// sets in the middle of its height; a sentence, as a card's account of itself, is prose and wraps, and a
    /// name that holds a line break of its own is meant to take two. A text written without spaces counts
    /// its phrases as its words, so that the arena card's
    /// "ほかのプレイヤーの部隊と戦ってリーグを駆け上がろう。" reads as the sentence it is.
    void CheckButtonLines(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
        for (const Ref<Selectable>& button : view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            if (!Is<Button>(button) || !button->IsActiveAndEnabled() || ShownAlpha(button) <= 0.05f) {
                continue;
            }
            for (const Ref<TextGraphic>& name :
                 button->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                const std::string plain = name->PlainText();
                if (Strings::Trim(plain).empty() || ShownAlpha(name) <= 0.05f ||
                    name->GetSceneObject()->GetComponentInParent<Selectable>() != button ||
                    AlignmentFactor(name->GetAlignment(), Axis::Vertical) != 0.5f ||
                    plain.find('\n') != std::string::npos ||
                    name->CurrentLayout().PhraseCount() > NAME_WORDS) {
                    continue;
                }
                if (name->CurrentLayout().LineCount() > 1) {
                    Note("words on two lines", screen, shape, NameOf(view, name), plain);
                }
            }
        }
    }

    /// No face of a button or a tab stands over a part of another's, unless a template says it may: the one
    /// drawn later hides a corner of the other, as the arena's big button did the foot of the info button
    /// above it, however well a tap in the middle of each still reaches it. A control that draws no face of
    /// its own, as a card's tap area, is not judged.
    void CheckFacesApart(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                         const std::function<bool(const Ref<Component>&)>& isBehindPopup) {
        // A disabled button draws its face as well.
        std::vector<Element> faces;
        for (const Ref<Selectable>& control : view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            const Ref<Graphic> face = control->TargetGraphic();
            if (!(Is<Button>(control) || Is<Toggle>(control)) || !face ||
                face->GetTransform() != control->GetTransform() || ShownAlpha(face) <= 0.05f ||
                isBehindPopup(control)) {
                continue;
            }
            const Rect bounds = OnScreen(control);
            if ((bounds.width >= Screen::Size().x && bounds.height >= Screen::Size().y) ||
                IsMasked(control, bounds)) {
                continue;
            }
            faces.push_back({control, NameOf(view, control), bounds});
        }
        for (auto one = faces.begin(); one != faces.end(); ++one) {
            for (auto other = std::next(one); other != faces.end(); ++other) {
                if (!Overlap(one->bounds, other->bounds) || AreNested(one->component, other->component) ||
                    OverlapAllowance::AllowOverlap(*one->component->GetTransform(),
                                                   *other->component->GetTransform())) {
                    continue;
                }
                const bool oneIsUnder =
                    IsDrawnBefore(*one->component->GetTransform(), *other->component->GetTransform());
                const Element& over = oneIsUnder ? *other : *one;
                const Element& under = oneIsUnder ? *one : *other;
                Note("over a button", screen, shape, over.name, under.name);
            }
        }
    }

    /// A cost button's words stand clear of its cost's icon: a long word shrinks to fill the room left of
    /// the cost, and one that reaches the icon reads as one with it, as the Russian "Buy" beside a gem once
    /// did.
    void CheckCostGaps(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
        for (const Ref<Tessark::UI::CostButton>& button :
             view->GetSceneObject()->GetComponentsInChildren<Tessark::UI::CostButton>()) {
            const Ref<Tessark::UI::Label>& words = button->GetLabel();
            const Ref<RawImage>& icon = button->CostImage();
            if (!button->IsActiveAndEnabled() || !words || !icon || !words->IsActiveAndEnabled() ||
                !icon->IsActiveAndEnabled() || Strings::Trim(words->PlainText()).empty() ||
                ShownAlpha(words) <= 0.05f || ShownAlpha(icon) <= 0.05f) {
                continue;
            }
            const Rect glyphs = GlyphBounds(words);
            const Rect picture = OnScreen(icon);
            // A button that its list cuts is judged where a scroll brings it into sight.
            if (IsMasked(words, glyphs) || IsMasked(icon, picture)) {
                continue;
            }
            const bool isBeside = glyphs.Max().y > picture.Min().y && picture.Max().y > glyphs.Min().y;
            if (isBeside && glyphs.Max().x > picture.Min().x - COST_GAP && glyphs.Min().x < picture.Min().x) {
                Note("words touch their cost", screen, shape, NameOf(view, words), NameOf(view, icon));
            }
        }
    }

    /// A text stands a margin clear of a button beside it that it is no part of, as a popup's title of its
    /// close button, and of an icon beside it that belongs to no button and that no row lines up with it: a
    /// row sets the gap between an icon and its words, as a lock's before a feature's name. A button's icons
    /// stand for their button. Beside means side by side: what a column stacks, as a count under its icon,
    /// stands as the column's gap sets it. A template that means a text to stand so near says so, as it does
    /// of an overlap (`overlaps="..."`). Measured in the canvas's pixels, in which the templates set their
    /// gaps.
    void CheckMarginsBeside(const std::vector<Element>& texts, const std::vector<Element>& icons,
                            const std::vector<Element>& buttons, std::string_view screen,
                            std::string_view shape) {
        const auto judge = [&](std::string_view kind, const Element& text, const Element& other) {
            const float gap =
                std::max(other.bounds.x - text.bounds.XMax(), text.bounds.x - other.bounds.XMax());
            const float along =
                std::min(text.bounds.YMax(), other.bounds.YMax()) - std::max(text.bounds.y, other.bounds.y);
            if (gap <= 0 || along <= TOLERANCE || AreNested(text.component, other.component) ||
                OverlapAllowance::AllowOverlap(*text.component->GetTransform(),
                                               *other.component->GetTransform())) {
                return;
            }
            const Ref<RectTransform> rect = Cast<RectTransform>(text.component->GetTransform());
            const Ref<Canvas> canvas = rect ? rect->GetCanvas() : nullptr;
            const float scale = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
            // A text that a row's gap sets at the margin stands a fraction nearer by its last letter's ink.
            if (scale > 0 && gap / scale < BESIDE_MARGIN - BESIDE_SLACK) {
                Note(kind, screen, shape, text.name,
                     Format("{0} at {1} px", other.name, fmt::format("{:.1f}", gap / scale)));
            }
        };
        const auto controlOf = [](const Ref<Component>& element) {
            return element->GetSceneObject()->GetComponentInParent<Selectable>();
        };
        for (const Element& text : texts) {
            for (const Element& button : buttons) {
                judge("too near a button", text, button);
            }
            const Ref<Selectable> own = controlOf(text.component);
            for (const Element& icon : icons) {
                const Ref<Selectable> holder = controlOf(icon.component);
                const bool isAButtons = holder && std::ranges::any_of(buttons, [&](const Element& button) {
                                            return button.component == holder;
                                        });
                if (isAButtons || (own && own == holder) || AreInTwoEntries(text.component, icon.component)) {
                    continue;
                }
                judge("too near an icon", text, icon);
            }
        }
    }

    /// What a popup lays out in the body of its window stands within the window, as a popup's last button
    /// does above its frame's bottom edge: one that its window is too short for hangs half past the frame.
    /// What the popup places beside its body, as its close button on the corner, is not judged.
    static Ref<Transform> Named(const Ref<Transform>& root, std::string_view name) {
        for (const Ref<Transform>& child : root->Children()) {
            if (child->GetSceneObject()->Name() == name) {
                return child;
            }
        }
        return nullptr;
    }

    void CheckWindow(const Ref<AView>& view, const std::vector<Element>& placed, std::string_view screen,
                     std::string_view shape) {
        const Ref<Transform> window = Named(view->GetSceneObject()->GetTransform(), "Window");
        if (!window) {
            return;
        }
        Ref<Transform> body;
        for (const Ref<Transform>& part : window->Children()) {
            body = body ? body : Named(part, "Body");
        }
        if (!body) {
            return;
        }
        const Rect frame = OnScreen(window);
        const Rect inside{frame.x - TOLERANCE, frame.y - TOLERANCE, frame.width + 2 * TOLERANCE,
                          frame.height + 2 * TOLERANCE};
        for (const Element& element : placed) {
            if (element.component->GetTransform()->IsChildOf(*body) &&
                (!inside.Contains(element.bounds.Min()) || !inside.Contains(element.bounds.Max())) &&
                !OverlapAllowance::AllowOverlap(*element.component->GetTransform(), *window)) {
                Note("past its window", screen, shape, element.name, NameOf(view, window));
            }
        }
    }

    /// A text stands clear of the plate of another, the box drawn behind a short text alone, as a pill under
    /// a count or a band under a label: a long description that runs onto the pill of an offer's "You have
    /// 0/15" reads as one with it, though neither text overlaps the other. A plate is a box, no picture drawn
    /// at its own shape and no face of a control, that holds the words of one text of its own, its child or
    /// one drawn after it beside it, whose box covers most of it, and stands no taller than a few of their
    /// lines; what else of its own stands wholly on it, as a value beside its words, lies on it. A panel,
    /// which holds several texts, and a band under a title and a row of tabs are no plates.
    void CheckTextPlates(const Ref<AView>& view, const std::vector<Element>& texts, std::string_view screen,
                         std::string_view shape, const std::function<bool(const Ref<Component>&)>& skips) {
        constexpr float PLATE_LINES = 3.0f;
        constexpr float PLATE_SHARE = 0.6f;
        for (const Ref<Image>& plate : view->GetSceneObject()->GetComponentsInChildren<Image>()) {
            if (plate->PreservesAspect() || ShownAlpha(plate) <= 0.05f || skips(plate)) {
                continue;
            }
            const Ref<Selectable> control = plate->GetComponentInParent<Selectable>();
            if (control && control->TargetGraphic() == plate) {
                continue;
            }
            const Rect bounds = OnScreen(plate);
            if (bounds.width <= TOLERANCE || bounds.height <= TOLERANCE || IsMasked(plate, bounds)) {
                continue;
            }
            const Rect inside{bounds.x - TOLERANCE, bounds.y - TOLERANCE, bounds.width + 2 * TOLERANCE,
                              bounds.height + 2 * TOLERANCE};
            const Ref<Transform> parent = plate->GetTransform()->Parent();
            // One that stands out past the corner of what holds it, as the count of a battle's attempts on
            // its button, is a badge, and stands over what lies under it on purpose.
            if (const Ref<RectTransform> holder = Cast<RectTransform>(parent)) {
                const Rect around = OnScreen(holder);
                const Rect within{around.x - TOLERANCE, around.y - TOLERANCE, around.width + 2 * TOLERANCE,
                                  around.height + 2 * TOLERANCE};
                if (!within.Contains(bounds.Min()) || !within.Contains(bounds.Max())) {
                    continue;
                }
            }
            // The texts that stand on it, wholly, as its own; of them, those whose box covers most of it.
            std::set<const Element*> on;
            std::vector<const Element*> held;
            for (const Element& text : texts) {
                const Ref<Transform> at = text.component->GetTransform();
                const bool isBeside = at->Parent() == parent && IsDrawnBefore(*plate->GetTransform(), *at);
                if ((at->Parent() != plate->GetTransform() && !isBeside) ||
                    !inside.Contains(text.bounds.Min()) || !inside.Contains(text.bounds.Max())) {
                    continue;
                }
                on.insert(&text);
                const Rect box = OnScreen(text.component).Intersection(bounds);
                if (box.width * box.height >= PLATE_SHARE * bounds.width * bounds.height) {
                    held.push_back(&text);
                }
            }
            if (held.size() != 1 || bounds.height > PLATE_LINES * held.front()->bounds.height) {
                continue;
            }
            // A text on the face of a control of its own, as a button's name on a button that stands on a
            // popup's header, lies on that face.
            const auto isOnItsFace = [&](const Element& text) {
                const Ref<Selectable> own = text.component->GetComponentInParent<Selectable>();
                return own && own->TargetGraphic() && ShownAlpha(own->TargetGraphic()) > 0.05f &&
                       !plate->GetTransform()->IsChildOf(*own->GetTransform());
            };
            for (const Element& text : texts) {
                if (!on.contains(&text) && !isOnItsFace(text) && Overlap(text.bounds, bounds) &&
                    !AreNested(text.component, plate) &&
                    !OverlapAllowance::AllowOverlap(*text.component->GetTransform(),
                                                    *plate->GetTransform())) {
                    Note("runs onto a plate", screen, shape, text.name, NameOf(view, plate));
                }
            }
        }
    }

    /// A grid that centres its cards and holds fewer than a row takes stands in the middle: a short row to
    /// one side leaves a lone card beside an empty stretch, as an offer beside a gap under the banner of its
    /// group or a reward beside a gap under its title. The template centres such a row with
    /// `Content:center-align-incomplete-axis`.
    void CheckGridRows(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
        for (const Ref<WrappedGridLayoutGroup>& grid :
             view->GetSceneObject()->GetComponentsInChildren<WrappedGridLayoutGroup>()) {
            const Alignment alignment = grid->ChildAlignment();
            const bool isCentred = alignment == Alignment::UpperCenter ||
                                   alignment == Alignment::MiddleCenter ||
                                   alignment == Alignment::LowerCenter;
            const Ref<ScrollView> list = grid->GetSceneObject()->GetComponentInParent<ScrollView>();
            const int perRow = grid->ItemCountAlongNonScrollAxis();
            if (!grid->IsActiveAndEnabled() || !isCentred || perRow < 2 || !list || !list->IsVertical() ||
                list->IsHorizontal()) {
                continue;
            }
            // The middle of the room that the grid's padding leaves its lines: a store's banner beside its
            // offers pads them over to its side, and the two stand as one group in the middle.
            const Rect whole = OnScreen(grid->GetTransform());
            const float width = Cast<RectTransform>(grid->GetTransform())->Size().x;
            const float scale = width > 0 ? whole.width / width : 1.0f;
            const Padding& padding = grid->GetPadding();
            const float middle =
                whole.x + (padding.Left + (width - padding.Left - padding.Right) / 2) * scale;
            std::map<int, std::vector<Ref<RectTransform>>> rows;
            for (const Ref<Transform>& child : grid->GetTransform()->Children()) {
                const Ref<RectTransform> card = Cast<RectTransform>(child);
                // The cards that a list keeps for later stand there unseen.
                if (card && card->GetSceneObject()->IsActiveInHierarchy() &&
                    CanvasGroup::EffectOn(*card).alpha > 0.05f) {
                    rows[static_cast<int>(std::lround(OnScreen(card).Center().y))].push_back(card);
                }
            }
            // Under full rows, a short last one starts where they start, as a page of a book does.
            if (std::ranges::any_of(rows,
                                    [&](const auto& row) { return std::ssize(row.second) >= perRow; })) {
                continue;
            }
            for (const auto& [height, cards] : rows) {
                std::optional<Rect> row;
                for (const Ref<RectTransform>& card : cards) {
                    row = row ? row->Union(OnScreen(card)) : OnScreen(card);
                }
                if (std::ssize(cards) < perRow && std::abs(row->Center().x - middle) > row->width / 2) {
                    Note("a lone card", screen, shape, NameOf(view, cards.front()), NameOf(view, grid));
                }
            }
        }
    }

    /// A row of cards across a good part of the screen, as the store's packs or the arena's modes, that its
    /// cards leave short stands in its middle: a few cards at one end of a wide screen leave the rest of it
    /// empty, as two packs did more than half of the store at 20:9. A row narrower than half the screen, as a
    /// panel's rewards, and a row of small entries, as tabs, may start at an end.
    void CheckShortRowsOfCards(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
        constexpr float WIDE_SHARE = 0.5f;
        constexpr float CARD_SHARE = 1.0f / 3;
        constexpr float ROOM_SHARE = 0.25f;
        for (const Ref<ScrollView>& list : view->GetSceneObject()->GetComponentsInChildren<ScrollView>()) {
            if (!list->IsActiveAndEnabled() || !list->IsHorizontal() || list->IsVertical() ||
                !list->Content() || CanvasGroup::EffectOn(*list->GetTransform()).alpha <= 0.05f) {
                continue;
            }
            const Rect viewport = OnScreen(list->Viewport());
            if (viewport.width < WIDE_SHARE * Screen::Size().x) {
                continue;
            }
            std::optional<Rect> row;
            Ref<Transform> first;
            bool allCards = true;
            for (const Ref<Transform>& child : list->Content()->Children()) {
                const Ref<RectTransform> card = Cast<RectTransform>(child);
                if (!card || !card->GetSceneObject()->IsActiveInHierarchy() ||
                    CanvasGroup::EffectOn(*card).alpha <= 0.05f) {
                    continue;
                }
                const Rect bounds = OnScreen(card);
                allCards = allCards && bounds.height >= CARD_SHARE * Screen::Size().y;
                row = row ? row->Union(bounds) : bounds;
                first = first ? first : child;
            }
            if (!row || !allCards) {
                continue;
            }
            const float room = viewport.width - row->width;
            if (room > ROOM_SHARE * viewport.width &&
                std::abs(row->Center().x - viewport.Center().x) > room / 4) {
                Note("a short row to one side", screen, shape, NameOf(view, first), NameOf(view, list));
            }
        }
    }

    /// Whether the face is drawn over its middle, opaque, so that it hides what lies under it.
    static bool IsSolidFace(const Ref<Image>& face) {
        const Ref<Sprite>& sprite = face->ActiveSprite();
        const Bitmap* pixels = sprite && sprite->GetTexture() ? &sprite->GetTexture()->Pixels() : nullptr;
        if (!face->FillsCenter() || face->GetColor().a < SOLID_FACE || !pixels || pixels->Width() <= 0 ||
            pixels->Height() <= 0) {
            return false;
        }
        const Rect middle = sprite->InnerUv();
        return pixels
                   ->Pixel(
                       std::clamp(static_cast<int>(middle.Center().x * static_cast<float>(pixels->Width())),
                                  0, pixels->Width() - 1),
                       std::clamp(static_cast<int>(middle.Center().y * static_cast<float>(pixels->Height())),
                                  0, pixels->Height() - 1))
                   .a >= CLEAR_ALPHA;
    }

    /// Whether a view shows no words and takes no taps, and so only decorates, as the backdrop behind a
    /// screen.
    static bool OnlyDecorates(const Ref<AView>& view) {
        const Ref<SceneObject>& root = view->GetSceneObject();
        return std::ranges::none_of(root->GetComponentsInChildren<Graphic>(),
                                    [](const Ref<Graphic>& graphic) {
                                        const Ref<TextGraphic> text = Cast<TextGraphic>(graphic);
                                        return ShownAlpha(graphic) > 0.05f && text &&
                                               !Strings::Trim(text->PlainText()).empty();
                                    }) &&
               std::ranges::none_of(
                   root->GetComponentsInChildren<Selectable>(),
                   [](const Ref<Selectable>& control) { return control->IsActiveAndEnabled(); });
    }

    /// A framed box, as a panel, a popup's window or a card, whatever draws a face of its own with a frame
    /// sliced round it, and a screen over its backdrop, leaves no band of nothing across it or down it larger
    /// than a share of its size: a lower half that stands empty at 4:3, a wide empty middle at 20:9, a frame
    /// half empty round one short line. What lies in it is what is drawn over it within it: texts, icons,
    /// pictures, buttons and the boxes inside it; a list that scrolls, and so a map, fills its window
    /// whatever rows it has. A layer that covers the box all over, as a glow or a shine, is part of its face.
    /// A template that means a box to leave room says so with `with="LeavesRoom"`, and where that room is
    /// kept for rows that a player may lack, names the part that holds them, which then counts as full.
    void CheckRoom(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                   const std::vector<Ref<AView>>& above, const std::vector<Rect>& bars,
                   const std::function<bool(const Ref<Component>&)>& skips) {
        // In the order they are drawn: of two, the later lies over the earlier.
        const std::vector<Ref<Graphic>> graphics =
            Lists::Filter(view->GetSceneObject()->GetComponentsInChildren<Graphic>(),
                          [&](const Ref<Graphic>& graphic) { return ShownAlpha(graphic) > 0.05f; });
        const auto isShownList = [](const Ref<ScrollView>& list) {
            return list->IsActiveAndEnabled() && CanvasGroup::EffectOn(*list->GetTransform()).alpha > 0.05f;
        };
        std::vector<Ref<ScrollView>> lists =
            Lists::Filter(view->GetSceneObject()->GetComponentsInChildren<ScrollView>(), isShownList);
        // What the screens over this one draw lies over its boxes too, as a tab's page over the window of its
        // tabs.
        std::vector<Ref<Graphic>> over;
        for (const Ref<AView>& later : above) {
            Lists::Append(over, Lists::Filter(later->GetSceneObject()->GetComponentsInChildren<Graphic>(),
                                              [&](const Ref<Graphic>& graphic) {
                                                  return ShownAlpha(graphic) > 0.05f;
                                              }));
            Lists::Append(lists, Lists::Filter(later->GetSceneObject()->GetComponentsInChildren<ScrollView>(),
                                               isShownList));
        }
        // The solid faces of the screens over this one, as a battle's details beside a map, hide what of its
        // boxes they cover: such a box shows at that shape only what lies in front of it.
        std::vector<Rect> hiding;
        for (const Ref<Graphic>& graphic : over) {
            const Ref<Image> image = Cast<Image>(graphic);
            if (image && image->ActiveSprite() && !IsScrim(image) && IsSolidFace(image)) {
                hiding.push_back(OnScreen(image));
            }
        }
        const float least = ROOM_BOX_SHARE * Screen::Size().y;
        const bool decorates = OnlyDecorates(view);
        for (size_t index = 0; index < graphics.size(); ++index) {
            const Ref<Image> face = Cast<Image>(graphics[index]);
            if (!face || face->PreservesAspect() || !face->ActiveSprite() || skips(face)) {
                continue;
            }
            // The template marks the box itself, or the row or column whose background it is: a box inside a
            // box that leaves room is judged on its own.
            const Ref<Transform> holder = face->GetTransform()->Parent();
            Ref<LeavesRoom> room = face->GetSceneObject()->GetComponent<LeavesRoom>();
            if (!room && face->GetSceneObject()->Name() == "Background" && holder) {
                room = holder->GetSceneObject()->GetComponent<LeavesRoom>();
            }
            if (room && !room->KeptFor()) {
                continue;
            }
            const Rect box = OnScreen(face);
            const Ref<Sprite>& sprite = face->ActiveSprite();
            // A screen's backdrop, under all that the screen shows, is the screen's own box; a scrim that
            // dims what lies under a popup is none.
            const bool isBackdrop = index == 0 && face->GetColor().a >= 1.0f - FADING &&
                                    box.width >= Screen::Size().x - TOLERANCE &&
                                    box.height >= Screen::Size().y - TOLERANCE;
            // A box holds what is drawn over its face: a ring, as a chosen card's highlight, frames what lies
            // under it, and so does a veil, as a lock's dimming of what it locks.
            const bool isFramed = sprite->HasBorder() && face->GetImageType() == Image::ImageType::Sliced &&
                                  IsSolidFace(face) && !IsScrim(face);
            if (!isBackdrop && !isFramed) {
                continue;
            }
            // A button's face is a button's, however much room its words leave; a card that a tap opens is a
            // card.
            const Ref<Selectable> control = face->GetSceneObject()->GetComponent<Selectable>();
            if (control && control->TargetGraphic() == face && sprite->Name().starts_with("button")) {
                continue;
            }
            if (box.width < least || box.height < least || IsMasked(face, box)) {
                continue;
            }
            std::vector<Rect> inside;
            // What lies over a screen's backdrop, less the backdrop's own pattern: its glows and stars, and
            // all that a view which only decorates draws.
            std::vector<Rect> overTheBackdrop;
            const auto take = [&](Rect bounds, bool isPattern = false) {
                bounds = bounds.Intersection(box);
                if (bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
                    inside.push_back(bounds);
                    if (!isPattern) {
                        overTheBackdrop.push_back(bounds);
                    }
                }
            };
            // The part that the box keeps its room for counts as full, whatever rows it shows.
            if (room) {
                take(OnScreen(room->KeptFor()));
            }
            std::vector<Ref<Graphic>> drawnOver(graphics.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                                                graphics.end());
            Lists::Append(drawnOver, over);
            for (const Ref<Graphic>& graphic : drawnOver) {
                const Ref<TextGraphic> text = Cast<TextGraphic>(graphic);
                if (text && Strings::Trim(text->PlainText()).empty()) {
                    continue;
                }
                const Rect bounds = Unmasked(graphic, text ? GlyphBounds(text) : OnScreen(graphic));
                const Ref<Image> image = Cast<Image>(graphic);
                const bool isFace = image && !image->PreservesAspect() &&
                                    bounds.width >= FACE_SHARE * box.width &&
                                    bounds.height >= FACE_SHARE * box.height;
                if (!isFace) {
                    take(bounds, isBackdrop && (graphic->GetTransform()->IsChildOf(*face->GetTransform()) ||
                                                (decorates && graphic->GetTransform()->IsChildOf(
                                                                  *view->GetSceneObject()->GetTransform()))));
                }
            }
            // A row of a list lines up what it holds at its two ends, as an offer's rewards and its price, or
            // a name and a count, however wide the list: it is judged across only. A popup's body that fits
            // what it holds is no list.
            const Ref<ScrollView> outer = face->GetSceneObject()->GetComponentInParent<ScrollView>();
            const bool isInARow = outer && !outer->GetSceneObject()->GetComponent<ViewportFit>();
            // A popup's body that fits what it holds, and scrolls only past the most it may take, is judged
            // by what it holds; so is a list within it, by the rows it shows, and a plain scroll view by its
            // content, as its window is meant to be as tall as they are. So is a list within a card of a row
            // that its rows do not fill, as a milestone's rewards: the cards of a track stand alike, and a
            // lone reward packed at one end leaves the rest of its card empty.
            for (const Ref<ScrollView>& list : lists) {
                if (IsDrawnBefore(*list->GetTransform(), *face->GetTransform()) ||
                    list->GetSceneObject()->GetComponent<ViewportFit>()) {
                    continue;
                }
                const Rect clip = ListClip(list).value_or(OnScreen(list));
                const Ref<WrappedScrollRect> inACard =
                    isInARow && list != outer &&
                            list->GetTransform()->IsChildOf(*face->GetTransform()->Parent())
                        ? Cast<WrappedScrollRect>(list)
                        : nullptr;
                if (inACard) {
                    std::vector<Rect> shown;
                    Rect spanned{clip.Center().x, clip.Center().y, 0.0f, 0.0f};
                    inACard->ForEachItem([&](const Ref<WrappedScrollRectListItem>& row) {
                        if (row->IsVisible()) {
                            shown.push_back(OnScreen(row).Intersection(clip));
                            spanned = shown.size() == 1 ? shown.back() : spanned.Union(shown.back());
                        }
                    });
                    const bool vertical = inACard->IsVertical();
                    if (Along(spanned, vertical) < Along(clip, vertical) - TOLERANCE) {
                        std::ranges::for_each(shown, take);
                        continue;
                    }
                }
                if (!list->GetSceneObject()->GetComponentInParent<ViewportFit>()) {
                    take(clip);
                    continue;
                }
                const Ref<WrappedScrollRect> rows = Cast<WrappedScrollRect>(list);
                if (!rows) {
                    take(list->Content() ? OnScreen(list->Content()).Intersection(clip) : clip);
                    continue;
                }
                rows->ForEachItem([&](const Ref<WrappedScrollRectListItem>& row) {
                    if (row->IsVisible()) {
                        take(OnScreen(row).Intersection(clip));
                    }
                });
            }
            // The bars that stand over every screen fill their part of it.
            if (isBackdrop) {
                for (const Rect& bar : bars) {
                    take(bar);
                }
                // So does a world that a scene shows in front of it, as the expedition's gate over its
                // floors.
                for (const Ref<Scene>& scene : Scene::All()) {
                    for (const Ref<SceneObject>& root : scene->Roots()) {
                        const Rect world = ModelsOnScreen(root->GetTransform()).Intersection(box);
                        if (world.width > TOLERANCE && world.height > TOLERANCE) {
                            overTheBackdrop.push_back(world);
                        }
                    }
                }
            }
            // Across the box, the widest band of nothing anywhere, as a lower half that stands empty. Down
            // it, the widest between two things that it holds: lines and rows start at its left and run on,
            // so what lies past their ends is where they end, and only a stretch between them, as a wide
            // empty middle, is a hole.
            const auto bandOf = [&](bool vertical, const std::vector<Rect>& held) {
                std::vector<std::pair<float, float>> taken;
                for (const Rect& bounds : held) {
                    taken.emplace_back(vertical ? bounds.y : bounds.x,
                                       vertical ? bounds.YMax() : bounds.XMax());
                }
                std::pair<float, float> span =
                    vertical ? std::pair{box.y, box.YMax()} : std::pair{box.x, box.XMax()};
                if (!vertical) {
                    if (taken.empty()) {
                        return 0.0f;
                    }
                    span = {std::ranges::min_element(taken)->first,
                            std::ranges::max(taken, {}, [](const auto& one) { return one.second; }).second};
                }
                return LongestGap(taken, span) / Along(box, vertical);
            };
            // What a box leaves empty across it, all told: the room above and below all that it holds, as
            // round a lone reward set in the middle of a tall panel, whose middle splits it in two bands, or
            // its widest band, when that is wider.
            const auto roomOf = [&](const std::vector<Rect>& held) {
                if (held.empty()) {
                    return box.height;
                }
                float low = box.YMax();
                float high = box.y;
                for (const Rect& bounds : held) {
                    low = std::min(low, bounds.y);
                    high = std::max(high, bounds.YMax());
                }
                return std::max(std::max(low - box.y, 0.0f) + std::max(box.YMax() - high, 0.0f),
                                bandOf(true, held) * box.height);
            };
            // A box that a screen in front hides in part shows there what is not its own: its room is
            // compared across the shapes only where it shows whole.
            const bool isHidden = !isBackdrop && std::ranges::any_of(hiding, [&](const Rect& front) {
                const Rect covered = front.Intersection(box);
                return covered.width > TOLERANCE && covered.height > TOLERANCE;
            });
            for (const bool vertical : {true, false}) {
                if (isInARow && !vertical) {
                    continue;
                }
                const float band = bandOf(vertical, inside);
                const std::string name = NameOf(view, face);
                if (band > ROOM_PRINT_SHARE) {
                    bands[Format("{0} at {1} {2}", name, shape, vertical ? "across" : "down")] = band;
                }
                if (vertical && !isHidden) {
                    float& widest = shapeBands[{std::string(screen), name}][std::string(shape)];
                    widest = std::max(widest, isBackdrop ? bandOf(vertical, overTheBackdrop) : band);
                    // In the units of the canvas, which a taller shape makes taller.
                    const Ref<Canvas> canvas = face->GetRectTransform()->GetCanvas();
                    const float toUnits = canvas && canvas->RootCanvas()->ScaleFactor() > 0
                                              ? 1.0f / canvas->RootCanvas()->ScaleFactor()
                                              : 1.0f;
                    const Room room{
                        box.height * toUnits,
                        (isBackdrop ? bandOf(vertical, overTheBackdrop) * box.height : roomOf(inside)) *
                            toUnits};
                    Room& emptiest = shapeRooms[{std::string(screen), name}][std::string(shape)];
                    if (room.empty > emptiest.empty) {
                        emptiest = room;
                    }
                }
                if (band > (vertical ? EMPTY_BAND_SHARE : EMPTY_COLUMN_SHARE)) {
                    Note("left empty", screen, shape, name, vertical ? "a band across it" : "a band down it");
                }
            }
        }
    }

    /// A unit that a screen shows on a stage of its own, in a showroom, as the gear screen's, stands on a
    /// floor that stays in sight, but the floor under the stage takes no more than a share of the screen's
    /// height where nothing of the screens is drawn over it: the lower third of the screen left to the floor
    /// reads as a stage framed too high. The stage is what its models draw, as seen through the cameras,
    /// within the screen. A battle's field, whose units stand all over it, is no such stage.
    void CheckStageFloors(const std::vector<Ref<AView>>& screens, std::string_view screen,
                          std::string_view shape) {
        const Vector2 size = Screen::Size();
        for (const Ref<AView>& view : screens) {
            const bool isShowroom = std::ranges::any_of(
                view->GetSceneObject()->GetComponentsInChildren<AUnitBackdrop>(),
                [](const Ref<AUnitBackdrop>& backdrop) { return backdrop->IsActiveAndEnabled(); });
            if (!isShowroom) {
                continue;
            }
            const Rect stage = ModelsOnScreen(view->GetSceneObject()->GetTransform());
            if (stage.width <= TOLERANCE || stage.height <= TOLERANCE) {
                continue;
            }
            // Under the stage, what the screens draw: a layer over the whole screen, as a backdrop, and all
            // that a view which only decorates draws are no part of it, nor is what stands on a canvas in the
            // world, as the glow behind the unit.
            std::vector<std::pair<float, float>> taken;
            for (const Ref<AView>& each : screens) {
                if (OnlyDecorates(each)) {
                    continue;
                }
                for (const Ref<Graphic>& graphic :
                     each->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
                    const Ref<Canvas> canvas = graphic->GetRectTransform()->GetCanvas();
                    const Ref<TextGraphic> text = Cast<TextGraphic>(graphic);
                    if (ShownAlpha(graphic) <= 0.05f || (text && Strings::Trim(text->PlainText()).empty()) ||
                        (canvas && canvas->RootCanvas()->GetRenderMode() == RenderMode::WorldSpace)) {
                        continue;
                    }
                    const Rect bounds = Unmasked(graphic, text ? GlyphBounds(text) : OnScreen(graphic));
                    if ((bounds.width >= FACE_SHARE * size.x && bounds.height >= FACE_SHARE * size.y) ||
                        bounds.width <= TOLERANCE || bounds.height <= TOLERANCE || bounds.y >= stage.y) {
                        continue;
                    }
                    taken.emplace_back(std::max(bounds.y, 0.0f), std::min(bounds.YMax(), stage.y));
                }
            }
            const float floor = LongestGap(taken, {0.0f, stage.y});
            if (floor > STAGE_FLOOR_SHARE * size.y) {
                Note("left empty", screen, shape, view->TypeName(), "the floor under its stage");
            }
        }
    }

    /// A unit that a stage shows, on a showroom's stand, in a squad's slot, on a battle's field, among the
    /// winners of its end or in a pack's reveal, stands clear of what the screen lays over the stage, its
    /// panels, buttons and bars, and of the screen's edges: more than a small share of what its models cover
    /// of its drawn box, or of its head, the top fifth of the box, hidden so is named, by what hides the most
    /// of it; the air between a body and the weapon it holds out is none of the unit. What is drawn
    /// over it is what the screens' canvases draw over the world, and hides it where it is near solid: a
    /// text, a veil or a layer over the whole screen lets the unit show through, and what follows the units
    /// over the stage, as their health bars, is part of the stage (`with="StageMark"`). A stage that the
    /// screen moves aside, as the gear screen's strip does its unit, shows its unit through a gap of the
    /// screen
    /// (`with="StageWindow"`), and the unit is judged only while the gap stands whole on the screen.
    void CheckStageUnits(const std::vector<Ref<AView>>& views, std::string_view screen,
                         std::string_view shape) {
        const Vector2 size = Screen::Size();
        const Rect whole{0.0f, 0.0f, size.x, size.y};
        std::vector<Element> covers;
        for (const Ref<AView>& view : views) {
            // A popup, or a tooltip shown while the player holds a finger on what it explains, is raised
            // over the stage and put away by the player, and stands over its units as it means to.
            if (IsGuidance(view) || view->Depth() >= ViewDepth::Popup ||
                view->TypeName().ends_with("TooltipView")) {
                continue;
            }
            for (const Ref<Graphic>& graphic : view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
                const Ref<Canvas> canvas = graphic->GetRectTransform()->GetCanvas();
                if (Is<TextGraphic>(graphic) || ShownAlpha(graphic) < SOLID_FACE || !canvas ||
                    graphic->GetSceneObject()->GetComponentInParent<StageMark>() ||
                    canvas->RootCanvas()->GetRenderMode() != RenderMode::ScreenSpaceOverlay) {
                    continue;
                }
                const Rect bounds = Unmasked(graphic, OnScreen(graphic));
                if (bounds.width <= TOLERANCE || bounds.height <= TOLERANCE ||
                    (bounds.width >= size.x - TOLERANCE && bounds.height >= size.y - TOLERANCE)) {
                    continue;
                }
                covers.push_back({graphic, NameOf(view, graphic), bounds});
            }
        }
        // Whether the stage that holds the unit is moved aside now, with a gap of its screen that stands off
        // it.
        const auto isMovedAside = [&](const Ref<Transform>& unit) {
            for (const Ref<AView>& view : views) {
                const Ref<SceneObject>& root = view->GetSceneObject();
                if (!unit->IsChildOf(*root->GetTransform())) {
                    continue;
                }
                for (const Ref<StageWindow>& window : root->GetComponentsInChildren<StageWindow>()) {
                    const Rect gap = OnScreen(window);
                    if (window->IsActiveAndEnabled() && whole.Intersection(gap) != gap) {
                        return true;
                    }
                }
            }
            return false;
        };
        for (const Ref<UnitSubObjectRefComponent>& unit : StageUnits()) {
            const std::optional<Rect> box = ModelsPastTheScreen(unit->GetTransform());
            if (!box || box->width <= TOLERANCE || box->height <= TOLERANCE ||
                isMovedAside(unit->GetTransform())) {
                continue;
            }
            // What hides each point of the box that one of the unit's models covers, its body, its weapon
            // or its shield, the air between them being none of it: the screen's edge, or each cover over it.
            const std::vector<Rect> parts = ModelPartsPastTheScreen(unit->GetTransform());
            constexpr size_t PAST_THE_EDGE = SIZE_MAX;
            std::map<size_t, int> hidingBox;
            std::map<size_t, int> hidingHead;
            int inBox = 0;
            int inHead = 0;
            int hiddenInBox = 0;
            int hiddenInHead = 0;
            constexpr int HEAD_ROWS = static_cast<int>(UNIT_SAMPLES * UNIT_HEAD_SHARE);
            for (int row = 0; row < UNIT_SAMPLES; ++row) {
                const bool isHead = row >= UNIT_SAMPLES - HEAD_ROWS;
                for (int column = 0; column < UNIT_SAMPLES; ++column) {
                    const Vector2 point{box->x + (column + 0.5f) * box->width / UNIT_SAMPLES,
                                        box->y + (row + 0.5f) * box->height / UNIT_SAMPLES};
                    if (std::ranges::none_of(parts, [&](const Rect& part) { return part.Contains(point); })) {
                        continue;
                    }
                    ++inBox;
                    inHead += isHead ? 1 : 0;
                    std::vector<size_t> hiding;
                    if (!whole.Contains(point)) {
                        hiding.push_back(PAST_THE_EDGE);
                    } else {
                        for (size_t index = 0; index < covers.size(); ++index) {
                            if (covers[index].bounds.Contains(point)) {
                                hiding.push_back(index);
                            }
                        }
                    }
                    if (hiding.empty()) {
                        continue;
                    }
                    ++hiddenInBox;
                    hiddenInHead += isHead ? 1 : 0;
                    for (const size_t each : hiding) {
                        ++hidingBox[each];
                        hidingHead[each] += isHead ? 1 : 0;
                    }
                }
            }
            const auto nameOfTheMost = [&](const std::map<size_t, int>& hiding) {
                const auto most = std::ranges::max_element(
                    hiding, [](const auto& one, const auto& other) { return one.second < other.second; });
                return most->first == PAST_THE_EDGE ? std::string("the screen's edge")
                                                    : covers[most->first].name;
            };
            if (hiddenInBox > 0) {
                hiddenUnits.insert(
                    Format("{0} at {1}, {2} in {3:0} {4:0} {5:0} {6:0}: {7:0.00} of it, {8:0.00} of its head",
                           screen, shape, PathOf(unit), box->x, box->y, box->width, box->height,
                           static_cast<float>(hiddenInBox) / std::max(inBox, 1),
                           static_cast<float>(hiddenInHead) / std::max(inHead, 1)));
            }
            if (hiddenInBox > UNIT_HIDDEN_SHARE * inBox) {
                Note("unit hidden", screen, shape, PathOf(unit), nameOfTheMost(hidingBox));
            } else if (hiddenInHead > UNIT_HIDDEN_SHARE * inHead) {
                Note("unit's head hidden", screen, shape, PathOf(unit), nameOfTheMost(hidingHead));
            }
        }
    }

    /// Whether a panel of the view that takes taps lies under its control at that point, as under the buttons
    /// of a map's details or the shelf of its side buttons: what the panel covers, it covers by design. Such
    /// a panel is one of the control's parents, or a child of one drawn before the way down to the control.
    static bool StandsOnAPanel(const Ref<AView>& view, const Ref<Selectable>& control, Vector2 point) {
        const auto isPanel = [&](const Transform& at) {
            const Ref<Image> panel = at.GetSceneObject()->GetComponent<Image>();
            return panel && panel->IsRaycastTarget() && ShownAlpha(panel) > 0.05f &&
                   OnScreen(panel).Contains(point);
        };
        const Transform& root = *view->GetSceneObject()->GetTransform();
        Ref<Transform> child = control->GetTransform();
        for (Ref<Transform> at = child->Parent(); at && &*at != &root; child = at, at = at->Parent()) {
            if (isPanel(*at) || std::ranges::any_of(at->Children(), [&](const Ref<Transform>& under) {
                    return under->SiblingIndex() < child->SiblingIndex() && isPanel(*under);
                })) {
                return true;
            }
        }
        return false;
    }

    /// The canvases that scenes draw under the views, as a campaign's map of nodes.
    std::vector<Ref<Canvas>> SceneCanvases() const {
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
                        return &own == &at || own.IsChildOf(at) || at.IsChildOf(own);
                    });
                    if (canvas->IsRootCanvas() && canvas->GetRenderMode() != RenderMode::WorldSpace &&
                        canvas->IsActiveAndEnabled() && !isOfAView) {
                        canvases.push_back(canvas);
                    }
                }
            }
        }
        return canvases;
    }

    /// Opens what the widget of home at `stop` opens, then taps `through` in turn. False when one of those
    /// no longer shows, as a club's buttons once a tap below them has left the club, or on a fatal failure.
    bool ReopenThrough(const std::string& stop, const std::vector<std::string>& through) {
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
            WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); },
                      "the end of a transition");
        }
        return !HasFatalFailure();
    }

    /// Set where a check lays each screen out at these shapes only.
    std::vector<std::string> onlyShapes;

    /// Lays the screen out at every shape, `height` pixels high, draws it, and notes what is wrong. A screen
    /// that stands only a while, as the versus screen before a battle, is given less time to settle at each.
    void CheckEveryShape(int height = SCREEN_HEIGHT, float settleS = SETTLE_S) {
        if (judgesChangesOfShape) {
            CheckAfterEachChangeOfShape(settleS);
            return;
        }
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
        CheckRoomAcrossShapes();
        Wait(settleS);
    }

    /// Set where a case opens each screen at one shape of the window and judges it once the window has taken
    /// each other shape with the screen still open, as a phone turned, a window resized or a desktop gone
    /// full screen, in place of laying it out at each shape in turn (`ShapeChangeLayout`). LAYOUT_OPENED_AT
    /// sets it for any case, opening its screens at that shape.
    bool judgesChangesOfShape = false;

    void SetUp() override {
        ScreenTour::SetUp();
        if (const char* shape = std::getenv("LAYOUT_OPENED_AT")) {
            TurnTheWindowTo(shape);
            judgesChangesOfShape = true;
        }
    }

    /// The shapes of a window `height` pixels high, by their names, in the order of `SCREEN_SHAPES`: the
    /// phone's, and a desktop's windows too with LAYOUT_DESKTOP_SHAPES=1, to which a desktop goes full
    /// screen.
    static std::vector<std::pair<int, std::string>> ShapesOfAWindow(int height) {
        const char* desktop = std::getenv("LAYOUT_DESKTOP_SHAPES");
        const bool atDesktop = desktop != nullptr && std::string_view(desktop) == "1";
        std::vector<std::pair<int, std::string>> shapes;
        for (const ScreenShape& shape : SCREEN_SHAPES) {
            if (!shape.IsDesktops || atDesktop) {
                shapes.emplace_back(height * shape.Wide / shape.High, std::string(shape.Name));
            }
        }
        return shapes;
    }

    /// The shape that the window has now: the nearest of `ShapesOfAWindow`.
    static std::string ShapeOfTheWindow() {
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

    /// Turns the window to that shape, as `SCREEN_SHAPES` names it, at the height that the layout cases take.
    static void TurnTheWindowTo(std::string_view shape) {
        for (const auto& [width, name] : ShapesOfAWindow(SCREEN_HEIGHT)) {
            if (name == shape) {
                Screen::SetNativeSize(width, SCREEN_HEIGHT);
                return;
            }
        }
        throw std::runtime_error("no shape of a window is named " + std::string(shape));
    }

    /// Where each element of a screen stands on it, by its path.
    using PlacesOnScreen = std::map<std::string, Rect>;

    /// What a player expects a screen to keep as its window changes shape: the views that show, the tab that
    /// each row of tabs has chosen and each switch, the panels that show, and the row that each list that
    /// scrolls shows first. Each by its path, numbered where several share one.
    struct KeptState {
        std::string views;
        std::map<std::string, std::string> choices;
        std::set<std::string> panels;
        /// Every framed box that shows, whatever its size, which a panel of another shape may have been.
        std::set<std::string> boxes;
        std::map<std::string, std::string> firstRows;
    };

    /// The lists that scroll in the views that show, by their paths.
    std::vector<std::pair<std::string, Ref<ScrollView>>> ListsShown() const {
        std::vector<std::pair<std::string, Ref<ScrollView>>> lists;
        for (const Ref<AView>& view : Views()) {
            for (const Ref<ScrollView>& list :
                 view->GetSceneObject()->GetComponentsInChildren<ScrollView>()) {
                if (list->IsActiveAndEnabled() && list->Content()) {
                    lists.emplace_back(NameOf(view, list), list);
                }
            }
        }
        return lists;
    }

    /// Whether the element is one of a list's rows, or within one, which come and go as the list scrolls.
    static bool IsInAListsRows(const Ref<Component>& element) {
        for (Ref<Transform> at = element->GetTransform()->Parent(); at; at = at->Parent()) {
            const Ref<ScrollView> list = at->GetSceneObject()->GetComponent<ScrollView>();
            if (list && list->Content() && element->GetTransform()->IsChildOf(*list->Content())) {
                return true;
            }
        }
        return false;
    }

    /// The row of the list that shows first along its scroll axis, of those that show at least half: by its
    /// place in the data for a list that binds its rows anew as it scrolls, by its path for another. Empty
    /// where the list's rows all fit in its viewport, and so nothing is scrolled to.
    static std::string FirstRowShown(const Ref<ScrollView>& list) {
        const Ref<RectTransform> viewport = list->Viewport();
        if (!viewport) {
            return {};
        }
        const Rect window = OnScreen(viewport);
        const Rect content = OnScreen(list->Content());
        const bool across = list->IsHorizontal() && !list->IsVertical();
        if ((across ? content.width - window.width : content.height - window.height) <= TOLERANCE) {
            return {};
        }
        std::vector<std::pair<std::string, Rect>> rows;
        if (const Ref<WrappedScrollRect> wrapped = Cast<WrappedScrollRect>(list)) {
            wrapped->ForEachItem([&](const Ref<WrappedScrollRectListItem>& row) {
                if (row->GetSceneObject()->IsActiveInHierarchy() && row->IsVisible()) {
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
            const bool isHalfShown =
                across ? shown.width >= bounds.width / 2 : shown.height >= bounds.height / 2;
            if (shown.width <= TOLERANCE || shown.height <= TOLERANCE || !isHalfShown) {
                continue;
            }
            // Rows run from the left, or from the top, whose edge stands highest.
            const float at = across ? -bounds.x : bounds.YMax();
            if (first.empty() || at > lead + TOLERANCE) {
                first = row;
                lead = at;
            }
        }
        return first;
    }

    /// Whether the row that `FirstRowShown` named still shows in the list, in part at least.
    static bool ShowsTheRow(const Ref<ScrollView>& list, const std::string& row) {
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
                found =
                    found || (item->GetSceneObject()->IsActiveInHierarchy() && item->IsVisible() &&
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

    /// A framed box of a view that shows, as a panel, a window or a card, and no part of a list's rows, which
    /// come and go as it scrolls.
    static bool IsAFramedBox(const Ref<Image>& face) {
        const Ref<Sprite>& sprite = face->ActiveSprite();
        return ShownAlpha(face) > 0.05f && sprite && sprite->HasBorder() &&
               face->GetImageType() == Image::ImageType::Sliced && !IsScrim(face) && !IsInAListsRows(face);
    }

    /// Whether a framed box stands for a panel: at least `KEPT_PANEL_SHARE` of the screen each way.
    static bool IsAPanel(const Ref<Image>& face) {
        const Rect bounds = OnScreen(face);
        return bounds.width >= KEPT_PANEL_SHARE * Screen::Size().x &&
               bounds.height >= KEPT_PANEL_SHARE * Screen::Size().y;
    }

    /// What the screen keeps as the window changes shape (`KeptState`).
    KeptState StateKept() const {
        KeptState state;
        state.views = ScreenKey();
        std::map<std::string, int> twins;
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

    /// Notes what the screen did not keep through a change of the window's shape, by `shape`, which says
    /// which change: the views, a choice, a panel shown or hidden, a list's first row out of sight.
    void NoteWhatWasNotKept(const KeptState& before, std::string_view screen, std::string_view shape) {
        const KeptState after = StateKept();
        if (after.views != before.views) {
            Note("another screen", screen, shape, after.views, before.views);
        }
        for (const auto& [path, choice] : before.choices) {
            const auto now = after.choices.find(path);
            if (now != after.choices.end() && now->second != choice) {
                Note("another choice", screen, shape, path + " " + now->second, choice + " before");
            }
        }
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

    /// Where each text, picture and control of the views that show stands on the screen, by its path,
    /// numbered where several share one: none that shows too faintly to be seen, no scrim, and no part of a
    /// list's rows, which stand where the list has scrolled to.
    PlacesOnScreen PlacesShown() const {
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
                const int twin = ++twins[path];
                if (ShownAlpha(graphic) > SEEN_ALPHA && !IsScrim(graphic) && !IsInAListsRows(graphic)) {
                    places[twin == 1 ? path : Format("{0}#{1}", path, twin)] = OnScreen(graphic);
                }
            }
        }
        return places;
    }

    static bool StandsElsewhere(const Rect& one, const Rect& other) {
        return std::abs(one.x - other.x) > TOLERANCE || std::abs(one.y - other.y) > TOLERANCE ||
               std::abs(one.XMax() - other.XMax()) > TOLERANCE ||
               std::abs(one.YMax() - other.YMax()) > TOLERANCE;
    }

    static std::string Described(const Rect& box) {
        return Format("{0},{1} {2}x{3}", std::lround(box.x), std::lround(box.y), std::lround(box.width),
                      std::lround(box.height));
    }

    /// The places of a screen when it opened at each shape, by its views and the shape (`PlacesAtAnOpening`),
    /// and those it took after a change of the window's shape with it open, which `NoteStalePlaces` compares
    /// once the case has opened it at every shape. What moves of itself, as a pulsing badge, is left out.
    std::map<std::pair<std::string, std::string>, PlacesOnScreen> placesWhenOpened;
    struct PlacesAfterAChange {
        std::string Views;
        std::string Screen;
        std::string Shape;
        std::string Change;
        PlacesOnScreen Places;
    };
    std::vector<PlacesAfterAChange> placesAfterAChange;
    std::map<std::string, std::set<std::string>> placesThatMove;

    /// Notes, of the screen whose views are `views`, each element that stands elsewhere than `before` had it:
    /// `change` says after which change of shape. What shows at one time and not at another, as a carousel's
    /// pages, is no matter of place; the panels that a screen keeps are compared by `NoteWhatWasNotKept`.
    void NoteWhatStandsElsewhere(const std::string& views, std::string_view screen, std::string_view change,
                                 const PlacesOnScreen& before, const PlacesOnScreen& after,
                                 std::string_view beforeIs) {
        const std::set<std::string>& moving = placesThatMove[views];
        for (const auto& [path, box] : after) {
            const auto there = before.find(path);
            if (there != before.end() && !moving.contains(path) && StandsElsewhere(box, there->second)) {
                Note("a place left from another shape", screen, change, path + " at " + Described(box),
                     Format("at {0} {1}", Described(there->second), beforeIs));
            }
        }
    }

    /// Compares each screen's places after each change of the window's shape with those of the same screen
    /// opened at that shape: a screen that was open through a change must look as one opened there does.
    void NoteStalePlaces() {
        for (const PlacesAfterAChange& changed : placesAfterAChange) {
            const auto opened = placesWhenOpened.find({changed.Views, changed.Shape});
            if (opened != placesWhenOpened.end()) {
                NoteWhatStandsElsewhere(changed.Views, changed.Screen, changed.Change, opened->second,
                                        changed.Places, "when opened there");
            }
        }
        placesAfterAChange.clear();
    }

    /// The screen, opened at the window's shape now, judged once the window has taken each other shape, each
    /// as a screen opened there is, and what it keeps of itself compared, then judged for what it keeps again
    /// once the window has its first shape back; and last through every other shape in turn and back, as a
    /// window dragged from one shape to another. A finding says which change: "4x3 after a change from 16x9".
    /// The places of its elements at each step are kept for `NoteStalePlaces`, and those it comes back to
    /// must be those it opened with.
    void CheckAfterEachChangeOfShape(float settleS) {
        HoldTheMapsTilesStill();
        const std::string from = ShapeOfTheWindow();
        const int width = Screen::NativeWidth();
        const int height = Screen::NativeHeight();
        const KeptState before = StateKept();
        // Named as the check names it: by the last view that is no bar.
        std::string screen = "no screen";
        for (const Ref<AView>& view : Views()) {
            if (view->TypeName() != TOP_BAR && view->TypeName() != CHAT_STRIP) {
                screen = view->TypeName();
            }
        }
        const std::string views = ScreenKey();
        const PlacesOnScreen opened = PlacesShown();
        // What stands elsewhere a moment later moves of itself, and is not compared.
        Wait(settleS);
        HoldTheMapsTilesStill();
        for (const auto& [path, box] : PlacesShown()) {
            const auto there = opened.find(path);
            if (there != opened.end() && StandsElsewhere(box, there->second)) {
                placesThatMove[views].insert(path);
            }
        }
        placesWhenOpened.try_emplace({views, from}, opened);
        const auto keep = [&](const std::string& to, const std::string& change) {
            placesAfterAChange.push_back({views, screen, to, change, PlacesShown()});
        };
        const auto comeBack = [&](const std::string& change) {
            Screen::SetNativeSize(width, height);
            Wait(settleS);
            HoldTheMapsTilesStill();
            NoteWhatWasNotKept(before, screen, change);
            NoteWhatStandsElsewhere(views, screen, change, opened, PlacesShown(), "when opened");
        };
        const std::vector<std::pair<int, std::string>> shapes = ShapesOfAWindow(height);
        for (const auto& [toWidth, to] : shapes) {
            if (to == from) {
                continue;
            }
            Screen::SetNativeSize(toWidth, height);
            Wait(settleS);
            HoldTheMapsTilesStill();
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
            Screen::SetNativeSize(toWidth, height);
            Wait(settleS);
            HoldTheMapsTilesStill();
            if (last != from) {
                const std::string change = Format("{0} after changes from {1}", to, chain);
                CheckShape(change);
                NoteWhatWasNotKept(before, screen, change);
                keep(to, change);
            }
            chain += " to " + to;
            last = to;
        }
        if (last != from) {
            comeBack(Format("{0} after changes from {1} and back", from, chain));
        }
        // The room that a box leaves is compared across the shapes of one opening.
        shapeBands.clear();
        shapeRooms.clear();
        Wait(settleS);
    }

    /// The arena's versus screen, from the squad's battle button, checked at every shape while it stands: it
    /// goes a second after the battle behind it has started, a few seconds after its cards came in, and so
    /// each shape is given only the time its pictures take. It must still stand once every shape is checked.
    void CheckTheArenasVersusScreen(const std::string& battleButton) {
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

    /// Set where each step of the guidance is checked and photographed at every shape as it shows, as
    /// guidance_NN_<shape>.png under SCREENSHOTS and LAYOUT_PHOTOS.
    bool checksSteps = false;
    int stepsChecked = 0;

    void FollowScriptedStep(const ScriptedStep& step) override {
        if (checksSteps) {
            // The bubble pops in, and the hand bounces: both are judged where they come to rest.
            Wait(SETTLE_S);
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

    /// A hint's pointer and text stand whole on the screen; its text leaves the pointer, what it points at
    /// and the screen's words in sight; and what it leaves unusable looks so.
    void CheckGuidance(const ScriptedStep& step, const std::string& shape) {
        const std::string screen = "guidance \"" + step.Text + "\"";
        const Rect whole{0, 0, Screen::Size().x, Screen::Size().y};
        const auto isWhole = [&](const Rect& bounds) { return whole.Intersection(bounds) == bounds; };
        std::vector<Rect> units;
        for (const std::vector<Ref<BattleUnit>>& side : {Allies(), Enemies()}) {
            for (const Ref<BattleUnit>& unit : side) {
                units.push_back(ModelsOnScreen(unit->GetSceneObject()->GetTransform()));
            }
        }
        const GuidanceLooks looks(*Get<ViewController>(), *Get<InputSystem>()->InputModule(), units);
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
            Note("Pointing off the screen", screen, shape, "TutorialPointAtView.PointerPosition",
                 "the screen");
            return;
        }
        for (const std::string picture : {"ArrowPointAt", "HandTapAt", "MessageRoot"}) {
            const std::string path = "TutorialPointAtView." + picture;
            if (IsShowing(path) && !isWhole(OnScreen(path))) {
                Note("Off the screen", screen, shape, path, "the screen");
            }
        }
    }

    /// Notes which of the parts that the view's template hides at first show now: a state of the screen that
    /// the case reaches. A part is known by its name, so a like-named part of a row in it counts as well.
    static void NoteTheHiddenPartsShown(const Ref<AView>& view) {
        static const std::map<std::string, std::set<std::string>> hidden =
            LayoutReach::HiddenAtFirst(TAVIOLO_SOURCE_DIR);
        const auto parts = hidden.find(view->TemplateName());
        if (parts == hidden.end()) {
            return;
        }
        for (const Ref<Transform>& part : view->GetSceneObject()->GetComponentsInChildren<Transform>()) {
            const std::string& name = part->GetSceneObject()->Name();
            if (parts->second.contains(name) && CanvasGroup::EffectOn(*part).alpha > SHOWN_ALPHA) {
                LayoutReach::NoteShown(view->TemplateName(), name);
            }
        }
    }
    /// Below this a part's group leaves it as good as unseen.
    static constexpr float SHOWN_ALPHA = 0.05f;

    void CheckShape(const std::string& shape) {
        const std::vector<Ref<AView>> views = Views();
        for (const Ref<AView>& view : Get<ViewController>()->Views()) {
            if (OnlyIsShowing(view)) {
                LayoutReach::Note(view->TemplateName());
                NoteTheHiddenPartsShown(view);
            }
        }
        std::vector<Ref<AView>> screens;
        std::vector<Rect> bars;
        std::vector<std::string> barNames;
        // What passes over a screen keeps clear of the bars' whole lengths: of the top bar, all from its
        // first control to its last.
        std::vector<std::pair<Rect, std::string>> strips;
        for (const Ref<AView>& view : views) {
            if (view->TypeName() == TOP_BAR) {
                std::optional<Rect> strip;
                for (const Ref<Selectable>& control :
                     view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
                    if (control->IsInteractable() && ShownAlpha(control) > 0.05f) {
                        const Rect bounds = OnScreen(control);
                        bars.push_back(bounds);
                        barNames.push_back(NameOf(view, control));
                        strip = strip ? strip->Union(bounds) : bounds;
                    }
                }
                if (strip) {
                    strips.emplace_back(*strip, view->TypeName());
                }
            } else if (view->TypeName() == CHAT_STRIP) {
                for (const Ref<Transform>& strip :
                     view->GetSceneObject()->GetComponentsInChildren<Transform>()) {
                    if (strip->GetSceneObject()->Name() == "Strip") {
                        bars.push_back(OnScreen(strip));
                        barNames.push_back(NameOf(view, strip));
                        strips.emplace_back(bars.back(), barNames.back());
                    }
                }
            } else {
                screens.push_back(view);
            }
        }
        if (screens.empty()) {
            return;
        }
        const std::string screen = screens.back()->TypeName();
        const Rect whole{-TOLERANCE, -TOLERANCE, Screen::Size().x + 2 * TOLERANCE,
                         Screen::Size().y + 2 * TOLERANCE};
        const auto isOnScreen = [&](const Rect& bounds) {
            return whole.Contains(bounds.Min()) && whole.Contains(bounds.Max());
        };
        // What passes over the screen, as a toast, lies over none of the bars either. What it passes over for
        // a moment is not judged by how it reads meanwhile.
        std::vector<Rect> passing;
        // What of it stands over a text for as long as it shows, as a toast over a popup's title: the numbers
        // that fly over a fight pass over its units, and not over what the screen writes.
        std::vector<Element> overTexts;
        for (const Ref<AView>& view : Views(true)) {
            const bool standsOver = std::ranges::count(FLYING_OVER_A_FIGHT, view->TypeName()) == 0;
            for (const Ref<Graphic>& graphic : view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
                if (ShownAlpha(graphic) <= 0.05f) {
                    continue;
                }
                const Rect bounds = Unmasked(graphic, OnScreen(graphic));
                passing.push_back(bounds);
                if (standsOver && bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
                    overTexts.push_back({graphic, NameOf(view, graphic), bounds});
                }
                for (const auto& [strip, name] : strips) {
                    if (Overlap(bounds, strip)) {
                        Note("over a bar", screen, shape, NameOf(view, graphic), name);
                    }
                }
            }
        }
        // The guidance stands over the screen that it explains, with its hand, its text and the one who
        // speaks, and a popup that shows while a finger rests on a thing stands over the screen for that
        // moment, taking no tap: what either covers is not judged by how it reads beneath them.
        std::vector<std::pair<Rect, Ref<Transform>>> guidance;
        for (const Ref<AView>& view : views) {
            if (!IsGuidance(view) && !Is<APressedPopupView>(view)) {
                continue;
            }
            for (const Ref<Graphic>& graphic : view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
                if (ShownAlpha(graphic) > 0.05f && !IsScrim(graphic)) {
                    guidance.emplace_back(OnScreen(graphic), view->GetSceneObject()->GetTransform());
                }
            }
        }
        // Two pictures a moment apart: a text that pulses or fades is judged at its clearer. Its alpha is
        // read between them too, as a fade out and back in, such as a carousel's turn, may show it faint in
        // both. A text missing from a reading was not drawn then, as the next entry's, which a turn puts up
        // as it fades back in.
        constexpr size_t ALPHA_READINGS = 2;
        std::map<const Component*, std::vector<float>> alphasBefore;
        std::vector<Ref<SceneObject>> drawn;
        for (const Ref<AView>& view : screens) {
            drawn.push_back(view->GetSceneObject());
        }
        for (const Ref<Canvas>& canvas : SceneCanvases()) {
            drawn.push_back(canvas->GetSceneObject());
        }
        const auto readAlphas = [&] {
            for (const Ref<SceneObject>& root : drawn) {
                // What a screen shows as it starts, as the splash behind the title, may go meanwhile.
                if (!root) {
                    continue;
                }
                for (const Ref<TextGraphic>& text : root->GetComponentsInChildren<TextGraphic>()) {
                    alphasBefore[text.Get()].push_back(ShownAlpha(text));
                }
            }
        };
        readAlphas();
        const Bitmap earlier = TakeScreenshot();
        Wait(SECOND_PICTURE_S / 2);
        readAlphas();
        Wait(SECOND_PICTURE_S / 2);
        const Bitmap picture = TakeScreenshot();
        const float toPixels = picture.Width() / Screen::Size().x;
        if (const char* photos = std::getenv("LAYOUT_PHOTOS")) {
            const std::vector<uint8_t> png = picture.EncodePng();
            Files::Write(
                std::filesystem::path(photos) / (screen + "_" + Strings::Replace(shape, " ", "_") + ".png"),
                {reinterpret_cast<const char*>(png.data()), png.size()});
        }

        // What lies under a popup's scrim is dimmed and out of reach, and no part of what shows.
        const auto shown = std::find_if(screens.rbegin(), screens.rend(), HasScrim);
        const bool isDimmed = shown != screens.rend();
        if (isDimmed) {
            screens.erase(screens.begin(), std::prev(shown.base()));
        }
        // The texts that were still fading in or out as they were drawn, to be judged once they have settled.
        std::vector<Element> fading;
        // How a text of what `owner` draws reads on what lies under it, unless something else lies over it or
        // passes over it, or its template means it to read faint while it is faded.
        const auto judgeContrast = [&](const Element& text, const Transform& owner) {
            const Ref<SceneObject> hit = GraphicRaycaster::Raycast(text.bounds.Center());
            if (hit && !hit->GetTransform()->IsChildOf(owner)) {
                return;
            }
            // What of it passes under its list's pinned row is cut there, and not read against it.
            if (const Ref<RectTransform> pinned = PinnedRowOver(text.component);
                pinned && Overlap(text.bounds, pinned->ScreenBounds())) {
                return;
            }
            if (std::ranges::any_of(passing, [&](const Rect& over) { return Overlap(text.bounds, over); })) {
                return;
            }
            if (std::ranges::any_of(guidance, [&](const auto& over) {
                    return !text.component->GetTransform()->IsChildOf(*over.second) &&
                           Overlap(text.bounds, over.first);
                })) {
                return;
            }
            const Ref<TextGraphic> label = Cast<TextGraphic>(text.component);
            // A face's shine, sweeping over it, lightens it in one of the two pictures at most.
            const std::optional<float> ground = GroundOf(picture, text.bounds, toPixels);
            const std::optional<float> groundBefore = GroundOf(earlier, text.bounds, toPixels);
            if (IsDarkOnABrightFace(label->GetColor(),
                                    ground && groundBefore ? std::min(*ground, *groundBefore) : ground)) {
                Note("dark on a bright face", screen, shape, text.name, "what lies under it");
            }
            const std::optional<float> now = ContrastOf(picture, text.bounds, toPixels);
            const std::optional<float> before = ContrastOf(earlier, text.bounds, toPixels);
            const std::optional<float> quick = now && before ? std::max(*now, *before) : now;
            if (!quick || *quick >= MIN_CONTRAST || IsFadedOnPurpose(label)) {
                return;
            }
            const float contrast = CloseContrastOf(label, picture, toPixels);
            if (contrast >= MIN_CONTRAST) {
                return;
            }
            const float alpha = ShownAlpha(label);
            const std::vector<float>& readings = alphasBefore[label.Get()];
            if (readings.size() < ALPHA_READINGS || std::ranges::any_of(readings, [&](float before) {
                    return std::abs(before - alpha) > FADING;
                })) {
                fading.push_back(text);
            } else {
                NoteLowContrast(screen, shape, text.name, contrast);
            }
        };
        // All that the screens place over the scene.
        std::vector<Element> overScene;
        for (const Ref<AView>& view : screens) {
            const bool isTop = view == screens.back();
            const Ref<Transform> popup = InnerPopup(view);
            const auto isBehindPopup = [&](const Ref<Component>& element) {
                return popup && !element->GetTransform()->IsChildOf(*popup);
            };
            std::vector<Element> texts;
            std::vector<Element> icons;
            CheckTextsAndIcons(
                view->GetSceneObject(), screen, shape,
                [&](const Ref<Component>& element) { return NameOf(view, element); }, isBehindPopup, texts,
                icons);
            for (const Element& text : texts) {
                for (const Element& over : overTexts) {
                    if (Overlap(text.bounds, over.bounds)) {
                        Note("passes over a text", screen, shape, over.name, text.name);
                    }
                }
            }

            CheckCorners(view, screen, shape);
            CheckTextPlates(view, texts, screen, shape, isBehindPopup);
            CheckPicturesOnFaces(view, screen, shape);
            CheckButtonWords(view, screen, shape);
            CheckButtonLines(view, screen, shape);
            CheckChoiceSizes(view, screen, shape);
            CheckChoiceBoxes(view, screen, shape, isBehindPopup);
            CheckChoiceGaps(view, screen, shape);
            CheckNamesBesideIcons(view, screen, shape, isBehindPopup);
            CheckCostGaps(view, screen, shape);
            CheckSqueezedWords(view, screen, shape, isBehindPopup);
            CheckUnfilledLevels(view, screen, shape, isBehindPopup);
            CheckLists(view, screen, shape, isBehindPopup);
            CheckCutWords(view, screen, shape, isBehindPopup);
            CheckGridRows(view, screen, shape);
            CheckShortRowsOfCards(view, screen, shape);
            const std::vector<Ref<AView>> above(std::ranges::find(screens, view) + 1, screens.end());
            CheckRoom(view, screen, shape, above, bars, isBehindPopup);
            std::vector<Element> placed = texts;
            Lists::Append(placed, icons);
            std::vector<Element> buttons;
            for (const Ref<Selectable>& control :
                 view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
                if (!control->IsInteractable() || ShownAlpha(control) <= 0.05f ||
                    !(Is<Button>(control) || Is<Toggle>(control)) || isBehindPopup(control)) {
                    continue;
                }
                const Rect bounds = OnScreen(control);
                if (bounds.width >= Screen::Size().x && bounds.height >= Screen::Size().y) {
                    // A scrim, which a tap beside a popup closes.
                    continue;
                }
                if (const Ref<ScrollView> list = ClippedAcross(control, bounds)) {
                    Note("clipped by its list", screen, shape, NameOf(view, control), NameOf(view, list));
                }
                if (IsMasked(control, bounds) || (!isTop && !UiDriver::IsReachable(control))) {
                    continue;
                }
                placed.push_back({control, NameOf(view, control), bounds});
                buttons.push_back(placed.back());
                // A text that runs under the face of a button that it is no part of, as a page of a popup's
                // rules under the arrows that turn it, reads cut by it, however little of it a tap in the
                // text's middle reaches. One drawn over a face, as a chat line on its bubble, lies on it.
                for (const Element& text : texts) {
                    if (Overlap(text.bounds, bounds) && !AreNested(text.component, control) &&
                        IsDrawnBefore(*text.component->GetTransform(), *control->GetTransform()) &&
                        !OverlapAllowance::AllowOverlap(*text.component->GetTransform(),
                                                        *control->GetTransform())) {
                        Note("runs under a button", screen, shape, text.name, NameOf(view, control));
                    }
                }
                // A finger needs 44 pixels of a 1280 by 720 screen each way, and as much of a canvas scaled
                // otherwise.
                if (const Ref<Canvas> canvas = control->GetRectTransform()->GetCanvas()) {
                    const Ref<Canvas> root = canvas->RootCanvas();
                    const Ref<CanvasScaler> scaler = root->GetSceneObject()->GetComponent<CanvasScaler>();
                    const float toReference = scaler && root->ScaleFactor() > 0
                                                  ? scaler->ScaleFor(REFERENCE_SCREEN) / root->ScaleFactor()
                                                  : 1.0f;
                    if (std::min(bounds.width, bounds.height) * toReference < MIN_TAP - TOLERANCE) {
                        Note("too small to tap", screen, shape, NameOf(view, control), "a finger");
                    }
                }
                // What a tap at the point reaches instead of the control, unless the template allows it.
                const auto coveringAt = [&](Vector2 point) -> std::optional<std::string> {
                    const Ref<SceneObject> hit = GraphicRaycaster::Raycast(point);
                    if (!hit || AreNested(hit->GetTransform(), control)) {
                        return std::nullopt;
                    }
                    const auto owner = std::ranges::find_if(views, [&](const Ref<AView>& each) {
                        return hit->GetTransform()->IsChildOf(*each->GetSceneObject()->GetTransform());
                    });
                    if (owner != views.end() &&
                        OverlapAllowance::AllowOverlap(*hit->GetTransform(), *control->GetTransform())) {
                        return std::nullopt;
                    }
                    // A row under its list's pinned row is cut by it, and judged as cut at the list's edge.
                    if (const Ref<RectTransform> pinned = PinnedRowOver(control);
                        pinned && hit->GetTransform()->IsChildOf(*pinned)) {
                        return std::nullopt;
                    }
                    return owner != views.end() ? NameOf(*owner, hit->GetTransform())
                                                : PathOf(hit->GetTransform());
                };
                if (const auto covering = coveringAt(bounds.Center())) {
                    Note("covered", screen, shape, NameOf(view, control), *covering);
                    continue;
                }
                // A panel over a good part of the face, as the details of a dungeon's battle over its VIP
                // button, leaves a sliver of it that reads as cut off, though a tap in its middle reaches it.
                for (const Vector2 share : PARTLY_COVERED_PROBES) {
                    const Vector2 point{bounds.x + share.x * bounds.width,
                                        bounds.y + share.y * bounds.height};
                    if (const auto covering = coveringAt(point)) {
                        Note("partly covered", screen, shape, NameOf(view, control), *covering);
                        break;
                    }
                }
            }
            if (isTop) {
                CheckFacesApart(view, screen, shape, isBehindPopup);
            }
            CheckMarginsBeside(texts, icons, buttons, screen, shape);
            // A button drawn over the middle of an icon that is no part of it hides the icon, as the
            // club's help did the last reward of a finder's row. A tap there reaches the button whether or
            // not the icon is drawn over it, so the order that they are drawn in decides.
            for (const Element& icon : icons) {
                const Ref<SceneObject> hit = GraphicRaycaster::Raycast(icon.bounds.Center());
                if (!hit || AreNested(hit->GetTransform(), icon.component)) {
                    continue;
                }
                const Ref<Selectable> over = hit->GetComponentInParent<Selectable>();
                const Ref<Graphic> face = hit->GetComponent<Graphic>();
                if (!over || !(Is<Button>(over) || Is<Toggle>(over)) || AreNested(over, icon.component) ||
                    !face || ShownAlpha(face) <= 0.05f || isBehindPopup(over) ||
                    !hit->GetTransform()->IsChildOf(*view->GetSceneObject()->GetTransform()) ||
                    !IsDrawnBefore(*icon.component->GetTransform(), *hit->GetTransform()) ||
                    OverlapAllowance::AllowOverlap(*hit->GetTransform(), *icon.component->GetTransform())) {
                    continue;
                }
                Note("icon under a button", screen, shape, icon.name, NameOf(view, over));
            }
            Lists::Append(overScene, placed);
            CheckWindow(view, placed, screen, shape);
            for (const Element& element : placed) {
                if (!isOnScreen(element.bounds) && !IsPutAwayOnPurpose(element, whole)) {
                    Note("off the screen", screen, shape, element.name, "the screen");
                }
                for (size_t bar = 0; bar < bars.size(); ++bar) {
                    if (!Overlap(element.bounds, bars[bar])) {
                        continue;
                    }
                    // Which of the two a tap where they meet reaches says which is drawn over the other. A
                    // popup with a scrim means to lie over the bars.
                    const Ref<SceneObject> hit =
                        GraphicRaycaster::Raycast(element.bounds.Intersection(bars[bar]).Center());
                    const bool isUnder =
                        hit && !hit->GetTransform()->IsChildOf(*view->GetSceneObject()->GetTransform());
                    if (isUnder || !HasScrim(view)) {
                        Note(isUnder ? "under a bar" : "over a bar", screen, shape, element.name,
                             barNames[bar]);
                    }
                }
            }

            for (const Element& text : texts) {
                judgeContrast(text, *view->GetSceneObject()->GetTransform());
            }
        }
        // What a scene draws under the screen, unless a popup dims it: its texts and icons overlap no more
        // than a screen's may, and no button of the screen stands over the middle of one of its buttons, as
        // over a node of a map.
        if (!isDimmed) {
            CheckStageFloors(screens, screen, shape);
            CheckStageUnits(views, screen, shape);
            // What a scene shows off stands clear of the screen, as far as most of it goes.
            for (const Ref<Transform>& showpiece : Showpieces()) {
                const Rect piece = ModelsOnScreen(showpiece);
                if (piece.width <= TOLERANCE || piece.height <= TOLERANCE) {
                    continue;
                }
                for (const Element& element : overScene) {
                    const Rect shared = piece.Intersection(element.bounds);
                    if (shared.width > 0 && shared.height > 0 &&
                        shared.width * shared.height > HIDDEN_SHARE * piece.width * piece.height) {
                        Note("hides the scene", screen, shape, element.name, PathOf(showpiece));
                    }
                }
                // The bars stand over every screen, and what is shown off stands clear of their whole
                // lengths, as the card behind a unit does of the counts of the top bar.
                for (const auto& [strip, name] : strips) {
                    if (Overlap(piece, strip)) {
                        Note("under a bar", screen, shape, PathOf(showpiece), name);
                    }
                }
            }
            for (const Ref<Canvas>& canvas : SceneCanvases()) {
                std::vector<Element> texts;
                std::vector<Element> icons;
                // A scene's pictures, as a battle's stars and the loot it shows, are textures of their own;
                // those drawn at their own shape are gathered with the icons, the others here.
                for (const Ref<RawImage>& picture :
                     canvas->GetSceneObject()->GetComponentsInChildren<RawImage>()) {
                    const Rect bounds = OnScreen(picture);
                    if (!picture->PreservesAspect() && picture->GetTexture() && ShownAlpha(picture) > 0.05f &&
                        !IsMasked(picture, bounds) && bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
                        icons.push_back({picture, PathOf(picture), bounds});
                    }
                }
                CheckTextsAndIcons(
                    canvas->GetSceneObject(), screen, shape,
                    [](const Ref<Component>& element) { return PathOf(element); },
                    [](const Ref<Component>&) { return false; }, texts, icons);
                CheckPlates(screen, shape, texts, icons);
                CheckSceneWords(screen, shape, texts);
                // A scene's texts stand on its pictures, as a tower's floor on its banner: they read as the
                // screen's do.
                for (const Element& text : texts) {
                    judgeContrast(text, *canvas->GetTransform());
                }
                // What the screen lays over the scene hides what lies under it, as a node that passes under
                // the details beside it; a text of the scene that it covers in part shows cut off, as a
                // node's name at the edge of a panel, and so does a picture that it covers by less than half.
                std::vector<Element> covers;
                for (const Ref<AView>& view : screens) {
                    for (const Ref<Graphic>& graphic :
                         view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
                        const Rect bounds = OnScreen(graphic);
                        if (graphic->IsRaycastTarget() && ShownAlpha(graphic) > 0.05f && !IsScrim(graphic) &&
                            bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
                            covers.push_back({graphic, NameOf(view, graphic), bounds});
                        }
                    }
                }
                CheckSlivers(canvas, covers, screen, shape);
                const auto isAllowed = [](const Element& element, const Element& cover) {
                    return OverlapAllowance::AllowOverlap(*element.component->GetTransform(),
                                                          *cover.component->GetTransform());
                };
                for (const std::vector<Element>* shown : {&texts, &icons}) {
                    const bool isText = shown == &texts;
                    for (const Element& whole : *shown) {
                        // Only what lies on the screen shows: a node that passes off the edge behind a panel
                        // that runs on past it is hidden, not cut.
                        const Element element{
                            whole.component, whole.name,
                            whole.bounds.Intersection(Rect{0.0f, 0.0f, Screen::Size().x, Screen::Size().y})};
                        if (element.bounds.width <= TOLERANCE || element.bounds.height <= TOLERANCE) {
                            continue;
                        }
                        const auto share = [&](const Element& cover) {
                            const Rect shared = element.bounds.Intersection(cover.bounds);
                            return shared.width > 0 && shared.height > 0
                                       ? shared.width * shared.height /
                                             (element.bounds.width * element.bounds.height)
                                       : 0.0f;
                        };
                        const auto hidesWholly = [&](const Element& cover) {
                            const Rect around{cover.bounds.x - TOLERANCE, cover.bounds.y - TOLERANCE,
                                              cover.bounds.width + 2 * TOLERANCE,
                                              cover.bounds.height + 2 * TOLERANCE};
                            return around.Contains(element.bounds.Min()) &&
                                   around.Contains(element.bounds.Max());
                        };
                        if (std::ranges::any_of(covers, hidesWholly)) {
                            continue;
                        }
                        // A picture that passes mostly under the screen passes under it; a text that shows in
                        // part shows cut off, however much of it is hidden, unless a template says it may.
                        if (!isText && std::ranges::any_of(covers, [&](const Element& cover) {
                                return share(cover) >= PASSES_UNDER_SHARE;
                            })) {
                            continue;
                        }
                        for (const Element& cover : covers) {
                            if (Overlap(element.bounds, cover.bounds) && !isAllowed(element, cover)) {
                                Note(share(cover) >= PASSES_UNDER_SHARE ? "hidden by the screen"
                                                                        : "cut by the screen",
                                     screen, shape, element.name, cover.name);
                            }
                        }
                    }
                }
                // A button of the screen that a tap at the point reaches, unless it stands on a panel.
                const auto noteIfUnderAButton = [&](std::string_view kind, const std::string& name,
                                                    Vector2 point) {
                    const Ref<SceneObject> hit = GraphicRaycaster::Raycast(point);
                    const Ref<Selectable> over = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
                    if (!over || !over->IsInteractable()) {
                        return;
                    }
                    for (const Ref<AView>& view : screens) {
                        if (hit->GetTransform()->IsChildOf(*view->GetSceneObject()->GetTransform()) &&
                            !StandsOnAPanel(view, over, point)) {
                            Note(kind, screen, shape, name, NameOf(view, hit->GetTransform()));
                        }
                    }
                };
                for (const Element& text : texts) {
                    noteIfUnderAButton("under a button", text.name, text.bounds.Center());
                }
                for (const Ref<Selectable>& control :
                     canvas->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
                    if (!control->IsInteractable() || ShownAlpha(control) <= 0.05f ||
                        !(Is<Button>(control) || Is<Toggle>(control))) {
                        continue;
                    }
                    const Rect bounds = OnScreen(control);
                    if (IsMasked(control, bounds) || !whole.Contains(bounds.Center()) ||
                        (bounds.width >= Screen::Size().x && bounds.height >= Screen::Size().y)) {
                        continue;
                    }
                    noteIfUnderAButton("covered", PathOf(control), bounds.Center());
                }
            }
        }
        if (fading.empty()) {
            return;
        }
        Wait(FADE_S);
        const Bitmap settled = TakeScreenshot();
        for (const Element& text : fading) {
            const Ref<TextGraphic> label = Cast<TextGraphic>(text.component);
            if (label && label->IsActiveAndEnabled() && ShownAlpha(label) > 0.05f) {
                const float contrast = CloseContrastOf(label, settled, toPixels);
                if (contrast < MIN_CONTRAST) {
                    NoteLowContrast(screen, shape, text.name, contrast);
                }
            }
        }
    }

    void NoteLowContrast(std::string_view screen, std::string_view shape, const std::string& name,
                         float contrast) {
        Note("low contrast", screen, shape, name, "what lies under it");
        ratios[name + " at " + std::string(shape)] = contrast;
    }

    /// The text's contrast, from the screen as it is drawn now with the text, and drawn again without it.
    static float CloseContrastOf(const Ref<TextGraphic>& text, const Bitmap& with, float toPixels) {
        const Color color = text->GetColor();
        text->SetColor(color.WithAlpha(0));
        const Bitmap without = TakeScreenshot();
        text->SetColor(color);
        return ContrastUnder(with, without, GlyphBounds(text), toPixels);
    }

    void ExpectNoFindings() {
        NoteStalePlaces();
        if (std::getenv("LAYOUT_PRINT") != nullptr) {
            for (const std::string& finding : findings) {
                std::cout << "    " << finding << "\n";
            }
        }
        std::map<std::string, int> byKind;
        for (const std::string& finding : findings) {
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

    /// At every shape, no band of odds across a content's icon on the view is wider than the icon.
    void ExpectOddsWithinTheirIcons(const std::string& view) {
        AtEveryShape([&](const std::string& shape) {
            Wait(SETTLE_S);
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
            EXPECT_GT(bands, 0U) << shape << ": no odds show on " << view;
        });
    }

    /// Every mode's results, won and lost, as the end of its battle enters them: the campaign's, the arena's
    /// with a change of league, the hill's, a friendly challenge's and a limited-time arena's, won, lost and
    /// drawn, each checked at every shape.
    void CheckEveryModesResults();

    /// Chooses the language in the settings, as a player chooses it, and comes back home in it.
    void ChooseLanguage(GameLanguage language) {
        Tap("HudView.SettingsButton");
        WaitForView("SettingsView");
        Tap("SettingsView.LanguageButton");
        WaitForView("LanguageSelectView");
        TapText(GameLanguageUtility::GetLanguageNameText(language));
        WaitForHome();
        ASSERT_EQ(Get<GameLanguageManager>()->Language(), language);
    }

    /// Sets the phone to that language, so that the game starts in it: for a way that starts the game itself,
    /// as each way into a battle does, where a language chosen in the settings before would be lost.
    static void SetTheDeviceTo(GameLanguage language) {
        // A phone names Simplified Chinese by its script; the bare "zh" names no game language.
        Engine::Application::Profile().CultureName = language == GameLanguage::ChineseSimplified
                                                         ? "zh-Hans"
                                                         : GameLanguageUtility::GetCultureInfoName(language);
    }

    /// A case of a block of screens that no tour reaches: with the phone set to the case's language, if it
    /// has one, `way` starts the game and reaches the screen, checking what it shows; then the game speaks
    /// that language, and no check on the way found anything.
    void LooksFinishedBelowTheTours(const BelowTheTours& below, const std::function<void()>& way) {
        AllowErrors();
        if (below.Language) {
            SetTheDeviceTo(*below.Language);
        }
        way();
        ASSERT_FALSE(HasFatalFailure());
        if (below.Language) {
            EXPECT_EQ(Get<GameLanguageManager>()->Language(), *below.Language);
        }
        ExpectNoFindings();
    }

    /// The same, by the one of the block's `ways` that reaches the case's screen.
    template <typename Block>
    void LooksFinishedBelowTheTours(const BelowTheTours& below, const WaysBelowTheTours<Block>& ways) {
        const auto way = ways.find(below.Screen);
        ASSERT_NE(way, ways.end()) << "no way of taps reaches " << below.Screen;
        LooksFinishedBelowTheTours(below, [&] { (static_cast<Block*>(this)->*way->second)(); });
    }

    /// A player well on, at home in that language.
    void StartAtHomeIn(GameLanguage language) {
        AllowErrors();
        SetLevel(30);
        StartAtHome();
        ChooseLanguage(language);
    }

    /// Checks home and the whole tour in the language chosen, at the shapes that `onlyShapes` leaves, and
    /// looks on each screen for English left over (`EnglishLeft`), which no other tour of the language
    /// looks for.
    void PlayTheTourIn(GameLanguage language) {
        const EnglishLeft words(language);
        std::set<std::string> english;
        const auto look = [&](const std::string& stop) {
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

    /// Whether LAYOUT_NAMES=longest asks the tours to take the longest names.
    static bool TakesLongestNames() {
        const char* names = std::getenv("LAYOUT_NAMES");
        return names != nullptr && std::string_view(names) == "longest";
    }

    /// The longest names (`LongestNames`) for a player who starts now, when LAYOUT_NAMES=longest asks for
    /// them.
    void GiveTourNames() {
        if (TakesLongestNames()) {
            LongestNames(TAVIOLO_BUILD_DIR).GiveTo(Server());
        }
    }

    /// The language that LAYOUT_LANGUAGE names, as "German", in which the deeper and deepest tours go; none
    /// when it is unset.
    void ChooseTourLanguage() {
        const char* name = std::getenv("LAYOUT_LANGUAGE");
        if (name == nullptr) {
            return;
        }
        const std::optional<GameLanguage> language = ParseEnum<GameLanguage>(name);
        ASSERT_TRUE(language) << "LAYOUT_LANGUAGE names no language: " << name;
        ChooseLanguage(*language);
    }

    /// Home, with the names and in the language that the tours take.
    void StartTheTourAtHome() {
        GiveTourNames();
        StartAtHome();
        ChooseTourLanguage();
    }

    /// Brings a battle of the map into sight, taps its tile and lets its details settle.
    void ChooseOnMap(const Ref<CampaignWorld>& world, const DCampaignAddress& battle) {
        world->ScrollToAddress(battle, true);
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(battle)->BattleTile()); },
                  "the battle's tile");
        Wait(SCROLL_S);
        Tap(world->FindMarker(battle)->BattleTile());
        WaitForView("CampaignNodeDetailsView");
        Wait(SCROLL_S);
    }

    /// What shows while a finger rests on a point, as the details of a thing held, checked at every shape. No
    /// phone turns under a finger held: at each shape `ready` brings the screen to how a phone of that shape
    /// shows it, and the finger presses anew at the point that `where` gives, and lifts once it is checked.
    void CheckEveryShapeWhileHeld(const std::function<Vector2()>& where, const std::string& view,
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
                User().Release();
                WaitUntilGone(view);
            },
            SCREEN_HEIGHT);
        CheckRoomAcrossShapes();
    }

    /// From the heroes' map, the details of the battle and its first enemy held: its card, its role and its
    /// kinds, until the finger lifts, at every shape, with the map brought to the battle at each.
    void CheckAnEnemyHeld(const DCampaignAddress& battle) {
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
};

/// The widgets of home whose screens the deeper tour takes, by their places in the tour.
std::vector<int> DeeperStops() {
    if (const char* one = std::getenv("LAYOUT_STOP")) {
        return {std::stoi(one)};
    }
    std::vector<int> stops;
    const char* count = std::getenv("LAYOUT_STOPS");
    const int last = count != nullptr ? std::stoi(count) : SAMPLE_STOPS * SAMPLE_EVERY;
    for (int stop = 0; stop < last; stop += count != nullptr ? 1 : SAMPLE_EVERY) {
        stops.push_back(stop);
    }
    return stops;
}

TEST_F(Layout, EveryScreenOfTheTourLooksFinishedAtEveryShape) {
    // Screens still to come are refused with an error.
    AllowErrors();
    SetLevel(30);
    ASSERT_NO_FATAL_FAILURE(StartTheTourAtHome());
    CheckEveryShape();
    PlayRound([&](const std::string&) { CheckEveryShape(); });
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

// Home's season pass panel turns between its entries by fading out and back in. A check that falls at any
// moment of the turn judges its labels once they have settled, however the turn falls between its pictures.
// One that begins as the panel fades back in sees it brighten, so the check is made at each frame of the fade
// out. A new player's panel turns to and from its locked season, whose texts are others than an entry's, so
// that the texts that come as it fades back in were not there to be seen as it faded out.
class TurningPanelLayout : public Layout, public testing::WithParamInterface<int> {};

TEST_P(TurningPanelLayout, ThePanelOfHomeThatTurnsIsJudgedOnceItHasSettled) {
    SetLevel(GetParam());
    StartAtHome();
    const auto panel = Cast<HomePassportSeasonWidget>(Find("HomeView.PassportSeasonWidget"));
    ASSERT_TRUE(panel);
    ASSERT_GT(panel->Items().size(), 1u) << "The panel has nothing to turn to.";
    const int nativeWidth = Screen::NativeWidth();
    const int nativeHeight = Screen::NativeHeight();
    Screen::SetNativeSize(SCREEN_HEIGHT * 20 / 9, SCREEN_HEIGHT);
    Wait(SETTLE_S);
    for (int frame = 0; frame <= static_cast<int>(FADE_OUT_S / FRAME_S); ++frame) {
        SCOPED_TRACE(Format("{0} frames into the turn", frame));
        WaitUntil([&] { return !panel->IsTransitioning(); }, "the end of the panel's turn");
        panel->DragEnded(UI::DragHandler::Swipe::XSwipe, {-TURN_DRAG, 0});
        ASSERT_TRUE(panel->IsTransitioning());
        for (int step = 0; step < frame; ++step) {
            Step();
        }
        CheckShape("20x9");
    }
    Screen::SetNativeSize(nativeWidth, nativeHeight);
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Level, TurningPanelLayout, testing::Values(30, NEW_PLAYERS_LEVEL),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == NEW_PLAYERS_LEVEL ? "NewPlayer" : "SeasonedPlayer";
                         });

// A rise of the collection power, such as new gear brings, shows a toast that tallies it: under the top bar,
// whose counts stay in sight, on the gear screen, which counts the most.
TEST_F(Layout, AToastKeepsClearOfTheTopBarAtEveryShape) {
    StartWithTheSampleUpgrades();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, GEAR_SLOT));
    WaitForView("UnitGearView");
    uint64_t power = START_POWER;
    AtEveryShape(
        [&](const std::string& shape) {
            Dispatch(DPlayerCollectionPowerUpdatedAction(power, power + POWER_GAIN));
            power += POWER_GAIN;
            Wait(TOAST_IN_S);
            ASSERT_FALSE(FindAll<PlayerCollectionPowerToast>("ToastView.ToastContainer").empty())
                << "No toast shows. " << DescribeScreen();
            CheckShape(shape);
            // It passes over the unit, which stands in the middle of the screen, and not over the texts of
            // the panels beside it.
            for (const Ref<PlayerCollectionPowerToast>& toast :
                 FindAll<PlayerCollectionPowerToast>("ToastView.ToastContainer")) {
                const Rect over = Unmasked(toast, OnScreen(toast));
                for (const Ref<TextGraphic>& text : FindAll<TextGraphic>("UnitGearView")) {
                    if (ShownAlpha(text) > 0.05f && !Strings::Trim(text->PlainText()).empty()) {
                        EXPECT_FALSE(Overlap(Unmasked(text, GlyphBounds(text)), over))
                            << shape << ": " << PathOf(text);
                    }
                }
            }
            // The view hides once its last toast has gone.
            WaitUntilGone("ToastView");
        },
        SCREEN_HEIGHT);
    ExpectNoFindings();
}

// A toast that stands over a text for as long as it shows is named, as the tally of the collection power once
// stood over the training's title: the gear screen's toast moved across over the gear's name, at every shape.
TEST_F(Layout, AToastOverATextIsNamedAtEveryShape) {
    StartWithTheSampleUpgrades();
    OpenTheGear();
    uint64_t power = START_POWER;
    AtEveryShape(
        [&](const std::string& shape) {
            Dispatch(DPlayerCollectionPowerUpdatedAction(power, power + POWER_GAIN));
            power += POWER_GAIN;
            Wait(TOAST_IN_S);
            const Ref<RectTransform> row =
                Cast<RectTransform>(Find("ToastView.ToastContainer")->GetTransform());
            row->SetAnchoredPosition(row->AnchoredPosition() + TOAST_OVER_THE_GEARS_NAME);
            CheckShape(shape);
            row->SetAnchoredPosition(row->AnchoredPosition() - TOAST_OVER_THE_GEARS_NAME);
            WaitUntilGone("ToastView");
        },
        SCREEN_HEIGHT);
    ExpectFoundAtEveryShape(findings, "passes over a text", "UnitGearView", "ToastView/");
}

// The inbox once the player has claimed each message that brings items and deleted each of the others, by
// taps on its rows and in their popups: what is left is the notice that no message waits.
TEST_F(Layout, AnInboxEmptiedByTapsSaysSoAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    const auto shownRow = [this]() -> Ref<InboxMessageListItem> {
        for (const Ref<InboxMessageListItem>& row :
             FindAll<InboxMessageListItem>("InboxView.MessageScrollRect")) {
            if (row->IsVisible()) {
                return row;
            }
        }
        return nullptr;
    };
    for (int left = INBOX_MESSAGES; left > 0; --left) {
        const Ref<InboxMessageListItem> row = shownRow();
        ASSERT_TRUE(row) << left << " messages are still to go: " << DescribeScreen();
        Tap(row);
        WaitForView("InboxMessagePopupView");
        Settle();
        Tap(IsShowing("InboxMessagePopupView.ClaimButton") ? "InboxMessagePopupView.ClaimButton"
                                                           : "InboxMessagePopupView.DeleteButton");
        WaitUntilGone("InboxMessagePopupView");
        Settle();
    }
    EXPECT_FALSE(shownRow());
    ASSERT_TRUE(IsShowing("InboxView.EmptyLabel")) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
}

// The gear screen's panels stand as tall as what they hold: the slot's gear with three stats of the eleven
// that gear may give has its requirement and its button under its last stat, and not under an empty stretch
// kept for the stats it does not give; the slots stand over no empty half of their panel.
TEST_F(Layout, TheGearPanelsOfASlotWithFewStatsAreNotLeftEmptyAtEveryShape) {
    StartWithTheSampleUpgrades();
    OpenTheGear();
    // The rows that show: the others stand inactive.
    const auto stats = FindAll<UnitGearStatLabels>("UnitGearView");
    ASSERT_GT(stats.size(), 0U);
    ASSERT_LT(stats.size(), 6U) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
}

// The gear screen's strip scrolled to where a missing part can be found, as a player reaches it: its recipe's
// part made, the part chosen, its sources listed at the strip's end. No tour chooses a missing part, so the
// sources' list went unjudged: it showed the thin edge of a fourth source under the three that it holds, and
// squeezed each source so that its attempts stood over its battle button. The chosen part's find and request
// buttons in the tree stood over the part's tile, which its scale had moved off its highlight, under its
// tick, and too small for a finger; nothing else is found there.
TEST_F(Layout, TheGearsSourcesShowNoSliverOfANextSourceAndKeepTheirButtonsClearAtEveryShape) {
    StartWithTheSampleUpgrades();
    OpenTheGear();
    Drag("UnitGearView/GearPanel/Background", TO_THE_GEARS_TREE);
    Settle();
    Tap("UnitGearView.IngredientColumnArchetype._craftButton");
    Settle();
    Tap("UnitGearView.IngredientColumnArchetype/UnitGearIngredientItem._clickHandler");
    WaitUntil(
        [this] {
            return IsShowing("UnitGearView.ItemFindContainer") &&
                   !IsShowing("UnitGearView.ItemFindLoadingSpinner");
        },
        "the sources");
    Wait(SCROLL_S);
    ASSERT_GT(Cast<WrappedScrollRect>(Find("UnitGearView.ItemFindScrollRect"))->DataCount(), 3)
        << DescribeScreen();
    CheckEveryShape();
    for (const std::string_view shape : LAYOUT_SHAPES) {
        EXPECT_FALSE(IsFound(findings, "a sliver of a row", "UnitGearView", shape)) << shape;
        EXPECT_FALSE(IsFound(findings, "over a button", "UnitGearView", shape, "/_limitedAttemptsRoot/"))
            << shape;
    }
    // The panel takes as many whole sources as the screen is tall enough for: at 4:3 it once held three, as
    // at 16:9, over a third of the screen's height of the stage alone.
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            const Rect panel = OnScreen("UnitGearView.ItemFindContainer");
            const Rect source = OnScreen("UnitGearView.ItemFindScrollRect/ItemFindListItem");
            EXPECT_LT(panel.y, source.height) << shape << ": the room under the sources";
        },
        SCREEN_HEIGHT);
    ExpectNoFindings();
}

// The gear's sources at the strip's end after a tier-up, where the tier's charm needs a charm of the tier
// before, whose part none holds: a trail of three, the tree's two columns beside the sources. The strip's end
// once cut the column before the last into the thin edge of its chosen row's find and help buttons at the
// screen's left, at 16:9 and 4:3, which the sliver rule missed, as it judged the strip's rows and the tree
// showed in good part; the sources' panel now takes as much more than its own width as lets that edge fall
// between two columns. A panel narrowed, or widened, so that the strip's end puts that edge back at every
// shape is named there.
TEST_F(Layout, TheGearsSourcesAfterATierUpShowNoEdgeOfTheTreesButtonsAtEveryShape) {
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        Sandbox::GiveSampleUpgrades(world);
        for (Serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
            if (unit.definition_id() == Sample::BRINDLE) {
                unit.set_gear_tier(unit.gear_tier() + 1);
                for (int slot = 0; slot < unit.gear_slot_equipped_size(); ++slot) {
                    unit.set_gear_slot_equipped(slot, false);
                }
            }
        }
    });
    StartAtHome();
    OpenTheGear();
    const Ref<UnitGearView> view = View<UnitGearView>();
    WaitUntil(
        [this] {
            return IsShowing("UnitGearView.ItemFindContainer") &&
                   !IsShowing("UnitGearView.ItemFindLoadingSpinner");
        },
        "the sources");
    Wait(SCROLL_S);
    ASSERT_EQ(view->Trail().size(), 3u) << DescribeScreen();
    CheckEveryShape();
    for (const std::string_view shape : LAYOUT_SHAPES) {
        EXPECT_FALSE(IsFound(findings, "a sliver of a row's entry", "UnitGearView", shape)) << shape;
        EXPECT_FALSE(IsFound(findings, "a sliver of a row", "UnitGearView", shape)) << shape;
    }
    findings.clear();

    // The panel's width that puts the right edge of the tree's first column this far past the screen's left
    // edge, in UI units: its find and help buttons end 16 before it, so that the edge of them shows.
    constexpr float EDGE_OF_THE_BUTTONS = 28.0f;
    const Ref<RectTransform> column =
        Cast<RectTransform>(Find("UnitGearView.IngredientColumnArchetype")->GetTransform());
    const Ref<LayoutElement> panel = view->Fields().ItemFindContainer->GetComponent<LayoutElement>();
    ASSERT_TRUE(column && panel);
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            const Rect bounds = column->ScreenBounds();
            const float toPixels = bounds.width / column->GetRect().width;
            const float width = panel->Sizes(Axis::Horizontal).Preferred -
                                (EDGE_OF_THE_BUTTONS * toPixels - bounds.XMax()) / toPixels;
            panel->SetMinWidth(width);
            panel->SetPreferredWidth(width);
            Engine::Layout::ForceRebuild(*view->Fields().MainScrollRect->Content());
            view->Fields().MainScrollRect->StopMovement();
            view->Fields().MainScrollRect->SetHorizontalNormalizedPosition(1.0f);
            Wait(SETTLE_S);
            CheckShape(shape);
        },
        SCREEN_HEIGHT);
    ExpectFoundAtEveryShape(findings, "a sliver of a row's entry", "UnitGearView", "MainScrollRect");
}

// The gear screen opened at each shape, and at a desktop's window of 1600 by 900, on a slot whose gear is
// missing and has no recipe: the sources follow the slot's gear at the strip's end. Their panel once stood
// past the screen's right edge, "Where to find i" at 20:9 and "Wh" ("Wo" in German) at 16:9, which the
// sliver rule let pass, as what showed of the panel was more than a thin strip of the screen, and no tour
// opens the screen at a shape: a turn to another measures the strip again from its start. The panel now
// stands wholly past the edge until the strip scrolls to it. In English and in German, whose title is longer.
TEST_F(Layout, TheGearsSourcesStandWhollyPastTheEdgeOfAScreenOpenedAtEveryShapeAndSize) {
    static constexpr int FIRST_SLOT = 0;
    SetLevel(30);
    StartTheTourAtHome();
    AtEveryShapeAndSizeInTwoLanguages([this](const std::string& shape) {
        Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, FIRST_SLOT));
        WaitForView("UnitGearView");
        WaitUntil([this] { return !IsShowing("UnitGearView.ItemFindLoadingSpinner"); }, "the sources");
        ASSERT_EQ(View<UnitGearView>()->Trail().size(), 1u) << DescribeScreen();
        ASSERT_TRUE(IsShowing("UnitGearView.ItemFindContainer")) << DescribeScreen();
        Wait(SCROLL_S);
        CheckShape(shape);
        Enter<HomeGameState>();
        WaitUntilGone("UnitGearView");
    });
    ExpectNoFindings();
}

// The gear screen, opened at each shape and at 1600 by 900, after a visit to a part's sources: the part
// chosen in the tree, its sources' screen opened from the part's find button, and back. The back history
// brings the trail again, and the strip glides to the sources at its end, which stand wholly on the screen
// with no edge of the tree beside them. In English and in German.
TEST_F(Layout, TheGearsSourcesStandWhollyOnAScreenComeBackToFromThemAtEveryShapeAndSize) {
    SetLevel(30);
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    StartTheTourAtHome();
    AtEveryShapeAndSizeInTwoLanguages([this](const std::string& shape) {
        OpenTheGear();
        // The spell whose pieces the upgrades give is offered once, over the screen.
        if (IsShowing("CardUnlockTrackerView")) {
            Tap("CardUnlockTrackerView.CloseButton");
            WaitUntilGone("CardUnlockTrackerView");
        }
        Drag("UnitGearView/GearPanel/Background", TO_THE_GEARS_TREE);
        Settle();
        Tap("UnitGearView.IngredientColumnArchetype/UnitGearIngredientItem._clickHandler");
        // The strip glides to the sources; the player brings the part's find button back into sight.
        Wait(SCROLL_S);
        View<UnitGearView>()->Fields().MainScrollRect->SetHorizontalNormalizedPosition(0.0f);
        Settle();
        Drag("UnitGearView/GearPanel/Background", TO_THE_GEARS_TREE);
        Settle();
        Tap("UnitGearView.IngredientColumnArchetype/UnitGearIngredientItem._findButton");
        WaitForView("ItemFindView");
        PressBack();
        WaitForView("UnitGearView");
        WaitUntil(
            [this] {
                return IsShowing("UnitGearView.ItemFindContainer") &&
                       !IsShowing("UnitGearView.ItemFindLoadingSpinner");
            },
            "the sources");
        ASSERT_EQ(View<UnitGearView>()->Trail().size(), 2u) << DescribeScreen();
        Wait(SCROLL_S);
        const Rect panel = OnScreen("UnitGearView.ItemFindContainer");
        EXPECT_GE(panel.x, -TOLERANCE) << shape;
        EXPECT_LE(panel.XMax(), Screen::Size().x + TOLERANCE) << shape;
        CheckShape(shape);
        Enter<HomeGameState>();
        WaitUntilGone("UnitGearView");
    });
    for (const std::string_view kind : {"a sliver of a row", "a sliver of a row's entry", "left empty"}) {
        EXPECT_FALSE(IsFound(findings, kind, "UnitGearView", "")) << kind << testing::PrintToString(findings);
    }
}

// The gear screen after a tier-up by taps: the last slot's charm crafted and put on, the tier raised, and
// then the next tier's charm and the charm of the tier before chosen in the tree, down to a part that none
// holds, whose sources end the strip. At each step the strip moves, and at every shape it shows no sliver of
// a panel, nor of the tree, and leaves no band of the stage alone.
TEST_F(Layout, TheGearScreenAfterATierUpByTapsShowsNoSliverAtEveryShape) {
    StartWithTheSampleUpgrades();
    OpenTheGear();
    if (IsShowing("CardUnlockTrackerView")) {
        Tap("CardUnlockTrackerView.CloseButton");
        WaitUntilGone("CardUnlockTrackerView");
    }
    Drag("UnitGearView/GearPanel/Background", TO_THE_GEARS_TREE);
    Settle();
    Tap("UnitGearView.IngredientColumnArchetype._craftButton");
    Tap("UnitGearView.EquipButton");
    Tap("UnitGearView.TierUpButton");
    Wait(SCROLL_S);
    ASSERT_FALSE(IsShowing("UnitGearView.TierUpButton")) << DescribeScreen();
    const Ref<UnitGearView> view = View<UnitGearView>();
    const auto expectNoSliver = [&](std::string_view step) {
        CheckEveryShape();
        for (const std::string_view shape : LAYOUT_SHAPES) {
            for (const std::string_view kind : {"a sliver of a row", "a sliver of a row's entry",
                                                "left empty", "left empty at one shape"}) {
                EXPECT_FALSE(IsFound(findings, kind, "UnitGearView", shape))
                    << step << ", " << kind << " at " << shape << testing::PrintToString(findings);
            }
        }
        findings.clear();
    };
    expectNoSliver("after the tier-up");
    view->Fields().MainScrollRect->SetHorizontalNormalizedPosition(0.0f);
    Settle();
    Drag("UnitGearView/GearPanel/Background", TO_THE_GEARS_TREE);
    Settle();
    Tap("UnitGearView.IngredientColumnArchetype/UnitGearIngredientItem._clickHandler");
    Wait(SCROLL_S);
    ASSERT_EQ(view->Trail().size(), 2u) << DescribeScreen();
    expectNoSliver("with the charm of the tier before chosen");
    Tap("UnitGearView/UnitGearIngredientColumn[1]/UnitGearIngredientItem._clickHandler");
    WaitUntil([this] { return !IsShowing("UnitGearView.ItemFindLoadingSpinner"); }, "the sources");
    Wait(SCROLL_S);
    ASSERT_EQ(view->Trail().size(), 3u) << DescribeScreen();
    expectNoSliver("with the part chosen");
}

// A player before item find opens, on a slot whose charm lacks its parts: the lock stands in the sources'
// place at the strip's end, widened to the screen. Its lock and its words stood at its top, over an empty
// band of more than half of it, at every shape; they now stand in its middle.
TEST_F(Layout, TheGearsLockedSourcesLeaveNoBandOfTheirPanelEmptyAtEveryShape) {
    constexpr int BEFORE_ITEM_FIND = 3;
    constexpr uint64_t CHARM_PART = 416;
    Server().Edit([](Sandbox::World& world) {
        Sandbox::GiveSampleUpgrades(world);
        world.Player().set_level(BEFORE_ITEM_FIND);
        Sandbox::SetCount(world, CHARM_PART, 0);
    });
    StartAtHome();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, GEAR_SLOT));
    WaitForView("UnitGearView");
    Wait(SCROLL_S);
    if (IsShowing("CardUnlockTrackerView")) {
        Tap("CardUnlockTrackerView.CloseButton");
        WaitUntilGone("CardUnlockTrackerView");
    }
    ASSERT_TRUE(IsShowing("UnitGearView.LockedItemFindContainer")) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
}

// What the screen lays over more than a quarter of what a scene shows off is named, over the clear area of
// home on which the world pans as over any other: home's teaser of the club's battles, put back where it once
// stood, behind the name of the club's battles, and then where it stands now.
TEST_F(Layout, AShowpieceThatTheScreenHidesIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    const std::vector<Ref<Transform>> showpieces = Showpieces();
    ASSERT_EQ(showpieces.size(), 1U);
    const Ref<Transform> teaser = showpieces.front();
    const Vector3 place = teaser->LocalPosition();
    teaser->SetLocalPosition(TEASER_BEHIND_ITS_NAME);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "hides the scene", "HomeView",
                            "HomeView/ClubDungeonIcon/ClubDungeonButton/Plate/Label | " + PathOf(teaser));
    findings.clear();
    teaser->SetLocalPosition(place);
    CheckEveryShape();
    ExpectNoFindings();
}

// The card that floats behind a unit in the showroom rises and falls by half a unit: at the top of its rise
// it stood under the top bar's counts, at 4:3 most, which the check let pass, as it judged the world under
// the screen only against what the screen lays over it. Judged there at every shape, in the unit's details
// and on its gear screen, whose showroom is framed otherwise.
TEST_F(Layout, TheShowroomsCardStandsClearOfTheTopBarAtTheTopOfItsRiseAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    // The card's height follows the sine of the scene's time, and the check reads it after its two pictures.
    const auto atTheTopOfItsRise = [&] {
        WaitUntil([] { return std::sin(Time::NowS() + SECOND_PICTURE_S) >= CARDS_TOP; }, "the card's top");
    };
    const auto checkTheShowroom = [&](std::string_view view) {
        WaitForView(view);
        Settle();
        ASSERT_EQ(Showpieces().size(), 1U) << DescribeScreen();
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SETTLE_S);
                atTheTopOfItsRise();
                CheckShape(shape);
            },
            SCREEN_HEIGHT);
    };
    Enter<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(Get<PlayerDomainController>()->Record().id(), Sample::PASK));
    checkTheShowroom("UnitDetailsView");
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, GEAR_SLOT));
    checkTheShowroom("UnitGearView");
    ExpectNoFindings();
}

// A badge's dot stands on a corner of a picture that fills its box, or off it: on a hero's card it stood on
// the portrait's right edge, over the unit's face, which the check let pass, as it judged a badge over texts
// and over icons drawn at their own shape, and a portrait fills its box. The collection's heroes, their
// badges put back where they stood, and then where they stand now, on the card's top-right corner.
TEST_F(Layout, ABadgeOverAPortraitsFaceIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.InventoryButton");
    WaitForView("UnitInventoryView");
    Settle();
    const std::vector<Ref<Badge>> badges = FindAll<Badge>("UnitInventoryView.UnitListScrollRect");
    ASSERT_FALSE(badges.empty()) << DescribeScreen();
    std::vector<std::pair<Vector2, Vector2>> anchors;
    std::vector<Vector2> places;
    for (const Ref<Badge>& badge : badges) {
        const Ref<RectTransform> dot = Cast<RectTransform>(badge->GetTransform());
        anchors.emplace_back(dot->AnchorMin(), dot->AnchorMax());
        places.push_back(dot->AnchoredPosition());
        dot->SetAnchors(BADGE_ON_THE_FACE, BADGE_ON_THE_FACE);
        dot->SetAnchoredPosition(BADGE_OFF_THE_EDGE);
    }
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "badge over a face", "UnitInventoryView", "_unitImage");
    findings.clear();
    for (size_t index = 0; index < badges.size(); ++index) {
        const Ref<RectTransform> dot = Cast<RectTransform>(badges[index]->GetTransform());
        dot->SetAnchors(anchors[index].first, anchors[index].second);
        dot->SetAnchoredPosition(places[index]);
    }
    CheckEveryShape();
    ExpectNoFindings();
}

// The gear screen's stage framed as it once was, by a camera higher and further back that left the lower
// third of the screen to the floor under the unit's stand, is named at every shape; as it is framed now, the
// floor takes less than a fifth. Its models are measured as they are drawn: the workshop's floor, which runs
// on under the camera, from the screen's foot up to its horizon, and not past the screen.
TEST_F(Layout, AStageFramedOverAWideFloorIsNamedAtEveryShape) {
    StartWithTheSampleUpgrades();
    OpenTheGear();
    Ref<MeshRenderer> floor;
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<MeshRenderer>& model : root->GetComponentsInChildren<MeshRenderer>()) {
                floor = model->GetSceneObject()->Name() == "Floor" ? model : floor;
            }
        }
    }
    ASSERT_TRUE(floor) << "the workshop's floor";
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        const std::optional<Rect> drawn = ModelOnScreen(floor);
        ASSERT_TRUE(drawn) << shape;
        EXPECT_FLOAT_EQ(drawn->x, 0.0f) << shape;
        EXPECT_FLOAT_EQ(drawn->y, 0.0f) << shape;
        EXPECT_FLOAT_EQ(drawn->width, Screen::Size().x) << shape;
        EXPECT_GT(drawn->height, Screen::Size().y / 4) << shape;
        EXPECT_LT(drawn->height, Screen::Size().y * 3 / 4) << shape;
    });
    const Ref<Transform> camera = View<UnitGearView>()->Fields().WorldCamera->GetTransform();
    const Vector3 place = camera->LocalPosition();
    const Quaternion turn = camera->LocalRotation();
    camera->SetLocalPosition(GEAR_CAMERA_ONCE);
    camera->SetLocalEulerAngles(GEAR_CAMERA_ONCE_TURN);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "left empty", "UnitGearView",
                            "UnitGearView | the floor under its stage");
    findings.clear();
    camera->SetLocalPosition(place);
    camera->SetLocalRotation(turn);
    CheckEveryShape();
    ExpectNoFindings();
}

// The gear screen's unit framed as no stage frames it, at each shape: moved aside on its stand until it
// stands in the middle of the panel of its slots, which hides most of it; raised until the top of its head
// stands a twelfth of the unit under the top bar's counts, which hide too little of the unit to name it whole
// and too much of its head; and wholly past the right edge. Each is named, by the unit and what hides it, and
// the unit as it is framed now is not. Its stand stays where the screen puts it, in the middle of the gap
// that the stage shows through, so only the model moves.
TEST_F(Layout, AStagesUnitHiddenByTheScreenIsNamedAtEveryShape) {
    StartWithTheSampleUpgrades();
    OpenTheGear();
    const Ref<Transform> stand = View<UnitGearView>()->Fields().UnitModelMarker;
    const Ref<UnitSubObjectRefComponent> unit =
        stand->GetSceneObject()->GetComponentInChildren<UnitSubObjectRefComponent>();
    ASSERT_TRUE(unit) << "the gear screen's unit";
    const Ref<Transform> model = unit->GetTransform();
    const Vector3 place = model->LocalPosition();
    // Where the model stands on the screen as it is moved along one of the stand's axes: a line parallel to
    // the camera's picture projects along a line, so two readings tell where it reaches a point of the
    // screen.
    const auto moveAlong = [&](Vector3 axis, const std::function<float()>& reading, float wanted) {
        model->SetLocalPosition(place);
        const float at = reading();
        model->SetLocalPosition(place + axis);
        const float further = reading();
        ASSERT_NE(further, at) << "the unit does not move on the screen";
        model->SetLocalPosition(place + axis * ((wanted - at) / (further - at)));
    };
    const auto box = [&] { return ModelsPastTheScreen(model).value_or(Rect{}); };
    struct Framing {
        std::string_view name;
        std::function<void()> frame;
        std::string_view kind;
        std::string_view hider;
    };
    const Framing framings[] = {
        {"in the middle of the slots' panel",
         [&] {
             moveAlong(
                 {1.0f, 0.0f, 0.0f}, [&] { return box().Center().x; },
                 OnScreen("UnitGearView/SlotsPanel").Center().x);
         },
         "unit hidden", "/SlotsPanel"},
        {"with the top of its head under the top bar's counts",
         [&] {
             const float height = box().height;
             moveAlong(
                 {0.0f, 1.0f, 0.0f}, [&] { return box().YMax(); },
                 OnScreen("HudView/Items").y + height / 12.0f);
         },
         "unit's head hidden", "HudView/"},
        {"wholly past the right edge",
         [&] {
             const float width = box().width;
             moveAlong({1.0f, 0.0f, 0.0f}, [&] { return box().x; }, Screen::Size().x + width);
         },
         "unit hidden", "the screen's edge"},
    };
    for (const Framing& framing : framings) {
        SCOPED_TRACE(framing.name);
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SETTLE_S);
                framing.frame();
                CheckShape(shape);
            },
            SCREEN_HEIGHT);
        model->SetLocalPosition(place);
        ExpectFoundAtEveryShape(findings, framing.kind, "UnitGearView", PathOf(model) + " | ");
        ExpectFoundAtEveryShape(findings, framing.kind, "UnitGearView", framing.hider);
        findings.clear();
    }
    CheckEveryShape();
    ExpectNoFindings();
}

// Home's battle button pushed out of its corner at the bottom right: wholly past the right edge, where a
// player can neither see nor tap it, then half past it, then wholly past it again as though its template put
// it away there on purpose, which passes, and half past it so, which is named as well, as a player sees it
// cut.
TEST_F(Layout, AButtonPastAnEdgeOfTheScreenIsNamedUnlessItsTemplatePutsItAwayThere) {
    SetLevel(30);
    StartAtHome();
    const Ref<RectTransform> button = Cast<RectTransform>(Find("HomeView.BattleButton")->GetTransform());
    const Vector2 place = button->AnchoredPosition();
    const auto offScreenAtEveryShape = [&] {
        return std::ranges::all_of(LAYOUT_SHAPES, [&](std::string_view shape) {
            return IsFound(findings, "off the screen", "HomeView", shape, "/BattleButton");
        });
    };
    const auto namedOffScreen = [&] {
        return std::ranges::any_of(findings, [](const std::string& finding) {
            return finding.starts_with("off the screen: ") &&
                   finding.find("/BattleButton") != std::string::npos;
        });
    };
    const struct {
        Vector2 shift;
        bool isPutAway;
        bool isNamed;
    } cases[] = {
        {WHOLLY_PAST_THE_RIGHT_EDGE, false, true},
        {HALF_PAST_THE_RIGHT_EDGE, false, true},
        {WHOLLY_PAST_THE_RIGHT_EDGE, true, false},
        {HALF_PAST_THE_RIGHT_EDGE, true, true},
    };
    for (const auto& [shift, isPutAway, isNamed] : cases) {
        SCOPED_TRACE(Format("shifted {0}, put away: {1}", shift.x, isPutAway));
        if (isPutAway) {
            button->GetSceneObject()->GetOrAddComponent<PutAway>();
        }
        button->SetAnchoredPosition(place + shift);
        CheckEveryShape();
        if (isNamed) {
            EXPECT_TRUE(offScreenAtEveryShape()) << testing::PrintToString(findings);
        } else {
            EXPECT_FALSE(namedOffScreen()) << testing::PrintToString(findings);
        }
        findings.clear();
    }
    button->SetAnchoredPosition(place);
    CheckEveryShape();
    ExpectNoFindings();
}

// The pictures of two entries that a row lines up, which overlap, are named, whatever kind of image draws
// them: the rewards that the battle choice's arena card shows off, each item's picture as wide again as its
// slot, as they once were, and then as they are now.
TEST_F(Layout, ThePicturesOfTwoEntriesOfARowThatOverlapAreNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    std::vector<Ref<RectTransform>> pictures;
    for (const Ref<InventoryItemIconWidget>& picture :
         FindAll<InventoryItemIconWidget>("HomeBattleSelectionView.PvpModeShowcaseItemsNode")) {
        if (picture->GetSceneObject()->IsActiveInHierarchy()) {
            pictures.push_back(Cast<RectTransform>(picture->GetTransform()));
        }
    }
    ASSERT_GE(pictures.size(), 2U) << "The arena card shows off fewer than two rewards. " << DescribeScreen();
    const Vector2 size = pictures.front()->SizeDelta();
    for (const Ref<RectTransform>& picture : pictures) {
        picture->SetSizeDelta(WIDE_PICTURE);
    }
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "icons overlap", "HomeBattleSelectionView");
    findings.clear();
    for (const Ref<RectTransform>& picture : pictures) {
        picture->SetSizeDelta(size);
    }
    CheckEveryShape();
    ExpectNoFindings();
}

// The battle choice's cards in Spanish, whose "Combates amistosos" shrank to fit its card beside "Campaña"
// and "Arena" at their full size: their titles read at one size. Set at a size that the short ones keep, and
// left to fit each on its own, the long one is named.
TEST_F(Layout, TheTitlesOfARowOfCardsReadAtOneSizeAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GameLanguage::Spanish));
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    std::vector<Ref<TextGraphic>> titles;
    for (const Ref<RowTextSize>& title :
         View("HomeBattleSelectionView")->GetSceneObject()->GetComponentsInChildren<RowTextSize>()) {
        if (title->Kind().empty()) {
            titles.push_back(title->GetComponent<TextGraphic>());
        }
    }
    ASSERT_EQ(titles.size(), 3U) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    for (const Ref<TextGraphic>& title : titles) {
        title->GetComponent<RowTextSize>()->SetEnabled(false);
        title->SetFontSize(title->FontSize() * 1.4f);
    }
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "words at other sizes", "HomeBattleSelectionView");
}

// The battle choice's cards in German, whose campaign's line, "Kämpfe dich durch die Karten der Geschichte",
// shrank to fit two lines of its card under the arena's and the friendly battles' lines at their full size:
// the three lines under the titles read at one size.
TEST_F(Layout, TheLinesUnderTheTitlesOfARowOfCardsReadAtOneSizeAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GameLanguage::German));
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    std::vector<Ref<TextGraphic>> lines;
    for (const Ref<TextGraphic>& text :
         View("HomeBattleSelectionView")->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
        if (text->PlainText() == Localize("HOME_BATTLE_SELECTION_CAMPAIGN_INFO") ||
            text->PlainText() == Localize("HOME_BATTLE_SELECTION_ARENA_INFO") ||
            text->PlainText() == Localize("HOME_BATTLE_SELECTION_FRIENDLY_INFO")) {
            lines.push_back(text);
        }
    }
    ASSERT_EQ(lines.size(), 3U) << DescribeScreen();
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        for (const Ref<TextGraphic>& line : lines) {
            EXPECT_NEAR(DrawnSize(line), DrawnSize(lines.front()), 0.5f)
                << shape << ": " << line->PlainText();
        }
    });
    CheckEveryShape();
    ExpectNoFindings();
}

// The campaigns' cards in German, whose villains' name, "Der Schachzug der Schurken", shrank to fit its
// header beside the heroes' name at its full size: the names of the row read at one size.
TEST_F(Layout, TheNamesOfTheCampaignsReadAtOneSizeAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GameLanguage::German));
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.GrandButton");
    WaitForView("CampaignSelectorView");
    Settle();
    std::vector<Ref<TextGraphic>> names;
    for (const Ref<TextGraphic>& text :
         View("CampaignSelectorView")->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
        if (text->GetSceneObject()->Name() == "_name" && text->IsActiveAndEnabled() &&
            ShownAlpha(text) > 0.05f && !Strings::Trim(text->PlainText()).empty()) {
            names.push_back(text);
        }
    }
    ASSERT_EQ(names.size(), 2U) << testing::PrintToString(Lists::Transform(
        names, [](const auto& name) { return PathOf(name->GetTransform()) + " " + name->PlainText(); }));
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        for (const Ref<TextGraphic>& name : names) {
            EXPECT_NEAR(DrawnSize(name), DrawnSize(names.front()), 0.5f)
                << shape << ": " << name->PlainText();
        }
    });
    CheckEveryShape();
    ExpectNoFindings();
}

// The battle choice's cards as they once were: the arena's picture cut from the middle band of a larger one,
// its corners square beside its neighbours' rounded ones, and the campaign's bonus written in ink on its gold
// banner, where the theme writes light words outlined in ink. Each is named, and then neither as they are
// now.
TEST_F(Layout, ASquareCornerAmongRoundedOnesAndInkOnGoldAreNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    const auto picture = Cast<RawImage>(Find("HomeBattleSelectionView.PvpPanelView"));
    const auto bonus = Cast<TextGraphic>(Find("HomeBattleSelectionView.GrandBonusLootLabel"));
    ASSERT_TRUE(picture && bonus);
    ASSERT_TRUE(IsShowing("HomeBattleSelectionView.GrandBonusLootLabel")) << DescribeScreen();
    const Rect uv = picture->UvRect();
    const Color color = bonus->GetColor();
    picture->SetUvRect(MIDDLE_BAND);
    bonus->SetColor(INK);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "corners differ", "HomeBattleSelectionView",
                            "HomeBattleSelectionView/Window/Rect/Body/BackgroundGroup/Cards/PvpPanelView | ");
    ExpectFoundAtEveryShape(findings, "dark on a bright face", "HomeBattleSelectionView",
                            "HomeBattleSelectionView/Window/Rect/Body/BackgroundGroup/Cards/"
                            "GrandBonusLootContainer/GrandBonusLootLabel | ");
    findings.clear();
    picture->SetUvRect(uv);
    bonus->SetColor(color);
    CheckEveryShape();
    ExpectNoFindings();
    // Nor is the arena's picture narrower than its neighbours', as it once was.
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            const float arena = OnScreen(picture).width;
            const Ref<RawImage> campaign = Find("HomeBattleSelectionView.GrandButton")
                                               ->GetSceneObject()
                                               ->GetComponentInChildren<RawImage>();
            ASSERT_TRUE(campaign);
            EXPECT_NEAR(OnScreen(campaign).width, arena, TOLERANCE) << shape << ": the campaign's";
            EXPECT_NEAR(OnScreen("HomeBattleSelectionView.SocialPvpPanelView").width, arena, TOLERANCE)
                << shape << ": the friendly battles'";
        },
        SCREEN_HEIGHT);
}

// A tab that grows past the height of a row that scrolls sideways is named, as the list cuts off what no
// scroll brings into sight: the store's first tab, grown by half again, and then as it is.
TEST_F(Layout, ATabThatItsRowCutsAcrossIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForView("StoreTabView");
    Settle();
    // The chosen tab takes no tap, and is judged as a text only.
    const auto tabs = FindAll<Button>("StoreTabView.TabScrollRect");
    const auto tab = std::ranges::find_if(tabs, [](const Ref<Button>& each) {
        return each->IsInteractable() && each->GetSceneObject()->IsActiveInHierarchy();
    });
    ASSERT_NE(tab, tabs.end()) << DescribeScreen();
    const Ref<Transform> place = (*tab)->GetTransform();
    const Vector3 scale = place->LocalScale();
    place->SetLocalScale(scale * GROWN_TAB);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "clipped by its list", "", "StoreTabView/");
    findings.clear();
    place->SetLocalScale(scale);
    CheckEveryShape();
    ExpectNoFindings();
}

// A word that has no room on one line of its label even at the smallest size the label may shrink to goes
// on over the next, as the hill's "Ansehen" once went as "Ansehe" and "n": it fits its box, so it does not
// overflow, and it is named all the same. The profile's note of an empty showcase, given one long word.
TEST_F(Layout, AWordSplitAcrossTheLinesOfItsLabelIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.PlayerXpContainer");
    WaitForView("PlayerProfileView");
    Settle();
    const auto note =
        Find("PlayerProfileView.ShowcaseEmptyLabel")->GetSceneObject()->GetComponent<TextGraphic>();
    ASSERT_TRUE(note && note->GetSceneObject()->IsActiveInHierarchy()) << DescribeScreen();
    const std::string text = note->Text();
    note->SetText(
        "Trophäensammlungsvitrinenbeschriftungsentwurfsvorlagenverwaltungsverordnungsnachtragsentwurf");
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "splits a word", "PlayerProfileView");
    findings.clear();
    note->SetText(text);
    CheckEveryShape();
    ExpectNoFindings();
}

// A label whose template ends it in an ellipsis may cut short what data fill it, as a club's name, whose
// length its founder chose; a fixed label of the game's own texts, as a title or "Level 40", is never cut,
// and is named when it is. The two are told apart by what the label shows: the profile's club, given each in
// turn.
TEST_F(Layout, AFixedLabelCutShortIsNamedAndANameIsNotAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.PlayerXpContainer");
    WaitForView("PlayerProfileView");
    Settle();
    const auto club = Find("PlayerProfileView.ClubName")->GetSceneObject()->GetComponent<TextGraphic>();
    ASSERT_TRUE(club && club->GetSceneObject()->IsActiveInHierarchy()) << DescribeScreen();
    ASSERT_TRUE(EndsInAnEllipsis(*club));
    const std::string text = club->Text();
    const std::string longName = LongestNames::OwnName() + LongestNames::OwnName();
    const struct {
        std::string shown;
        bool isFixed;
    } cases[] = {
        {Localize("ABILITY_DETAILS_GAME_MODE_EXCLUSION"), true},
        {Format(Localize("RAID_LEVEL_N"), "1234567890123456789012345678901234567890"), true},
        {longName, false},
        {Format(Localize("CHAT_BLOCK_PLAYER"), longName), false},
    };
    for (const auto& [shown, isFixed] : cases) {
        SCOPED_TRACE(shown);
        club->SetText(shown);
        CheckEveryShape();
        Settle();
        ASSERT_TRUE(club->CurrentLayout().IsOverflowing()) << "the case has room";
        for (const std::string_view shape : LAYOUT_SHAPES) {
            EXPECT_EQ(IsFound(findings, "cut short", "PlayerProfileView", shape, "/ClubName | "), isFixed)
                << shape << ": " << testing::PrintToString(findings);
        }
        if (!isFixed) {
            ExpectNoFindings();
        }
        findings.clear();
    }
    club->SetText(text);
    CheckEveryShape();
    ExpectNoFindings();
}

// A list that shows only a thin edge of a row at its end is named: the day's activities, scrolled to their
// second row and then two units back, as a gap narrower than the room above the first row once left them.
TEST_F(Layout, AThinEdgeOfARowAtAListsEndIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.DailyActivityButton");
    WaitForView("DailyActivityView");
    Settle();
    const auto list = Cast<WrappedScrollRect>(Find("DailyActivityView.ActivityScrollRect"));
    ASSERT_TRUE(list);
    ASSERT_GT(list->DataCount(), 4) << DescribeScreen();
    list->GoToIndex(1);
    const Ref<RectTransform> content = list->Content();
    content->SetAnchoredPosition(content->AnchoredPosition() - Vector2(0.0f, 2.0f));
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "a sliver of a row", "DailyActivityView");
    findings.clear();
    list->GoToIndex(1);
    CheckEveryShape();
    ExpectNoFindings();
}

// The lists of the filter and sort popup end in a good part of a choice, its tick box and its name, at every
// shape; scrolled so that the end of one shows a third of a choice's row, below its name and over no more
// than the edge of its tick box, that edge is named, though the row's box shows more than a quarter.
TEST_F(Layout, TheThinEdgeOfATickBoxAtAListsEndIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.InventoryButton");
    WaitForView("UnitInventoryView");
    Tap("UnitInventoryView.FilterSortButton");
    WaitForView("FilterSortView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    const auto list = Cast<WrappedScrollRect>(Find("FilterSortView.FilterScrollRect"));
    ASSERT_TRUE(list);
    ASSERT_GT(list->DataCount(), 2) << DescribeScreen();
    list->GoToIndex(1);
    const Ref<RectTransform> content = list->Content();
    content->SetAnchoredPosition(content->AnchoredPosition() - Vector2(0.0f, EDGE_OF_A_TICK_BOX));
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "a sliver of a row", "FilterSortView", "FilterScrollRect");
}

// A screen that fills its room at 16:9 and 20:9 and leaves a band of it empty at 4:3 alone is named there,
// and only there: the day's activities, their block given back the fixed height that it once had, made for a
// screen 1080 high, at the top of the 1440 of 4:3, whose lower quarter then stood empty. The store's shelves
// and the arena's hub stood so too; each now takes the height that the screen leaves, at every shape.
TEST_F(Layout, AScreenLeftEmptyAtOneShapeAloneIsNamedThere) {
    SetLevel(30);
    StartAtHome();
    const auto expectNoneLeftEmptyAtOneShape = [this](std::string_view where) {
        for (const std::string_view shape : LAYOUT_SHAPES) {
            for (const std::string_view kind : {"left empty at one shape", "left empty"}) {
                EXPECT_FALSE(IsFound(findings, kind, "", shape))
                    << where << " at " << shape << ": " << testing::PrintToString(findings);
            }
        }
        findings.clear();
    };
    // Every shelf of the store, whose offers, and the VIP's card beside its offers, take the height.
    constexpr int STORE_TABS = 9;
    constexpr int FIRST_TAB_PAST_THE_END = 6;
    constexpr Vector2 TO_THE_LAST_TABS{-600.0f, 0.0f};
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    for (int tab = 0; tab < STORE_TABS; ++tab) {
        // Each shape of the screen brings the tabs back to their start.
        if (tab >= FIRST_TAB_PAST_THE_END) {
            Drag("StoreTabView.TabScrollRect", TO_THE_LAST_TABS);
            Settle();
        }
        Tap(Format("StoreTabView.TabScrollRect/StoreUiTab[{0}]", tab));
        Settle();
        CheckEveryShape();
        expectNoneLeftEmptyAtOneShape(Format("the store's tab {0}", tab));
    }
    ComeHome("HomeView/StoreButton");
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.PvpButton");
    WaitForView("PvpModeView");
    Settle();
    CheckEveryShape();
    expectNoneLeftEmptyAtOneShape("the arena's hub");
    ComeHome("HomeView/BattleButton");

    Tap("HomeView.DailyActivityButton");
    WaitForView("DailyActivityView");
    Settle();
    CheckEveryShape();
    expectNoneLeftEmptyAtOneShape("the day's activities");
    // The block as it once stood: 850 high under the top, for a screen of 1080.
    constexpr float ONCE_HIGH = 850.0f;
    constexpr float ONCE_BELOW_THE_TOP = 210.0f;
    const Ref<RectTransform> block =
        Cast<RectTransform>(Find("DailyActivityView.DailyActivityRootTrnsfrm")->GetTransform());
    ASSERT_TRUE(block);
    block->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    block->SetPivot({0.5f, 1.0f});
    block->SetSizeDelta({block->SizeDelta().x, ONCE_HIGH});
    block->SetAnchoredPosition({block->AnchoredPosition().x, -ONCE_BELOW_THE_TOP});
    CheckEveryShape();
    EXPECT_TRUE(IsFound(findings, "left empty at one shape", "", "4x3")) << testing::PrintToString(findings);
    EXPECT_FALSE(IsFound(findings, "left empty at one shape", "", "16x9"));
    EXPECT_FALSE(IsFound(findings, "left empty at one shape", "", "20x9"));
}

// A login streak past its first week shows its calendar in the room that its page keeps for it, in place of
// the hint of what opens it, and the selected day's reward and its claim beside it: no box of the page stands
// empty at any shape, the calendar's room counting as full, as a month's calendar would fill it. The claimed
// week's veil once stood dark over its days, taking their taps and dimming their days and counts under 3:1,
// with its words over their pictures; which no case saw, as this one judged only the room. Now nothing of the
// page is found at any shape, in English and in Russian, and a tap on a day of the week shows its reward.
class StreakPastItsFirstWeekLayout : public Layout, public testing::WithParamInterface<GameLanguage> {};

TEST_P(StreakPastItsFirstWeekLayout, ShowsTheWeeksDaysClearAndTappableAtEveryShape) {
    // On the eighth day of the streak, with the first seven claimed.
    constexpr int CLAIMED_DAYS = 7;
    constexpr int TAPPED_DAY = 2;
    Server().Edit([&](Sandbox::World& world) {
        Serverproto::StreakReward& streak =
            *world.Player().mutable_daily_login_status()->mutable_streak_rewards(0);
        ASSERT_GT(streak.rewards_claim_status_size(), CLAIMED_DAYS);
        for (int day = 0; day < CLAIMED_DAYS; ++day) {
            streak.set_rewards_claim_status(day, Serverproto::STREAK_REWARD_CLAIMED);
        }
        streak.set_rewards_claim_status(CLAIMED_DAYS, Serverproto::STREAK_REWARD_UNLOCKED);
        streak.set_current_streak(CLAIMED_DAYS + 1);
    });
    SetTheDeviceTo(GetParam());
    LeaveTodaysLoginsOpen();
    StartAtHome();
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), GetParam());
    WaitForView("DailyLoginAndRewardTabView");
    Settle();
    if (!View("StreakRewardView")) {
        TapText(Localize("STREAK_TAB_LABEL"));
    }
    WaitForView("StreakRewardView");
    Wait(SCROLL_S);
    ASSERT_TRUE(IsShowing("StreakRewardView.MonthlyCalendarRoot")) << DescribeScreen();
    ASSERT_TRUE(IsShowing("StreakRewardView.MaskSevenDay"));
    EXPECT_FALSE(IsShowing("StreakRewardView.MonthlyLockedHint"));
    EXPECT_TRUE(IsShowing("StreakRewardView.ClaimButton"));
    CheckEveryShape();
    ExpectNoFindings();

    // A claimed day of the week, tapped where it shows, shows its reward, with nothing to claim.
    const std::vector<Ref<DailyLoginListItem>> days = FindAll<DailyLoginListItem>("StreakRewardView");
    const auto day = std::ranges::find_if(days, [](const Ref<DailyLoginListItem>& each) {
        return each->GetSceneObject()->IsActiveInHierarchy() && each->Index() == TAPPED_DAY;
    });
    ASSERT_NE(day, days.end());
    Tap((*day)->GetButton());
    Settle();
    const Gamedata::StreakReward* calendar = Get<GamedataDomainController>()->GetStreakReward(
        Get<PlayerDomainController>()->Record().daily_login_status().streak_rewards(0).definition_id());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(Text("StreakRewardView.DetailsRewardCount"),
              Format("x{0}", List(calendar->Rewards())[TAPPED_DAY]->Count()));
    EXPECT_FALSE(IsShowing("StreakRewardView.ClaimButton"));
}

INSTANTIATE_TEST_SUITE_P(Language, StreakPastItsFirstWeekLayout,
                         testing::Values(GameLanguage::English, GameLanguage::Russian),
                         [](const testing::TestParamInfo<GameLanguage>& info) {
                             return EnumToString(info.param);
                         });

// Home's daily activity preview shows its line whole in its window, in every language: a line too long for
// it shrinks, as far as a size that reads, before it scrolls sideways, as one caught in the middle of its
// scroll shows neither its start nor its end. The day's first task in Russian, "Выиграйте 3 боя кампании",
// once scrolled at every shape, cut at both ends; so did a task of the arena's stars, in English too, and
// "Spend 5 campaign energy in battles across the realm today" even shrunk, until the line had two of room.
class HomeActivityPreviewLayout
    : public Layout,
      public testing::WithParamInterface<std::pair<GameLanguage, std::string_view>> {};

TEST_P(HomeActivityPreviewLayout, ShowsItsLineWholeAtEveryShape) {
    const auto& [language, description] = GetParam();
    if (!description.empty()) {
        Server().Edit([&](Sandbox::World& world) {
            for (Serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
                if (activity.definition_id() == Sandbox::WIN_BATTLES_TASK_ID) {
                    activity.set_description(std::string(description));
                }
            }
        });
    }
    AllowErrors();
    SetLevel(30);
    SetTheDeviceTo(language);
    StartAtHome();
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), language);
    ASSERT_TRUE(IsShowing("HomeView.HomeDailyActivityButton")) << DescribeScreen();
    EXPECT_EQ(Text("HomeView.HomeDailyActivityButton._nameText"),
              Localize(description.empty() ? "DAILY_ACTIVITY_WIN_BATTLES_DESC" : description));
    CheckEveryShape();
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(
    Line, HomeActivityPreviewLayout,
    testing::Values(std::pair{GameLanguage::English, std::string_view()},
                    std::pair{GameLanguage::Russian, std::string_view()},
                    std::pair{GameLanguage::English, std::string_view("DAILY_ACTIVITY_PVP_STARS_DESC")},
                    std::pair{GameLanguage::Russian, std::string_view("DAILY_ACTIVITY_PVP_STARS_DESC")},
                    std::pair{GameLanguage::English, std::string_view("DAILY_ACTIVITY_SPEND_ENERGY_DESC")},
                    std::pair{GameLanguage::German, std::string_view("DAILY_ACTIVITY_SPEND_ENERGY_DESC")}),
    [](const testing::TestParamInfo<std::pair<GameLanguage, std::string_view>>& info) {
        const std::string_view key = info.param.second;
        return EnumToString(info.param.first) + (key.empty()                              ? "_TheDaysOwn"
                                                 : key == "DAILY_ACTIVITY_PVP_STARS_DESC" ? "_ArenaStars"
                                                                                          : "_SpentEnergy");
    });

// The season pass's activities hold the selected one's rewards in a card as tall as they are, beside the
// list: a lone reward once stood in the middle of a card as tall as the screen left, over half of it empty
// at 4:3, which the rule of empty bands let pass, as the card's middle split its emptiness in two bands,
// each under the share that names one. In English and Russian, at every shape.
class PassActivitiesLayout : public Layout, public testing::WithParamInterface<GameLanguage> {};

TEST_P(PassActivitiesLayout, HoldTheRewardsInACardOfTheirSizeAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    SetTheDeviceTo(GetParam());
    StartAtHome();
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), GetParam());
    Tap("HomeView.PassportActivityButton");
    WaitForView("PassportSeasonLevelsView");
    Tap("PassportSeasonTabView.TabGroup/Tab[1]");
    WaitForView("PassportSeasonActivitiesView");
    Settle();
    ASSERT_TRUE(IsShowing("PassportSeasonActivitiesView.RewardsScrollRect"));
    CheckEveryShape();
    ExpectNoFindings();

    // Stretched again to the height of its room, the card is named at 4:3 alone, where what the taller screen
    // gives it goes to nothing.
    findings.clear();
    // The card is the column that holds the rewards' viewport, under the row beside the list.
    Ref<Transform> card = Find("PassportSeasonActivitiesView.RewardsScrollRect")->GetTransform();
    while (card->Parent() && !card->Parent()->GetSceneObject()->GetComponent<RowLayout>()) {
        card = card->Parent();
    }
    ASSERT_TRUE(card->Parent());
    card->GetSceneObject()->GetOrAddComponent<LayoutElement>()->SetFlexibleHeight(1.0f);
    Settle();
    CheckEveryShape();
    EXPECT_TRUE(IsFound(findings, "left empty at one shape", "PassportSeasonActivitiesView", "4x3",
                        "PlayerActivityRewardsPanel"))
        << testing::PrintToString(findings);
    EXPECT_FALSE(IsFound(findings, "left empty at one shape", "PassportSeasonActivitiesView", "16x9",
                         "PlayerActivityRewardsPanel"));
    EXPECT_FALSE(IsFound(findings, "left empty at one shape", "PassportSeasonActivitiesView", "20x9",
                         "PlayerActivityRewardsPanel"));
}

INSTANTIATE_TEST_SUITE_P(Language, PassActivitiesLayout,
                         testing::Values(GameLanguage::English, GameLanguage::Russian),
                         [](const testing::TestParamInfo<GameLanguage>& info) {
                             return EnumToString(info.param);
                         });

// The daily login's tabs start each name at one gap past its icon, whatever its length; a name set in the
// middle of the room past its icon, as each once was, stands further from it than its neighbours' and is
// named at every shape.
TEST_F(Layout, ATabsNameAtAnotherGapFromItsIconThanItsNeighboursIsNamedAtEveryShape) {
    LeaveTodaysLoginsOpen();
    StartAtHome();
    WaitForView("DailyLoginAndRewardTabView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    const auto tabs = Lists::Filter(
        FindAll<DailyLoginAndRewardTabListItem>("DailyLoginAndRewardTabView.TabScrollRect"),
        [](const auto& tab) { return tab->GetSceneObject()->IsActiveInHierarchy() && tab->IsVisible(); });
    ASSERT_GE(tabs.size(), 3U) << DescribeScreen();
    const Ref<TextGraphic> name = tabs[1]->GetComponentInChildren<TextGraphic>();
    ASSERT_TRUE(name);
    name->SetAlignment(Alignment::MiddleCenter);
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "gaps beside icons differ", "DailyLoginView", "TabScrollRect");
}

// The hub of a club that the player founds, as its leader sees it, with the picture on the button of the
// club's settings, which a member does not see, and the pictures of the buttons of the club's battles: each
// name stands in the middle of the room that its picture leaves it, and the settings' name, once its picture
// is hidden, in the middle of its face. The dungeon's name set in the middle of the whole face again, as the
// settings' once was, stands nearer its picture than the face's far edge, and is named at every shape.
TEST_F(Layout, AButtonsNameStandsInTheMiddleOfTheRoomBesideItsIconAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Tap("ClubListView.CreateClubButton");
    WaitForView("ClubCreateView");
    TypeInto("ClubCreateView.NameInput", "Amber Owls");
    TypeInto("ClubCreateView.DescriptionInput", "Night owls who raid at dawn.");
    Tap("ClubCreateView.CreateButton");
    WaitForView("ClubHubView");
    Settle();
    ASSERT_TRUE(IsShowing("ClubHubView.SettingsIcon")) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();

    const Ref<Component> settings = Find("ClubHubView.SettingsButton");
    const Ref<TextGraphic> settingsName = settings->GetSceneObject()->GetComponentInChildren<TextGraphic>();
    Find("ClubHubView.SettingsIcon")->GetSceneObject()->SetActive(false);
    Settle();
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            EXPECT_NEAR(GlyphBounds(settingsName).Center().x, OnScreen(settings).Center().x, NAME_OFF_MIDDLE)
                << shape;
        },
        SCREEN_HEIGHT);
    Find("ClubHubView.SettingsIcon")->GetSceneObject()->SetActive(true);

    const Ref<RectTransform> dungeonName = Cast<RectTransform>(Find("ClubHubView.ClubDungeonButton")
                                                                   ->GetSceneObject()
                                                                   ->GetComponentInChildren<TextGraphic>()
                                                                   ->GetTransform());
    const Ref<Component> room = dungeonName->GetSceneObject()->GetComponent<NameBesideIcon>();
    ASSERT_TRUE(room);
    room->SetEnabled(false);
    dungeonName->SetOffsets({-dungeonName->OffsetMax().x, dungeonName->OffsetMin().y},
                            dungeonName->OffsetMax());
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, BESIDE_ITS_ICON, "ClubHubView",
                            "DungeonAndWarButtonsContainer/UiLockableFeatures/Label");
}

// The names of a row of buttons are judged at the size they are drawn: a long one that its button fits to
// its box, set at its neighbours' size and drawn smaller, as one of the settings' account buttons, is named
// beside them at every shape, where the size that they were set at reads alike.
TEST_F(Layout, AButtonsNameFittedSmallerThanItsRowsIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    const auto name = [this](std::string_view button) {
        return Find(Format("SettingsView.{0}", button))
            ->GetSceneObject()
            ->GetComponentInChildren<TextGraphic>();
    };
    const Ref<TextGraphic> privacy = name("PrivacyPolicyButton");
    ASSERT_TRUE(privacy && name("CreditsButton")) << DescribeScreen();
    // Left to fit its box on its own, as it was before its row set the names at one size.
    privacy->GetComponent<RowTextSize>()->SetEnabled(false);
    privacy->SetFontSize(name("CreditsButton")->FontSize());
    privacy->SetText("Privacy and data policy");
    Settle();
    ASSERT_EQ(privacy->FontSize(), name("CreditsButton")->FontSize());
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "words at other sizes", "SettingsView", "/PrivacyPolicyButton/");
}

// The names of a row of buttons of two heights are judged too: a raid under way shows its forfeit, 96 high,
// beside its battle, 100 high, both set at one size. A long forfeit's name that its button shrinks to fit
// beside the battle's at its full size is named at every shape, though the heights of the two differ.
TEST_F(Layout, AButtonsNameFittedSmallerThanItsTallerNeighboursIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    JoinSampleClub();
    OpenTheRaid();
    Settle();
    Find("RaidDetailsSummaryView.StartRaidButton")->GetSceneObject()->SetActive(false);
    const Ref<Component> forfeit = Find("RaidDetailsSummaryView.ForfeitRaidButton");
    forfeit->GetSceneObject()->SetActive(true);
    Find("RaidDetailsSummaryView.BattleButton")->GetSceneObject()->SetActive(true);
    Settle();
    ASSERT_NE(OnScreen(forfeit).height, OnScreen("RaidDetailsSummaryView.BattleButton").height);
    onlyShapes = {"16x9"};
    CheckEveryShape();
    onlyShapes.clear();
    EXPECT_FALSE(IsFound(findings, "words at other sizes", "RaidDetailsSummaryView", "16x9"))
        << testing::PrintToString(findings);
    findings.clear();
    forfeit->GetSceneObject()->GetComponentInChildren<TextGraphic>()->SetText("Forfeit the raid for good");
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "words at other sizes", "RaidDetailsSummaryView",
                            "/ForfeitRaidButton/");
}

// The captions of a column of switches read at one size, as the names of a row of tabs do: the settings'
// friendly battles and friends online in Spanish, whose "Combates amistosos" shrank to fit its box where
// "Amigos conectados" kept its size. A caption left to fit its box on its own again is named at every shape.
TEST_F(Layout, TheCaptionsOfAColumnOfSwitchesReadAtOneSizeAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GameLanguage::Spanish));
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    const Ref<TextGraphic> caption = Find("SettingsView.SocialPvpOffline")
                                         ->GetTransform()
                                         ->FindDescendant("Label")
                                         ->GetSceneObject()
                                         ->GetComponent<TextGraphic>();
    ASSERT_TRUE(caption) << DescribeScreen();
    const Ref<RowTextSize> row = caption->GetComponent<RowTextSize>();
    ASSERT_TRUE(row);
    const float given = row->OwnSize();
    row->SetEnabled(false);
    caption->SetFontSize(given);
    caption->SetText("Combates amistosos del club");
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, CHOICE_SIZES, "SettingsView", "/SocialPvpOffline/Label");
}

// A framed box whose contents leave a band of nothing across it is named at every shape, and not once it is
// full again, nor while its template says that it leaves room on purpose: the settings' panel of sounds with
// its switches put away, so that it holds its heading alone above an empty stretch. Room kept for rows is
// judged as though they were there: kept for the whole panel, it is meant; kept for one switch, it is not.
TEST_F(Layout, APanelLeftEmptyUnderItsOneLineIsNamedAtEveryShapeUnlessItLeavesRoom) {
    SetLevel(30);
    StartAtHome();
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Settle();
    const Ref<Transform> panel = Find("SettingsView.MusicToggle")->GetTransform()->Parent();
    ASSERT_TRUE(panel && panel->ChildCount() > 2) << DescribeScreen();
    std::vector<Ref<SceneObject>> hidden;
    for (const Ref<Transform>& child : panel->Children()) {
        if (child->GetSceneObject()->IsActiveInHierarchy() && child->SiblingIndex() > 1) {
            hidden.push_back(child->GetSceneObject());
            child->GetSceneObject()->SetActive(false);
        }
    }
    ASSERT_GT(hidden.size(), 3U);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "left empty", "SettingsView", "a band across it");
    findings.clear();
    const Ref<LeavesRoom> room = panel->GetSceneObject()->AddComponent<LeavesRoom>();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    // Kept for a part as large as the stretch that it leaves, its room is meant; kept for one switch, which
    // would leave the stretch empty even when it shows, it is not.
    room->KeepFor(panel->GetSceneObject()->GetComponent<RectTransform>());
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    room->KeepFor(hidden.front()->GetComponent<RectTransform>());
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "left empty", "SettingsView", "a band across it");
    findings.clear();
    room->DestroyComponentNow();
    for (const Ref<SceneObject>& object : hidden) {
        object->SetActive(true);
    }
    CheckEveryShape();
    ExpectNoFindings();
}

// The chat's block list shows each blocked player as the lists of players do, with their level; a row whose
// record comes without a level, reading 0, is named at every shape.
TEST_F(Layout, TheChatsBlockListShowsItsPlayersLevelsAndALevelNeverFilledIsNamed) {
    SetLevel(3);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    Tap("ChatView.FeedScrollRect/ChatMessageListItem[2]._avatarButton");
    WaitForView("GenericActionPopupView");
    TapText("Block");
    TapText("Confirm");
    WaitForText("You will no longer see messages from Mossbeard.");
    Tap("ChatView.ChatSettingsPopupButton");
    WaitForView("ChatSettingsPopupView");
    CheckEveryShape();
    ExpectNoFindings();

    PressBack();
    WaitUntilGone("ChatSettingsPopupView");
    Server().Edit([](Sandbox::World& world) {
        for (auto& blocked :
             *world.Record<serverproto::GetBlockedChatUsersResponse>("chat.blocked").mutable_players()) {
            blocked.clear_level();
        }
    });
    Tap("ChatView.ChatSettingsPopupButton");
    WaitForView("ChatSettingsPopupView");
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "a level never filled", "ChatSettingsPopupView");
    findings.clear();
}

// The chosen tab of a group, which the group makes untappable, shows its own colour at full strength, not a
// button's dimming of what cannot be tapped, which sank it into the ground and made the others look chosen.
TEST_F(Layout, TheChosenTabShowsItsOwnColourAndNotADisabledButtons) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.DailyActivityButton");
    WaitForView("PlayerActivityTabView");
    Settle();
    const auto tabs = FindAll<Tessark::UI::Tab>("PlayerActivityTabView");
    ASSERT_GT(tabs.size(), 1U) << DescribeScreen();
    int chosen = 0;
    for (const Ref<Tessark::UI::Tab>& tab : tabs) {
        const Ref<Image> face = tab->GetSceneObject()->GetComponent<Image>();
        if (!tab->GetSceneObject()->IsActiveInHierarchy() || !face || !tab->GetButton()) {
            continue;
        }
        chosen += tab->GetButton()->IsInteractable() ? 0 : 1;
        const Color tint = face->Tint();
        EXPECT_EQ(tint.r, 1.0f) << PathOf(tab);
        EXPECT_EQ(tint.a, 1.0f) << PathOf(tab);
    }
    EXPECT_EQ(chosen, 1);
}

/// The languages whose texts run longest: German; French, whose texts are the longest of the others by
/// their letters; and Russian, whose wider letters make its texts the widest drawn.
class LongestLanguageLayout : public Layout, public testing::WithParamInterface<GameLanguage> {};

TEST_P(LongestLanguageLayout, EveryScreenOfTheTourFitsItsTexts) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    onlyShapes = {"16x9", "4x3"};
    PlayTheTourIn(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

// The arena's footer over its tabs, which the tour reaches only at its deepest: squeezed to 300 units, the
// milestones left their title 144, and "Meilenstein-Belohnungen" went onto two lines over the bar under it.
TEST_P(LongestLanguageLayout, TheArenasFooterFitsItsTextsAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    TapTheLimitedTimeArenaRow();
    WaitForView("LtaUnitsRewardsTabFooterView");
    CheckOnce();
    EXPECT_THAT(checkedScreens, testing::Contains(testing::HasSubstr("LtaUnitsRewardsTabFooterView")));
    ExpectNoFindings();
}

// The arena's milestones, opened from its footer's progress: each rung's card holds its rewards in its
// middle, a lone one grown to fill the card's width, and does not stand two-thirds empty below a lone reward
// packed at its top at its own size, as it once did, and is named when it is packed there again.
TEST_F(Layout, TheArenasMilestonesHoldTheirRewardsInTheirMiddleAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    TapTheLimitedTimeArenaRow();
    WaitForView("LtaUnitsRewardsTabFooterView");
    Settle();
    Tap("LtaUnitsRewardsTabFooterView.FooterView._leaderboardProgressWidget");
    WaitForView("EventMilestoneRewardView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    const auto rewards = Lists::Filter(
        View("EventMilestoneRewardView")->GetSceneObject()->GetComponentsInChildren<WrappedScrollRect>(),
        [](const Ref<WrappedScrollRect>& list) {
            return list->GetSceneObject()->Name() == "_itemsScrollRect";
        });
    ASSERT_FALSE(rewards.empty()) << DescribeScreen();
    constexpr float GROWN = 1.5f;
    int lone = 0;
    for (const Ref<WrappedScrollRect>& list : rewards) {
        const Ref<WrappedScrollRectListItem> rung = list->GetComponentInParent<WrappedScrollRectListItem>();
        if (list->DataCount() == 1 && rung && rung->IsVisible()) {
            ++lone;
            EXPECT_GT(list->Content()->GetComponent<AWrappedLayoutGroup>()->ItemScale(), GROWN)
                << PathOf(list);
        }
    }
    EXPECT_GT(lone, 0) << DescribeScreen();
    for (const Ref<WrappedScrollRect>& list : rewards) {
        *FindField(*list, "_centersShortContent")->value.As<bool>() = false;
        *FindField(*list, "_mostShortRowScale")->value.As<float>() = 1.0f;
        const Ref<AWrappedLayoutGroup> rows = list->Content()->GetComponent<AWrappedLayoutGroup>();
        rows->SetItemScale(1.0f);
        rows->SetLeadingSpace(0.0f);
        rows->SetLayout(Axis::Horizontal);
        rows->SetLayout(Axis::Vertical);
    }
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "left empty", "EventMilestoneRewardView", "a band across it");
}

// A button's face over a part of another's is named, unless a template says they may overlap: the arena
// footer's info button, where it stood once, its foot under the big button's top edge, though a tap in the
// middle of each reached it; and where it stands now, clear of it.
TEST_F(Layout, AButtonOverAPartOfAnotherIsNamedAtEveryShapeUnlessItsTemplateAllowsIt) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    TapTheLimitedTimeArenaRow();
    WaitForView("LtaUnitsRewardsTabFooterView");
    Settle();
    const Ref<RectTransform> info =
        Cast<RectTransform>(Find("LtaUnitsRewardsTabFooterView.FooterView._infoButton")->GetTransform());
    const Vector2 place = info->AnchoredPosition();
    const auto namedOver = [&] {
        return std::ranges::any_of(findings, [](const std::string& finding) {
            return finding.starts_with("over a button: ") &&
                   finding.find("/_infoButton") != std::string::npos;
        });
    };
    // Where it stood: 12 units lower, 16 of its 66 under the big button.
    info->SetAnchoredPosition(place + Vector2{0.0f, -12.0f});
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "over a button", "LtaUnitsRewardsTabFooterView", "/_battleButton | ");
    findings.clear();
    info->GetSceneObject()->GetOrAddComponent<OverlapAllowance>()->SetNames({"_battleButton"});
    CheckEveryShape();
    EXPECT_FALSE(namedOver()) << testing::PrintToString(findings);
    findings.clear();
    info->GetSceneObject()->GetOrAddComponent<OverlapAllowance>()->SetNames({});
    info->SetAnchoredPosition(place);
    CheckEveryShape();
    EXPECT_FALSE(namedOver()) << testing::PrintToString(findings);
    ExpectNoFindings();
}

// The arena's lobby over its squad, whose box of the season's countdown, narrow beside the first unit's
// place, squeezed "La saison finit dans" and its time; and the lobby between two seasons, whose box counts
// down to the next one.
TEST_P(LongestLanguageLayout, TheArenasLobbyFitsItsTextsAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    const auto rows = OpenPvpModes();
    ASSERT_FALSE(rows.empty());
    Tap(rows.front()->PvpButton());
    WaitForView("PvpLobbyView");
    CheckOnce();
    EXPECT_THAT(checkedScreens, testing::Contains(testing::HasSubstr("PvpLobbyView")));

    const auto lobby = Cast<PvpLobbyView>(View("PvpLobbyView"));
    ASSERT_TRUE(lobby);
    uint64_t now = 0;
    Server().Edit([&now](World& world) { now = world.Now(); });
    constexpr uint64_t DAY_S = 86400;
    lobby->SetPvpSeason(now - DAY_S, now + 3 * DAY_S);
    Settle();
    ASSERT_EQ(Text("PvpLobbyView.TimerPrefixLabel"), Localize("PVP_LOBBY_SEASON_BEGINS"));
    CheckEveryShape();
    ExpectNoFindings();
}

// The stamp card's rules, a page at a time between the arrows that turn them: a page whose words fill its
// lines ran under both arrows.
TEST_P(LongestLanguageLayout, TheStampRulesStandClearOfTheirArrowsAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
    Settle();
    Tap("StampsView.StampsInfoButton");
    WaitForView("StampsInfoView");
    Settle();
    // A tap on an arrow stops the pages turning by themselves: the second page, the third, and back to the
    // first.
    for (const std::vector<const char*>& arrows : {std::vector{"NavigateRight"}, std::vector{"NavigateRight"},
                                                   std::vector{"NavigateLeft", "NavigateLeft"}}) {
        for (const char* arrow : arrows) {
            Tap(std::string("StampsInfoView.") + arrow);
            Settle();
        }
        CheckEveryShape();
    }
    ExpectNoFindings();
}

// A raid's showcase beside its tiers: the prize's name, its subtitle and the line under its model.
TEST_P(LongestLanguageLayout, ARaidsShowcaseFitsItsTextsAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    OpenTheRaidsRewards();
    CheckEveryShape();
    ExpectNoFindings();
}

// The hill's payout hour in the settings, at its longest hours: in a box of 420 units "8 Uhr nachmittags"
// went onto two lines and overflowed it even at the smallest size its style allows.
TEST_P(LongestLanguageLayout, TheHillsPayoutHourFitsItsTextsAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Tap("SettingsView.TimeSettingsButton");
    WaitForView("TimeSettingsView");
    Settle();
    CheckEveryShape();
    for (int hour = 0; hour < 3; ++hour) {
        Tap("TimeSettingsView.CycleRightButton");
    }
    CheckEveryShape();
    ExpectNoFindings();
}

// A new player's collection, whose pins stay locked until level 4, which no tour in another language reaches:
// the lock at the end of a tab ran over the end of "Anstecker", centred under it across the whole tab; and
// once kept clear of it, in tabs too narrow for the room, every tab's name shrank.
TEST_P(LongestLanguageLayout, ANewPlayersLockedTabsKeepTheirNamesClearOfTheirLocksAtEveryShape) {
    AllowErrors();
    SetLevel(NEW_PLAYERS_LEVEL);
    StartAtHome();
    ASSERT_NO_FATAL_FAILURE(ChooseLanguage(GetParam()));
    Tap("HomeView.InventoryButton");
    WaitForView("InventoryTabView");
    ASSERT_TRUE(IsShowing("InventoryTabView.TabGroup/Tab[3]/Lock")) << DescribeScreen();
    // The room left beside the locks holds every name at the tabs' own size, so that the names do not all
    // shrink to the one that a lock squeezes, locked or not.
    constexpr float TAB_NAME_SIZE = 28.0f;  // what the theme gives a tab's name
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        const auto names = FindAll<RowTextSize>("InventoryTabView.TabGroup");
        ASSERT_EQ(names.size(), 4U) << shape;
        for (const Ref<RowTextSize>& name : names) {
            EXPECT_EQ(name->OwnFit(), TAB_NAME_SIZE)
                << shape << ": \"" << name->GetComponent<TextGraphic>()->PlainText() << "\" shrinks to "
                << name->OwnFit();
        }
    });
    CheckOnce();
    EXPECT_THAT(checkedScreens, testing::Contains(testing::HasSubstr("InventoryTabView")));
    ExpectNoFindings();
}

// The popups whose windows are as tall as their words, which no tour reaches, in the languages whose words
// run longest: longer words take more lines, and the window grows with them or its body scrolls. A leap
// bundle's saying in the store, the limited-time arena's rules from its join, the ask for a rating after the
// battle that earns it, and the villains' rules on a first visit to their map.
TEST_P(LongestLanguageLayout, ThePopupsFittedToTheirWordsHoldThemAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[0]");
    Settle();
    Tap("StoreView.SpecialOfferTabScrollRect/StoreUiTab[1]");
    Settle();
    Tap("StoreView.SpecialOfferMagicLeapScrollRect/StoreItemWidget[0]._magicLeapDetailsButton");
    WaitForView("StoreItemSecondaryInfoView");
    CheckOnce();
    Tap("StoreItemSecondaryInfoView.CloseButton");
    WaitUntilGone("StoreItemSecondaryInfoView");
    ComeHome("HomeView/Rect/Dock/StoreButton");

    OpenLimitedTimeArenaLobby();
    Tap(LTA_BATTLE_BUTTON);
    WaitForView("LtaJoinPopUpView");
    Tap("LtaJoinPopUpView.EventInfoButton");
    WaitForView("LtaInfoPopUpView");
    CheckOnce();
    PressBack();
    WaitUntilGone("LtaInfoPopUpView");
    PressBack();
    WaitUntilGone("LtaJoinPopUpView");

    RaiseTheAskForARating();
    CheckOnce();
    Tap("AppRatingView.CancelButton");
    WaitUntilGone("AppRatingView");

    Server().Edit([](Sandbox::World& world) {
        for (const DCampaignAddress& villains : VILLAINS_BATTLES) {
            Sandbox::ProgressAt(world, villains.ToProto());
        }
    });
    Enter<CampaignGameState>(
        New<CampaignGameState::Context>(VILLAINS_BATTLES[0], CampaignGameState::Context::ViewMode::Map));
    WaitForState<CampaignGameState>();
    WaitForView("CampaignInfoPopupView");
    CheckOnce();
    for (const char* popup :
         {"StoreItemSecondaryInfoView", "LtaInfoPopUpView", "AppRatingView", "CampaignInfoPopupView"}) {
        EXPECT_THAT(checkedScreens, testing::Contains(testing::HasSubstr(popup)));
    }
    ExpectNoFindings();
}

// The squad screens of an expedition's room and of the limited-time arena, which only their battles' ways
// reach, say Saved Squads and Clear All at one size, at every shape. Found so, by every mode's battle in each
// language: unlike the squad screen's own, their footers let "Gespeicherte Trupps", "Escouades enregistrées"
// and "Сохранённые отряды" shrink below the name under them.
TEST_P(LongestLanguageLayout, AnExpeditionsSquadButtonsReadAtOneSizeAtEveryShape) {
    AllowErrors();
    SetTheDeviceTo(GetParam());
    OpenExpeditionSquad();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), GetParam());
    CheckOnce();
    EXPECT_THAT(checkedScreens, testing::Contains(testing::HasSubstr("ExpSquadSelectView")));
    ExpectNoFindings();
}

TEST_P(LongestLanguageLayout, TheLimitedTimeArenasSquadButtonsReadAtOneSizeAtEveryShape) {
    AllowErrors();
    SetTheDeviceTo(GetParam());
    OpenLimitedTimeArenaSquad();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), GetParam());
    CheckOnce();
    EXPECT_THAT(checkedScreens, testing::Contains(testing::HasSubstr("LtaSquadSelectView")));
    ExpectNoFindings();
}

/// German, French and Russian; and the language that LAYOUT_LANGUAGE names when it is another, as Spanish,
/// Italian or Brazilian Portuguese, whose texts run nearly as long as German's.
// The club war's small cards, which no tour takes in the languages whose words run longest at every shape:
// those of the squads that defend a base and of the club's roster of squads. A card's level word shrinks to
// fit its share of the card's foot, and at 4:3, whose canvas stands 1440 high, it drew "Уровень" at 9.7
// pixels of a screen 1080 high on cards 88 units wide, and at 8.8 on the spells' 80; an empty slot's words
// stood under each filled row.
TEST_P(LongestLanguageLayout, TheClubWarsSquadsReadAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        world.Number("club_war.phase") = CLUB_WAR_BATTLE_PHASE;
        auto& war = *world.Record<Serverproto::ClubWarResponse>("club_war.registered").mutable_war();
        war.set_definition_id(CLUB_WAR_DEFINITION);
        war.add_registered_player_ids(world.Player().id());
    });
    StartAtHome();
    ChooseLanguage(GetParam());
    JoinSampleClub();
    Tap("HomeView.ClubWarButton");
    WaitForView("ClubWarView");
    Settle();
    const auto overlays = View<ClubWarView>()->NodeOverlays();
    const auto defended = std::ranges::find_if(
        overlays, [](const Ref<ClubWarNodeOverlay>& each) { return each->Id() == DEFENDED_BASE; });
    ASSERT_NE(defended, overlays.end()) << DescribeScreen();
    Tap((*defended)->NodeButton());
    WaitForView("ClubWarNodePopupView");
    Settle();
    ASSERT_TRUE(IsShowing("ClubWarNodePopupView.DefensesScrollRect/ClubWarSquadListItem[0]._units[0]"))
        << DescribeScreen();
    CheckEveryShape();
    PressBack();
    WaitUntilGone("ClubWarNodePopupView");
    Tap("ClubWarView.SquadRosterButton");
    WaitForView("ClubWarSquadRosterPopupView");
    Settle();
    CheckEveryShape();
    Tap("ClubWarSquadRosterPopupView.FilterToggle");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
}

// The hill's defence history, which no tour opens in the languages whose words run longest, nor with attacks
// to list: each row's cards stood 72 units wide in one line beside the attacker's name, and at 4:3 drew
// "Уровень" at 7.9 pixels of a screen 1080 high, "Niveau" at 10.2 and "Stufe" at 10.7, and "Уровень" at 10.6
// at 16:9 and 20:9.
TEST_P(LongestLanguageLayout, TheHillsDefenceHistoryReadsAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    // An account of some days, whose defence has been attacked meanwhile.
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_creation_timestamp(world.Now() - HISTORY_ACCOUNT_AGE_S);
    });
    StartAtHome();
    ChooseLanguage(GetParam());
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    Tap("KothLobbyView.BattleHistoryButton");
    WaitForView("KothBattleHistoryView");
    Settle();
    ASSERT_TRUE(
        IsShowing("KothBattleHistoryView.DefenseHistoryScrollRect/"
                  "KothBattleHistoryOpponentWidget[0]._unitListItems[0]"))
        << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
}

std::vector<GameLanguage> LongestLanguages() {
    std::vector<GameLanguage> languages{GameLanguage::German, GameLanguage::French, GameLanguage::Russian};
    if (const char* name = std::getenv("LAYOUT_LANGUAGE")) {
        const std::optional<GameLanguage> language = ParseEnum<GameLanguage>(name);
        if (language && std::ranges::find(languages, *language) == languages.end()) {
            languages.push_back(*language);
        }
    }
    return languages;
}

INSTANTIATE_TEST_SUITE_P(Longest, LongestLanguageLayout, testing::ValuesIn(LongestLanguages()),
                         [](const testing::TestParamInfo<GameLanguage>& info) {
                             return EnumToString(info.param);
                         });

// Home of a player in a club of five or more, whose members ask for support: the club's requests button
// stands under the season's own, near the world's club battles sign, whose title and attempts it once
// covered at 16:9. Taken in a Latin font, in German and Russian, whose words and letters run widest, and in
// the Korean and Chinese fonts, whose thinner strokes need the darker ground.
class HomeInAClubLayout : public Layout, public testing::WithParamInterface<GameLanguage> {
protected:
    /// A player well on, in the language, at home in a club whose members ask for support.
    void StartInAClubWithRequests() {
        AllowErrors();
        SetLevel(30);
        StartAtHome();
        if (GetParam() != GameLanguage::English) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguage(GetParam()));
        }
        JoinClubFromHome("frost");
        ComeHome(SOCIAL_STOP);
        WaitUntil([this] { return IsShowing("HomeView.ClubSupportButton"); }, "the club's requests");
        Settle();
    }

    /// The war's phase whose name runs longest in the language shown.
    Gamedata::ClubWarPhaseType LongestWarPhase() const {
        Gamedata::ClubWarPhaseType longest = Gamedata::ClubWarPhaseType::MIN;
        size_t length = 0;
        for (const Gamedata::ClubWarPhaseType phase : Gamedata::EnumValuesClubWarPhaseType()) {
            const std::string_view key = LocalizationKeys::GetClubWarPhaseType(phase);
            if (!key.empty() && Localize(key).size() > length) {
                length = Localize(key).size();
                longest = phase;
            }
        }
        return longest;
    }
};

TEST_P(HomeInAClubLayout, HomesClubRequestsStandClearOfTheWorldsSignsAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartInAClubWithRequests());
    // The teaser's first raid, whose English name of three words once shrank in a column with room to spare
    // beside it.
    if (GetParam() == GameLanguage::English) {
        const Ref<Label> title = View<HomeView>()->Fields().ClubBattleTitleLabel;
        AtEveryShape([&](const std::string& shape) {
            Settle();
            EXPECT_EQ(title->PlainText(), Localize("RAID_THORNWOOD_NAME")) << shape;
            EXPECT_FLOAT_EQ(title->CurrentLayout().FittedSize(), title->FontSize()) << shape;
        });
    }
    CheckEveryShape();
    ExpectNoFindings();
}

// Every widget that home shows only sometimes, shown at once beside the club's requests: a free offer's gift
// and the offer wall's special on the store, the special offer's button on the dock's bar with its picture
// and countdown, the hill's rank and attempts and then its cooldown, the war's phase, the counts of
// the daily events and the tower, a VIP's countdown, the countdown of a raid under way as a third line of the
// club battles' teaser, and every badge lit. Home's flow never shows the special offer's button itself, so
// the case puts it up as a build that offers one would.
TEST_P(HomeInAClubLayout, EveryWidgetThatHomeShowsOnlySometimesStandsClearAtEveryShape) {
    Server().Edit([](Sandbox::World& world) {
        world.Number("raids.bramble_court") = 1;
        world.Player().set_vip_expire_timestamp(world.Now() + 86400);
    });
    ASSERT_NO_FATAL_FAILURE(StartInAClubWithRequests());
    const Ref<HomeView> view = View<HomeView>();
    ASSERT_TRUE(view);
    // The sample arena opens a little after the day's schedule was made, and its pill then joins the bonus
    // loot's on the battle button.
    Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + 60)));
    WaitUntil([this] { return IsShowing("HomeView.BattleButtonLimitedTimeArenaContainer"); },
              "the arena's pill");
    // The teaser turns from the first raid to the one under way, whose countdown shows.
    Wait(ClubDungeonLooper::ANIMATION_PERIOD);
    WaitUntil([this] { return IsShowing("HomeView.ClubDungeonTimer"); }, "the raid's countdown");
    Wait(ClubDungeonLooper::CHANGE_ANIMATION_DURATION);
    view->ShowFreeStoreItemIndicator(true);
    view->ShowOfferWallSpecialIndicator(true, "OFFER_WALL_TITLE");
    const HomeView::SerializedFields& fields = view->Fields();
    fields.SpecialOfferButton->GetSceneObject()->SetActive(true);
    fields.SpecialOfferImage->SetTexture(fields.DefaultSpecialOfferTexture);
    const auto offerTimer = New<TimerLabel>(fields.SpecialOfferTimerLabel, Get<LocalizationManager>());
    offerTimer->SetExpireTimeUtc(Chronos::SyncedRealTimeUtc() + TimeSpan::FromHours(OFFER_HOURS_LEFT));
    offerTimer->TickUpdate();
    view->SetDailyEventBattleCount(2, 5);
    view->SetTowerStatus(3, 12);
    view->SetClubWarStatus(LongestWarPhase());
    for (const Ref<Badge>& badge : fields.Badges) {
        badge->SetCount(3);
    }
    EXPECT_TRUE(IsShowing("HomeView.VipTimerLabel"));
    EXPECT_FALSE(Text("HomeView.SpecialOfferTimerLabel").empty());
    EXPECT_TRUE(IsShowing("HomeView.PassportActivityButton"));
    const auto now = static_cast<uint64_t>(Chronos::SyncedRealTimeUtc().ToUnixSeconds());
    for (const uint64_t cooldownEnd : {uint64_t{0}, now + 3600}) {
        view->SetKothStatus(128, 2, cooldownEnd);
        Settle();
        CheckEveryShape();
    }
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Home, HomeInAClubLayout,
                         testing::Values(GameLanguage::English, GameLanguage::German, GameLanguage::Russian,
                                         GameLanguage::Korean, GameLanguage::ChineseSimplified),
                         [](const testing::TestParamInfo<GameLanguage>& info) {
                             return EnumToString(info.param);
                         });

/// A language whose texts run nearly as long as German's, and the one shape at which CI takes the tour in it.
struct LanguageAtAShape {
    GameLanguage language;
    std::string_view shape;
};

/// Spanish, Italian and Brazilian Portuguese, each at a shape of its own, so that CI takes each language and
/// each shape once; LAYOUT_LANGUAGE takes one of them at every shape, with the deeper and the deepest tours.
constexpr LanguageAtAShape NEARLY_LONGEST_LANGUAGES[] = {
    {GameLanguage::Spanish, "4x3"},
    {GameLanguage::Italian, "20x9"},
    {GameLanguage::PortugueseBrazilian, "16x9"},
};

class NearlyLongestLanguageLayout : public Layout, public testing::WithParamInterface<LanguageAtAShape> {
protected:
    /// The tour in the language, checked at its shape.
    void TourAtItsShape() {
        ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam().language));
        onlyShapes = {std::string(GetParam().shape)};
        PlayTheTourIn(GetParam().language);
        ASSERT_FALSE(HasFatalFailure());
        ExpectNoFindings();
    }
};

TEST_P(NearlyLongestLanguageLayout, EveryScreenOfTheTourFitsItsTextsAtItsShape) {
    TourAtItsShape();
}

std::string NameOfLanguageAtAShape(const testing::TestParamInfo<LanguageAtAShape>& info) {
    return EnumToString(info.param.language) + "_" + std::string(info.param.shape);
}

INSTANTIATE_TEST_SUITE_P(Sample, NearlyLongestLanguageLayout, testing::ValuesIn(NEARLY_LONGEST_LANGUAGES),
                         NameOfLanguageAtAShape);

/// Japanese and Chinese, written without spaces, break their lines between phrases that a dictionary finds,
/// Korean at the spaces between its words, and they take fonts of their own, whose glyphs are wider and
/// taller than Latin ones: each
/// takes the tour in CI at a shape of its own; `scripts/soak` takes each at every shape, with
/// LAYOUT_LANGUAGE.
constexpr LanguageAtAShape LANGUAGES_OF_OTHER_FONTS[] = {
    {GameLanguage::Japanese, "16x9"},
    {GameLanguage::Korean, "4x3"},
    {GameLanguage::ChineseSimplified, "20x9"},
    {GameLanguage::ChineseTraditional, "4x3"},
};

class OtherFontsLayout : public NearlyLongestLanguageLayout {};

TEST_P(OtherFontsLayout, EveryScreenOfTheTourFitsItsTextsAtItsShape) {
    TourAtItsShape();
}

INSTANTIATE_TEST_SUITE_P(Sample, OtherFontsLayout, testing::ValuesIn(LANGUAGES_OF_OTHER_FONTS),
                         NameOfLanguageAtAShape);

/// English, the longest languages and those whose texts run nearly as long, for a case of one screen that
/// takes each of them in turn.
std::vector<GameLanguage> EnglishAndTheLanguagesOfLongWords() {
    std::vector<GameLanguage> languages{GameLanguage::English};
    std::ranges::copy(LongestLanguages(), std::back_inserter(languages));
    for (const LanguageAtAShape& nearly : NEARLY_LONGEST_LANGUAGES) {
        languages.push_back(nearly.language);
    }
    return languages;
}

// A special offer's wide tile lays a pill under its count of what the player owns and under its timer, beside
// its name and subtitle: each of its words keeps off the pill of another, in English and in every language
// whose words run long, at every shape. Found so: the weekend bundle's subtitle, in a box that reached under
// the count's pill, ran onto it in Portuguese and Spanish.
TEST_F(Layout, AWideOffersWordsKeepOffThePillsOfItsOtherWordsInEachLanguageAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    for (const GameLanguage language : EnglishAndTheLanguagesOfLongWords()) {
        if (language != GameLanguage::English) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        }
        Tap("HomeView.StoreButton");
        WaitForView("StoreView");
        WaitUntil([&] { return IsShowing("StoreView.SpecialOfferWidget"); }, "the special offer");
        Settle();
        const Ref<Component> tile = Find("StoreView.SpecialOfferWidget");
        const auto texts = Lists::Filter(tile->GetSceneObject()->GetComponentsInChildren<TextGraphic>(),
                                         [](const Ref<TextGraphic>& text) {
                                             return text->GetSceneObject()->IsActiveInHierarchy() &&
                                                    !Strings::Trim(text->PlainText()).empty();
                                         });
        const auto images = Lists::Filter(
            tile->GetSceneObject()->GetComponentsInChildren<Image>(),
            [](const Ref<Image>& image) { return image->GetSceneObject()->IsActiveInHierarchy(); });
        int pills = 0;
        AtEveryShape([&](const std::string& shape) {
            Wait(SETTLE_S);
            const Rect whole = OnScreen(tile);
            for (const Ref<Image>& image : images) {
                const Rect plate = OnScreen(image);
                // A pill of a text: a picture under one text whole, far smaller than the tile whose face lies
                // under them all, as the count's.
                const auto under = [&](const Ref<TextGraphic>& text) {
                    return plate.Intersection(GlyphBounds(text)) == GlyphBounds(text);
                };
                const auto onIt = Lists::Filter(texts, under);
                if (onIt.empty() || plate.width * plate.height > whole.width * whole.height / 2) {
                    continue;
                }
                ++pills;
                for (const Ref<TextGraphic>& text : texts) {
                    if (!under(text)) {
                        EXPECT_FALSE(Overlap(GlyphBounds(text), plate))
                            << EnumToString(language) << " " << shape << ": \"" << text->PlainText()
                            << "\" runs onto the pill of \"" << onIt.front()->PlainText() << "\"";
                    }
                }
            }
        });
        EXPECT_GT(pills, 0) << EnumToString(language) << ": the tile shows no pill\n" << DescribeScreen();
        CheckEveryShape();
        PressBack();
        WaitForHome();
    }
    ExpectNoFindings();
}

// The tour of each language that the others leave to these for its English left over is taken here in CI.
TEST(LayoutLanguages, TourEachLanguageWhoseEnglishIsLeftToThem) {
    const std::vector<GameLanguage> longest = LongestLanguages();
    for (const GameLanguage language : LANGUAGES_OF_THE_LAYOUT_TOURS) {
        const bool toured =
            std::ranges::find(longest, language) != longest.end() ||
            std::ranges::any_of(NEARLY_LONGEST_LANGUAGES,
                                [&](const LanguageAtAShape& sample) { return sample.language == language; });
        EXPECT_TRUE(toured) << EnumToString(language);
    }
}

/// Every name that a player or the game data chooses at its longest (`LongestNames`): the player's own, the
/// other players' and their clubs', each battle's, campaign's, unit's and item's, each event's and tower's.
class LongestNamesLayout : public Layout {
protected:
    /// With every name at its longest, the schedule's first group of events opened, past the milestones that
    /// the schedule shows first.
    void OpenTheFirstGroupOfEvents() {
        AllowErrors();
        SetLevel(30);
        LongestNames(TAVIOLO_BUILD_DIR).GiveTo(Server());
        StartAtHome();
        Tap("HomeView.ScheduledEventsButton");
        WaitForView("ScheduledEventView");
        WaitForView("ResolvedEventMilestoneRewardsView");
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
        const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
        Tap(row + "._activationButton");
        Wait(1.0f);
        Tap(row + "._enterButtonSmall");
    }
};

// The tour in a club, where most names show, at 16:9; LAYOUT_NAMES=longest takes it at every shape, and the
// tour of a player in no club, the deeper and the deepest tours, the club search and the profile with the
// longest names too.
TEST_F(LongestNamesLayout, EveryScreenOfTheTourInAClubFitsThem) {
    AllowErrors();
    SetLevel(30);
    LongestNames(TAVIOLO_BUILD_DIR).GiveTo(Server());
    StartAtHome();
    JoinSampleClub();
    ASSERT_FALSE(HasFatalFailure());
    if (!TakesLongestNames()) {
        onlyShapes = {"16x9"};
    }
    CheckEveryShape();
    PlayRound([&](const std::string&) { CheckEveryShape(); });
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

// A name in a title's fixed room above another line, which the tours reach only at their deepest: an event's
// on its milestone table, which wrapped over the event's description at every shape.
TEST_F(LongestNamesLayout, AnEventsNameKeepsToItsLineOnItsMilestones) {
    OpenTheFirstGroupOfEvents();
    Tap("ScheduledEventView.EventMilestoneRewardButton");
    WaitForView("EventMilestoneRewardView");
    CheckOnce();
    ExpectNoFindings();
}

// A group's events and what the first of them opens, a tower's map, which the tours never check, as they
// check the schedule once by its view: the stickers on an event's art, which overlap it as its template says;
// the shipments' words beside the milestones' at a small button's size; and the tower's name, gold on a sky
// that may be brighter than gold, on the shade that falls from the top of its screen.
TEST_F(LongestNamesLayout, AGroupsEventsAndATowerEventsMapFitThemAtEveryShape) {
    OpenTheFirstGroupOfEvents();
    WaitUntil([this] { return IsShowing("ScheduledEventView.EventList/EventListItem[0]._enterButton"); },
              "the group's events");
    Settle();
    CheckEveryShape();
    Tap("ScheduledEventView.EventList/EventListItem[0]._enterButton");
    WaitForView("TowerView");
    CheckOnce();
    EXPECT_THAT(checkedScreens, testing::Contains(testing::HasSubstr("TowerView")));
    ExpectNoFindings();
}

// The tiers of an event of a group and of a daily one, with each of their panels, which the tours check once
// by the event screen's view: the ribbons, roles and affinities that stand past the cards of a tier's lists,
// which the lists cut, and "Event ends in", which the daily status row squeezed onto two lines.
TEST_F(LongestNamesLayout, AnEventsTiersAndTheirPanelsFitThemAtEveryShape) {
    OpenTheFirstGroupOfEvents();
    Wait(1.0f);
    Tap("ScheduledEventView.EventList/EventListItem[1]._enterButton");
    Wait(1.0f);
    CheckEveryShape();
    Tap("ScheduledEventView.UnitsToggle");
    Wait(1.0f);
    CheckEveryShape();
    Tap("ScheduledEventView.RewardsToggle");
    Wait(1.0f);
    CheckEveryShape();
    ComeHome("HomeView/DailyEventsButton");
    Tap("HomeView.DailyEventsButton");
    WaitForView("DailyEventView");
    Tap("DailyEventView.EventList/EventListItem[0]._enterButton");
    Wait(1.0f);
    CheckEveryShape();
    Tap("DailyEventView.SpellsToggle");
    Wait(1.0f);
    CheckEveryShape();
    ExpectNoFindings();
}

// The choices of a row, tabs or toggles, say their names at one size: a daily event's panels, a raid's tabs
// and the panels of its tiers, whose "Belohnungen" and "Incantesimi" shrank to fit their boxes where their
// neighbours kept their size. What else the check finds on these screens in these languages is left to their
// own cases.
TEST_F(Layout, TheChoicesOfARowSayTheirNamesAtOneSizeAtEveryShape) {
    StartInTheSampleClub();
    for (const GameLanguage language : {GameLanguage::German, GameLanguage::Italian}) {
        SCOPED_TRACE(GameLanguageUtility::GetLanguageNameText(language));
        ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        Tap("HomeView.DailyEventsButton");
        WaitForView("DailyEventView");
        Tap("DailyEventView.EventList/EventListItem[0]._enterButton");
        Wait(1.0f);
        CheckEveryShape();
        ComeHome("HomeView/DailyEventsButton");
        OpenTheRaid();
        CheckEveryShape();
        Tap("RaidDetailsSummaryView.StartRaidButton");
        WaitForView("RaidTierSelectView");
        Settle();
        CheckEveryShape();
        ComeHome("HomeView/ClubDungeonButton");
    }
    ExpectNoFindings();
}

// The toggles that tick boxes side by side, whose longer names ran to their ends: each name stands nearer
// its own box than the next one's, on a raid's units page ("Unidades", "Einheiten") and among a daily
// event tier's panels.
TEST_F(Layout, AToggleNameStandsNearerItsOwnBoxThanTheNextAtEveryShape) {
    StartInTheSampleClub();
    for (const GameLanguage language : {GameLanguage::Spanish, GameLanguage::German, GameLanguage::Russian}) {
        SCOPED_TRACE(GameLanguageUtility::GetLanguageNameText(language));
        ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        OpenTheRaid();
        TapText(Localize("RAID_TAB_UNITS"));
        WaitForView("RaidDetailsUnitsView");
        Settle();
        ASSERT_TRUE(IsShowing("RaidDetailsUnitsView.UnitsToggle"));
        CheckEveryShape();
        ComeHome("HomeView/ClubDungeonButton");
        Tap("HomeView.DailyEventsButton");
        WaitForView("DailyEventView");
        Tap("DailyEventView.EventList/EventListItem[0]._enterButton");
        Wait(1.0f);
        CheckEveryShape();
        ComeHome("HomeView/DailyEventsButton");
    }
    ExpectNoFindings();
}

// A raid's showcase beside its tiers, which only the raid's rewards tab shows: the prize's name in a title's
// one line above its subtitle.
TEST_F(LongestNamesLayout, ARaidsShowcaseFitsItsNameAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    LongestNames(TAVIOLO_BUILD_DIR).GiveTo(Server());
    StartAtHome();
    OpenTheRaidsRewards();
    CheckEveryShape();
    ExpectNoFindings();
}

// The tiers of the sample raid, with each of their panels: the units and spells that a tier allows stand in
// a grid that its card's bottom cuts, which scrolls. A tier's four spells stand as large as its panel lets
// them and take most of its height at every shape, as a tall tier at 4:3 gives them room to, rather than
// at their own size in the middle of a stretch of nothing.
TEST_F(Layout, ARaidsTiersAndTheirPanelsFitThemAtEveryShape) {
    constexpr float SPELLS_SHARE = 0.66f;
    StartInTheSampleClub();
    OpenTheRaid();
    Tap("RaidDetailsSummaryView.StartRaidButton");
    WaitForView("RaidTierSelectView");
    Settle();
    CheckEveryShape();
    for (const char* panel : {"RaidTierSelectView.UnitsToggle", "RaidTierSelectView.SpellsToggle",
                              "RaidTierSelectView.RewardsToggle"}) {
        Tap(panel);
        Wait(1.0f);
        CheckEveryShape();
        if (std::string_view(panel) != "RaidTierSelectView.SpellsToggle") {
            continue;
        }
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SETTLE_S);
                int tiers = 0;
                for (const Ref<WrappedScrollRect>& spells :
                     View("RaidTierSelectView")
                         ->GetSceneObject()
                         ->GetComponentsInChildren<WrappedScrollRect>()) {
                    // The tiers that the row of tiers keeps spare show nothing.
                    const Ref<WrappedScrollRectListItem> tier =
                        spells->GetSceneObject()->GetComponentInParent<WrappedScrollRectListItem>();
                    if (spells->GetSceneObject()->Name() != "_spellsScrollRect" ||
                        !spells->GetSceneObject()->IsActiveInHierarchy() || !tier || !tier->IsVisible()) {
                        continue;
                    }
                    ++tiers;
                    const Rect room = OnScreen(spells);
                    std::optional<Rect> held;
                    spells->ForEachItem([&](const Ref<WrappedScrollRectListItem>& spell) {
                        if (spell->IsVisible()) {
                            held = held ? held->Union(OnScreen(spell)) : OnScreen(spell);
                        }
                    });
                    ASSERT_TRUE(held) << shape;
                    EXPECT_GE(held->height, SPELLS_SHARE * room.height)
                        << shape << ": " << held->height << " of " << room.height;
                    const Rect within = held->Intersection(room);
                    EXPECT_TRUE(within.width >= held->width - TOLERANCE &&
                                within.height >= held->height - TOLERANCE)
                        << shape << ": the spells reach past their panel";
                }
                EXPECT_GT(tiers, 0) << shape;
            },
            SCREEN_HEIGHT);
    }
    ExpectNoFindings();
}

// A card that fills its room at 16:9 and 20:9 and leaves a band of it empty at 4:3 alone is named there, and
// only there: a raid's tiers, their rewards and chest held at the top of each tier at the height that 16:9
// gives them, under which a tier as tall as 4:3 makes it then stands empty; and at no shape as they stand
// now, taking the tier's height.
TEST_F(Layout, ACardLeftEmptyAtOneShapeAloneIsNamedThere) {
    StartInTheSampleClub();
    OpenTheRaid();
    Tap("RaidDetailsSummaryView.StartRaidButton");
    WaitForView("RaidTierSelectView");
    Tap("RaidTierSelectView.RewardsToggle");
    Wait(1.0f);
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    constexpr float HIGH_AT_16X9 = 450.0f;
    std::vector<Ref<RectTransform>> panels;
    for (const Ref<RectTransform>& rect :
         View("RaidTierSelectView")->GetSceneObject()->GetComponentsInChildren<RectTransform>()) {
        if (rect->GetSceneObject()->Name() == "_rewardsPanel" &&
            rect->GetSceneObject()->IsActiveInHierarchy()) {
            rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rect->SetPivot({0.5f, 1.0f});
            rect->SetSizeDelta({0.0f, HIGH_AT_16X9});
            rect->SetAnchoredPosition({0.0f, 0.0f});
            panels.push_back(rect);
        }
    }
    ASSERT_FALSE(panels.empty()) << DescribeScreen();
    Settle();
    CheckEveryShape();
    EXPECT_TRUE(IsFound(findings, "left empty at one shape", "RaidTierSelectView", "4x3", "_coloredPanel"))
        << testing::PrintToString(findings);
    for (const std::string_view shape : {"16x9", "20x9"}) {
        EXPECT_FALSE(IsFound(findings, "left empty at one shape", "", shape)) << shape;
    }
}

// A fixed text is a key's, in any case and without its markup, one whose placeholders hold numbers, times and
// other texts of the table, those of one word or more and those with placeholders of their own, or such texts
// and numbers alone, or lines of fixed texts; a name of data, a key's words around what a player wrote, and
// what holds no words of a key are data.
TEST(LayoutFixedTexts, TellsTheGamesOwnTextsFromWhatDataFill) {
    const std::map<std::string, std::string, std::less<>> table = {
        {"SAMPLE_CONTINUE", "Continue"},
        {"SAMPLE_LEVEL", "Level {0}"},
        {"SAMPLE_ENDS_IN", "Ends in {0}"},
        {"SAMPLE_CLAIM", "<b>Claim</b> {0:N0}"},
        {"SAMPLE_BLOCK", "You will no longer see messages from {0}."},
        {"SAMPLE_PAIR", "{0}: {1}"},
        {"SAMPLE_GOLD", "Gold"},
        {"TIME_SUFFIX_DAY", "d"},
        {"TIME_SUFFIX_HOUR", "h"},
        {"RAID_SAMPLE_EMBER_NAME", "Ember Raid"},
        {"SAMPLE_CLUB_WAR", "Club War"},
        {"SAMPLE_LEVEL_UP", "Level up!"},
        {"SAMPLE_PM", "{0} PM"},
        {"SAMPLE_RANK", "{0}: #{1}"},
        {"SAMPLE_AT_LEAST", "<color=#ffd45e>At least {0}: </color>"},
    };
    std::vector<std::string> keys;
    for (const auto& [key, text] : table) {
        keys.push_back(key);
    }
    const FixedTexts fixed(keys, LongestNames(TAVIOLO_BUILD_DIR), [&](std::string_view key) {
        const auto found = table.find(key);
        return found == table.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
    const struct {
        std::string_view text;
        bool isFixed;
    } cases[] = {
        {"Continue", true},
        {"CONTINUE", true},
        {"Level 40", true},
        {"Level 1,234", true},
        {"Ends in 2d 5h", true},
        {"Ends in Gold", true},
        {"Claim 5", true},
        {"Continue later", false},
        {"Ends in WMWMWMWM", false},
        {"You will no longer see messages from WMWMWMWM.", false},
        {"Ember Raid", false},
        {"Gold: 40", true},
        {"Gold WMWMWMWM", false},
        {"40: 12", false},
        {"WMWMWMWM", false},
        // Texts of the table of more than one word, with numbers or one after another.
        {"Club War: 40", true},
        {"Club War Gold", true},
        {"Level up", true},
        {"War: 40", false},
        {"Club Gold", false},
        {"Club War WMWMWMWM", false},
        // A text of the table with a placeholder of its own in another's.
        {"Ends in 9 PM", true},
        {"Ends in 9 PM WMWMWMWM", false},
        {"Claim 9 PM", true},
        {"Ember Raid PM", false},
        // Lines one under another, each fixed or not.
        {"Gold: #3<br>Club War: #5", true},
        {"Gold: #3\nClub War: #5", true},
        {"Gold: #3<br>WMWMWMWM: #5", false},
        {"Level 40<br>Ember Raid", false},
        // White space at the ends of a text of the table.
        {"At least 3: ", true},
        {"At least 3:", true},
        {"At least WMWMWMWM: ", false},
    };
    for (const auto& [text, isFixed] : cases) {
        EXPECT_EQ(fixed.IsFixed(text), isFixed) << text;
    }
}

// Each text of each language's table that names no data, with numbers in its placeholders, is a fixed text,
// whatever markup and white space it holds; one that holds no letters then is what fills it.
TEST(LayoutFixedTexts, TakesEachTextOfEachTableWithNumbersInItForFixed) {
    const LongestNames names(TAVIOLO_BUILD_DIR);
    const std::vector<std::string> keys = FixedTexts::KeysOf(TAVIOLO_BUILD_DIR);
    static const std::regex placeholder(R"(\{[^}]*\})");
    static const std::regex markup("<[^>]*>");
    int languages = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(TAVIOLO_BUILD_DIR) /
                                                                "content/localization")) {
        SCOPED_TRACE(file.path().filename().string());
        std::map<std::string, std::string, std::less<>> table;
        for (const std::string& line : Strings::SplitLines(Files::Read(file.path()))) {
            if (const size_t bar = line.find('|'); bar != std::string::npos) {
                table[line.substr(0, bar)] = line.substr(bar + 1);
            }
        }
        const FixedTexts fixed(keys, names, [&](std::string_view key) {
            const auto found = table.find(key);
            return found == table.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
        int judged = 0;
        for (const auto& [key, text] : table) {
            const std::string filled =
                text.find('{') == std::string::npos ? text : std::regex_replace(text, placeholder, "12");
            const std::u32string shown = Strings::ToCodePoints(
                filled.find('<') == std::string::npos ? filled : std::regex_replace(filled, markup, ""));
            if (names.KindOf(key).empty() && std::ranges::any_of(shown, Unicode::IsLetter)) {
                ++judged;
                EXPECT_TRUE(fixed.IsFixed(filled)) << key << " | " << text;
            }
        }
        EXPECT_GT(judged, 1000);
        ++languages;
    }
    EXPECT_GE(languages, 11);
}

/// Strokes of a text's face, each with an outline of its own, on a plain ground, as a label draws them.
Bitmap PictureOfStrokes(Color32 ground, Color32 face, std::optional<Color32> outline, int stroke) {
    constexpr int PITCH = 14;
    constexpr int OUTLINE = 2;
    Bitmap picture(200, 100, ground);
    for (int y = 30; y < 70; ++y) {
        for (int x = 40; x < 160; ++x) {
            const int along = (x - 40) % PITCH;
            if (along >= OUTLINE && along < OUTLINE + stroke) {
                picture.SetPixel(x, y, face);
            } else if (outline && along < 2 * OUTLINE + stroke) {
                picture.SetPixel(x, y, *outline);
            }
        }
    }
    return picture;
}

TEST(LayoutContrast, JudgesATextByTheInkThatStandsOutMostFromItsGround) {
    const Color32 white{255, 255, 255, 255};
    const Color32 ink{11, 13, 31, 255};
    const Color32 gold{238, 138, 18, 255};
    const Color32 night{17, 20, 43, 255};
    const Color32 muted{169, 177, 222, 255};
    const Color32 edge{93, 105, 184, 255};
    const Rect text{40, 30, 120, 40};
    struct Case {
        std::string_view what;
        Color32 ground;
        Color32 face;
        std::optional<Color32> outline;
        int stroke;
        /// Whether the quick reading, and the close one, find it clear.
        bool isQuicklyClear;
        bool isClear;
    };
    const Case cases[] = {
        {"white on gold", gold, white, std::nullopt, 6, false, false},
        // The outline lies nearer the gold in luminance than the white does, but further from it in contrast.
        {"white outlined in ink on gold", gold, white, ink, 6, true, true},
        {"ink on gold", gold, ink, std::nullopt, 6, true, true},
        {"white on night", night, white, std::nullopt, 6, true, true},
        {"white outlined in night on night", night, white, night, 6, true, true},
        {"night outlined in ink on night", night, night, ink, 6, false, false},
        {"muted on edge", edge, muted, std::nullopt, 6, false, false},
        // Hairlines cover too little of the line box for the quick reading, not for the close one.
        {"white hairlines on night", night, white, std::nullopt, 1, false, true},
        {"night on night", night, night, std::nullopt, 6, false, false},
        // An outline that hardly shows on the ground does not dim the fill it goes round.
        {"a gold hairline outlined in ink on night", night, gold, ink, 1, false, true},
    };
    for (const Case& each : cases) {
        const Bitmap picture = PictureOfStrokes(each.ground, each.face, each.outline, each.stroke);
        const std::optional<float> quick = ContrastOf(picture, text, 1);
        ASSERT_TRUE(quick) << each.what;
        EXPECT_EQ(*quick >= MIN_CONTRAST, each.isQuicklyClear) << each.what << ": " << *quick;
        const float close = ContrastUnder(picture, Bitmap(200, 100, each.ground), text, 1);
        EXPECT_EQ(close >= MIN_CONTRAST, each.isClear) << each.what << ": " << close;
    }
    // A text whose ground cannot be read all round is not read quickly.
    EXPECT_FALSE(ContrastOf(PictureOfStrokes(gold, white, ink, 6), {1, 30, 120, 40}, 1));
    EXPECT_FALSE(ContrastOf(PictureOfStrokes(gold, white, ink, 6), text, 2));
    // One that draws nothing has none; one that stands at the picture's edge is read where it shows.
    EXPECT_EQ(ContrastUnder(Bitmap(200, 100, gold), Bitmap(200, 100, gold), text, 1), 1);
    EXPECT_GE(ContrastUnder(PictureOfStrokes(night, white, std::nullopt, 6), Bitmap(200, 100, night),
                            {40, 30, 200, 100}, 1),
              MIN_CONTRAST);
}

// From home's Battle button by real taps: the list of campaigns, its map, a battle's details, the squad
// screen, the battle, and its results, first won by auto battle and then lost by quitting from its menu.
Ref<CampaignWorld> CampaignWorldShown() {
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            if (const auto world = root->GetComponentInChildren<CampaignWorld>()) {
                return world;
            }
        }
    }
    throw std::runtime_error("no campaign world shows");
}

TEST_F(Layout, ACampaignItsBattleAndTheResultsLookFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        for (const uint64_t unit : HEROES) {
            Sandbox::PutUnit(world, nullptr, Sandbox::MakeUnit(world, unit, HERO_LEVEL));
        }
    });
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    CheckOnce();
    Tap("HomeBattleSelectionView.GrandButton");
    WaitForState<CampaignSelectorGameState>();
    CheckOnce();
    TapText("The Heroes' Road");
    WaitForState<CampaignGameState>();
    CheckOnce();

    for (const bool quits : {false, true}) {
        SCOPED_TRACE(quits ? "lost" : "won");
        const Ref<CampaignWorld> world = CampaignWorldShown();
        world->ScrollToAddress(HERO_BATTLE, true);
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(HERO_BATTLE)->BattleTile()); },
                  "the battle's tile");
        Wait(1);
        Tap(world->FindMarker(HERO_BATTLE)->BattleTile());
        WaitForView("CampaignNodeDetailsView");
        CheckOnce();
        Tap("CampaignNodeDetailsView.SelectHeroesButton");
        WaitForState<SquadSelectGameState>();
        CheckOnce();
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsIn<PveBattleGameState>() && !View("BattleStateTransitionView"); },
                  "the battle");
        WaitUntil([this] { return IsShowing("BattleAutoBattleView.PlayToggle"); }, "the first turn");
        // The hand and the bars slide in as the turn begins.
        Wait(HUD_SLIDE_S);
        CheckOnce();
        if (quits) {
            Tap("BattleAutoBattleView.MenuButton");
            CheckOnce();
            Tap("BattleMenuView.QuitButton");
            CheckOnce();
            Tap("DialogView.CancelButton");
        } else {
            Tap("BattleAutoBattleView.PlayToggle");
        }
        for (float waitedS = 0; !View("BattleVictoryView") && !View("BattleDefeatView"); waitedS += FRAME_S) {
            ASSERT_LT(waitedS, BATTLE_PATIENCE_S) << "The battle has not ended. " << DescribeScreen();
            Step();
        }
        if (View("PlayerLevelUpView")) {
            WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); },
                      "the card's animation to end");
            CheckOnce();
            Tap("PlayerLevelUpView.CloseHandlers[0]");
        }
        CheckOnce();
        Tap(quits ? "BattleDefeatView.ContinueButton" : "BattleVictoryView.ContinueButton");
        WaitForState<CampaignGameState>();
    }
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

// The heroes' map with no battle chosen: at rest, and scrolled to its first reward, once that is ready to
// claim. The map is a scene's own canvas, under the campaign's buttons.
TEST_F(Layout, ACampaignsMapAndAClaimableRewardLookFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == FIRST_MAP_REWARD_ACTIVITY) {
                activity.set_current_value(activity.required_value());
            }
        }
    });
    StartAtHome();
    OpenTheHeroesMap();
    CheckEveryShape();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    world->ScrollToAddress(FIRST_MAP_REWARD, true);
    Wait(SCROLL_S);
    const auto tile = world->GetComponentInChildren<CampaignRewardTile>();
    ASSERT_TRUE(tile && tile->Claimable());
    CheckEveryShape();
    ExpectNoFindings();
}

// What a scene places freely stands clear of its neighbours: a battle of the heroes' map put back under the
// one above it, as their column once stood, so near that its bonus's pill touches the name above and then so
// near that its loot's picture stands over that name's end, is named each time, and then where it stands now.
TEST_F(Layout, PlatesThatTouchAndAnIconOverAPlateOfAMapAreNamedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    const Ref<CampaignWorld> world = OpenTheHeroesMapAt(UPPER_OF_A_COLUMN);
    const Ref<Transform> upper = world->FindMarker(UPPER_OF_A_COLUMN)->GetTransform();
    const Ref<Transform> lower = world->FindMarker(LOWER_OF_A_COLUMN)->GetTransform();
    const Vector3 place = lower->LocalPosition();
    struct Case {
        float below;
        std::string_view kind;
        std::string_view over;
    };
    for (const Case& each : {Case{COLUMN_ONCE, "plates touch", "/N0_2_1/BattleTile/_bonusLootContainer"},
                             Case{COLUMN_CROWDED, "icon over a plate",
                                  "/N0_2_1/BattleTile/_lootPreviewContainer/_lootPreviewIcon"}}) {
        SCOPED_TRACE(each.kind);
        lower->SetLocalPosition(upper->LocalPosition() - Vector3(0.0f, each.below, 0.0f));
        CheckEveryShape();
        for (const std::string_view shape : LAYOUT_SHAPES) {
            const std::string named = Format("{0}: CampaignView at {1}: ", each.kind, shape);
            EXPECT_TRUE(std::ranges::any_of(findings,
                                            [&](const std::string& finding) {
                                                return finding.starts_with(named) &&
                                                       finding.find(each.over) != std::string::npos &&
                                                       finding.find("/N0_2_0/BattleTile/Panel") !=
                                                           std::string::npos;
                                            }))
                << shape << ": " << testing::PrintToString(findings);
        }
        findings.clear();
    }
    lower->SetLocalPosition(place);
    CheckEveryShape();
    ExpectNoFindings();
}

// A hard battle's name, longer than its neighbours' by its "(Hard)", takes a second line of its plate at
// their size. One that its plate shrinks to fit on one line instead reads smaller than theirs, and is named.
TEST_F(Layout, ANameThatItsPlateShrinksBesideItsNeighboursIsNamedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    const Ref<CampaignWorld> world = OpenTheHeroesMapAt(FIRST_MAP_REWARD);
    const Ref<TextGraphic> name = Lists::FindOrDefault(
        world->GetSceneObject()->GetComponentsInChildren<TextGraphic>(),
        [&](const Ref<TextGraphic>& text) { return text->PlainText() == Localize(LONGEST_HARD_NAME); });
    ASSERT_TRUE(name);
    EXPECT_EQ(name->CurrentLayout().LineCount(), 2) << name->PlainText();
    // Its template keeps it at its neighbours' size; on one line, and let shrink, it reads smaller than
    // theirs: as the Italian name does, the longest that ships, which the plate holds on two lines alone.
    name->SetText(ITALIAN_HARD_NAME);
    name->SetWrap(false);
    name->SetMinFontSize(name->FontSize() / 2);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "words at other sizes", "CampaignView", PathOf(name) + " | ");
    findings.clear();
    name->SetWrap(true);
    name->SetMinFontSize(name->FontSize());
    CheckEveryShape();
    ExpectNoFindings();
}

// A battle's name comes from the texts of whatever language the player reads, so it may run to any length:
// one that takes a second line, one that needs a third and one longer still, put on the battle above the
// column's lower one, whose bonus's pill stands under it, stay within two lines of their plate, smaller where
// they must, clear of the pill.
TEST_F(Layout, ALongNameOnTheMapStaysClearOfTheBonusUnderItAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    const Ref<CampaignWorld> world = OpenTheHeroesMapAt(UPPER_OF_A_COLUMN);
    const Ref<CampaignBattleTile> upper = world->FindMarker(UPPER_OF_A_COLUMN)->BattleTile();
    ASSERT_TRUE(upper);
    const Ref<TextGraphic> name = Lists::FindOrDefault(
        upper->GetSceneObject()->GetComponentsInChildren<TextGraphic>(),
        [](const Ref<TextGraphic>& text) { return PathOf(text->GetTransform()).ends_with("_titleLabel"); });
    ASSERT_TRUE(name);
    for (const std::string_view longer : {"Marches de Cendre", "Пепельные ступени (сложно)",
                                          "Antre du Dragon de Pénombre des Monts Calcinés (difficile)"}) {
        SCOPED_TRACE(longer);
        name->SetText(longer);
        CheckEveryShape();
        ExpectNoFindings();
        findings.clear();
        EXPECT_LE(name->CurrentLayout().LineCount(), 2);
    }
}

// A new player's store at level 2, as a player first opens it after the first battle: fewer offers than the
// tour's player has, a lone card with the week's bundle, and the row of tabs scrolled to its start. Under the
// bundle the card once ran past the room's bottom at 16:9 and 20:9, "Rune Sack" cut in half: where the room
// is wide and low, the card stands whole beside the bundle.
TEST_F(Layout, ANewPlayersStoreLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(2);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            const auto list = Cast<WrappedScrollRect>(Find("StoreView.SpecialOfferStoreItemScrollRect"));
            ASSERT_TRUE(list);
            ASSERT_EQ(list->DataCount(), 1) << shape;
            const Rect room = OnScreen(list->Viewport());
            const Rect card = OnScreen("StoreView.SpecialOfferStoreItemScrollRect/StoreItemTile");
            const Rect bundle = OnScreen("StoreView.SpecialOfferWidget");
            EXPECT_EQ(room.Intersection(card), card) << shape << ": the card cut by its room";
            EXPECT_EQ(room.Intersection(bundle), bundle) << shape << ": the bundle cut by its room";
            EXPECT_FALSE(Overlap(card, bundle)) << shape;
        },
        SCREEN_HEIGHT);
}

// A card that its list cuts while the list holds its content whole, so that no drag shows the rest of it: the
// new player's lone card under the week's bundle at 4:3, which the room holds whole, moved down past the
// room's bottom. The same card at rest is not found.
TEST_F(Layout, FindsARowCutWhereNothingScrolls) {
    AllowErrors();
    SetLevel(2);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Settle();
    const auto list = Cast<WrappedScrollRect>(Find("StoreView.SpecialOfferStoreItemScrollRect"));
    ASSERT_TRUE(list);
    AtEveryShape(
        [&](const std::string& shape) {
            if (shape != "4x3") {
                return;
            }
            Wait(SETTLE_S);
            CheckShape(shape);
            EXPECT_FALSE(IsFound(findings, "cut where nothing scrolls", "StampsView", shape));
            const Ref<RectTransform> card =
                Cast<RectTransform>(Find("StoreView.SpecialOfferStoreItemScrollRect/StoreItemTile"));
            ASSERT_TRUE(card);
            card->SetAnchoredPosition(card->AnchoredPosition() - Vector2{0, card->Size().y / 3});
            CheckShape(shape);
        },
        SCREEN_HEIGHT);
    EXPECT_TRUE(IsFound(findings, "cut where nothing scrolls", "StampsView", "4x3",
                        "SpecialOfferStoreItemScrollRect"));
}

// Every battle's name on the heroes' map, normal and hard, reads whole on its plate in each language, within
// the plate's two lines at the size of its neighbours' names, as "Guarida de la Sierpe Sombría (difícil)"
// once ended in an ellipsis at the map's end in Spanish.
TEST_F(Layout, EveryBattlesNameOnTheMapReadsWholeInEachLanguage) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    for (int each = 0; each <= static_cast<int>(GameLanguage::PortugueseBrazilian); ++each) {
        const auto language = static_cast<GameLanguage>(each);
        SCOPED_TRACE(GameLanguageUtility::GetCultureInfoName(language));
        if (language != GameLanguage::English) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        }
        const Ref<CampaignWorld> world = OpenTheHeroesMapAt(HEROES_BATTLES[0]);
        for (const DCampaignAddress& battle : HEROES_BATTLES) {
            world->ScrollToAddress(battle, true);
            WaitUntil([&] { return static_cast<bool>(world->FindMarker(battle)->BattleTile()); },
                      "the battle's tile");
            Wait(SETTLE_S);
            const Ref<Transform> label =
                world->FindMarker(battle)->BattleTile()->GetTransform()->FindDescendant("_titleLabel");
            ASSERT_TRUE(label);
            const Ref<TextGraphic> name = label->GetSceneObject()->GetComponent<TextGraphic>();
            ASSERT_TRUE(name);
            EXPECT_FALSE(name->CurrentLayout().IsOverflowing()) << "\"" << name->PlainText() << "\"";
        }
        Tap("HudView.HomeButton");
        WaitForHome();
    }
}

// A new player's home, whose features are still locked, and the battle choice, whose arena and friendly
// battles are: a lock darkens what it locks, and leaves its words to read.
// The level-up's rewards follow its last line closely, with no empty band between them, however few lines
// the level brings.
TEST_F(Layout, TheLevelUpsRewardsFollowItsLastLineAtEveryShape) {
    StartAtHome();
    ChooseTourLanguage();
    ASSERT_FALSE(HasFatalFailure());
    const auto levelUp = NewMessage<Serverproto::PlayerLevelUp>();
    levelUp->set_player_level(2);
    auto* gems = levelUp->mutable_inventory_delta()->add_items();
    gems->set_id(1);
    gems->set_count(500);
    Get<PlayerDomainController>()->SetPendingPlayerLevelUp(levelUp);
    OpenPopup<PlayerLevelUpController>();
    WaitForView("PlayerLevelUpView");
    WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the card's animation to end");
    const auto list = Cast<WrappedScrollRect>(Find("PlayerLevelUpView.UnlockedFeaturesScrollRect"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->DataCount(), 1) << DescribeScreen();
    const Ref<WrappedScrollRectListItem> line = list->GetItem(0);
    ASSERT_TRUE(line);
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        const float band = OnScreen(line).y - OnScreen("PlayerLevelUpView.RewardsContent").YMax();
        EXPECT_GE(band, 0.0f) << shape;
        EXPECT_LT(band, 40.0f) << shape << ": the band between the last line and the rewards";
    });
    CheckEveryShape();
    ExpectNoFindings();
}

/// Words whose box was once too small for them in a language, each with the tap of home that opens its
/// screen.
struct WordsGivenRoom {
    std::string_view tap;
    std::string_view view;
    std::string_view key;
};

// Each text that a template gives room for its words reads at its size, within what one button's words may
// differ from its neighbour's, in English and in the longest languages, at every shape: a box too small for
// them in one language shrinks them towards the theme's least size, and still passes every other rule.
// Found so: the settings' word on when the game calls, in a box one line high (every language, half the
// size of the words around it), the collection's "Filtern & Sortieren" in a button made for "Filter", the
// settings' "Freundschaftskämpfe" beside its switch, under "Freunde online" at its full size, and a
// shipment's "Neue Angebote" beside the price of new offers, at two thirds of "Club fragen" beside it.
constexpr WordsGivenRoom WORDS_GIVEN_ROOM[] = {
    {"HudView.SettingsButton", "SettingsView", "SETTINGS_NOTIFICATIONS_HINT"},
    {"HomeView.InventoryButton", "UnitInventoryView", "UNIT_INVENTORY_FILTER_SORT"},
    {"HudView.SettingsButton", "SettingsView", "SETTINGS_FRIENDLY_BATTLES"},
    {"HomeView.ShipmentsButton", "ShipmentView", "SHIPMENT_REFRESH_BUTTON"},
};

TEST_F(Layout, WordsGivenRoomReadAtTheirSizeInEachLanguageAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    std::vector<GameLanguage> languages{GameLanguage::English};
    std::ranges::copy(LongestLanguages(), std::back_inserter(languages));
    for (const GameLanguage language : languages) {
        if (language != GameLanguage::English) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        }
        for (const WordsGivenRoom& words : WORDS_GIVEN_ROOM) {
            Tap(words.tap);
            WaitForView(words.view);
            Settle();
            const std::vector<Ref<TextGraphic>> shown = ShownLabels();
            const auto found = std::ranges::find(
                shown, Localize(words.key), [](const Ref<TextGraphic>& label) { return label->PlainText(); });
            ASSERT_NE(found, shown.end()) << words.key << "\n" << DescribeScreen();
            const Ref<TextGraphic> text = *found;
            // A name that its row sizes with its neighbours' is judged by the size that it was given.
            const Ref<RowTextSize> row = text->GetComponent<RowTextSize>();
            AtEveryShape([&](const std::string& shape) {
                Wait(SETTLE_S);
                EXPECT_GE(WORDS_ALIKE * text->CurrentLayout().FittedSize(),
                          row ? row->OwnSize() : text->FontSize())
                    << EnumToString(language) << " " << shape << " " << words.key << ": drawn at "
                    << text->CurrentLayout().FittedSize();
            });
            CheckEveryShape();
            PressBack();
            WaitForHome();
        }
    }
    ExpectNoFindings();
}

// The languages to choose from, each named in its own words whatever language the game shows: their buttons
// read their names at one size at every shape, and the longest, "Português (Brasil)", shrank to two thirds
// of the others' in a button made for "Deutsch".
TEST_F(Layout, TheLanguagesToChooseFromReadTheirNamesAtOneSizeAtEveryShape) {
    StartAtHome();
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Tap("SettingsView.LanguageButton");
    WaitForView("LanguageSelectView");
    Settle();
    const auto names = Lists::Filter(FindAll<TextGraphic>("LanguageSelectView.LanguageButtonParent"),
                                     [](const Ref<TextGraphic>& name) { return name->IsActiveAndEnabled(); });
    ASSERT_GE(names.size(), 11U) << DescribeScreen();
    EXPECT_TRUE(std::ranges::any_of(names, [](const Ref<TextGraphic>& name) {
        return name->PlainText() ==
               GameLanguageUtility::GetLanguageNameText(GameLanguage::PortugueseBrazilian);
    }));
    CheckEveryShape();
    ExpectNoFindings();
}

// The squad's power beside its spells, whose plate once held "Squad power: 2,023" at three quarters of its
// size and "Potenza squadra: 2.023" at three fifths, reads at its size at every shape: on an expedition's
// squad screen, which shares the footer, and on a campaign's in English, in the longest languages and in
// Italian, whose words for it run longest.
TEST_F(Layout, TheSquadsPowerReadsAtItsSizeInEachLanguageAtEveryShape) {
    AllowErrors();
    const auto expectAtItsSize = [&](const std::string& path) {
        const Ref<TextGraphic> power = Cast<TextGraphic>(Find(path));
        ASSERT_TRUE(power) << path;
        ASSERT_THAT(power->PlainText(),
                    testing::HasSubstr(Localize("SQUAD_SELECT_SQUAD_POWER").substr(0, 4)));
        AtEveryShape([&](const std::string& shape) {
            Wait(SETTLE_S);
            EXPECT_GE(WORDS_ALIKE * DrawnSize(power), power->FontSize())
                << path << " at " << shape << ": \"" << power->PlainText() << "\" drawn at "
                << DrawnSize(power);
        });
    };
    OpenExpeditionSquad();
    expectAtItsSize("ExpSquadSelectView.SquadPowerLabel");
    ComeHome("HomeView/BattleButton");
    std::vector<GameLanguage> languages{GameLanguage::English, GameLanguage::Italian};
    std::ranges::copy(LongestLanguages(), std::back_inserter(languages));
    for (const GameLanguage language : languages) {
        SCOPED_TRACE(GameLanguageUtility::GetLanguageNameText(language));
        if (language != GameLanguage::English) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        }
        OpenHeroesCampaign();
        ChooseOnMap(CampaignWorldShown(), HERO_BATTLE);
        Tap("CampaignNodeDetailsView.SelectHeroesButton");
        WaitForView("SquadSelectView");
        Settle();
        expectAtItsSize("SquadSelectView.SquadPowerLabel");
        ComeHome("HomeView/BattleButton");
    }
}

// A unit's ability details stand in a window as tall as its cards and the chosen one's description, with no
// empty stretch under the description at any shape, and the window holds still from card to card.
TEST_F(Layout, AUnitsAbilityDetailsFitTheirWindowAndHoldStillFromCardToCardAtEveryShape) {
    StartAtHome();
    ChooseTourLanguage();
    ASSERT_FALSE(HasFatalFailure());
    OpenPopup<MiniAbilityDetailsController>(New<MiniAbilityDetailsController::UnitContext>(
        Sample::BRINDLE, Gamedata::GameMode::GAME_MODE_CAMPAIGN));
    WaitForView("MiniAbilityDetailsView");
    Settle();
    const auto cards = FindAll<MiniAbilityDetailsListItem>("MiniAbilityDetailsView");
    ASSERT_GE(cards.size(), 2U) << DescribeScreen();
    const float height = OnScreen("MiniAbilityDetailsView/Window").height;
    for (const Ref<MiniAbilityDetailsListItem>& card : cards) {
        Tap(card);
        Settle();
        EXPECT_FLOAT_EQ(OnScreen("MiniAbilityDetailsView/Window").height, height)
            << Text("MiniAbilityDetailsView.AbilityNameLabel");
    }
    Tap(cards.front());
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
}

TEST_F(Layout, ANewPlayersLockedFeaturesLookFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(NEW_PLAYERS_LEVEL);
    StartAtHome();
    ChooseTourLanguage();
    ASSERT_FALSE(HasFatalFailure());
    CheckOnce();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    ASSERT_TRUE(IsShowing("HomeBattleSelectionView.SocialPvpLockObject")) << DescribeScreen();
    // Each locked card says what opens it, the level of its feature's short lock text ("Level 7").
    const auto& gamedata = *Get<GamedataDomainController>();
    for (const auto& [label, feature] :
         {std::pair{"HomeBattleSelectionView.PvpLockRequirementLabel", Gamedata::LockableFeature::Pvp},
          std::pair{"HomeBattleSelectionView.SocialPvpLockRequirementLabel",
                    Gamedata::LockableFeature::SocialPvp}}) {
        const std::string_view key = gamedata.GetLockableFeatureShortDescriptionKey(feature);
        ASSERT_FALSE(key.empty()) << label;
        EXPECT_TRUE(IsShowing(label)) << label;
        EXPECT_EQ(Text(label), Localize(key)) << label;
    }
    if (std::getenv("LAYOUT_LANGUAGE") == nullptr) {
        EXPECT_THAT(Text("HomeBattleSelectionView.PvpLockRequirementLabel"), testing::StartsWith("Level "));
    }
    // A lock darkens its picture to the picture's own rounded corners: just inside a top corner, where the
    // card shows through the picture, it reads as the card does beside the picture, with no dark corner of
    // the lock around the picture's.
    constexpr float CORNER_PX = 3.0f;
    constexpr float BESIDE_PX = 5.0f;
    constexpr float ALIKE = 1.3f;
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        const Bitmap drawn = TakeScreenshot();
        const float toPixels = drawn.Width() / Screen::Size().x;
        const auto at = [&](float x, float y) {
            return Luminance(drawn.Pixel(static_cast<int>(x), static_cast<int>(y)));
        };
        for (const char* path :
             {"HomeBattleSelectionView.PvpPanelView", "HomeBattleSelectionView.SocialPvpPanelView"}) {
            const Rect picture = OnScreen(path);
            const float left = picture.x * toPixels;
            const float right = picture.XMax() * toPixels;
            const float top = picture.YMax() * toPixels - CORNER_PX;
            EXPECT_LT(Contrast(at(left + CORNER_PX, top), at(left - BESIDE_PX, top)), ALIKE)
                << shape << ": a dark corner round the left of " << path;
            EXPECT_LT(Contrast(at(right - CORNER_PX, top), at(right + BESIDE_PX, top)), ALIKE)
                << shape << ": a dark corner round the right of " << path;
        }
    });
    CheckOnce();
    ExpectNoFindings();
}

// The download overlay: a new player's first downloads as large as a live server's, held part way while the
// title waits for them.
TEST_F(Layout, ANewPlayersLargeFirstDownloadShowsItsProgressAtEveryShape) {
    constexpr size_t BUNDLE_BYTES = 5u << 20;
    constexpr size_t ARRIVED_BYTES = 2u << 20;
    constexpr std::string_view BUNDLE = "icons_units";
    Server().EnlargeBundle(std::string(BUNDLE), BUNDLE_BYTES);
    Server().Inject(std::string(BUNDLE), Fault::Stall(ARRIVED_BYTES), Fault::ALWAYS);
    Launch();
    WaitUntil(
        [this] {
            return IsShowing("DownloadOverlayView.ProgressLabel") &&
                   Text("DownloadOverlayView.ProgressLabel").starts_with("2.0 of ");
        },
        "two megabytes of the download");
    EXPECT_EQ(Text("DownloadOverlayView.ProgressLabel"), "2.0 of 5.0 MB");
    // The intro's film plays first, the overlay kept out of its way; once it has ended, the title's case
    // stands under the overlay while the download waits.
    WaitUntil(
        [this] { return !IsShowing("TitleView/Stage/Film") && IsShowing("TitleView.FinalTimelineBoard"); },
        "the end of the intro's film");
    CheckOnce();
    ExpectNoFindings();
}

// What a new player meets first, which no tour of home reaches: the sign-in over the title, the first battle,
// its level-up and results, the name, and the first day's login rewards, each of their tabs before and after
// its claim.
TEST_F(Layout, ANewPlayersFirstStartLooksFinishedAtEveryShape) {
    AllowErrors();
    // Each hint of the first battle and each tip of home after it, as it shows.
    checksSteps = true;
    Launch();
    Tap("TitleView.SkipIntroCinematicButton");
    WaitForText("Play as guest");
    WaitUntil([] { return !SplashScreen::Instance(); }, "the logos to make way");
    CheckOnce();
    TapText("Play as guest");
    WaitForText("Tap to continue");
    CheckOnce();
    Tap("TitleView.TapToContinueButton");
    // The first battle, fought card by card: the first of the squad's abilities, each time the hand has
    // been dealt for a while.
    const auto abilities = [this] {
        if (!View("BattlePlayerHandView")) {
            return std::vector<Ref<BattleAbilityCardWidget>>{};
        }
        auto cards =
            Lists::Filter(FindAll<BattleAbilityCardWidget>("BattlePlayerHandView"), [](const auto& card) {
                const Ref<BattleAbilityCardData>& data = card->AbilityCardData();
                return data && data->BattleAbilityId.SourceType != AbilitySourceType::Player &&
                       data->Ability()->activated() && UiDriver::CanReach(card);
            });
        Lists::SortBy(cards,
                      [](const auto& card) { return card->AbilityCardData()->BattleAbilityId.AbilityId; });
        return cards;
    };
    constexpr int DEALT_FRAMES = 12;
    bool checkedTheTurn = false;
    int dealtFrames = 0;
    for (float waitedS = 0; Get<GameStateMachine>()->IsInBattle() || waitedS < 1; waitedS += FRAME_S) {
        ASSERT_LT(waitedS, BATTLE_PATIENCE_S) << "The battle has not ended. " << DescribeScreen();
        Step();
        // The battle's guidance is followed as it comes; it holds the battle until then.
        if (Get<GameStateMachine>()->IsInBattle() && TakeHint()) {
            dealtFrames = 0;
            continue;
        }
        const auto cards = abilities();
        dealtFrames = cards.empty() || View("BattleStateTransitionView") ? 0 : dealtFrames + 1;
        if (dealtFrames < DEALT_FRAMES) {
            continue;
        }
        if (!checkedTheTurn) {
            CheckOnce();
            checkedTheTurn = true;
        }
        User().Tap(cards.front());
        dealtFrames = 0;
    }
    WaitForView("PlayerLevelUpView");
    WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the card's animation to end");
    CheckOnce();
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitForView("BattleVictoryView");
    CheckOnce();
    Tap("BattleVictoryView.ContinueButton");
    WaitForView("AgeGateNameView");
    CheckOnce();
    Tap("AgeGateNameView.AcceptButton");
    WaitForHome();
    // The tips of level 2 come first: the day's login rewards wait for the next arrival.
    TakeTips();
    ComeBackHome();
    WaitForView("DailyLoginAndRewardTabView");
    const auto tabs = [this] {
        return Lists::Filter(
            FindAll<DailyLoginAndRewardTabListItem>("DailyLoginAndRewardTabView.TabScrollRect"),
            [](const auto& tab) { return UiDriver::CanReach(tab); });
    };
    for (size_t tab = 0; tab < tabs().size(); ++tab) {
        SCOPED_TRACE(tab);
        // The page of the tab that the popup opens on shows already.
        if (tab > 0) {
            Wait(SCROLL_S);
            Tap(At(tabs(), tab));
        }
        Wait(SCROLL_S);
        CheckEveryShape();
        // A tab's badge on its corner shows whole beside the next tab, which is drawn over it.
        const auto shown = tabs();
        for (size_t each = 0; each + 1 < shown.size(); ++each) {
            for (const Ref<Badge>& badge : shown[each]->GetComponentsInChildren<Badge>()) {
                for (const Ref<Image>& image : badge->GetComponentsInChildren<Image>()) {
                    if (ShownAlpha(image) > 0.05f) {
                        EXPECT_FALSE(Overlap(OnScreen(image), OnScreen(shown[each + 1])))
                            << "the badge of tab " << each << " under the next";
                    }
                }
            }
        }
        // The frame of a reward to claim stands out around its box, clear of the day above it.
        for (const char* track : {"DailyRewardView", "DailyRewardGridView"}) {
            if (!View(track)) {
                continue;
            }
            for (const Ref<Image>& frame : FindAll<Image>(track)) {
                if (frame->GetSceneObject()->Name() != "_canClaimState" ||
                    !frame->GetSceneObject()->IsActiveInHierarchy()) {
                    continue;
                }
                const Ref<SceneObject> entry = frame->GetTransform()->Parent()->Parent()->GetSceneObject();
                for (const Ref<TextGraphic>& day : entry->GetComponentsInChildren<TextGraphic>()) {
                    if (day->GetSceneObject()->Name() == "_dayLabel") {
                        EXPECT_FALSE(frame->GetRectTransform()->ScreenBounds().Overlaps(
                            day->GetRectTransform()->ScreenBounds()))
                            << track << ": " << day->PlainText();
                    }
                }
            }
        }
    }
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

// The chosen tab of the daily login popup grows by its squish's selected scale about its middle, and its
// frame stands out around it: both, at the first tab and at the last, show whole in the strip, clear of the
// page that stands over the popup below the strip.
TEST_F(Layout, TheChosenTabsFrameShowsWholeInTheDailyLoginStripAtEveryShape) {
    LeaveTodaysLoginsOpen();
    StartAtHome();
    WaitForView("DailyLoginAndRewardTabView");
    const auto list = Cast<ScrollView>(Find("DailyLoginAndRewardTabView.TabScrollRect"));
    const auto tabs = [this] {
        return Lists::Filter(
            FindAll<DailyLoginAndRewardTabListItem>("DailyLoginAndRewardTabView.TabScrollRect"),
            [](const auto& tab) { return tab->GetSceneObject()->IsActiveInHierarchy() && tab->IsVisible(); });
    };
    ASSERT_GE(tabs().size(), 2U);
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "the last tab" : "the first tab");
        if (last) {
            Tap(tabs().back());
        }
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SCROLL_S);
                Screenshot(Format("daily_login_{0}_tab_{1}", last ? "last" : "first", shape));
                const auto chosen = Lists::Filter(tabs(), [](const auto& tab) { return tab->IsSelected(); });
                ASSERT_EQ(chosen.size(), 1U) << shape;
                EXPECT_EQ(chosen.front()->ListItemDataIndex(),
                          last ? Cast<WrappedScrollRect>(list)->DataCount() - 1 : 0);
                const Rect clip = *ListClip(list);
                std::vector<Rect> pages;
                for (const Ref<AView>& view : Views()) {
                    if (view->TypeName() == "DailyLoginAndRewardTabView") {
                        continue;
                    }
                    for (const Ref<Transform>& part :
                         view->GetSceneObject()->GetComponentsInChildren<Transform>()) {
                        if (part->GetSceneObject()->Name() == "Window") {
                            pages.push_back(OnScreen(part));
                        }
                    }
                }
                ASSERT_FALSE(pages.empty()) << shape << ": no page under the strip";
                std::vector<Ref<Image>> drawn = chosen.front()->GetComponentsInChildren<Image>();
                drawn =
                    Lists::Filter(drawn, [](const Ref<Image>& image) { return ShownAlpha(image) > 0.05f; });
                ASSERT_TRUE(std::ranges::any_of(
                    drawn,
                    [](const Ref<Image>& image) { return image->GetSceneObject()->Name() == "_glow"; }))
                    << shape << ": the chosen tab shows no frame";
                for (const Ref<Image>& image : drawn) {
                    const Rect bounds = OnScreen(image);
                    const Rect shown = bounds.Intersection(clip);
                    EXPECT_TRUE(shown.width >= bounds.width - 0.5f && shown.height >= bounds.height - 0.5f)
                        << shape << ": " << image->GetSceneObject()->Name() << " stands past the strip by "
                        << std::max(clip.x - bounds.x, bounds.Max().x - clip.Max().x) << " across and "
                        << std::max(clip.y - bounds.y, bounds.Max().y - clip.Max().y) << " up or down";
                    for (const Rect& page : pages) {
                        EXPECT_FALSE(Overlap(bounds, page))
                            << shape << ": " << image->GetSceneObject()->Name() << " under the page";
                    }
                }
            },
            SCREEN_HEIGHT);
    }
    // The check names the chosen tab and its frame where no scroll brings them into sight, as they stood with
    // the strip giving them no room at the left and the bottom.
    Tap(tabs().front());
    Wait(SCROLL_S);
    const Ref<LayoutGroup> rows = list->Content()->GetComponent<LayoutGroup>();
    const Padding room = rows->GetPadding();
    rows->SetPadding({.Left = 0.0f, .Right = room.Right, .Top = room.Top, .Bottom = 0.0f});
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "cut by its list", "DailyLoginView", "/_glow | ");
    findings.clear();
    rows->SetPadding(room);
    CheckEveryShape();
    ExpectNoFindings();
}

// A tab whose name the strip's end cuts to its first letters is named, as the daily login's last once showed
// "S" of its name beside the close button: the strip's tabs pushed along by two-thirds of a tab, and then as
// they stand, each whole.
TEST_F(Layout, ATabWhoseNameItsStripCutsIsNamedAtEveryShape) {
    LeaveTodaysLoginsOpen();
    StartAtHome();
    WaitForView("DailyLoginAndRewardTabView");
    Wait(SCROLL_S);
    const auto list = Cast<ScrollView>(Find("DailyLoginAndRewardTabView.TabScrollRect"));
    const Ref<LayoutGroup> rows = list->Content()->GetComponent<LayoutGroup>();
    const Padding room = rows->GetPadding();
    rows->SetPadding(
        {.Left = room.Left + PUSHED_TABS, .Right = room.Right, .Top = room.Top, .Bottom = room.Bottom});
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "word cut off", "DailyLoginView", "DailyLoginAndRewardTabView/");
    findings.clear();
    rows->SetPadding(room);
    CheckEveryShape();
    ExpectNoFindings();
}

// What each feature shows when a new player first opens it, with little to show yet: the whole tour at the
// level by which a player has met most of them, with nothing but a new account's.
TEST_F(Layout, EveryScreenANewPlayerOpensLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(FIRST_FEATURES_LEVEL);
    StartAtHome();
    CheckEveryShape();
    PlayRound([&](const std::string&) { CheckEveryShape(); });
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

/// The account level below which home shows only the store, locked, of its dock's features beside the
/// collection.
constexpr int FIRST_LEVEL = 1;

// A player's very first home, before the store opens at level 2: every feature of the dock but the collection
// stands locked under its veil, and each locked button's name and lock still read at every shape. The store's
// name once read at 2.5:1 under its veil, whose ink lay over its bright face; no case began at level 1.
TEST_F(Layout, ANewPlayersFirstHomeLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(FIRST_LEVEL);
    StartAtHome();
    ChooseTourLanguage();
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    ASSERT_TRUE(IsShowing("HomeView.StoreButton/Lock")) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
}

// The special offers' cards as they once stood, a lone one at the left of its row under its group's banner
// in the middle, are named, and not where the grid centres them.
TEST_F(Layout, ALoneCardBesideAnEmptyRowOfACentredGridIsNamed) {
    SetLevel(NEW_PLAYERS_LEVEL);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForView("StoreTabView");
    Settle();
    const int nativeWidth = Screen::NativeWidth();
    const int nativeHeight = Screen::NativeHeight();
    Screen::SetNativeSize(SCREEN_HEIGHT * 16 / 9, SCREEN_HEIGHT);
    Wait(SETTLE_S);
    const auto list = Cast<WrappedScrollRect>(Find("StoreView.SpecialOfferStoreItemScrollRect"));
    ASSERT_TRUE(list && list->Content());
    std::vector<Ref<Transform>> cards;
    for (const Ref<Transform>& card : list->Content()->Children()) {
        if (card->GetSceneObject()->IsActiveInHierarchy() && CanvasGroup::EffectOn(*card).alpha > 0.05f) {
            cards.push_back(card);
        }
    }
    ASSERT_EQ(cards.size(), 1U) << DescribeScreen();
    const Vector3 place = cards.front()->LocalPosition();
    cards.front()->SetLocalPosition(place - Vector3(LONE_CARD_SHIFT, 0.0f, 0.0f));
    CheckShape("16x9");
    EXPECT_TRUE(std::ranges::any_of(findings, [](const std::string& finding) {
        return finding.starts_with("a lone card: ") &&
               finding.find(" at 16x9: StoreView/Rect/Shelves/SpecialOfferRoot/") != std::string::npos;
    })) << testing::PrintToString(findings);
    findings.clear();
    cards.front()->SetLocalPosition(place);
    CheckShape("16x9");
    Screen::SetNativeSize(nativeWidth, nativeHeight);
    ExpectNoFindings();
}

// The store's two packs of gems and the arena's two modes stand in the middle of their rows at every shape;
// at one end, where they once stood, they left half of the store and a third of the arena empty at 20:9.
TEST_F(Layout, AFewCardsStandInTheMiddleOfAWideRowAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    ChooseTourLanguage();
    ASSERT_FALSE(HasFatalFailure());
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[2]");
    Settle();
    ASSERT_TRUE(IsShowing("StoreView.ThinStoreItemScrollRect") ||
                IsShowing("StoreView.MediumStoreItemScrollRect") ||
                IsShowing("StoreView.WideStoreItemScrollRect"))
        << DescribeScreen();
    CheckEveryShape();
    // Of the store, only its rows of packs: its strip of tabs, scrolled to the tab chosen, is the tour's.
    EXPECT_THAT(findings, testing::Not(testing::Contains(testing::StartsWith("a short row to one side: "))));
    findings.clear();
    PressBack();
    WaitForView("HomeView");
    ASSERT_FALSE(OpenPvpModes().empty());
    CheckEveryShape();
    ExpectNoFindings();

    const auto list = Cast<WrappedScrollRect>(Find("PvpModeView.PvpModeScrollRect"));
    ASSERT_TRUE(list && list->Content());
    const auto row = list->Content()->GetComponent<WrappedHorizontalLayoutGroup>();
    ASSERT_TRUE(row);
    const int nativeWidth = Screen::NativeWidth();
    const int nativeHeight = Screen::NativeHeight();
    Screen::SetNativeSize(SCREEN_HEIGHT * 20 / 9, SCREEN_HEIGHT);
    Wait(SETTLE_S);
    ASSERT_GT(row->LeadingSpace(), 0.0f) << "the modes leave the row no room at 20:9";
    row->SetLeadingSpace(0.0f);
    row->SetLayout(Axis::Horizontal);
    Settle();
    CheckShape("20x9");
    EXPECT_TRUE(std::ranges::any_of(findings, [](const std::string& finding) {
        return finding.starts_with("a short row to one side: PvpModeView at 20x9: ") &&
               finding.ends_with("| PvpModeView/PvpModeScrollRect");
    })) << testing::PrintToString(findings);
    Screen::SetNativeSize(nativeWidth, nativeHeight);
}

// A text that runs onto the plate of another is named, though neither text overlaps the other: the store's
// wide offer with its description's box as wide as it once was, over the column of its count's pill ("You
// have 0/15"), and words that fill it, as the Spanish ones did.
constexpr float DESCRIPTION_ONCE_REACHED = 0.8f;
TEST_F(Layout, AWideOffersDescriptionOverItsCountsPlateIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Settle();
    ASSERT_TRUE(IsShowing("StoreView/_bottomLabel")) << "no offer shows its count";
    const Ref<Component> description = Find("StoreView/SpecialOfferWidget/_packSubtitleLabel");
    const Ref<RectTransform> box = description->GetSceneObject()->GetComponent<RectTransform>();
    box->SetAnchorMax({DESCRIPTION_ONCE_REACHED, box->AnchorMax().y});
    description->GetSceneObject()->GetComponent<TextGraphic>()->SetText(
        "Fragmentos y tónico a precio de fin de semana");
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "runs onto a plate", "StampsView", "_packSubtitleLabel | ");
    findings.clear();
}

// The special offer that a first purchase earns, in Italian, whose title and whose word for the odds run
// long: the title keeps clear of the close button by a good margin, as "Un'offerta speciale per te" once ran
// up to it, and the odds' band across a content's icon is no wider than the icon.
TEST_F(Layout, ASpecialOfferInItalianKeepsItsTitleAndOddsInTheirRoomAtEveryShape) {
    AllowErrors();
    SetLevel(2);
    Give(Sample::GOLD, 20000);
    StartAtHome();
    ASSERT_NO_FATAL_FAILURE(ChooseLanguage(GameLanguage::Italian));
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    CheckEveryShape();
    ExpectOddsWithinTheirIcons("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
    Settle();
    const std::string buy =
        "StoreView.MediumStoreItemScrollRect/StoreItemWidget[1]._buyButtons._buyWithIngameCurrencyButton";
    Tap(buy);
    Tap(buy);
    TurnEveryCard();
    Tap("PackOpeningView.ContinueButton");
    WaitForView("StoreView");
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    if (View("CardUnlockTrackerView")) {
        Tap("CardUnlockTrackerView.CloseButton");
        WaitUntilGone("CardUnlockTrackerView");
    }
    Tap("HomeView.DailyActivityButton");
    WaitForView("SpecialOfferPopupView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    const Ref<TextGraphic> title =
        Find("SpecialOfferPopupView/Window/Header/Title")->GetSceneObject()->GetComponent<TextGraphic>();
    ASSERT_TRUE(title);
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        const Rect close = OnScreen("SpecialOfferPopupView/Window/Close");
        EXPECT_GE(close.x - GlyphBounds(title).XMax(), TITLE_MARGIN * close.width)
            << shape << ": \"" << title->PlainText() << "\"";
    });
}

// A text nearer a button beside it than the rows' least gap is named, as the special offer's title once stood
// 4 pixels from its close button in Italian: the battle choice's close button planted that near its title's
// last letter, and then a fair margin off it, which is not named.
TEST_F(Layout, ATextNearerAButtonBesideItThanAMarginIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    const Ref<TextGraphic> title =
        Find("HomeBattleSelectionView/Window/Header/Title")->GetSceneObject()->GetComponent<TextGraphic>();
    const Ref<RectTransform> close =
        Cast<RectTransform>(Find("HomeBattleSelectionView/Window/Close")->GetTransform());
    ASSERT_TRUE(title && close);
    struct Case {
        float Gap;
        bool Named;
    };
    for (const Case& planted : {Case{NEAR_GAP, true}, Case{CLEAR_GAP, false}}) {
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SETTLE_S);
                const Vector2 at = close->AnchoredPosition();
                const float scale = close->GetCanvas()->RootCanvas()->ScaleFactor();
                const float shift =
                    (GlyphBounds(title).XMax() + planted.Gap * scale - OnScreen(close).x) / scale;
                close->SetAnchoredPosition(at + Vector2{shift, 0.0f});
                CheckShape(shape);
                close->SetAnchoredPosition(at);
                EXPECT_EQ(IsFound(findings, "too near a button", "HomeBattleSelectionView", shape,
                                  "Header/Title | HomeBattleSelectionView/Window/Close at"),
                          planted.Named)
                    << shape << ", " << planted.Gap << " px: " << testing::PrintToString(findings);
            },
            SCREEN_HEIGHT);
        findings.clear();
    }
}

// An offer's details with its bonus draw open: the draw's few options stand in the middle of their grid, as
// every grid that centres its cards does with fewer than a row.
TEST_F(Layout, AnOffersBonusDrawWithFewOptionsLooksFinishedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
    Settle();
    Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._detailsButton");
    WaitForView("StoreItemDetailsView");
    Settle();
    const auto view = View<StoreItemDetailsView>();
    ASSERT_TRUE(view);
    ASSERT_FALSE(view->Grants().empty());
    // The first grant in view that draws among options opens them.
    for (size_t grant = 0; grant < view->Grants().size(); ++grant) {
        const std::string row =
            "StoreItemDetailsView.GrantsScrollRect/StoreItemOddsPopupListItem[" + std::to_string(grant) + "]";
        if (!IsShowing(row)) {
            break;
        }
        Tap(row);
        Settle();
        if (IsShowing("StoreItemDetailsView.GrantOptionsRoot")) {
            break;
        }
    }
    ASSERT_TRUE(IsShowing("StoreItemDetailsView.GrantOptionsRoot")) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
}

// The list of towers, and each of its towers' maps as a player who is not a VIP sees it, the VIP's instant
// win offered beside its battles.
TEST_F(Layout, TheTowersAndTheirMapsLookFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    GiveTourNames();
    StartAtHome();
    Tap("HomeView.TowerButton");
    WaitForView("TowerSelectView");
    Settle();
    CheckEveryShape();
    const auto rows = [this] {
        return Lists::Filter(
            FindAll<TowerSelectListItem>("TowerSelectView.TowerListScrollRect"),
            [](const Ref<TowerSelectListItem>& row) { return row->IsVisible() && row->TowerMap(); });
    };
    ASSERT_FALSE(rows().empty()) << DescribeScreen();
    Tap(Cast<Component>(rows().front()));
    WaitForView("TowerView");
    WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); }, "the end of a transition");
    Settle();
    Wait(SCROLL_S);
    CheckEveryShape();
    ExpectNoFindings();
}

// The shipment of the first tower, opened from its map, where one offer is locked: the lock darkens the
// offer's picture, and its count, name and price read as the others' do.
TEST_F(Layout, ATowersShipmentWithALockedOfferLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.TowerButton");
    WaitForView("TowerSelectView");
    Settle();
    const auto rows = Lists::Filter(
        FindAll<TowerSelectListItem>("TowerSelectView.TowerListScrollRect"),
        [](const Ref<TowerSelectListItem>& row) { return row->IsVisible() && row->TowerMap(); });
    ASSERT_FALSE(rows.empty()) << DescribeScreen();
    Tap(Cast<Component>(rows.front()));
    WaitForView("TowerView");
    Settle();
    Tap("TowerView.ShipmentButton");
    WaitForView("ShipmentView");
    Settle();
    const auto locks = FindAll<Transform>("ShipmentView.ItemsScrollRect");
    ASSERT_TRUE(std::ranges::any_of(locks,
                                    [](const Ref<Transform>& at) {
                                        return at->GetSceneObject()->Name() == "_lockedContainer" &&
                                               at->GetSceneObject()->IsActiveInHierarchy();
                                    }))
        << "No offer shows locked. " << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
}

// The villains' campaign: its lock, the explanation of a first visit, its map at rest, and each of its
// battles chosen in turn.
TEST_F(Layout, TheVillainsCampaignMapLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.GrandButton");
    WaitForState<CampaignSelectorGameState>();
    // The sandbox keeps the villains locked until the day is over, whatever the player has done: their lock
    // names what they ask for, and then their map is opened as a player who has met it opens it.
    Server().Edit([](Sandbox::World& world) {
        for (const DCampaignAddress& battle : VILLAINS_BATTLES) {
            Sandbox::ProgressAt(world, battle.ToProto());
        }
    });
    TapText("The Villains' Gambit");
    WaitForView("CampaignEntryRequirementsPopupView");
    CheckOnce();
    PressBack();
    WaitUntilGone("CampaignEntryRequirementsPopupView");
    Enter<CampaignGameState>(
        New<CampaignGameState::Context>(VILLAINS_BATTLES[0], CampaignGameState::Context::ViewMode::Map));
    WaitForState<CampaignGameState>();
    // A first visit explains the campaign first.
    WaitForView("CampaignInfoPopupView");
    CheckOnce();
    Tap("CampaignInfoPopupView.CloseHandlers[0]");
    WaitUntilGone("CampaignInfoPopupView");
    Wait(SCROLL_S);
    CheckEveryShape();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    for (const DCampaignAddress& battle : VILLAINS_BATTLES) {
        SCOPED_TRACE(battle.ToString());
        ChooseOnMap(world, battle);
        CheckEveryShape();
    }
    ExpectNoFindings();
}

// A new player's first look at the heroes' map, as it frames the battle that is next, and then with the
// second battle and the third chosen in turn: the map pans each to the middle of what the details leave.
TEST_F(Layout, ANewPlayersCampaignMapWithABattleChosenLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(2);
    StartAtHome();
    OpenHeroesCampaign();
    Wait(SCROLL_S);
    CheckEveryShape();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    for (const DCampaignAddress& battle : NEW_PLAYERS_BATTLES) {
        SCOPED_TRACE(battle.ToString());
        ChooseOnMap(world, battle);
        CheckEveryShape();
        // The battle chosen stands in sight beside its details, and beside its squad rules where it has
        // them, as Moss Bridge once stood under its own: a tap on its middle reaches it.
        const Ref<CampaignBattleTile> tile = world->FindMarker(battle)->BattleTile();
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SCROLL_S);
                ASSERT_TRUE(tile);
                const Ref<SceneObject> hit = GraphicRaycaster::Raycast(OnScreen(tile).Center());
                EXPECT_TRUE(hit && hit->GetTransform()->IsChildOf(*tile->GetTransform()))
                    << shape << ": " << (hit ? PathOf(hit->GetTransform()) : "nothing");
            },
            SCREEN_HEIGHT);
    }
    ExpectNoFindings();
}

// A battle chosen at each edge of the heroes' map, brought into sight as a player drags the map to that edge
// and tapped there, at every shape: the map frames it clear of its details, and of its squad rules where it
// has them, node, stars and name, as the details once covered a battle chosen at the map's end in Italian.
TEST_F(Layout, ABattleChosenAtEachEdgeOfTheMapStandsClearOfItsDetailsAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        for (const DCampaignAddress& battle : HEROES_BATTLES) {
            Sandbox::ProgressAt(world, battle.ToProto()).set_star_level(3);
        }
    });
    StartAtHome();
    const Ref<CampaignWorld> world = OpenTheHeroesMapAt(EDGE_BATTLES[0]);
    AtEveryShape(
        [&](const std::string& shape) {
            for (const DCampaignAddress& battle : EDGE_BATTLES) {
                SCOPED_TRACE(shape + ": " + battle.ToString());
                world->ScrollToAddress(battle, false);
                Wait(SCROLL_S);
                const Ref<CampaignBattleTile> tile = world->FindMarker(battle)->BattleTile();
                ASSERT_TRUE(tile) << "out of sight at its edge";
                // With no battle's details open, as a player has put them away to look over the map.
                Tap(tile);
                WaitUntil(
                    [&] {
                        return IsShowing("CampaignNodeDetailsView.MissionTitleLabel") &&
                               Text("CampaignNodeDetailsView.MissionTitleLabel") == tile->Model().BattleName;
                    },
                    "the battle's details");
                Wait(SCROLL_S);
                Screenshot(Format("campaign_edge_{0}_{1}_{2}_{3}_{4}", battle.CampaignId, battle.MapIndex,
                                  battle.NodeIndex, battle.BattleIndex, shape));
                std::vector<Rect> panels{OnScreen("CampaignNodeDetailsView.Root")};
                if (IsShowing("CampaignNodeDetailsView.BattleRestrictionRoot")) {
                    panels.push_back(OnScreen("CampaignNodeDetailsView.BattleRestrictionRoot"));
                }
                for (const std::string_view part : {"_nodeImage", "_starsRoot", "_titleLabel"}) {
                    const Ref<Transform> shown = tile->GetTransform()->FindDescendant(part);
                    ASSERT_TRUE(shown && shown->GetSceneObject()->IsActiveInHierarchy()) << part;
                    const Rect bounds = OnScreen(shown);
                    for (const Rect& panel : panels) {
                        EXPECT_FALSE(Overlap(bounds, panel)) << part << " under the details";
                    }
                    EXPECT_TRUE(bounds.x >= -TOLERANCE && bounds.XMax() <= Screen::Size().x + TOLERANCE)
                        << part << " off the screen";
                }
                PressBack();
                WaitUntilGone("CampaignNodeDetailsView");
            }
        },
        SCREEN_HEIGHT);
}

// Moss Bridge chosen straight from a new player's first look at the map, as a player who looks ahead does:
// the map frames it beside its details and its squad rules, whose description is as tall as its lines and
// whose heroes get the whole rows that the room left holds. The battles that the rules stand over pass wholly
// under them, the pills of their bonuses included, as Cinder Gate's once stood across their top edge.
TEST_F(Layout, ABattleWithSquadRulesChosenAtTheMapsOpeningLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(2);
    StartAtHome();
    OpenHeroesCampaign();
    Wait(SCROLL_S);
    ChooseOnMap(CampaignWorldShown(), MOSS_BRIDGE);
    CheckEveryShape();
    ExpectNoFindings();
    // Its description as tall as its one line and its rule's one line leave the room of two rows of three
    // heroes at the wide shapes, and of all four at 4:3, whose height holds every hero; and the map keeps a
    // fair share of the screen between the two panels, at 4:3 too.
    const Ref<Component> list = Find("CampaignNodeDetailsView.AllowedUnitsScrollRect");
    const Ref<Component> rules = Find("CampaignNodeDetailsView.BattleRestrictionRoot");
    const Ref<Component> details = Find("CampaignNodeDetailsView.Root");
    const Ref<CampaignWorld> world = CampaignWorldShown();
    const std::map<std::string, size_t> rows{{"16x9", 2}, {"20x9", 2}, {"4x3", 4}};
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SCROLL_S);
            const Rect panel = OnScreen(rules);
            EXPECT_GE(OnScreen(details).x - panel.XMax(), MAP_SHARE_BETWEEN_PANELS * Screen::Size().x)
                << shape;
            for (const Ref<CampaignBattleTile>& tile : world->GetComponentsInChildren<CampaignBattleTile>()) {
                for (const Ref<Transform>& part :
                     tile->GetSceneObject()->GetComponentsInChildren<Transform>()) {
                    if (part->GetSceneObject()->Name() != "_bonusLootContainer") {
                        continue;
                    }
                    // What the zoomed map's mask hides shows nowhere.
                    const Rect pill = Unmasked(part, OnScreen(part));
                    if (pill.IsEmpty()) {
                        continue;
                    }
                    const Rect under = pill.Intersection(panel);
                    const bool isCut =
                        under.width > TOLERANCE && under.height > TOLERANCE &&
                        (under.width < pill.width - TOLERANCE || under.height < pill.height - TOLERANCE);
                    EXPECT_FALSE(isCut) << shape << ": " << PathOf(part);
                }
            }
            const Rect shown = OnScreen(list);
            std::set<int> whole;
            for (const Ref<BattleRestrictionUnitListItem>& row :
                 list->GetSceneObject()->GetComponentsInChildren<BattleRestrictionUnitListItem>()) {
                const Rect card = OnScreen(row);
                if (row->GetSceneObject()->IsActiveInHierarchy() && shown.Contains(card.Min()) &&
                    shown.Contains(card.Max())) {
                    whole.insert(static_cast<int>(std::lround(card.y)));
                }
            }
            EXPECT_EQ(whole.size(), rows.at(shape)) << shape;
        },
        SCREEN_HEIGHT);
}

// What the check missed on the squad rules of Moss Bridge, planted again: the text area at its full height
// above heroes whose rows it cuts, and the "Required" ribbon raised past the list's top.
TEST_F(Layout, RowsCutBesideRoomAndARibbonCutByItsListAreNamed) {
    AllowErrors();
    SetLevel(2);
    StartAtHome();
    OpenHeroesCampaign();
    Wait(SCROLL_S);
    ChooseOnMap(CampaignWorldShown(), MOSS_BRIDGE);
    const Ref<Transform> details = Find("CampaignNodeDetailsView.Root")->GetTransform()->Parent();
    // The panel fits itself again at each shape; these stand as planted.
    details->Parent()->GetSceneObject()->GetComponent<CampaignNodeDetailsViewComponent>()->Resized.Clear();
    const Ref<LayoutElement> textArea = Find("CampaignNodeDetailsView.RestrictionsLabelScrollRect")
                                            ->GetSceneObject()
                                            ->GetComponent<LayoutElement>();
    ASSERT_TRUE(textArea);
    textArea->SetMinHeight(FULL_TEXT_AREA);
    textArea->SetPreferredHeight(FULL_TEXT_AREA);
    int ribbons = 0;
    for (const Ref<BattleRestrictionUnitListItem>& row :
         Find("CampaignNodeDetailsView.AllowedUnitsScrollRect")
             ->GetSceneObject()
             ->GetComponentsInChildren<BattleRestrictionUnitListItem>()) {
        for (const Ref<TextGraphic>& label : row->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (label->GetSceneObject()->Name() == "_requiredLabel" && label->IsActiveAndEnabled()) {
                // Where the ribbon once stood, at the card's top between its badges, and raised from there.
                const Ref<RectTransform> ribbon = Cast<RectTransform>(label->GetTransform()->Parent());
                ribbon->SetAnchorMin({0.5f, 1.0f});
                ribbon->SetAnchorMax({0.5f, 1.0f});
                ribbon->SetPivot({0.5f, 1.0f});
                ribbon->SetSizeDelta(ONCE_RIBBON_SIZE);
                ribbon->SetAnchoredPosition(ONCE_RIBBON_PLACE + Vector2{0.0f, RAISED_RIBBON});
                ++ribbons;
            }
        }
    }
    ASSERT_GT(ribbons, 0);
    CheckEveryShape();
    const auto found = [&](std::string_view kind, std::string_view shape, std::string_view part) {
        return IsFound(findings, kind, "CampaignNodeDetailsView", shape, part);
    };
    for (const std::string_view shape : {"16x9", "20x9"}) {
        EXPECT_TRUE(found("rows cut beside room", shape, "AllowedUnitsScrollRect"))
            << shape << ": " << testing::PrintToString(findings);
    }
    // Where the squad rules leave the first row whole, its ribbon stands past the list's top.
    EXPECT_TRUE(found("cut by its list", "4x3", "_requiredLabel")) << testing::PrintToString(findings);
}

// What the check once missed beside a battle's details, planted again: the details stand a few units in from
// the screen's right edge, and a battle of the map beyond them stands under their edge, so that its card's
// edge shows in the strip between the details and the screen's edge, though its texts and icons do not.
TEST_F(Layout, ASliverOfTheMapBesideABattlesDetailsIsNamedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    OpenHeroesCampaign();
    Wait(SCROLL_S);
    const Ref<RectTransform> details =
        Cast<RectTransform>(Find("CampaignNodeDetailsView.Root")->GetTransform()->Parent());
    ASSERT_TRUE(details);
    details->SetAnchoredPosition(details->AnchoredPosition() - Vector2{SLIVER_INSET, 0.0f});
    const Ref<CampaignWorld> world = CampaignWorldShown();
    const Ref<Transform> beyond = world->FindMarker(BEYOND_THE_DETAILS)->GetTransform();
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            // The map frames the battle chosen so that no tile stands across the details' edges, which at
            // some shapes leaves this one out of sight: bring it into sight first.
            if (!world->FindMarker(BEYOND_THE_DETAILS)->BattleTile()) {
                world->ScrollToAddress(BEYOND_THE_DETAILS, true);
                Wait(SCROLL_S);
            }
            const Ref<CampaignBattleTile> tile = world->FindMarker(BEYOND_THE_DETAILS)->BattleTile();
            ASSERT_TRUE(tile) << shape;
            // The card's right edge a little into the strip, short of the energy's icon at its right.
            const Rect card = OnScreen(tile);
            const float perUnit = card.width / Cast<RectTransform>(tile->GetTransform())->GetRect().width;
            const float edge = Screen::Size().x - SLIVER_INSET * perUnit * EDGE_SHARE_IN_THE_STRIP;
            beyond->SetLocalPosition(beyond->LocalPosition() +
                                     Vector3((edge - card.XMax()) / perUnit, 0.0f, 0.0f));
            Wait(SETTLE_S);
            CheckShape(shape);
            const std::string named =
                Format("a sliver beside a panel: CampaignNodeDetailsView at {0}: ", shape);
            EXPECT_TRUE(std::ranges::any_of(
                findings,
                [&](const std::string& finding) {
                    return finding.starts_with(named) &&
                           finding.find("/BattleTile/Panel |") != std::string::npos &&
                           finding.find("CampaignNodeDetailsView/Rect/Root") != std::string::npos;
                }))
                << shape << ": " << testing::PrintToString(findings);
        },
        SCREEN_HEIGHT);
}

// What the check once missed, planted again: a button smaller than a finger, as the stamp card's info button
// once was, and the badge of an activity's row that its list cut at the top, as the season's activities once
// did theirs.
TEST_F(Layout, AButtonTooSmallToTapAndABadgeCutByItsListAreNamedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    const Ref<Transform> inbox = Find("HomeView.InboxButton")->GetTransform();
    inbox->SetLocalScale(SHRUNK_BUTTON);
    CheckEveryShape();
    inbox->SetLocalScale(Vector3::One());
    Tap("HomeView.DailyActivityButton");
    WaitForView("DailyActivityView");
    Settle();
    int badges = 0;
    for (const Ref<PlayerActivityListItem>& row :
         FindAll<PlayerActivityListItem>("DailyActivityView.ActivityScrollRect")) {
        const Ref<Transform> badge = row->GetTransform()->FindDescendant("_badge");
        if (badge && badge->GetSceneObject()->IsActiveInHierarchy()) {
            const Ref<RectTransform> rect = Cast<RectTransform>(badge);
            rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2{0.0f, RAISED_BADGE});
            ++badges;
        }
    }
    ASSERT_GT(badges, 0);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "too small to tap", "HomeView", "InboxButton");
    ExpectFoundAtEveryShape(findings, "cut by its list", "DailyActivityView", "_badge");
}

// A member of a club whose mate has answered the request for more tries of the heroes' battle that may be
// tried only so often, once its tries are used up: the club's help beside the refresh, on the battle's
// details and on the battle's row of the finder of a unit's shards.
TEST_F(Layout, TheClubsHelpBesideAUsedUpBattleLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, LIMITED_BATTLE.ToProto());
        progress.set_limited_attempt_count(3);
        progress.set_limited_attempt_reset_time(world.DayEnd());
        Sandbox::JoinFirstSampleClub(world);
        Sandbox::PostAnsweredSupport(world, serverproto::CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT);
    });
    StartAtHome();
    OpenHeroesCampaign();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    ChooseOnMap(world, LIMITED_BATTLE);
    ASSERT_TRUE(IsShowing("CampaignNodeDetailsView.ClubSupportRequestButton"));
    ASSERT_TRUE(IsShowing("CampaignNodeDetailsView.ClubSupportRequestButton._timeLabel"));
    CheckEveryShape();

    Enter<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(Get<PlayerDomainController>()->Record().id(), Sample::BRINDLE));
    WaitForView("UnitDetailsView");
    Settle();
    Tap("UnitDetailsView.PromotionMaterialButton");
    WaitForView("InventoryItemDetailsView");
    Tap("InventoryItemDetailsView.FindButton");
    WaitForState<ItemFindGameState>();
    WaitForView("ItemFindView");
    Settle();
    const auto list = Cast<WrappedScrollRect>(Find("ItemFindView.ItemFindScrollRect"));
    ASSERT_TRUE(list);
    const auto helpedRow = [&]() -> Ref<ItemFindListItem> {
        for (const Ref<ItemFindListItem>& row :
             FindAll<ItemFindListItem>("ItemFindView.ItemFindScrollRect")) {
            if (row->IsVisible() && row->ListItemDataIndex() >= 0 && row->CampaignIdentifier() &&
                DCampaignAddress::FromProto(*row->CampaignIdentifier()) == LIMITED_BATTLE) {
                return row;
            }
        }
        return nullptr;
    };
    for (int at = 0; at < list->DataCount() && !helpedRow(); ++at) {
        list->GoToIndex(at);
        Wait(SECOND_PICTURE_S);
    }
    const Ref<ItemFindListItem> row = helpedRow();
    ASSERT_TRUE(row) << "the battle is not listed";
    list->GoToIndex(row->ListItemDataIndex());
    Settle();
    const auto helps = FindAll<ClubSupportRequestButton>("ItemFindView.ItemFindScrollRect");
    ASSERT_TRUE(std::ranges::any_of(helps, [](const Ref<ClubSupportRequestButton>& help) {
        return help->GetSceneObject()->IsActiveInHierarchy();
    })) << "no row shows the club's help";
    CheckEveryShape();
    ExpectNoFindings();

    // The attempts' panels as narrow as they once were, too narrow for their words beside their clocks.
    findings.clear();
    for (const Ref<ItemFindListItem>& each : FindAll<ItemFindListItem>("ItemFindView.ItemFindScrollRect")) {
        const Ref<RectTransform> attempts =
            Cast<RectTransform>(each->GetTransform()->FindDescendant("_limitedAttemptsRoot"));
        attempts->SetSizeDelta(attempts->SizeDelta() - ATTEMPTS_ONCE_NARROWER);
    }
    onlyShapes = {"16x9"};
    CheckEveryShape();
    onlyShapes.clear();
    EXPECT_TRUE(std::ranges::any_of(findings, [](const std::string& finding) {
        return finding.starts_with("squeezed by its row: ItemFindView") &&
               finding.find("_limitedAttemptLabel |") != std::string::npos;
    })) << testing::PrintToString(findings);
    findings.clear();
}

// The finder of Tolla's shards in Russian, whose offers' "Buy" shrinks to fill the room left of a price in
// gems: it stands clear of the gem at every shape. With the gem put back where it once stood, flush with the
// room of the words, the words touch it.
TEST_F(Layout, ACostButtonsWordsStandClearOfItsCostAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    ChooseLanguage(GameLanguage::Russian);
    ASSERT_FALSE(HasFatalFailure());
    Enter<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(Get<PlayerDomainController>()->Record().id(), Sample::TOLLA));
    WaitForView("UnitDetailsView");
    Settle();
    Tap("UnitDetailsView.PromotionMaterialButton");
    WaitForView("InventoryItemDetailsView");
    Tap("InventoryItemDetailsView.FindButton");
    WaitForState<ItemFindGameState>();
    WaitForView("ItemFindView");
    Settle();
    const auto buttons = FindAll<Tessark::UI::CostButton>("ItemFindView.ItemFindScrollRect");
    ASSERT_TRUE(std::ranges::any_of(buttons, [](const Ref<Tessark::UI::CostButton>& button) {
        return button->IsActiveAndEnabled() && button->CostImage()->IsActiveAndEnabled();
    })) << "no offer shows its price";
    CheckEveryShape();
    // The battles, whose instant wins are priced too, at the list's end.
    const auto list = Cast<WrappedScrollRect>(Find("ItemFindView.ItemFindScrollRect"));
    ASSERT_TRUE(list);
    list->GoToIndex(list->DataCount() - 1);
    Settle();
    CheckEveryShape();
    ExpectNoFindings();

    findings.clear();
    const Padding margin = buttons.front()->CostLabel()->Margin();
    const float at = buttons.front()->CostImage()->GetRectTransform()->AnchoredPosition().x;
    const auto placeIcons = [&](float left, float iconAt) {
        for (const Ref<Tessark::UI::CostButton>& button : buttons) {
            const Ref<RectTransform> icon = button->CostImage()->GetRectTransform();
            Padding placed = margin;
            placed.Left = left;
            button->CostLabel()->SetMargin(placed);
            icon->SetAnchoredPosition({iconAt, icon->AnchoredPosition().y});
            button->OnRectResized();
        }
        Settle();
    };
    list->GoToIndex(0);
    placeIcons(buttons.front()->CostImage()->GetRectTransform()->Width(), 0.0f);
    CheckEveryShape();
    EXPECT_TRUE(std::ranges::any_of(findings, [](const std::string& finding) {
        return finding.starts_with("words touch their cost: ItemFindView") &&
               finding.find("CostImage") != std::string::npos;
    })) << testing::PrintToString(findings);
    findings.clear();
    placeIcons(margin.Left, at);
    CheckEveryShape();
    ExpectNoFindings();
}

// A member of a club in the dungeon with the floor that they stand on chosen: its details stand at the right,
// over the attempts, and clear of the VIP button. Where that button stood once, the details covered all but
// its left third, though a tap in its middle still reached it.
TEST_F(Layout, TheDungeonsChosenFloorLeavesItsButtonsWholeAtEveryShape) {
    StartInTheSampleClub();
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    Settle();
    const auto maps = Cast<WrappedScrollRect>(Find("ClubDungeonView.MapsScrollList"));
    ASSERT_TRUE(maps);
    const auto map = Cast<ClubDungeonMapListItem>(maps->GetItem(0));
    ASSERT_TRUE(map && map->MapWidget()) << "the first map is not shown";
    // The sample player stands on the first map's third floor.
    Tap(map->MapWidget()->Nodes().at(PLAYERS_FLOOR)->SelectButton());
    WaitForView("CampaignNodeDetailsView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();

    findings.clear();
    const Ref<RectTransform> vip = Cast<RectTransform>(Find("ClubDungeonView.VIPButton")->GetTransform());
    vip->SetAnchoredPosition(vip->AnchoredPosition() + VIP_ONCE_FURTHER_RIGHT);
    onlyShapes = {"16x9"};
    CheckEveryShape();
    EXPECT_TRUE(std::ranges::any_of(findings, [](const std::string& finding) {
        return finding.starts_with("partly covered: ") && finding.find("VIPButton |") != std::string::npos &&
               finding.find("CampaignNodeDetailsView") != std::string::npos;
    })) << testing::PrintToString(findings);
}

// The founding of a club, whose first crest is a square picture on a round disc, a limited-time arena's
// lobby, whose Units and Rewards buttons stand side by side, and the arena's join. Each looks finished at
// every shape; with the crest grown back to the size it once had, its corners stand past the disc, with
// Rewards set as large as a primary button's words, they stand out beside Units, and with the join's window
// held as short as it was, its last button hangs past the window's bottom.
TEST_F(Layout, ACrestPastItsDiscOddWordsAndAButtonPastItsWindowAreNamed) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Tap("ClubListView.CreateClubButton");
    WaitForView("ClubCreateView");
    CheckOnce();
    ExpectNoFindings();
    const Ref<RectTransform> crest = Cast<RectTransform>(Find("ClubCreateView.AvatarImage")->GetTransform());
    crest->SetOffsets(crest->OffsetMin() - CREST_ONCE_LARGER, crest->OffsetMax() + CREST_ONCE_LARGER);
    onlyShapes = {"16x9"};
    CheckEveryShape();
    onlyShapes.clear();
    const auto found = [&](std::string_view kind, std::string_view part) {
        return std::ranges::any_of(findings, [&](const std::string& finding) {
            return finding.starts_with(kind) && finding.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(found("corner past its face: ClubCreateView", "AvatarImage"))
        << testing::PrintToString(findings);
    findings.clear();
    PressBack();
    WaitUntilGone("ClubCreateView");
    ComeHome(SOCIAL_STOP);

    // The sample limited-time arena opens a little after the day's schedule was made.
    Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + 60)));
    const auto rows = OpenPvpModes();
    ASSERT_GE(rows.size(), 2U);
    // The hub with the limited-time arena's card, and the badge at its corner.
    CheckOnce();
    Tap(rows[1]->LtaButton());
    WaitForView("LtaPvpLobbyView");
    CheckOnce();
    ExpectNoFindings();
    findings.clear();
    for (const char* words : {"LtaPvpLobbyView.RewardsRoot", "LtaPvpLobbyView.LeaderBoardRoot"}) {
        Find(words)->GetSceneObject()->GetComponent<TextGraphic>()->SetFontSize(PRIMARY_WORDS);
    }
    onlyShapes = {"16x9"};
    CheckEveryShape();
    EXPECT_TRUE(found("words at other sizes: ", "LtaPvpLobbyView/Rect/AllElements/UnitsButton"))
        << testing::PrintToString(findings);

    // The arena's join, as tall as what it holds; then held shorter, as its fixed window once was, with its
    // body left unclipped.
    findings.clear();
    onlyShapes.clear();
    Tap("LtaSquadSelectView.FooterView._battleButton");
    WaitForView("LtaJoinPopUpView");
    CheckOnce();
    ExpectNoFindings();
    const Ref<Component> body = Find("LtaJoinPopUpView/Window/BodyView");
    const Ref<ViewportFit> fit = body->GetSceneObject()->GetComponent<ViewportFit>();
    ASSERT_TRUE(fit) << "the join is as tall as what it holds";
    fit->SetMost(Cast<RectTransform>(body->GetTransform())->Height() - JOIN_ONCE_SHORTER);
    body->GetSceneObject()->GetComponent<RectMask>()->SetEnabled(false);
    Settle();
    onlyShapes = {"16x9"};
    CheckEveryShape();
    EXPECT_TRUE(found("past its window: LtaJoinPopUpView", "EventInfoButton"))
        << testing::PrintToString(findings);
}

// The hill's lobby, whose paid skip of the rest once stood 254 units wide beside the video's and broke its
// name over two lines beside its price: put back so, with its words let to break, it is named at every shape.
TEST_F(Layout, AButtonsNameBrokenOverTwoLinesIsNamedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
              "the opponents");
    const Ref<LayoutElement> skip =
        Find("KothLobbyView.RefreshCooldownButton")->GetSceneObject()->GetComponent<LayoutElement>();
    const Ref<TextGraphic> name =
        Find("KothLobbyView.RefreshCooldownButton.Label")->GetSceneObject()->GetComponent<TextGraphic>();
    ASSERT_TRUE(skip && name);
    const float width = skip->GetRectTransform()->Size().x;
    const auto setWidth = [&](float units) {
        skip->SetMinWidth(units);
        skip->SetPreferredWidth(units);
    };
    setWidth(SKIP_ONCE_WIDE);
    name->SetWrap(true);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "words on two lines", "KothLobbyView", "RefreshCooldownButton/Label");
    findings.clear();
    setWidth(width);
    name->SetWrap(false);
    CheckEveryShape();
    ExpectNoFindings();
}

// The arena hub's card in Japanese, whose account of the arena,
// "ほかのプレイヤーの部隊と戦ってリーグを駆け上がろう。", has no spaces and was taken for a button's name of
// one word broken over two lines: it wraps as the sentence it is at every shape, and the hill's paid skip,
// "今すぐ攻撃" (attack now), let to break in a button too narrow for it, is named in Japanese as its English
// name is.
TEST_F(Layout, InJapaneseACardsSentenceWrapsAndAButtonsNameBrokenOverTwoLinesIsNamed) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GameLanguage::Japanese));
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.PvpButton");
    WaitForView("PvpModeView");
    Settle();
    const auto texts = FindAll<TextGraphic>("PvpModeView.PvpModeScrollRect");
    const auto sentence = std::ranges::find(texts, Localize("PVP_MODE_ARENA_INFO"), &TextGraphic::PlainText);
    ASSERT_NE(sentence, texts.end()) << DescribeScreen();
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            EXPECT_GT((*sentence)->CurrentLayout().LineCount(), 1) << shape;
            CheckShape(shape);
        },
        SCREEN_HEIGHT);
    EXPECT_FALSE(std::ranges::any_of(findings, [](const std::string& finding) {
        return finding.starts_with("words on two lines");
    })) << testing::PrintToString(findings);
    ExpectNoFindings();

    ComeHome("HomeView/BattleButton");
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
              "the opponents");
    const Ref<LayoutElement> skip =
        Find("KothLobbyView.RefreshCooldownButton")->GetSceneObject()->GetComponent<LayoutElement>();
    const Ref<TextGraphic> name =
        Find("KothLobbyView.RefreshCooldownButton.Label")->GetSceneObject()->GetComponent<TextGraphic>();
    ASSERT_TRUE(skip && name);
    ASSERT_EQ(name->PlainText(), Localize("KOTH_LOBBY_CLEAR_COOLDOWN"));
    skip->SetMinWidth(SKIP_ONCE_WIDE);
    skip->SetPreferredWidth(SKIP_ONCE_WIDE);
    name->SetWrap(true);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "words on two lines", "KothLobbyView", "RefreshCooldownButton/Label");
}

// The hill's lobby, whose opponents' small unit cards once cut their level word short, "Le… 40": the words
// held at twice their size, which their share of the card's foot has no room for at any shape, however large
// the room of a taller screen lets the cards stand, are named at every shape as cut short, for all that their
// template ends them in an ellipsis, and then, as they are, shrunk to fit.
TEST_F(Layout, AWordThatItsEllipsisCutsShortIsNamedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
              "the opponents");
    struct Held {
        Ref<TextGraphic> label;
        float size;
        float smallest;
    };
    std::vector<Held> words;
    const Ref<Transform> opponents = Find("KothLobbyView.OpponentWidgets[0]")->GetTransform()->Parent();
    for (const Ref<TextGraphic>& label :
         opponents->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
        if (label->GetSceneObject()->Name() == "_levelLabel" &&
            label->PlainText() == Localize("UNIT_LEVEL") && label->IsActiveAndEnabled()) {
            const std::optional<Field> smallest = FindField(*label, "_minFontSize");
            ASSERT_TRUE(smallest && smallest->value.As<float>());
            words.push_back({label, label->FontSize(), *smallest->value.As<float>()});
            label->SetFontSize(2.0f * label->FontSize());
            label->SetMinFontSize(label->FontSize());
        }
    }
    ASSERT_FALSE(words.empty()) << DescribeScreen();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "cut short", "KothLobbyView", "/_levelLabel | ");
    findings.clear();
    for (const Held& word : words) {
        word.label->SetFontSize(word.size);
        word.label->SetMinFontSize(word.smallest);
    }
    CheckEveryShape();
    ExpectNoFindings();
}

// A word that its box shrinks below what a player reads is named where it is drawn so, and only there: the
// hill's opponents' squads, their cards held as small as they once stood, 72 units wide in one line of five,
// whose "Level" shrinks to 14 units, 14 pixels of a screen 1080 high at 16:9 and 20:9 and 10.6 at 4:3, whose
// canvas stands 1440 high; and at no shape as the squads stand now, in lines of larger cards.
TEST_F(Layout, AWordShrunkPastReadingIsNamedWhereItIsDrawnSo) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
              "the opponents");
    Settle();
    constexpr Vector2 ONCE_SMALL{72.0f, 100.0f};
    const Ref<GridLayout> squad = Find("KothLobbyView.OpponentWidgets[0]._unitListItems[0]")
                                      ->GetTransform()
                                      ->Parent()
                                      ->GetSceneObject()
                                      ->GetComponent<GridLayout>();
    ASSERT_TRUE(squad && squad->FitsCells()) << DescribeScreen();
    const Vector2 shape = squad->CellSize();
    squad->SetCellSize(ONCE_SMALL);
    squad->SetMostCellSize(ONCE_SMALL);
    Settle();
    CheckEveryShape();
    EXPECT_TRUE(IsFound(findings, "too small to read", "KothLobbyView", "4x3", "/_levelLabel | \"Level\""))
        << testing::PrintToString(findings);
    for (const std::string_view shape : {"16x9", "20x9"}) {
        EXPECT_FALSE(IsFound(findings, "too small to read", "KothLobbyView", shape))
            << shape << ": " << testing::PrintToString(findings);
    }
    findings.clear();
    squad->SetCellSize(shape);
    squad->SetMostCellSize(2.0f * shape);
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
}

// The arena's hub, and its ranked arena's lobby over the squad screen, with the chat beside them.
TEST_F(Layout, TheArenasLobbyOverItsSquadLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    OpenPvpModes();
    CheckOnce();
    const auto rows = FindAll<PvpModeListItem>("PvpModeView.PvpModeScrollRect");
    ASSERT_FALSE(rows.empty());
    Tap(rows.front()->PvpButton());
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("PvpLobbyView"); }, "the lobby");
    CheckOnce();
    ExpectNoFindings();
}

void Layout::CheckEveryModesResults() {
    SetLevel(30);
    StartAtHome();
    // The limited-time arena's lobby reads the arena.
    OpenLimitedTimeArenaLobby();
    const auto arena = Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(arena) << "the sample arena is not open";
    using Ended = BattleUpdate::BattleEnded;
    const auto loot = [] {
        const auto delta = NewMessage<Serverproto::InventoryDelta>();
        Serverproto::InventoryItem& gold = *delta->add_items();
        gold.set_id(Sample::GOLD);
        gold.set_count(300);
        Serverproto::InventoryItem& pages = *delta->add_items();
        pages.set_id(Sample::ABILITY_PAGE);
        pages.set_count(2);
        return delta;
    };
    const auto check = [&](const std::string& results) {
        SCOPED_TRACE(results);
        WaitForView(results);
        CheckOnce();
        ASSERT_FALSE(HasFatalFailure());
    };
    for (const bool victory : {true, false}) {
        const Ended::Reason reason = victory ? Ended::Default : Ended::TurnLimitReached;
        const std::string outcome = victory ? "Victory" : "Defeat";
        Enter<BattleResultsGameState>(
            New<BattleResultsGameState::TransitionContext>(victory, reason, 2, loot(), std::nullopt, true));
        check("Battle" + outcome + "View");

        // In the same league, and from copper into silver or back.
        Enter<PvpBattleResultsGameState>(New<PvpBattleResultsGameState::TransitionContext>(
            victory, reason, loot(), victory ? 250 : 290, victory ? 280 : 260, 2, std::nullopt,
            NewMessage<Serverproto::PvpTakeoverResultResponse>()));
        check("PvpBattleResults" + outcome + "View");
        Enter<PvpBattleResultsGameState>(New<PvpBattleResultsGameState::TransitionContext>(
            victory, reason, loot(), victory ? 590 : 610, victory ? 620 : 590, 3, std::nullopt,
            NewMessage<Serverproto::PvpTakeoverResultResponse>()));
        check("PvpBattleResultsRankView");

        Enter<KothBattleResultsGameState>(New<KothBattleResultsGameState::TransitionContext>(
            victory, reason, victory ? 40 : 52, victory ? 12 : 0));
        check("KothBattleResults" + outcome + "View");

        const auto opponent = NewMessage<Serverproto::PlayerProfileSimple>();
        opponent->set_id("player-rival");
        opponent->set_username("Maribel Quillfeather");
        opponent->set_level(27);
        opponent->set_club_name("Lantern Keepers");
        Enter<SocialPvpBattleResultsGameState>(New<SocialPvpBattleResultsGameState::TransitionContext>(
            victory, reason, loot(), victory ? 3 : 1, std::nullopt,
            NewMessage<Serverproto::PvpTakeoverResultResponse>(), opponent));
        WaitForView("SocialPvpBattleResultsView");
        check("SocialPvpBattleResults" + outcome + "View");
    }
    // The two squads, one of the rival's heroes fallen, and the points of the battle.
    using Context = LtaPvpBattleResultsGameState::TransitionContext;
    const Serverproto::Player& record = Get<PlayerDomainController>()->Record();
    const auto local = NewMessage<Serverproto::PlayerProfileSimple>();
    local->set_id(record.id());
    local->set_username(record.username());
    local->set_level(30);
    local->set_avatar_id(record.avatar_id());
    const auto other = NewMessage<Serverproto::PlayerProfileSimple>();
    other->set_id("player-rival");
    other->set_username("Maribel Quillfeather");
    other->set_level(28);
    other->set_avatar_id(record.avatar_id());
    other->set_club_name("Lantern Keepers");
    const auto squad = [this](std::initializer_list<uint64_t> heroes) {
        Context::Units units;
        uint32_t id = 0;
        for (const uint64_t hero : heroes) {
            const auto unit = NewMessage<BattleBootstrap::Unit>();
            unit->set_definition_id(hero);
            unit->set_icon(std::string(GamedataExtensions::GetIcon(
                Get<GamedataDomainController>()->GetUnitDefinition(hero), nullptr)));
            unit->set_level(30);
            unit->set_rarity(3);
            unit->set_bootstrap_unique_id(++id);
            units.push_back(unit);
        }
        return units;
    };
    const auto fallen = NewMessage<BattleUpdate::DeathReport>();
    fallen->set_player_id(2);
    fallen->set_entity_id(1);
    Context::Points points;
    for (const auto& [type, count] : {std::pair{1, 50}, {2, 30}, {5, 20}}) {
        const auto each = NewMessage<Serverproto::CombatPoints>();
        each->set_type(type);
        each->set_points(count);
        points.push_back(each);
    }
    for (const auto& [victory, draw] : {std::pair{true, false}, {false, false}, {false, true}}) {
        const auto results = New<Context>(arena, victory, draw, local, other,
                                          squad({Sample::BRINDLE, Sample::TOLLA, Sample::WRENNA}),
                                          squad({Sample::PASK, Sample::ORRUN, Sample::VASK}),
                                          Context::DeathReports{fallen}, points, nullptr, std::nullopt);
        results->LocalPlayerId = 1;
        results->OtherPlayerId = 2;
        Enter<LtaPvpBattleResultsGameState>(results);
        WaitForView("LtaPvpBattleResultsView");
        CheckEveryShape();
        ASSERT_FALSE(HasFatalFailure());
    }
}

// Every mode's results, won and lost, as the end of its battle enters them: the campaign's, the arena's with
// a change of league, the hill's, a friendly challenge's and a limited-time arena's, won, lost and drawn.
TEST_F(Layout, EveryModesResultsLookFinishedAtEveryShape) {
    AllowErrors();
    CheckEveryModesResults();
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

/// The battles of every mode, by the names of their ways in. CI plays a sample, of the arena's banner of two
/// players and of the raid's boss; LAYOUT_BATTLES=all plays every one, LAYOUT_BATTLE=Name one.
constexpr std::string_view BATTLE_MODES[] = {"Campaign", "Tower", "Arena",      "Hill",
                                             "Dungeon",  "Raid",  "Expedition", "LimitedTimeArena"};
constexpr std::string_view BATTLE_MODES_SAMPLE[] = {"Hill", "Raid"};
constexpr DCampaignAddress HEROES_FIRST_BATTLE{BattleWays::HERO_CAMPAIGN, 0, 1, 0};

std::vector<std::string> BattleModes() {
    if (const char* one = std::getenv("LAYOUT_BATTLE")) {
        return {one};
    }
    const bool all = std::getenv("LAYOUT_BATTLES") != nullptr;
    std::vector<std::string> modes;
    for (const std::string_view mode : all ? std::span<const std::string_view>(BATTLE_MODES)
                                           : std::span<const std::string_view>(BATTLE_MODES_SAMPLE)) {
        modes.emplace_back(mode);
    }
    return modes;
}

class BattleLayout : public Layout, public testing::WithParamInterface<std::string> {
protected:
    /// The language that LAYOUT_LANGUAGE names, as the phone's own, so that the game starts in it: each way
    /// into a battle starts the game itself, at home. None when it is unset.
    std::optional<GameLanguage> SpeakTourLanguage() {
        const char* name = std::getenv("LAYOUT_LANGUAGE");
        if (name == nullptr) {
            return std::nullopt;
        }
        const std::optional<GameLanguage> language = ParseEnum<GameLanguage>(name);
        if (!language) {
            throw std::runtime_error(std::string("LAYOUT_LANGUAGE names no language: ") + name);
        }
        SetTheDeviceTo(*language);
        return language;
    }

    /// Takes the way into the mode's battle that a player takes, to its squad screen, and gives the button
    /// that starts the battle.
    std::string OpenSquad(const std::string& mode) {
        if (mode == "Campaign") {
            OpenCampaignSquad(HEROES_FIRST_BATTLE);
            return "SquadSelectView.BattleButton";
        }
        const std::map<std::string, std::string (BattleLayout::*)()> ways{
            {"Tower", &BattleLayout::OpenTowerFloorSquad},
            {"Arena", &BattleLayout::OpenArenaSquad},
            {"Hill", &BattleLayout::OpenKothSquad},
            {"Dungeon", &BattleLayout::OpenClubDungeonSquad},
            {"Raid", &BattleLayout::OpenRaidSquad},
            {"Expedition", &BattleLayout::OpenExpeditionSquad},
            {"LimitedTimeArena", &BattleLayout::OpenLimitedTimeArenaSquad},
        };
        const auto way = ways.find(mode);
        if (way == ways.end()) {
            throw std::runtime_error("no way into a battle of " + mode);
        }
        return (this->*way->second)();
    }
};

// The twin of the results' case: the battle screen of each mode, as its first turn begins, with auto battle
// on at the next speed, and with its menu open, at every shape.
TEST_P(BattleLayout, AModesBattleScreenLooksFinishedAtEveryShape) {
    AllowErrors();
    const std::optional<GameLanguage> language = SpeakTourLanguage();
    const std::string button = OpenSquad(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    if (language) {
        ASSERT_EQ(Get<GameLanguageManager>()->Language(), *language);
    }
    CheckOnce();
    Tap(button);
    WaitUntil([this] { return IsFighting(); }, "the battle");
    ASSERT_TRUE(WaitForTurn()) << "the battle ends before the player's first turn. " << DescribeScreen();
    // The hand and the bars slide in as the turn begins.
    Wait(HUD_SLIDE_S);
    CheckEveryShape();
    if (IsShowing("BattleAutoBattleView.MenuButton")) {
        Tap("BattleAutoBattleView.MenuButton");
        CheckOnce();
        Tap("BattleMenuView.ResumeButton");
    }
    if (IsShowing("BattleAutoBattleView.SpeedButton")) {
        Tap("BattleAutoBattleView.SpeedButton");
    }
    if (IsShowing("BattleAutoBattleView.PlayToggle")) {
        Tap("BattleAutoBattleView.PlayToggle");
        Wait(SETTLE_S);
        CheckEveryShape();
    }
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Mode, BattleLayout, testing::ValuesIn(BattleModes()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// A member of a club: the club's hub, its war and its dungeon, from home, and what each of their buttons
// opens.
// What the tours below home's widgets reach and a case of its own did not: the squad's pickers of units and
// of spells, its saved squads with a slot still for VIPs, a unit's training that the player can pay only so
// far, and the season's activities with claims waiting.
TEST_F(Layout, TheSquadsPickersATrainingAndTheSeasonsActivitiesLookFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    OpenHeroesCampaign();
    ChooseOnMap(CampaignWorldShown(), HERO_BATTLE);
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForView("SquadSelectView");
    for (const auto& [button, picker] :
         {std::pair{"SquadSelectView/UnitSlot0/Tap", "UnitListView"},
          std::pair{"SquadSelectView.SpellSlots[0]._button", "SpellListView"},
          std::pair{"SquadSelectView.SavedSquadsButton", "SavedSquadsPopupView"}}) {
        SCOPED_TRACE(picker);
        Tap(button);
        WaitForView(picker);
        CheckOnce();
        PressBack();
        WaitUntilGone(picker);
    }

    Enter<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(Get<PlayerDomainController>()->Record().id(), Sample::PASK));
    WaitForView("UnitDetailsView");
    CheckOnce();
    Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, Sample::GOLD, TRAINING_GOLD); });
    Tap("UnitDetailsView.TrainButton");
    WaitForView("UnitTrainingView");
    ASSERT_TRUE(IsShowing("UnitTrainingView.CappedByCurrencyButton"));
    CheckOnce();
    PressBack();
    WaitUntilGone("UnitTrainingView");
    ComeHome("HomeView/Rect/Extras/PassportActivityButton");

    Tap("HomeView.PassportActivityButton");
    WaitForView("PassportSeasonLevelsView");
    Tap("PassportSeasonTabView.TabGroup/Tab[1]");
    WaitForView("PassportSeasonActivitiesView");
    CheckOnce();
    ExpectNoFindings();
}

// A club war's chests once a war has ended, which no tour sees, as the sample club's war is still to come:
// the chests under the club's place, one of them opened by a club mate, and what that one held.
TEST_F(Layout, AClubWarsChestsLookFinishedAtEveryShape) {
    // The registration of the war after one that has ended.
    constexpr int64_t WAR_ENDED = 7;
    AllowErrors();
    SetLevel(30);
    Server().Edit([](World& world) { world.Number("club_war.phase") = WAR_ENDED; });
    StartAtHome();
    JoinClubFromHome(CLUB_SEARCH);
    Tap("ClubHubView.ClubWarButton");
    WaitForView("ClubWarView");
    Tap("ClubWarView.RewardsButton");
    WaitForView("ClubWarRewardsPopupView");
    Settle();
    ASSERT_TRUE(IsShowing("ClubWarRewardsPopupView.SecondPlaceRoot"));
    CheckEveryShape();
    const auto chests = Cast<WrappedScrollRect>(Find("ClubWarRewardsPopupView.Rewards"));
    const auto opened = Cast<ClubWarRewardsChestListItem>(chests->GetItem(0));
    ASSERT_TRUE(opened && opened->IsOpen());
    Tap(opened->ClickHandler());
    WaitForView("ClubWarRewardChestPopupView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
}

// A club war's rewards before any war has ended for the club, as the tours see them: no chest and no place,
// the one line that says so in a window of its size, and not in the window of a row of chests, three
// quarters of the screen's height, which stood empty round it.
TEST_F(Layout, AClubWarsRewardsWithNoChestStandInAWindowOfTheirSizeAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    JoinClubFromHome(CLUB_SEARCH);
    Tap("ClubHubView.ClubWarButton");
    WaitForView("ClubWarView");
    Tap("ClubWarView.RewardsButton");
    WaitForView("ClubWarRewardsPopupView");
    Settle();
    ASSERT_TRUE(IsShowing("ClubWarRewardsPopupView.NoRewardsContainer")) << DescribeScreen();
    EXPECT_FALSE(IsShowing("ClubWarRewardsPopupView.Rewards"));
    CheckEveryShape();
    AtEveryShape(
        [&](const std::string& shape) {
            Settle();
            EXPECT_LT(OnScreen("ClubWarRewardsPopupView.WindowRoot").height, Screen::Size().y / 2)
                << "at " << shape;
        },
        SCREEN_HEIGHT);
    ExpectNoFindings();
}

TEST_F(Layout, WhatAClubsScreensOpenLooksFinishedAtEveryShape) {
    StartInTheSampleClub();
    const std::vector<std::string> stops = Lists::Filter(ScreenTour::Stops(), IsClubStop);
    for (const std::string& stop : stops) {
        PlayDeeper(stop, true);
        ASSERT_FALSE(HasFatalFailure());
    }
    ExpectNoFindings();
}

// The club search as a player in no club browses it: its whole first page, two clubs to a line, its filter
// and sort popup, the choices of a club of the right-hand column, and a search that finds one club; then as
// a member looks for others.
// LAYOUT_LANGUAGE takes them in that language.
TEST_F(Layout, TheClubSearchLooksFinishedWithAWholePageAndWithOneClubAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    ASSERT_NO_FATAL_FAILURE(StartTheTourAtHome());
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    CheckEveryShape();
    PhotographAtEveryShape("layout_club_search_page");
    // Its filter and sort popup, whose orders do without the default one: the place that the popup keeps for
    // it above them is no room that their list leaves empty.
    Tap("ClubListView.ClubFilterButton");
    WaitForView("FilterSortView");
    Settle();
    CheckEveryShape();
    Tap("FilterSortView.CloseButtons[1]");
    Settle();
    // A club of the right-hand column offers its choices beside it, within the list.
    Tap("ClubListView.ClubsScrollRect/ClubListItem[1]");
    WaitForView("GenericActionPopupView");
    CheckEveryShape();
    PhotographAtEveryShape("layout_club_search_choices");
    PressBack();
    WaitUntilGone("GenericActionPopupView");
    SearchClubs(CLUB_SEARCH);
    ASSERT_EQ(std::ranges::count_if(FindAll<ClubListItem>("ClubListView.ClubsScrollRect"),
                                    [](const Ref<ClubListItem>& row) { return row->IsVisible(); }),
              1)
        << DescribeScreen();
    CheckEveryShape();
    PhotographAtEveryShape("layout_club_search_one");
    SearchClubs(CLUB_SEARCH_NONE);
    ASSERT_TRUE(IsShowing("ClubListView.NoClubsFoundLabel")) << DescribeScreen();
    CheckEveryShape();
    PhotographAtEveryShape("layout_club_search_none");
    ComeHome(SOCIAL_STOP);

    // A member looks for other clubs from their own: the button back to it, and their club's star.
    JoinSampleClub();
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Tap("ClubHubView.FindClubsButton");
    WaitForView("ClubListView");
    Settle();
    EXPECT_TRUE(IsShowing("ClubListView.PlayerClubButton"));
    EXPECT_TRUE(std::ranges::any_of(
        FindAll<ClubListItem>("ClubListView.ClubsScrollRect"),
        [](const Ref<ClubListItem>& row) {
            const Ref<Transform> star = row->GetTransform()->FindDescendant("_memberIndicator");
            return row->IsVisible() && star && star->GetSceneObject()->IsActiveInHierarchy();
        }))
        << DescribeScreen();
    CheckEveryShape();
    PhotographAtEveryShape("layout_club_search_member");
    ExpectNoFindings();
}

// A player who has just left a club browses the search while they may not join another: the lock's
// countdown stands beside the search, and the founding waits out its own cooldown.
TEST_F(Layout, TheClubSearchWhileJoiningIsLockedLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_left_club_timestamp(world.Now());
        world.Player().set_join_club_lock_level(1);
        world.Player().set_create_club_timestamp(world.Now());
    });
    ASSERT_NO_FATAL_FAILURE(StartTheTourAtHome());
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Settle();
    ASSERT_TRUE(IsShowing("ClubListView.CooldownArea")) << DescribeScreen();
    EXPECT_FALSE(IsInteractable("ClubListView.CreateClubButton"));
    CheckEveryShape();
    PhotographAtEveryShape("layout_club_search_locked");
    ExpectNoFindings();
}

// The profile as each kind of player sees it: of a player in no club with squads, trophies, VIP and the
// season pass (the tour sees it with nothing saved), with squads and no trophy, once in a club, a club
// mate's, who may be challenged, and another player's profile. LAYOUT_LANGUAGE takes them in that language.
TEST_F(Layout, TheProfileLooksFinishedWithAndWithoutAClubAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        serverproto::Player& player = world.Player();
        player.mutable_pvp_score()->set_current_season_score(PROFILE_PVP_SCORE);
        player.set_koth_rank(PROFILE_KOTH_RANK);
        player.set_vip_expire_timestamp(world.Now() + PROFILE_VIP_S);
        SaveSquadsForTheProfile(player);
        for (const uint64_t trophy : PROFILE_TROPHIES) {
            Sandbox::SetCount(world, trophy, 1);
        }
        const Gamedata::PassportSeason* season = Sandbox::ActivePassportSeason(world);
        ASSERT_NE(season, nullptr);
        Sandbox::SetCount(world, season->PassportItem(), 1);
    });
    ASSERT_NO_FATAL_FAILURE(StartTheTourAtHome());
    const auto checkProfile = [this](const std::string& photo) {
        WaitForView("PlayerProfileView");
        Settle();
        CheckEveryShape();
        PhotographAtEveryShape(photo);
    };
    Tap("HomeView.PlayerXpContainer");
    checkProfile("layout_profile_no_club");
    EXPECT_TRUE(IsShowing("PlayerProfileView.TrophyRoot"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.Squads[1]"));
    EXPECT_FALSE(IsShowing("PlayerProfileView.ShowcaseEmptyRoot"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.ActiveBenefitsLocalPlayer.VIPBadgeButton"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.ActiveBenefitsLocalPlayer.PassportBadgeButton"));
    ComeHome(SOCIAL_STOP);

    Server().Edit([](Sandbox::World& world) {
        for (const uint64_t trophy : PROFILE_TROPHIES) {
            Sandbox::SetCount(world, trophy, 0);
        }
    });
    for (const uint64_t trophy : PROFILE_TROPHIES) {
        Get<PlayerDomainController>()->Player()->mutable_item_inventory()->erase(std::ranges::find_if(
            *Get<PlayerDomainController>()->Player()->mutable_item_inventory(),
            [&](const Serverproto::InventoryItem& item) { return item.id() == trophy; }));
    }
    Tap("HomeView.PlayerXpContainer");
    checkProfile("layout_profile_no_trophy");
    EXPECT_FALSE(IsShowing("PlayerProfileView.TrophyRoot"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.ShowcaseEmptyRoot"));
    EXPECT_EQ(Text("PlayerProfileView.ShowcaseEmptyLabel"), Localize("PLAYER_PROFILE_TROPHIES_EMPTY"));
    ComeHome(SOCIAL_STOP);

    JoinSampleClub();
    Tap("HomeView.PlayerXpContainer");
    checkProfile("layout_profile_club");
    EXPECT_TRUE(IsShowing("PlayerProfileView.ClubRole"));
    ComeHome(SOCIAL_STOP);

    // A club mate's profile, from the roster, offers a challenge of their hill defence below its cards.
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Tap("ClubHubView.RosterScrollRect/ClubHubRosterListItem[0]");
    WaitForView("GenericActionPopupView");
    TapText(Localize("PLAYER_PROFILE_TITLE"));
    checkProfile("layout_profile_mate");
    EXPECT_TRUE(IsShowing("PlayerProfileView.Squads[1]._challengeButton"));

    Enter<PlayerProfileGameState>(
        New<PlayerProfileGameState::RemotePlayerTransitionContext>(Sandbox::SamplePlayerId("RIVL", 5)));
    checkProfile("layout_profile_other");
    EXPECT_TRUE(IsShowing("PlayerProfileView.AddFriendButton"));
    ExpectNoFindings();
}

// Another player's profile offers a friendship and a place in the player's club side by side, both names at
// one size, over the squads that the buttons leave less room, in English and in every language whose words
// run long, at every shape. Found so: Portuguese's "Convidar para o clube" was fitted smaller than "Adicionar
// amigo" beside it, and Russian's "Уровень" on the squads' cards shrank past reading.
TEST_F(Layout, AnotherPlayersProfileNamesItsOffersAtOneSizeInEachLanguageAtEveryShape) {
    StartInTheSampleClub();
    for (const GameLanguage language : EnglishAndTheLanguagesOfLongWords()) {
        if (language != GameLanguage::English) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        }
        Enter<PlayerProfileGameState>(
            New<PlayerProfileGameState::RemotePlayerTransitionContext>(Sandbox::SamplePlayerId("RIVL", 5)));
        WaitForView("PlayerProfileView");
        Settle();
        ASSERT_TRUE(IsShowing("PlayerProfileView.AddFriendButton")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("PlayerProfileView.InviteToClubButton")) << DescribeScreen();
        CheckEveryShape();
        ComeHome(SOCIAL_STOP);
    }
    ExpectNoFindings();
}

// Each trophy of a shelf that the player has scrolled is drawn inside its row: the rows' cameras move with
// them, and their models once stayed where the rows had been first laid out, so that the rows showed empty
// pictures. Compared with the same screen without the models, at each shape.
TEST_F(Layout, TheProfilesTrophiesStayInTheirRowsAsTheShelfScrolls) {
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        for (const uint64_t trophy : SHELF_TROPHIES) {
            Sandbox::SetCount(world, trophy, 1);
        }
    });
    StartAtHome();
    Tap("HomeView.PlayerXpContainer");
    WaitForView("PlayerProfileView");
    Settle();
    const Ref<WrappedScrollRect> shelf =
        Find("PlayerProfileView.TrophyScrollRect")->GetComponent<WrappedScrollRect>();
    ASSERT_TRUE(shelf);
    Drag("PlayerProfileView.TrophyScrollRect", {-SHELF_DRAG, 0.0f});
    Wait(SETTLE_S);
    const Ref<SceneObject> models = Find("PlayerProfileView.TrophyLayoutGrp")->GetSceneObject();
    std::set<int> shown;
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        const Rect viewport = OnScreen(shelf);
        std::vector<std::pair<int, Rect>> rows;
        shelf->ForEachItem<PlayerProfileTrophyListItem>([&](const Ref<PlayerProfileTrophyListItem>& row) {
            const Rect picture = OnScreen(row->GetComponentInChildren<RawImage>());
            if (row->IsVisible() && row->HasRenderTexture() && viewport.Contains(picture.Min()) &&
                viewport.Contains(picture.Max() - Vector2{1.0f, 1.0f})) {
                rows.emplace_back(row->ListItemDataIndex(), picture);
            }
        });
        EXPECT_FALSE(rows.empty()) << shape << ": no row shows whole in the shelf\n" << DescribeScreen();
        const Bitmap with = TakeScreenshot();
        Screenshot("layout_profile_trophies_scrolled_" + shape);
        models->SetActive(false);
        Wait(SETTLE_S);
        const Bitmap without = TakeScreenshot();
        models->SetActive(true);
        const float toPixels = static_cast<float>(with.Width()) / Screen::Size().x;
        for (const auto& [index, picture] : rows) {
            shown.insert(index);
            EXPECT_GE(ShareDrawnOtherwise(with, without, picture, toPixels), MODEL_SHARE_OF_ITS_PICTURE)
                << shape << ": the trophy of row " << index << " is not drawn in its picture";
        }
    });
    // The drag took the shelf past its first rows.
    EXPECT_TRUE(std::ranges::any_of(shown, [](int index) { return index >= 2; }));
}

// A reward of the campaign's map films its model with a camera of its own, the two set apart from the tile
// that shows the picture: the picture shows the model once the map has scrolled to it, at each shape.
TEST_F(Layout, ACampaignRewardsModelStaysInItsTileAsTheMapScrolls) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    const Ref<CampaignWorld> world = OpenTheHeroesMapAt(FIRST_MAP_REWARD);
    const auto tile = world->GetComponentInChildren<CampaignRewardTile>();
    ASSERT_TRUE(tile);
    std::vector<Ref<RawImage>> pictures;
    for (const Ref<RawImage>& picture : tile->GetComponentsInChildren<RawImage>()) {
        if (picture->GetTexture() && ShownAlpha(picture) > 0.5f) {
            pictures.push_back(picture);
        }
    }
    ASSERT_FALSE(pictures.empty()) << "the reward shows no model of its own";
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        const Bitmap with = TakeScreenshot();
        Screenshot("layout_campaign_reward_model_" + shape);
        for (const Ref<RawImage>& picture : pictures) {
            picture->GetSceneObject()->SetActive(false);
        }
        Wait(SETTLE_S);
        const Bitmap without = TakeScreenshot();
        for (const Ref<RawImage>& picture : pictures) {
            picture->GetSceneObject()->SetActive(true);
        }
        const float toPixels = static_cast<float>(with.Width()) / Screen::Size().x;
        for (const Ref<RawImage>& picture : pictures) {
            EXPECT_GE(ShareDrawnOtherwise(with, without, OnScreen(picture), toPixels),
                      MODEL_SHARE_OF_ITS_PICTURE)
                << shape << ": the reward's model is not drawn in its tile";
        }
    });
}

// What the tours reach only at their deepest, in the longest words: the squad's leader buttons, which held
// "Zum Anführer machen" past their pills even at the least size.
TEST_P(LongestLanguageLayout, TheSquadsLeaderButtonsFitTheirNamesAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    OpenHeroesCampaign();
    ChooseOnMap(CampaignWorldShown(), HERO_BATTLE);
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForView("SquadSelectView");
    CheckOnce();
    EXPECT_THAT(checkedScreens, testing::Contains(testing::HasSubstr("SquadSelectView")));
    ExpectNoFindings();
}

// The friends' gift buttons side by side, whose "Отправить всем" shrank below "Собрать всё" beside it.
TEST_P(LongestLanguageLayout, TheFriendsGiftButtonsReadAtOneSizeAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    WaitUntil(
        [this] {
            return IsShowing("FriendsView.SendGiftToAll") && IsShowing("FriendsView.CollectGiftFromAll");
        },
        "the gift buttons");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
}

// And a club's screens: its battles, whose club with no rank yet read "Non in classifica" past its box; its
// boards, whose tabs held "Der Wächter des Dornwalds, Region" past their ends, with the first and then the
// last tab chosen and grown about its middle; and its war's map, where "Paliers de récompense" ran past its
// button's name and "Donjon des Marais salants" past its base.
TEST_P(LongestLanguageLayout, TheClubsBoardTabsAndItsWarFitTheirNamesAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    JoinSampleClub();
    Tap("HomeView.ClubDungeonButton");
    WaitForView("RaidSelectView");
    WaitUntil([this] { return IsShowing("RaidSelectView.RankContainer"); }, "the club's standing");
    ASSERT_EQ(Text("RaidSelectView.ClubRaidRankLabel"), Localize("PLAYER_PROFILE_PVP_RANK_NONE"));
    CheckOnce();
    Tap("RaidSelectView.LeaderboardButton");
    WaitForView("ClubLeaderboardView");
    Settle();
    CheckOnce();
    const auto tabs = Lists::Filter(FindAll<Button>("ClubLeaderboardView.TabList"),
                                    [](const Ref<Button>& tab) { return UiDriver::CanReach(tab); });
    ASSERT_GE(tabs.size(), 1U) << DescribeScreen();
    Tap(tabs.back());
    Settle();
    CheckEveryShape();
    ComeHome("HomeView/ClubWarButton");
    Tap("HomeView.ClubWarButton");
    WaitForView("ClubWarView");
    CheckOnce();
    EXPECT_THAT(checkedScreens, testing::Contains(testing::HasSubstr("ClubWarView")));
    ExpectNoFindings();
}

// The war's map in Japanese at 4:3, where a base's name of three signs is narrower than its building: a gold
// or red name stood on its own club's gold or red building, with only its outline to carry it.
TEST_F(Layout, TheWarsBaseNamesReadOverTheirOwnClubsBuildingsInJapanese) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GameLanguage::Japanese));
    JoinSampleClub();
    Tap("HomeView.ClubWarButton");
    WaitForView("ClubWarView");
    onlyShapes = {"4x3"};
    CheckOnce();
    EXPECT_THAT(checkedScreens, testing::Contains(testing::HasSubstr("ClubWarView")));
    ExpectNoFindings();
}

// The club battles' footer, whose "Livraisons de raid" and "Поставки рейда" shrank to fit their button beside
// Rules and Leaderboard at their full size: its names read at one size, and that size is each one's own, so
// that none of them is taken down to a long neighbour's.
TEST_P(LongestLanguageLayout, TheClubBattlesFooterSaysItsNamesAtTheirOwnSizeAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GetParam()));
    JoinSampleClub();
    Tap("HomeView.ClubDungeonButton");
    WaitForView("RaidSelectView");
    AtEveryShape([&](const std::string& shape) {
        Settle();
        std::vector<float> fits;
        for (const char* button : {"RaidSelectView.InfoButton", "RaidSelectView.LeaderboardButton",
                                   "RaidSelectView.ShipmentsButton"}) {
            const Ref<RowTextSize> name = Find(button)->GetComponentInChildren<RowTextSize>();
            ASSERT_TRUE(name) << button;
            fits.push_back(name->OwnFit());
        }
        const auto [smallest, largest] = std::ranges::minmax(fits);
        EXPECT_GT(smallest, 0.0f) << shape;
        EXPECT_GE(smallest * WORDS_ALIKE, largest) << shape << ": " << testing::PrintToString(fits);
    });
    CheckOnce();
    ExpectNoFindings();
}

class DeeperLayout : public Layout, public testing::WithParamInterface<int> {};

TEST_P(DeeperLayout, WhatEachButtonOfAScreenOfTheTourOpensLooksFinished) {
    AllowErrors();
    SetLevel(30);
    ASSERT_NO_FATAL_FAILURE(StartTheTourAtHome());
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayDeeper(stops[GetParam()]);
    ASSERT_FALSE(HasFatalFailure());
    std::cout << "The deeper tour of " << stops[GetParam()] << " checked " << checkedScreens.size() - 1
              << " screens\n";
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Home, DeeperLayout, testing::ValuesIn(DeeperStops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

/// The widgets of home whose screens' screens the deepest tour takes, in a club where they lead to one.
std::vector<std::string> DeepestStops() {
    if (std::getenv("LAYOUT_STOPS") != nullptr) {
        return {std::begin(DEEPEST_STOPS), std::end(DEEPEST_STOPS)};
    }
    return {std::string(DEEPEST_SAMPLE)};
}

class DeepestLayout : public Layout, public testing::WithParamInterface<std::string> {};

// One level below the deeper tour: each screen that a button of what the widget opens leads to has every
// button of its own tapped, and what each opens checked.
TEST_P(DeepestLayout, WhatEachButtonOfAScreenBelowTheTourOpensLooksFinished) {
    AllowErrors();
    SetLevel(30);
    ASSERT_NO_FATAL_FAILURE(StartTheTourAtHome());
    const std::vector<std::string> stops = Lists::Filter(
        ScreenTour::Stops(), [&](const std::string& stop) { return stop.ends_with("/" + GetParam()); });
    ASSERT_EQ(stops.size(), 1U) << "Home shows no single " << GetParam();
    const std::string& stop = stops.front();
    if (IsClubStop(stop)) {
        JoinSampleClub();
    }
    std::set<std::string> home;
    for (const auto& [key, widget] : Buttons()) {
        home.insert(key);
    }
    Reopen(stop);
    ASSERT_FALSE(HasFatalFailure());
    const std::string opened = ScreenKey();
    std::vector<std::string> keys;
    for (const auto& [key, widget] : Buttons()) {
        if (!home.contains(key)) {
            keys.push_back(key);
        }
    }
    // The buttons that open a screen of their own, each screen once.
    std::set<std::string> screens{opened};
    std::vector<std::string> doors;
    for (const std::string& key : keys) {
        Ref<Selectable> button = ButtonAt(key);
        if (!button) {
            Reopen(stop);
            ASSERT_FALSE(HasFatalFailure());
            button = ButtonAt(key);
        }
        if (!button) {
            continue;
        }
        User().Tap(button);
        Settle();
        WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); }, "the end of a transition");
        Settle();
        if (const std::string screen = ScreenKey(); screen != opened) {
            if (screens.insert(screen).second) {
                doors.push_back(key);
            }
            Reopen(stop);
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    ComeHome(stop);
    for (const std::string& door : doors) {
        PlayDeeper(stop, true, {door});
        ASSERT_FALSE(HasFatalFailure());
    }
    std::cout << "The deepest tour of " << stop << " took " << doors.size() << " screens and checked "
              << checkedScreens.size() << " screens\n";
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Home, DeepestLayout, testing::ValuesIn(DeepestStops()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

/// The gift's picker, a popup as tall as its rows up to its most, opened with the friends that the player
/// has.
class FittedListLayout : public Layout {
protected:
    void OpenGiftPicker() {
        auto offer = NewMessage<Serverproto::StoreItem>();
        offer->set_id(GIFT_OFFER);
        offer->set_iap_product_id_android(GIFT_PRODUCT);
        offer->set_iap_product_id_ios(GIFT_PRODUCT);
        OpenPopup<FriendsGiftController>(New<FriendsGiftController::Context>(New<StoreItemData>(offer)));
        WaitForView("FriendsGiftView");
        Settle();
    }

    Ref<WrappedScrollRect> Picker() const {
        return Cast<WrappedScrollRect>(Find("FriendsGiftView.FriendsScrollRect"));
    }

    bool Found(std::string_view kind, std::string_view part) const {
        return std::ranges::any_of(findings, [&](const std::string& finding) {
            return finding.starts_with(kind) && finding.find(part) != std::string::npos;
        });
    }

    static constexpr uint64_t GIFT_OFFER = 31002;
    static constexpr const char* GIFT_PRODUCT = "taviolo.gift.friend_bundle";
};

// A popup's plain scroll view judged by what it holds: the room info of an expedition's floor, with a section
// opened, ends below its last section at every shape; held at its most, the band under them is named.
TEST_F(FittedListLayout, APlainScrollViewInAFittedWindowIsJudgedByItsContentAtEveryShape) {
    SetLevel(EXPEDITIONS_LEVEL);
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_club_id("club-lanterns");
        world.Player().set_club_name("Lantern Keepers");
        world.Player().set_club_role(Serverproto::MEMBER_ROLE);
        world.Player().set_club_avatar_id(LANTERN_CREST);
    });
    StartAtHome();
    Serverproto::ExpeditionDefinitionResponse definition;
    Serverproto::ExpeditionStatusResponse status;
    Server().Edit([&](Sandbox::World& world) {
        Sandbox::Answer(world, "get_expedition_definition", Serverproto::ExpeditionDefinitionRequest{},
                        definition);
        Sandbox::Answer(world, "get_expedition_status", Serverproto::ExpeditionStatusRequest{}, status);
    });
    Enter<ExpeditionBoardGameState>(New<ExpeditionBoardGameState::Context>(
        0, Share(definition.definition()), Share(status.status()), std::nullopt, false, false));
    WaitForView("ExpeditionBoardView");
    Settle();
    auto floor = NewMessage<Serverproto::ExpFloorProgress>();
    floor->add_rooms()->set_room_type(Serverproto::Battle);
    floor->mutable_rooms(0)->set_visibility(Serverproto::Unlocked);
    floor->add_rooms()->set_room_type(Serverproto::Deploy);
    floor->mutable_rooms(1)->set_visibility(Serverproto::Unlocked);
    Dispatch(DExpeditionProgressLoaded{{floor}});
    Settle();
    Tap("ExpeditionBoardView.InfoButton");
    WaitForView("ExpeditionFloorRoomInfoView");
    Tap("ExpeditionFloorRoomInfoView.RoomInfoWidgeContainer/CollapsableWidget[0]._titleButton");
    Settle();
    CheckOnce();
    ExpectNoFindings();

    const Ref<ViewportFit> fit =
        Find("ExpeditionFloorRoomInfoView/Window/BodyView")->GetSceneObject()->GetComponent<ViewportFit>();
    ASSERT_TRUE(fit);
    fit->SetLeast(fit->Most());
    onlyShapes = {"4x3"};
    CheckEveryShape();
    EXPECT_TRUE(Found("left empty: ExpeditionFloorRoomInfoView", "Window"))
        << testing::PrintToString(findings);
    findings.clear();
}

// A popup's list judged by its rows: with a few friends the picker's window ends below the last, leaving no
// band of nothing; held at its most, the band under the few is named. With more friends than its most shows,
// scrolled to the last, the rows that the list clips past the window are named nowhere, and the rows in sight
// fill the window.
TEST_F(FittedListLayout, AListScrolledPastItsWindowIsJudgedByTheRowsItShowsAtEveryShape) {
    SetLevel(8);
    StartAtHome();
    OpenGiftPicker();
    ASSERT_GE(Picker()->DataCount(), 1);
    CheckOnce();
    ExpectNoFindings();

    const Ref<ViewportFit> fit =
        Find("FriendsGiftView/Window/BodyView")->GetSceneObject()->GetComponent<ViewportFit>();
    ASSERT_TRUE(fit);
    const float least = fit->Least();
    fit->SetLeast(fit->Most());
    onlyShapes = {"4x3"};
    CheckEveryShape();
    EXPECT_TRUE(Found("left empty: FriendsGiftView", "Window")) << testing::PrintToString(findings);
    findings.clear();
    fit->SetLeast(least);
    PressBack();
    WaitUntilGone("FriendsGiftView");

    Server().Edit([](Sandbox::World& world) { BefriendRivals(world, MANY_FRIENDS); });
    OpenGiftPicker();
    const Ref<WrappedScrollRect> list = Picker();
    ASSERT_GE(list->DataCount(), MANY_FRIENDS);
    list->GoToIndex(list->DataCount() - 1);
    Settle();
    onlyShapes.clear();
    CheckEveryShape();
    ExpectNoFindings();
}

// --- The covers that stand while the player waits, each held up by an answer that comes late

/// How late the answer under a cover comes: long enough for the cover to be checked at every shape, and
/// within the time that the client waits for an answer.
constexpr float COVERED_ANSWER_S = 6.0f;
/// A tip of home's that a tap anywhere ends, as the server is told.
constexpr uint64_t TIP_ENDED_BY_A_TAP_ANYWHERE = 19003;

class CoversLayout : public Layout {
protected:
    /// Once the loading scrim has faded all the way in, checks it at every shape with what shows under it:
    /// its spinner stands in the middle of the screen and its words, when it has any, wholly below it. The
    /// cover must still stand when the check ends.
    void CheckTheLoadingScrim(std::string_view what) {
        SCOPED_TRACE(what);
        const auto spinner = [this] { return Find("LoadingScrimView.CanvasGroup/Spinner"); };
        WaitUntil(
            [&] {
                return IsShowing("LoadingScrimView") &&
                       CanvasGroup::EffectOn(*spinner()->GetTransform()).alpha >= 1.0f - FADING;
            },
            what);
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SETTLE_S);
                CheckShape(shape);
                const Rect middle = OnScreen(spinner());
                EXPECT_NEAR(middle.Center().x, Screen::Size().x / 2, TOLERANCE) << shape;
                EXPECT_NEAR(middle.Center().y, Screen::Size().y / 2, TOLERANCE) << shape;
                if (IsShowing("LoadingScrimView.LabelParent")) {
                    EXPECT_LE(OnScreen("LoadingScrimView.LabelParent").YMax(), middle.y) << shape;
                }
            },
            SCREEN_HEIGHT);
        CheckRoomAcrossShapes();
        ASSERT_TRUE(IsShowing("LoadingScrimView")) << what << " came before its cover was checked";
    }
};

TEST_F(CoversLayout, TheLoadingScrimStandsOverAClaimAndSaysWhatTheVideoWaitsForAtEveryShape) {
    AllowErrors();
    LeaveTodaysLoginsOpen();
    StartAtHome();
    WaitForView("DailyLoginView");
    // The light look over a claim, with no words.
    Server().Inject("claim_daily_login", Fault::Delay(TimeSpan::FromSeconds(COVERED_ANSWER_S)));
    User().Tap(Find("DailyLoginView.ClaimDailyLoginButton"));
    CheckTheLoadingScrim("today's claim");
    EXPECT_FALSE(IsShowing("LoadingScrimView.LabelParent"));
    EXPECT_TRUE(IsShowing("LoadingScrimView.LightScrim"));
    WaitUntil([this] { return IsShowing("DailyLoginView.ClaimDailyLoginBonusButton"); }, "the bonus");
    Settle();
    // The words of the wait for a video's reward, under which the bonus's claim goes.
    Server().Inject("claim_daily_login_bonus", Fault::Delay(TimeSpan::FromSeconds(COVERED_ANSWER_S)));
    User().Tap(Find("DailyLoginView.WatchVideoButton"));
    CheckTheLoadingScrim("the bonus's claim");
    EXPECT_FALSE(Text("LoadingScrimView.Label").empty());
    WaitForView("DailyRewardView");
    ExpectNoFindings();
}

TEST_F(CoversLayout, TheCoverOfAChangeOfScreenStandsOverTheBackdropAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    Server().Inject("store", Fault::Delay(TimeSpan::FromSeconds(COVERED_ANSWER_S)));
    User().Tap(Find("HomeView.StoreButton"));
    CheckTheLoadingScrim("the store's load");
    EXPECT_TRUE(IsShowing("LoadingScrimView.HeavyScrim"));
    EXPECT_TRUE(IsShowing("BackdropScrimView"));
    WaitForView("StoreView");
    ExpectNoFindings();
}

TEST_F(CoversLayout, TheClearCoverOverTheEndOfATipTakesTheTapsAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    serverproto::ContextualMessageUnlockedMessage push;
    push.add_unlocked_message_group_ids(TIP_ENDED_BY_A_TAP_ANYWHERE);
    Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, push);
    WaitUntil([this] { return Get<ContextualMessageController>()->IsPointAtShowing(); }, "the tip's pointer");
    Settle();
    // The tap that ends the tip opens nothing, and the cover stands over home until the server has heard.
    Server().Inject("dismiss_contextual_message", Fault::Delay(TimeSpan::FromSeconds(COVERED_ANSWER_S)));
    User().TapAt(ShownPointer().Aim);
    WaitUntil([this] { return IsShowing("TransientScrimView"); }, "the tip's end");
    EXPECT_FALSE(UiDriver::CanReach(Find("HomeView.StoreButton")));
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            CheckShape(shape);
        },
        SCREEN_HEIGHT);
    EXPECT_TRUE(IsShowing("TransientScrimView")) << "the tip's end came before its cover was checked";
    WaitUntilGone("TransientScrimView");
    EXPECT_EQ(CallsOf("dismiss_contextual_message"), 1u);
    ExpectNoFindings();
}

// --- Screens that no tour reaches, each reached by taps from home

/// The taps that lead from home to the first unit of the collection and to its first ability.
constexpr std::string_view UNITS = "HomeView.InventoryButton";
constexpr std::string_view FIRST_UNIT = "UnitInventoryView.UnitListScrollRect/UnitInventoryListItem";
constexpr std::string_view FIRST_ABILITY = "UnitDetailsView.AbilityList/UnitDetailsAbilityListItem";

/// The arena's lobby, by the battle choice and the first of the player-versus-player modes. A tap may name
/// a widget by its way from home, several taps joined by ", ".
constexpr std::string_view ARENA =
    "HomeView.BattleButton, HomeBattleSelectionView.PvpButton, "
    "PvpModeView.PvpModeScrollRect/PvpModeListItem._pvpButton";

/// A tap so marked rests on its widget, as a finger held down, through the check of what it shows.
constexpr std::string_view HOLD = "hold ";
constexpr float HOLD_S = 1.0f;

/// A way of taps from home, for a player at level 30 with the sample upgrades, to a screen or a popup that no
/// tour reaches.
struct WayOfTaps {
    /// The template, by its name.
    std::string_view Screen;
    /// Each tap in turn, by its widget's path.
    std::vector<std::string_view> Taps;
    /// The view that the last tap shows.
    std::string_view Shows;
};

const std::vector<WayOfTaps> WAYS_OF_TAPS = {
    {"AboutGameView", {"HudView.SettingsButton", "SettingsView.CreditsButton"}, "AboutGameView"},
    {"CCPAView", {"HudView.SettingsButton", "SettingsView.PrivacyPolicyButton"}, "CCPAView"},
    {"PrivacySettingsView",
     {"HudView.SettingsButton", "SettingsView.PrivacySettingsButton"},
     "PrivacySettingsView"},
    {"AccountLinkView", {"HudView.SettingsButton", "SettingsView.AccountLinkButton"}, "AccountLinkView"},
    {"EmailConnectView", {"HudView.SettingsButton", "SettingsView.ConnectEmailButton"}, "EmailConnectView"},
    {"ThaumarStoneView", {UNITS, FIRST_UNIT, "UnitDetailsView.ThaumarStoneButton"}, "ThaumarStoneView"},
    {"ThaumarStoneInfoView",
     {UNITS, FIRST_UNIT, "UnitDetailsView.ThaumarStoneButton", "ThaumarStoneView.InfoButton"},
     "ThaumarStoneInfoView"},
    {"ThaumarStoneCraftingView",
     {UNITS, FIRST_UNIT, "UnitDetailsView.ThaumarStoneButton",
      "ThaumarStoneView.StonesScrollRect/ThaumarStoneListItem[1]", "ThaumarStoneView.CraftingButton"},
     "ThaumarStoneCraftingView"},
    {"UnitAffinityPressedPopupView",
     {UNITS, FIRST_UNIT, "hold UnitDetailsView.AffinityPressHandler"},
     "UnitAffinityPressedPopupView"},
    {"UnitRoleDetailView",
     {UNITS, FIRST_UNIT, "UnitDetailsView.StatsButton", "hold UnitStatsView.RolePressHandler"},
     "UnitRoleDetailView"},
    {"UnitStatsDescriptionView",
     {UNITS, FIRST_UNIT, "UnitDetailsView.StatsButton",
      "hold UnitStatsView.StatsScrollRect/UnitStatListItem[1]"},
     "UnitStatsDescriptionView"},
    {"KothLeaderboardView",
     {"HomeView.KothButton", "KothLobbyView.LeaderboardButton"},
     "KothLeaderboardView"},
    {"KothRankRewardsView", {"HomeView.KothButton", "KothLobbyView.RewardsButton"}, "KothRankRewardsView"},
    {"KothBattleHistoryView",
     {"HomeView.KothButton", "KothLobbyView.BattleHistoryButton"},
     "KothBattleHistoryView"},
    {"PassportSeasonInfoView",
     {"HomeView.PassportActivityButton", "PassportSeasonTabView.InfoButton"},
     "PassportSeasonInfoView"},
    {"PassportSeasonUpgradePreviewView",
     {"HomeView.PassportActivityButton", "PassportSeasonTabView.UpgradeToPlatinumButton"},
     "PassportSeasonUpgradePreviewView"},
    {"PlayerProfileEditPopupView",
     {"HomeView.PlayerXpContainer", "PlayerProfileView.UsernameAvatarEditButton"},
     "PlayerProfileEditPopupView"},
    {"PvpLeaderboardPopupView", {ARENA, "PvpLobbyView.LeaderboardButton"}, "PvpLeaderboardPopupView"},
    {"PvpRankRewardsView", {ARENA, "PvpLobbyView.SeasonRewardsButton"}, "PvpRankRewardsView"},
    {"SocialPvpModeView",
     {"HomeView.BattleButton", "HomeBattleSelectionView.SocialPvpButton"},
     "SocialPvpModeView"},
    {"GemToCurrencyConversionView",
     {UNITS, FIRST_UNIT, FIRST_ABILITY, "UnitAbilityUpgradeView.UpgradeButton",
      "UnitAbilityUpgradeView.CycleRightButton", "UnitAbilityUpgradeView.UpgradeButton"},
     "GemToCurrencyConversionView"},
};

/// The screens and popups below the tours that a way of its own reaches, each by its template: a way of taps
/// (`WAYS_OF_TAPS`) reaches the others.
constexpr std::string_view BELOW_THE_TOURS[] = {
    "AbilityUpgradeView",
};
/// The long language that each takes too, of which CI takes every `BELOW_THE_TOURS_SAMPLE_EVERY`th and
/// LAYOUT_BELOW=all every one.
constexpr GameLanguage BELOW_THE_TOURS_LANGUAGE = GameLanguage::German;
constexpr size_t BELOW_THE_TOURS_SAMPLE_EVERY = 4;

/// A case's name: its screen's, and its language's after it.
std::string NameOfTheCase(const testing::TestParamInfo<BelowTheTours>& info) {
    return info.param.Screen + (info.param.Language ? "_" + EnumToString(*info.param.Language) : "");
}

/// Each of the screens that a block's ways reach, in English and in `BELOW_THE_TOURS_LANGUAGE`, in turn.
template <typename Block>
std::vector<BelowTheTours> InEnglishAndInTheLongLanguage(const WaysBelowTheTours<Block>& ways) {
    std::vector<BelowTheTours> cases;
    for (const auto& [screen, way] : ways) {
        cases.push_back({screen, std::nullopt});
        cases.push_back({screen, BELOW_THE_TOURS_LANGUAGE});
    }
    return cases;
}

/// The spell of the sample upgrades that the player can unlock, and does not own yet.
constexpr uint64_t UNLOCKABLE_SPELL = 3003;

class BelowTheToursLayout : public Layout, public testing::WithParamInterface<BelowTheTours> {
protected:
    /// From home by taps to the screen, and on it to each state worth seeing, checked at every shape as it
    /// shows.
    void Reach(const std::string& screen) {
        if (screen == "AbilityUpgradeView") {
            // The screen that a unit's abilities and the spells share.
            ReachAbilityUpgrade();
            ASSERT_FALSE(HasFatalFailure());
            ComeHome("HomeView/Rect/Dock/InventoryButton");
            ReachSpellUpgrade();
            return;
        }
        const auto way = std::ranges::find(WAYS_OF_TAPS, screen, &WayOfTaps::Screen);
        ASSERT_NE(way, WAYS_OF_TAPS.end()) << "no way of taps reaches " << screen;
        bool holds = false;
        std::vector<std::string> taps;
        for (const std::string_view tap : way->Taps) {
            for (const std::string& one : Strings::Split(tap, ", ")) {
                taps.push_back(one);
            }
        }
        for (const std::string_view tap : taps) {
            if (tap.starts_with(HOLD)) {
                // What shows while a finger rests on a widget, and goes as it lifts.
                User().Press(Find(tap.substr(HOLD.size())));
                User().Hold(HOLD_S);
                holds = true;
            } else {
                Tap(tap);
            }
        }
        WaitForView(way->Shows);
        CheckOnce();
        if (holds) {
            User().Release();
        }
    }

    void OpenTheCollection() {
        Tap("HomeView.InventoryButton");
        WaitForView("UnitInventoryView");
    }

    /// A unit's first ability, from its details: the next level to buy with its price, and once bought, the
    /// level after it with the requirement that the unit does not meet.
    void ReachAbilityUpgrade() {
        OpenTheCollection();
        Tap("UnitInventoryView.UnitListScrollRect/UnitInventoryListItem");
        WaitForView("UnitDetailsView");
        Tap("UnitDetailsView.AbilityList/UnitDetailsAbilityListItem");
        WaitForView("UnitAbilityUpgradeView");
        CheckOnce();
        Tap("UnitAbilityUpgradeView.UpgradeButton");
        WaitUntil([this] { return IsShowing("UnitAbilityUpgradeView.SelectedLevelRequirementsContainer"); },
                  "the next level's requirements");
        CheckEveryShape();
    }

    /// The spells' tab of the collection: a spell owned, and one still to unlock.
    void ReachSpellUpgrade() {
        OpenTheCollection();
        Tap("InventoryTabView.TabGroup/Tab[1]");
        WaitForView("UnitInventoryView");
        Tap("UnitInventoryView.SpellListScrollRect/SpellInventoryListItem");
        WaitForView("SpellUpgradeView");
        CheckOnce();
        PressBack();
        WaitUntilGone("SpellUpgradeView");
        const auto spells = FindAll<SpellInventoryListItem>("UnitInventoryView.SpellListScrollRect");
        const auto locked = std::ranges::find_if(spells, [](const Ref<SpellInventoryListItem>& spell) {
            return spell->SpellDefinitionId() == UNLOCKABLE_SPELL;
        });
        ASSERT_NE(locked, spells.end()) << DescribeScreen();
        Tap(*locked);
        WaitForView("SpellUpgradeView");
        ASSERT_TRUE(IsShowing("SpellUpgradeView.LockedSpellIngredientContainer"));
        CheckEveryShape();
    }
};

TEST_P(BelowTheToursLayout, AScreenThatNoTourReachesLooksFinishedAtEveryShape) {
    LooksFinishedBelowTheTours(GetParam(), [this] {
        StartWithTheSampleUpgrades();
        ASSERT_FALSE(HasFatalFailure());
        Reach(GetParam().Screen);
    });
}

std::vector<BelowTheTours> ScreensBelowTheTours() {
    const char* below = std::getenv("LAYOUT_BELOW");
    const bool all = below != nullptr && std::string_view(below) == "all";
    std::vector<std::string> screens(std::begin(BELOW_THE_TOURS), std::end(BELOW_THE_TOURS));
    for (const WayOfTaps& way : WAYS_OF_TAPS) {
        screens.emplace_back(way.Screen);
    }
    std::vector<BelowTheTours> cases;
    for (size_t at = 0; at < screens.size(); ++at) {
        cases.push_back({screens[at], std::nullopt});
        if (all || at % BELOW_THE_TOURS_SAMPLE_EVERY == 0) {
            cases.push_back({screens[at], BELOW_THE_TOURS_LANGUAGE});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Each, BelowTheToursLayout, testing::ValuesIn(ScreensBelowTheTours()), NameOfTheCase);

// --- A screen open as its window changes shape

// A phone turned, a window resized, a desktop gone full screen: each screen of the tour, and deeper ones, an
// open panel, a popup, a battle's turn and a list scrolled part way, is opened at each shape and judged once
// the window has taken each other shape with it still open, by the rules of a screen opened there, and it
// keeps what it showed: its tab, its panels, the first row of each list. A finding says which change: "4x3
// after a change from 16x9". CI takes a dozen screens; LAYOUT_CHANGES=all takes every widget of home and
// every way of taps below the tours too, and LAYOUT_OPENED_AT=20x9 opens every screen of any case at that
// shape, judging the changes from it (`scripts/soak`).

/// The screens deeper than the tour that CI judges as their window changes shape.
constexpr std::string_view DEEPER_SHAPE_CHANGES[] = {
    "TheHeroesMapWithABattlesDetails",
    "TheCollectionScrolledPartWay",
    "TheCollectionsSpellsTab",
    "TheGearsSources",
    "ABattlesTurn",
    "PassportSeasonInfoView",
    "KothRankRewardsView",
};
/// Of the widgets of home, CI's sample takes every so many, from the first.
constexpr int SHAPE_CHANGE_SAMPLE_EVERY = 6;
constexpr int SHAPE_CHANGE_SAMPLE_STOPS = 4;
/// How far the collection is dragged up, part of the way down its units.
constexpr Vector2 PART_WAY_DOWN{0.0f, 420.0f};
constexpr int GEAR_SOURCES_SLOT = 0;

class ShapeChangeLayout : public Layout, public testing::WithParamInterface<std::string> {
protected:
    /// Opens the screen that the case names from home, and judges it as the window changes shape.
    void OpenAndJudge(const std::string& name) {
        if (name == "Home") {
            CheckEveryShape();
        } else if (name.starts_with(WIDGET)) {
            const std::vector<std::string> stops = ScreenTour::Stops();
            const size_t stop = std::stoul(name.substr(WIDGET.size()));
            ASSERT_LT(stop, stops.size()) << "home shows only " << stops.size() << " widgets";
            Reopen(stops[stop]);
            ASSERT_FALSE(HasFatalFailure());
            CheckOnce();
        } else if (name == "TheHeroesMapWithABattlesDetails") {
            // The map opens on the player's next battle, its details beside it.
            OpenHeroesCampaign();
            WaitForView("CampaignNodeDetailsView");
            Wait(SCROLL_S);
            CheckEveryShape();
        } else if (name == "TheCollectionScrolledPartWay" || name == "TheCollectionsSpellsTab") {
            Tap(UNITS);
            WaitForView("UnitInventoryView");
            if (name == "TheCollectionsSpellsTab") {
                Tap("InventoryTabView.TabGroup/Tab[1]");
            } else {
                Drag("UnitInventoryView.UnitListScrollRect", PART_WAY_DOWN);
            }
            Wait(SCROLL_S);
            CheckEveryShape();
        } else if (name == "TheGearsSources") {
            Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, GEAR_SOURCES_SLOT));
            WaitForView("UnitGearView");
            WaitUntil([this] { return !IsShowing("UnitGearView.ItemFindLoadingSpinner"); }, "the sources");
            ASSERT_TRUE(IsShowing("UnitGearView.ItemFindContainer")) << DescribeScreen();
            Wait(SCROLL_S);
            CheckEveryShape();
        } else if (name == "ABattlesTurn") {
            OpenCampaignSquad(HEROES_FIRST_BATTLE);
            Tap("SquadSelectView.BattleButton");
            WaitUntil([this] { return IsFighting(); }, "the battle");
            ASSERT_TRUE(WaitForTurn())
                << "the battle ends before the player's first turn. " << DescribeScreen();
            // The hand and the bars slide in as the turn begins.
            Wait(HUD_SLIDE_S);
            CheckEveryShape();
        } else {
            FollowTheWay(name);
        }
    }

    /// From home by the taps of the way (`WAYS_OF_TAPS`) that reaches the screen.
    void FollowTheWay(std::string_view screen) {
        const auto way = std::ranges::find(WAYS_OF_TAPS, screen, &WayOfTaps::Screen);
        ASSERT_NE(way, WAYS_OF_TAPS.end()) << "no way of taps reaches " << screen;
        bool holds = false;
        for (const std::string_view taps : way->Taps) {
            for (const std::string& tap : Strings::Split(taps, ", ")) {
                if (tap.starts_with(HOLD)) {
                    User().Press(Find(tap.substr(HOLD.size())));
                    User().Hold(HOLD_S);
                    holds = true;
                } else {
                    Tap(tap);
                }
            }
        }
        WaitForView(way->Shows);
        CheckOnce();
        if (holds) {
            User().Release();
        }
    }

    static constexpr std::string_view WIDGET = "Widget_";
};

TEST_P(ShapeChangeLayout, AScreenOpenAsItsWindowChangesShapeFitsTheNewShapeAndKeepsItsPlace) {
    AllowErrors();
    SetLevel(30);
    if (std::ranges::count(WAYS_OF_TAPS, GetParam(), &WayOfTaps::Screen) != 0) {
        Server().Edit(&Sandbox::GiveSampleUpgrades);
    }
    judgesChangesOfShape = true;
    bool started = false;
    for (const std::string_view shape : LAYOUT_SHAPES) {
        SCOPED_TRACE(Format("opened at {0}", shape));
        TurnTheWindowTo(shape);
        if (!started) {
            ASSERT_NO_FATAL_FAILURE(StartTheTourAtHome());
            started = true;
        } else {
            // Home itself opens anew once left and come back to.
            const std::vector<std::string> stops = ScreenTour::Stops();
            ASSERT_FALSE(stops.empty());
            Reopen(stops.front());
            ComeHome(stops.front());
        }
        ASSERT_FALSE(HasFatalFailure());
        checkedScreens.clear();
        OpenAndJudge(GetParam());
        ASSERT_FALSE(HasFatalFailure());
        ComeHome(ScreenTour::Stops().front());
        ASSERT_FALSE(HasFatalFailure());
    }
    ExpectNoFindings();
}

/// Home, a sample of its widgets and the deeper screens; with LAYOUT_CHANGES=all each widget that
/// LAYOUT_STOPS counts and every way of taps below the tours too.
std::vector<std::string> ScreensThatChangeShape() {
    const char* changes = std::getenv("LAYOUT_CHANGES");
    const bool all = changes != nullptr && std::string_view(changes) == "all";
    const char* count = std::getenv("LAYOUT_STOPS");
    std::vector<std::string> screens{"Home"};
    const int last =
        all && count != nullptr ? std::stoi(count) : SHAPE_CHANGE_SAMPLE_STOPS * SHAPE_CHANGE_SAMPLE_EVERY;
    for (int stop = 0; stop < last; stop += all ? 1 : SHAPE_CHANGE_SAMPLE_EVERY) {
        screens.push_back(Format("Widget_{0}", stop));
    }
    screens.insert(screens.end(), std::begin(DEEPER_SHAPE_CHANGES), std::end(DEEPER_SHAPE_CHANGES));
    if (all) {
        for (const WayOfTaps& way : WAYS_OF_TAPS) {
            if (std::ranges::count(screens, way.Screen) == 0) {
                screens.emplace_back(way.Screen);
            }
        }
    }
    return screens;
}

INSTANTIATE_TEST_SUITE_P(Each, ShapeChangeLayout, testing::ValuesIn(ScreensThatChangeShape()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// A block that its screen places once, by the width of the window that it opened in, stands after a change of
// shape where no screen opened at the new shape puts it: the check names it at each change to another width,
// and not once the window has its first shape back.
TEST_F(Layout, AnElementPlacedOnlyWhenItsScreenOpenedIsNamedAfterAChangeOfShape) {
    SetLevel(30);
    StartAtHome();
    judgesChangesOfShape = true;
    constexpr float PLACED_AT_SHARE = 0.25f;
    for (const std::string_view shape : LAYOUT_SHAPES) {
        TurnTheWindowTo(shape);
        Tap("HomeView.DailyActivityButton");
        WaitForView("DailyActivityView");
        Settle();
        const Ref<RectTransform> block =
            Cast<RectTransform>(Find("DailyActivityView.DailyActivityRootTrnsfrm")->GetTransform());
        ASSERT_TRUE(block);
        block->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        block->SetAnchoredPosition({PLACED_AT_SHARE * Screen::Size().x, block->AnchoredPosition().y});
        CheckEveryShape();
        ComeHome("HomeView/DailyActivityButton");
    }
    NoteStalePlaces();
    constexpr std::string_view KIND = "a place left from another shape";
    constexpr std::string_view BLOCK = "DailyActivityRootTrnsfrm/";
    for (const std::string_view to : LAYOUT_SHAPES) {
        for (const std::string_view from : LAYOUT_SHAPES) {
            if (to != from) {
                EXPECT_TRUE(
                    IsFound(findings, KIND, "", Format("{0} after a change from {1}", to, from), BLOCK))
                    << to << " from " << from << ": " << testing::PrintToString(findings);
                EXPECT_FALSE(IsFound(findings, KIND, "",
                                     Format("{0} after a change to {1} and back", from, to), BLOCK))
                    << testing::PrintToString(findings);
            }
        }
    }
}

// --- The season pass's popups, the rewards of an ad and of a streak's day, and the newsletter, by taps

/// The season pass's sample season: its points, its passes, the account level that its platinum pass asks and
/// one below it, the points of four levels and of six; the skips that lead into its last week, where its
/// upsell runs, past the day after which the upsell comes again, into the gap before the next season, and
/// past the end of that one, the last.
constexpr uint64_t SEASON_POINTS = 41;
constexpr uint64_t GOLD_PASS = 25001;
constexpr uint64_t PLATINUM_PASS = 25002;
constexpr int PLATINUM_LEVEL = 10;
constexpr int BELOW_PLATINUM_LEVEL = 8;
constexpr int64_t FOUR_LEVELS = 350;
constexpr int64_t SIX_LEVELS = 600;
constexpr TimeSpan INTO_THE_UPSELL = TimeSpan::FromDays(39);
constexpr TimeSpan UPSELL_AGAIN = TimeSpan::FromDays(1);
constexpr TimeSpan BETWEEN_SEASONS = TimeSpan::FromDays(48);
constexpr TimeSpan PAST_THE_LAST_SEASON = TimeSpan::FromDays(80);
/// The level of the sample season whose gold rewards are several, one after the fourth, and the level of
/// the track's first row.
constexpr int SEVERAL_GOLD_REWARDS = 5;
constexpr int FIRST_TRACK_LEVEL = 2;

class PassAndRewardsLayout : public Layout, public testing::WithParamInterface<BelowTheTours> {
public:
    /// The popups of the season pass, the rewards of an ad watched and of a streak's day claimed, and the
    /// page of the newsletter, which no tour reaches: a way of taps reaches each, laid out in English and in
    /// `BELOW_THE_TOURS_LANGUAGE`.
    static const WaysBelowTheTours<PassAndRewardsLayout>& Ways() {
        static const WaysBelowTheTours<PassAndRewardsLayout> ways = {
            {"AdRewardView", &PassAndRewardsLayout::ReachAdReward},
            {"InAppBrowserPlaceholderView", &PassAndRewardsLayout::ReachNewsletter},
            {"PassportSeasonLevelMultiRewardView", &PassAndRewardsLayout::ReachMultiReward},
            {"PassportSeasonLevelUpView", &PassAndRewardsLayout::ReachLevelUp},
            {"PassportSeasonPreviewView", &PassAndRewardsLayout::ReachSeasonPreview},
            {"PassportSeasonUpsellView", &PassAndRewardsLayout::ReachUpsell},
            {"StreakRewardPopupView", &PassAndRewardsLayout::ReachStreakReward},
        };
        return ways;
    }

protected:
    /// A player of that level, with the season's points and the passes given, at home.
    void StartInTheSeason(int level, int64_t points, std::initializer_list<uint64_t> passes = {}) {
        SetLevel(level);
        Give(SEASON_POINTS, points);
        for (const uint64_t pass : passes) {
            Give(pass);
        }
        StartAtHome();
    }

    /// Waits for the popup and checks it at every shape once it has settled.
    void CheckThePopup(const std::string& popup) {
        WaitForView(popup);
        Settle();
        CheckEveryShape();
    }

    void ClosePopup(const std::string& popup) {
        PressBack();
        WaitUntilGone(popup);
    }

    /// Near the season's end, the rewards that the passes would have given: to a player without a pass below
    /// the platinum pass's level, whose platinum button says which level opens it, and to one with the gold
    /// pass, to whom it offers only the platinum's, the next day.
    void ReachUpsell() {
        StartInTheSeason(BELOW_PLATINUM_LEVEL, SIX_LEVELS);
        Skip(INTO_THE_UPSELL);
        Restart();
        Tap("HomeView.PassportActivityButton");
        CheckThePopup("PassportSeasonUpsellView");
        ASSERT_TRUE(IsShowing("PassportSeasonUpsellView.MissingGoldRewardsParent")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("PassportSeasonUpsellView.MissingPlatinumRewardsParent"));
        ClosePopup("PassportSeasonUpsellView");
        Server().Edit([](Sandbox::World& world) {
            world.Player().set_level(PLATINUM_LEVEL);
            Sandbox::Grant(world, nullptr, GOLD_PASS, 1);
        });
        Skip(UPSELL_AGAIN);
        Restart();
        Tap("HomeView.PassportActivityButton");
        CheckThePopup("PassportSeasonUpsellView");
        ASSERT_FALSE(IsShowing("PassportSeasonUpsellView.MissingGoldRewardsParent")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("PassportSeasonUpsellView.MissingPlatinumRewardsParent"));
    }

    /// The season pass's tab of the activities, which the preview takes between seasons: the next season's
    /// countdown, and once the last has ended the words that await a season.
    void ReachSeasonPreview() {
        StartInTheSeason(BELOW_PLATINUM_LEVEL, FOUR_LEVELS);
        for (const auto& [skip, shows] :
             {std::pair{BETWEEN_SEASONS, "PASSPORT_SEASON_EMBERS_HEADING"},
              std::pair{PAST_THE_LAST_SEASON, "PASSPORT_SEASON_NO_SEASON_HEADING"}}) {
            SCOPED_TRACE(shows);
            Skip(skip);
            Restart();
            Tap("HomeView.DailyActivityButton");
            Tap("PlayerActivityTabView.TabGroup/Tab[0]");
            CheckThePopup("PassportSeasonPreviewView");
            ASSERT_TRUE(IsShowing("PassportSeasonPreviewView.NoPreviewContainer")) << DescribeScreen();
            EXPECT_EQ(Text("PassportSeasonPreviewView.NoPreviewHeading"), Localize(shows));
        }
    }

    /// A level bought on the season's track celebrated: with what each pass would have given, to a player
    /// without a pass below the platinum pass's level; with the platinum's only, to one with the gold pass;
    /// and with nothing missed, to one with both.
    void ReachLevelUp() {
        for (const auto& [level, passes] :
             {std::pair{BELOW_PLATINUM_LEVEL, std::vector<uint64_t>{}},
              std::pair{PLATINUM_LEVEL, std::vector<uint64_t>{GOLD_PASS}},
              std::pair{PLATINUM_LEVEL, std::vector<uint64_t>{PLATINUM_PASS}}}) {
            SCOPED_TRACE(Format("{0} passes", passes.size()));
            Server().Edit([level, passes](Sandbox::World& world) {
                world.Player().set_level(level);
                for (const uint64_t pass : passes) {
                    Sandbox::Grant(world, nullptr, pass, 1);
                }
            });
            Give(SEASON_POINTS, FOUR_LEVELS);
            if (IsLaunched()) {
                Restart();
            } else {
                StartAtHome();
            }
            OpenTheSeasonsTrack();
            BuyTheNextLevel();
            CheckThePopup("PassportSeasonLevelUpView");
            ASSERT_FALSE(HasFatalFailure());
            ClosePopup("PassportSeasonLevelUpView");
        }
    }

    void OpenTheSeasonsTrack() {
        Tap("HomeView.PassportActivityButton");
        WaitForView("PassportSeasonLevelsView");
        Settle();
    }

    void BuyTheNextLevel() {
        TapText(Localize("PASSPORT_SEASON_BUY_LEVEL"));
        TapText(Localize("BUTTON_CONFIRM"));
    }

    /// A level's several gold rewards: earned already by a player without the gold pass, and the next level's
    /// to buy for one with it.
    void ReachMultiReward() {
        StartInTheSeason(BELOW_PLATINUM_LEVEL, SIX_LEVELS);
        OpenTheSeasonsTrack();
        OpenTheGoldRewardsOf(SEVERAL_GOLD_REWARDS);
        CheckThePopup("PassportSeasonLevelMultiRewardView");
        ASSERT_TRUE(IsShowing("PassportSeasonLevelMultiRewardView.CannotBuyLevelContainer"))
            << DescribeScreen();
        ClosePopup("PassportSeasonLevelMultiRewardView");
        Quit();
        Server().Edit([](Sandbox::World& world) {
            Sandbox::SetCount(world, SEASON_POINTS, FOUR_LEVELS);
            Sandbox::Grant(world, nullptr, GOLD_PASS, 1);
        });
        StartAtHome();
        OpenTheSeasonsTrack();
        OpenTheGoldRewardsOf(SEVERAL_GOLD_REWARDS);
        CheckThePopup("PassportSeasonLevelMultiRewardView");
        ASSERT_TRUE(IsShowing("PassportSeasonLevelMultiRewardView.BuyLevelContainer")) << DescribeScreen();
        // Another of the rewards chosen.
        Tap("PassportSeasonLevelMultiRewardView.RewardScrollList/InventoryItemListItem[1]");
        Settle();
        CheckEveryShape();
    }

    /// The gold rewards of the track's row of that level, its row brought into sight.
    void OpenTheGoldRewardsOf(int level) {
        const auto track = Cast<WrappedScrollRect>(Find("PassportSeasonLevelsView.LevelsScrollRect"));
        ASSERT_TRUE(track);
        track->GoToIndex(level - FIRST_TRACK_LEVEL);
        Settle();
        const auto rows = FindAll<PassportSeasonLevelListItem>("PassportSeasonLevelsView.LevelsScrollRect");
        const auto row = std::ranges::find(rows, level, &PassportSeasonLevelListItem::PassportLevelDataIndex);
        ASSERT_NE(row, rows.end()) << DescribeScreen();
        Tap(
            Format("PassportSeasonLevelsView.LevelsScrollRect/"
                   "PassportSeasonLevelListItem[{0}]._premiumReward.Button",
                   row - rows.begin()));
    }

    /// A video watched for the day's activity, which grants items, and one for faster energy, whose reward is
    /// a line of words.
    void ReachAdReward() {
        SetLevel(30);
        Server().Edit([](Sandbox::World& world) {
            Sandbox::Unlock(world, Gamedata::LockableFeature::AdRewardedEnergy);
            Sandbox::Unlock(world, Gamedata::LockableFeature::BonusGenerateEnergy);
        });
        StartAtHome();
        Tap("HomeView.DailyActivityButton");
        WaitForView("DailyActivityView");
        Drag("DailyActivityView.ActivityScrollRect", {0, 900});
        Settle();
        const auto rows = FindAll<PlayerActivityListItem>("DailyActivityView.ActivityScrollRect");
        const auto video = std::ranges::find_if(rows, [](const Ref<PlayerActivityListItem>& row) {
            return row->GetSceneObject()->IsActiveInHierarchy() && row->Activity() &&
                   row->Activity()->type() == Serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY;
        });
        ASSERT_NE(video, rows.end()) << DescribeScreen();
        Tap(*video);
        Tap("DailyActivityView.ClaimButton");
        CheckThePopup("AdRewardView");
        ASSERT_TRUE(IsShowing("AdRewardView.RewardsScrollRect")) << DescribeScreen();
        Tap("AdRewardView.CloseHandlers[0]");
        WaitUntilGone("AdRewardView");
        ComeHome("HomeView.DailyActivityButton");
        OpenHeroesCampaign();
        PressBack();
        WaitUntilGone("CampaignNodeDetailsView");
        const auto energy = Lists::FindOrDefault(FindAll<HudItemComponent>("HudView"), [](const auto& each) {
            return each->ItemContentId() == Sample::PVE_ENERGY;
        });
        ASSERT_TRUE(energy) << DescribeScreen();
        Tap(energy);
        WaitForView("EnergyRefreshView");
        Tap("EnergyRefreshView.BonusGenerateButton");
        CheckThePopup("AdRewardView");
        ASSERT_TRUE(IsShowing("AdRewardView.RewardLabel")) << DescribeScreen();
    }

    /// The inbox's newsletter, in the game's own browser, and a page that fails to load, whose alert stands
    /// over it.
    void ReachNewsletter() {
        PublishTheNewsletter(Server());
        SetLevel(30);
        StartAtHome();
        Tap("HomeView.InboxButton");
        WaitForView("InboxView");
        Tap("InboxView.NewsletterButton");
        CheckThePopup("InAppBrowserPlaceholderView");
        PressBack();
        WaitUntilGone("InAppBrowserPlaceholderView");
        WaitForView("InboxView");
        Phone().Browser.PageError = "no such page";
        Tap("InboxView.NewsletterButton");
        WaitForText(Localize("IN_APP_BROWSER_ERROR"));
        Settle();
        CheckEveryShape();
    }

    /// A streak's day claimed: its first, and the eighth, which ends its first week.
    void ReachStreakReward() {
        constexpr int FIRST_WEEK = 7;
        for (const int claimed : {0, FIRST_WEEK}) {
            SCOPED_TRACE(Format("{0} days claimed", claimed));
            Server().Edit([claimed](Sandbox::World& world) {
                Serverproto::StreakReward& streak =
                    *world.Player().mutable_daily_login_status()->mutable_streak_rewards(0);
                for (int day = 0; day < claimed; ++day) {
                    streak.set_rewards_claim_status(day, Serverproto::STREAK_REWARD_CLAIMED);
                }
                streak.set_rewards_claim_status(claimed, Serverproto::STREAK_REWARD_UNLOCKED);
                streak.set_current_streak(claimed + 1);
            });
            LeaveTodaysLoginsOpen();
            if (IsLaunched()) {
                Restart();
            } else {
                StartAtHome();
            }
            WaitForView("DailyLoginAndRewardTabView");
            Settle();
            if (!View("StreakRewardView")) {
                TapText(Localize("STREAK_TAB_LABEL"));
            }
            WaitForView("StreakRewardView");
            Wait(SCROLL_S);
            Tap("StreakRewardView.ClaimButton");
            CheckThePopup("StreakRewardPopupView");
            ASSERT_FALSE(HasFatalFailure());
            Tap("StreakRewardPopupView.CloseHandlers[0]");
            WaitUntilGone("StreakRewardPopupView");
        }
    }
};

TEST_P(PassAndRewardsLayout, APopupOfThePassOrOfARewardLooksFinishedAtEveryShape) {
    LooksFinishedBelowTheTours(GetParam(), Ways());
}

INSTANTIATE_TEST_SUITE_P(Each, PassAndRewardsLayout,
                         testing::ValuesIn(InEnglishAndInTheLongLanguage(PassAndRewardsLayout::Ways())),
                         NameOfTheCase);

// --- The popups that stand over a battle and a club's, each reached by taps

class PopupsLayout : public Layout, public testing::WithParamInterface<BelowTheTours> {
public:
    /// The popups over a battle, as each mode's battle starts one, and the club's, by the view that shows
    /// them; a way of taps reaches each. Each is laid out in English and in `BELOW_THE_TOURS_LANGUAGE`: a few
    /// seconds each, they all fit in CI.
    static const WaysBelowTheTours<PopupsLayout>& Ways() {
        static const WaysBelowTheTours<PopupsLayout> ways = {
            {"BattleAbilityTooltipView", &PopupsLayout::ReachAbilityTooltip},
            {"BattleBuffIconGlossaryView", &PopupsLayout::ReachGlossary},
            {"BattleUnitDetailPopupView", &PopupsLayout::ReachUnitDetails},
            {"BattleEmoteView", &PopupsLayout::ReachEmotes},
            {"BonusLootDetailsPopupView", &PopupsLayout::ReachBonusLoot},
            {"BattleNodeOverrideDetailsPopupView", &PopupsLayout::ReachDungeonBonus},
            {"ClubDungeonPlayersPopupView", &PopupsLayout::ReachDungeonMates},
            {"ClubDungeonDoorSelectView", &PopupsLayout::ReachDungeonDoors},
            {"ClubAvatarListPopupView", &PopupsLayout::ReachClubCrests},
            {"ClubInviteManagementPopupView", &PopupsLayout::ReachClubRequests},
            {"ClubSettingsPopupView", &PopupsLayout::ReachClubSettings},
            {"ClubAutoJoinPopupView", &PopupsLayout::ReachClubAutoJoin},
            {"ClubInvitePopupView", &PopupsLayout::ReachClubInvitation},
        };
        return ways;
    }

protected:
    /// The heroes' first battle, from its squad, as its first turn begins.
    void StartTheBattle(const std::string& button) {
        Tap(button);
        WaitUntil([this] { return IsFighting(); }, "the battle");
        ASSERT_TRUE(WaitForTurn()) << "the battle ends before the player's first turn. " << DescribeScreen();
        // The hand and the bars slide in as the turn begins.
        Wait(HUD_SLIDE_S);
    }

    void StartTheCampaignsBattle() {
        OpenCampaignSquad(HEROES_FIRST_BATTLE);
        ASSERT_FALSE(HasFatalFailure());
        StartTheBattle("SquadSelectView.BattleButton");
    }

    /// A card held explains its ability until the finger lifts.
    void ReachAbilityTooltip() {
        ASSERT_NO_FATAL_FAILURE(StartTheCampaignsBattle());
        const std::vector<Ref<BattleAbilityCardWidget>> cards = Cards();
        ASSERT_FALSE(cards.empty()) << DescribeScreen();
        User().Press(cards.front());
        User().Hold(TOOLTIP_HOLD_S);
        WaitForView("BattleAbilityTooltipView");
        CheckEveryShape();
        User().Release();
        Step();
    }

    /// The battle menu's list of the status effects, over the held battle.
    void ReachGlossary() {
        ASSERT_NO_FATAL_FAILURE(StartTheCampaignsBattle());
        Tap("BattleAutoBattleView.MenuButton");
        WaitForView("BattleMenuView");
        Tap("BattleMenuView.StatusEffectsButton");
        WaitForView("BattleBuffIconGlossaryView");
        Settle();
        CheckEveryShape();
    }

    /// An enemy pressed long: its name, its stats and what holds it.
    void ReachUnitDetails() {
        ASSERT_NO_FATAL_FAILURE(StartTheCampaignsBattle());
        // Only a unit under an effect has details to show: the heroes' cards are played until one is.
        const auto affected = [this]() -> Ref<BattleUnit> {
            for (const bool enemies : {true, false}) {
                for (const Ref<BattleUnit>& unit : enemies ? Enemies() : Allies()) {
                    if (!unit->Effects().empty()) {
                        return unit;
                    }
                }
            }
            return nullptr;
        };
        while (!affected() && WaitForTurn()) {
            PlayCard(0);
        }
        ASSERT_TRUE(WaitForTurn()) << "the battle ends before a unit falls under an effect. "
                                   << DescribeScreen();
        ASSERT_TRUE(affected()) << DescribeScreen();
        LongPressUnit(affected());
        WaitForView("BattleUnitDetailPopupView");
        Settle();
        CheckEveryShape();
    }

    /// An arena's battle against another player: its emotes, and their keyboard opened.
    void ReachEmotes() {
        const std::string button = OpenArenaSquad();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(StartTheBattle(button));
        WaitForView("BattleEmoteView");
        Tap("BattleEmoteView.Keyboard/_keyboardToggle");
        WaitUntil([this] { return IsShowing("BattleEmoteView.Keyboard/_emotesScrollRect"); },
                  "the emotes' keyboard");
        Settle();
        CheckEveryShape();
        // Its last row, scrolled to, stands whole above the switch that mutes them.
        const Ref<WrappedScrollRect> emotes = Find("BattleEmoteView.Keyboard/_emotesScrollRect")
                                                  ->GetSceneObject()
                                                  ->GetComponent<WrappedScrollRect>();
        ASSERT_GT(emotes->DataCount(), 4) << "too few emotes to scroll";
        emotes->GoToIndex(emotes->DataCount() - 1);
        Settle();
        CheckEveryShape();
    }

    /// The heroes' map's bonus of the moment, by its button beside the map.
    void ReachBonusLoot() {
        BecomeSeasonedPlayer();
        StartAtHome();
        OpenHeroesCampaign();
        WaitForState<CampaignGameState>();
        Settle();
        Tap("CampaignView.BonusInfoButton");
        WaitForView("BonusLootDetailsPopupView");
        Settle();
        CheckEveryShape();
    }

    /// The sample club's dungeon, from home, with its first map shown.
    void OpenTheDungeon() {
        BecomeSeasonedPlayer();
        StartAtHome();
        JoinClubFromHome(CLUB_SEARCH);
        Tap("ClubHubView.ClubDungeonButton");
        WaitForView("ClubDungeonView");
        Settle();
    }

    Ref<ClubDungeonNodeWidget> DungeonFloor(size_t floor) {
        const auto maps = Cast<WrappedScrollRect>(Find("ClubDungeonView.MapsScrollList"));
        WaitUntil(
            [&] {
                const auto map = Cast<ClubDungeonMapListItem>(maps->GetItem(0));
                return map && map->MapWidget();
            },
            "the dungeon's first map");
        return Cast<ClubDungeonMapListItem>(maps->GetItem(0))->MapWidget()->Nodes().at(floor);
    }

    /// The dungeon's bonus of the moment, by its details.
    void ReachDungeonBonus() {
        OpenTheDungeon();
        Tap("ClubDungeonView.EventDetailsButton");
        WaitForView("BattleNodeOverrideDetailsPopupView");
        Settle();
        CheckEveryShape();
    }

    /// The club mates who stand on the player's floor.
    void ReachDungeonMates() {
        OpenTheDungeon();
        Tap(DungeonFloor(PLAYERS_FLOOR)->PlayerCountButton());
        WaitForView("ClubDungeonPlayersPopupView");
        Settle();
        CheckEveryShape();
    }

    /// The player's floor won: the doors to the next, before one is chosen and once it is.
    void ReachDungeonDoors() {
        const std::string button = OpenClubDungeonSquad();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(StartTheBattle(button));
        FightToTheEnd();
        WaitForView("BattleVictoryView");
        Settle();
        Tap("BattleVictoryView.ContinueButton");
        WaitForView("ClubDungeonDoorSelectView");
        Settle();
        CheckEveryShape();
        Tap(View<ClubDungeonDoorSelectView>()->MapWidget()->Doors().at(0)->DoorButton());
        WaitUntil([this] { return IsShowing("ClubDungeonDoorSelectView.ContinueButton"); },
                  "the door chosen");
        Settle();
        CheckEveryShape();
    }

    /// The club search of a player in no club.
    void OpenTheClubSearch() {
        BecomeSeasonedPlayer();
        StartAtHome();
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
        Settle();
    }

    /// A club founded by the player, who leads it, from its founding's form.
    void FoundAClub() {
        OpenTheClubSearch();
        Tap("ClubListView.CreateClubButton");
        WaitForView("ClubCreateView");
        TypeInto("ClubCreateView.NameInput", FOUNDED_CLUB);
        TypeInto("ClubCreateView.DescriptionInput", FOUNDED_CLUBS_WORDS);
    }

    void ReachClubCrests() {
        FoundAClub();
        Tap("ClubCreateView.EditAvatarButton");
        WaitForView("ClubAvatarListPopupView");
        Settle();
        CheckEveryShape();
    }

    void OpenTheFoundedClub() {
        FoundAClub();
        Tap("ClubCreateView.CreateButton");
        WaitForView("ClubHubView");
        Settle();
    }

    /// The requests to join the new club, and the popup once each is answered.
    void ReachClubRequests() {
        OpenTheFoundedClub();
        Tap("ClubHubView.InvitesButton");
        WaitForView("ClubInviteManagementPopupView");
        Settle();
        CheckEveryShape();
        const auto requests =
            Cast<WrappedScrollRect>(Find("ClubInviteManagementPopupView.InvitesScrollRect"));
        ASSERT_GT(requests->DataCount(), 0) << DescribeScreen();
        while (requests->DataCount() > 0) {
            Tap("ClubInviteManagementPopupView.InvitesScrollRect/"
                "ClubInviteManagementListItem[0]._rejectButton");
            Settle();
        }
        WaitForText(Localize("CLUB_INVITES_MANAGEMENT_EMPTY"));
        CheckEveryShape();
    }

    /// The leader's settings, and a description left empty refused.
    void ReachClubSettings() {
        OpenTheFoundedClub();
        Tap("ClubHubView.SettingsButton");
        WaitForView("ClubSettingsPopupView");
        Settle();
        CheckEveryShape();
        TypeInto("ClubSettingsPopupView.DescriptionInput", "");
        Tap("ClubSettingsPopupView.OKButton");
        WaitUntil([this] { return IsShowing("ClubSettingsPopupView.DescriptionError"); }, "the refusal");
        Settle();
        CheckEveryShape();
    }

    void ReachClubAutoJoin() {
        OpenTheClubSearch();
        Tap("ClubListView.AutoJoinClub");
        WaitForView("ClubAutoJoinPopupView");
        Settle();
        CheckEveryShape();
    }

    /// A club's invitation, from the invites' tab.
    void ReachClubInvitation() {
        OpenTheClubSearch();
        Tap("SocialTabView.ClubInviteTab");
        WaitForView("ClubInvitesListView");
        Settle();
        Tap("ClubInvitesListView.InvitesScrollRect/ClubInvitesListItem[0]._viewInviteButton");
        WaitForView("ClubInvitePopupView");
        Settle();
        CheckEveryShape();
    }

    static constexpr float TOOLTIP_HOLD_S = 1.5f;
    static constexpr const char* FOUNDED_CLUB = "Amber Owls";
    static constexpr const char* FOUNDED_CLUBS_WORDS = "Night owls who raid at dawn.";
};

TEST_P(PopupsLayout, APopupOverABattleOrAClubLooksFinishedAtEveryShape) {
    LooksFinishedBelowTheTours(GetParam(), Ways());
}

INSTANTIATE_TEST_SUITE_P(Each, PopupsLayout,
                         testing::ValuesIn(InEnglishAndInTheLongLanguage(PopupsLayout::Ways())),
                         NameOfTheCase);

// --- The club expedition's screens and rooms, each reached by taps from home

class ExpeditionLayout : public Layout, public testing::WithParamInterface<BelowTheTours> {
public:
    /// The screens and popups of the club expedition that no tour reaches, by their templates: the
    /// difficulties and the info of the floors, the rooms of a floor's board, the squad's unit picker and the
    /// warden's battle. A way of taps reaches each, in English and in `BELOW_THE_TOURS_LANGUAGE`.
    static const WaysBelowTheTours<ExpeditionLayout>& Ways() {
        static const WaysBelowTheTours<ExpeditionLayout> ways = {
            {"DeployRoomView", &ExpeditionLayout::ReachDeployRooms},
            {"ExpUnitListView", &ExpeditionLayout::ReachUnitPicker},
            {"ExpeditionBattleRoomView", &ExpeditionLayout::ReachBattleRooms},
            {"ExpeditionBattleView", &ExpeditionLayout::ReachWardensBattle},
            {"ExpeditionBossRoomView", &ExpeditionLayout::ReachWardensRoom},
            {"ExpeditionDifficultySelectView", &ExpeditionLayout::ReachDifficulties},
            {"ExpeditionInfoPopupView", &ExpeditionLayout::ReachInfo},
        };
        return ways;
    }

protected:
    /// A player well on in the club, which has set out on the expedition or not yet.
    void StartInTheClub(bool setOut) {
        BecomeSeasonedPlayer();
        if (setOut) {
            SetOutOnTheExpedition();
        } else {
            JoinLanternKeepers(Serverproto::MEMBER_ROLE);
        }
        StartAtHome();
    }

    void WaitForPopup(const std::string& view) {
        WaitForView(view);
        Settle();
    }

    /// A member at the gate before the club has set out: the difficulties to choose from, and the word that
    /// only a leader chooses.
    void ReachDifficulties() {
        StartInTheClub(false);
        OpenExpeditionFloors();
        Tap("ExpeditionFloorSelectView.SelectDifficulty");
        WaitForView("ExpeditionDifficultySelectView");
        CheckOnce();
        Tap("ExpeditionDifficultySelectView.ScrollRect/DifficultySelectListItem[0]._button");
        WaitForText(Localize("CLUB_EXPEDITION_MUST_BE_LEADER_TO_START"));
        Settle();
        CheckEveryShape();
    }

    /// The floors of a run under way, and how the expedition goes, from their info button.
    void ReachInfo() {
        StartInTheClub(true);
        OpenExpeditionFloors();
        CheckOnce();
        Tap("ExpeditionFloorSelectView.InfoButton");
        WaitForPopup("ExpeditionInfoPopupView");
        CheckEveryShape();
    }

    /// A battle room under the heroes' rule, on each of its panels, and one that any unit may fight.
    void ReachBattleRooms() {
        StartInTheClub(true);
        OpenExpeditionBoard();
        TapExpeditionRoom(1, 1);
        WaitForPopup("ExpeditionBattleRoomView");
        CheckEveryShape();
        Tap("ExpeditionBattleRoomView.LeftPanelTabGroup/Tab[1]");
        Settle();
        CheckEveryShape();
        PressBack();
        WaitUntilGone("ExpeditionBattleRoomView");
        Settle();
        TapExpeditionRoom(3, 2);
        WaitForPopup("ExpeditionBattleRoomView");
        CheckEveryShape();
    }

    /// The warden's room, on each of its three panels.
    void ReachWardensRoom() {
        OpenTheWardensRoom();
        StartInTheClub(true);
        OpenExpeditionBoard();
        TapExpeditionRoom(2, 4);
        WaitForPopup("ExpeditionBossRoomView");
        CheckEveryShape();
        for (const char* tab : {"ExpeditionBossRoomView.LeftPanelTabGroup/Tab[1]",
                                "ExpeditionBossRoomView.LeftPanelTabGroup/Tab[2]"}) {
            SCOPED_TRACE(tab);
            Tap(tab);
            Settle();
            CheckEveryShape();
        }
    }

    /// A deploy room with units sent to it before, its units chosen by auto-fill, and the chosen sent; and
    /// the room that takes only villains.
    void ReachDeployRooms() {
        StartInTheClub(true);
        OpenExpeditionBoard();
        TapExpeditionRoom(3, 1);
        WaitForPopup("DeployRoomView");
        CheckEveryShape();
        Tap("DeployRoomView.AutoFill");
        Settle();
        CheckEveryShape();
        Tap("DeployRoomView.Deploy");
        WaitUntil(
            [this] {
                return Server()
                           .LastRequest<Serverproto::ExpeditionDeployUnitsRequest>("deploy_units")
                           .units_size() > 0;
            },
            "the units to be sent");
        Settle();
        CheckEveryShape();
        PressBack();
        WaitUntilGone("DeployRoomView");
        Settle();
        TapExpeditionRoom(1, 2);
        WaitForPopup("DeployRoomView");
        CheckEveryShape();
    }

    /// A battle room's squad, whose units that fought before rest, and its unit picker.
    void ReachUnitPicker() {
        StartInTheClub(true);
        Server().Edit([](Sandbox::World& world) {
            Serverproto::ExpeditionUnitStatus& rest =
                *world.Record<Serverproto::ExpeditionStatus>("expedition.run").mutable_unitstatus();
            rest.add_consumed_units(Sample::BRINDLE);
            rest.set_refresh_time(world.Now() + RESTING_S);
        });
        OpenExpeditionBoard();
        TapExpeditionRoom(3, 2);
        WaitForPopup("ExpeditionBattleRoomView");
        Tap("ExpeditionBattleRoomView.BattlesScrollRect/ExpBattleListItem[0]._battleButton");
        WaitForView("ExpSquadSelectView");
        CheckOnce();
        Tap("ExpSquadSelectView/UnitSlot0/Tap");
        WaitForPopup("ExpUnitListView");
        CheckEveryShape();
    }

    /// The warden's battle as its first turn begins, with the room's auras over it.
    void ReachWardensBattle() {
        OpenTheWardensRoom();
        StartInTheClub(true);
        OpenExpeditionBoard();
        TapExpeditionRoom(2, 4);
        WaitForPopup("ExpeditionBossRoomView");
        Tap("ExpeditionBossRoomView.BattleButton");
        WaitForView("ExpSquadSelectView");
        Settle();
        Tap("ExpSquadSelectView.BattleButton");
        WaitUntil([this] { return IsFighting(); }, "the battle");
        ASSERT_TRUE(WaitForTurn()) << "the battle ends before the player's first turn. " << DescribeScreen();
        Wait(HUD_SLIDE_S);
        WaitForView("ExpeditionBattleView");
        CheckEveryShape();
    }

    /// How long a unit that fought rests.
    static constexpr uint64_t RESTING_S = 3 * 3600;
};

TEST_P(ExpeditionLayout, AnExpeditionsScreenLooksFinishedAtEveryShape) {
    LooksFinishedBelowTheTours(GetParam(), Ways());
}

INSTANTIATE_TEST_SUITE_P(Each, ExpeditionLayout,
                         testing::ValuesIn(InEnglishAndInTheLongLanguage(ExpeditionLayout::Ways())),
                         NameOfTheCase);

// --- The limited-time arena's screens and popups that no tour reaches, each reached by taps

/// The arena's squad as the cases of its screens open it.
class ArenaSquadLayout : public Layout {
protected:
    static constexpr uint64_t STAMINA = 22;
    static constexpr uint64_t RESTING_HERO = 1001;
    /// A hero of the player's that the arena takes, outside the squad.
    static constexpr uint64_t SPENT_HERO = 1004;
    static constexpr int64_t RESTING_STAMINA = 30;

    /// The arena's squad with its lobby over it, joined, with one hero of the squad resting after its free
    /// battles, and `stamina` to refresh it with.
    void OpenTheArenaWithARestingHero(int64_t stamina) {
        BecomeSeasonedPlayer();
        Server().Edit([stamina](Sandbox::World& world) {
            const std::string arena = "lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".";
            const std::string hero = arena + std::to_string(RESTING_HERO) + ".";
            world.Number(arena + "joined") = 1;
            world.Number(hero + "battled") = 3;
            world.Number(hero + "cooldown") =
                static_cast<int64_t>(world.Now() + Sandbox::TIDE_DELAY_S + 2 * 60 * 60);
            Sandbox::SetCount(world, STAMINA, stamina);
        });
        StartAtHome();
        OpenLimitedTimeArenaLobby();
        Settle();
    }

    Ref<LtaSquadSelectUnitSlot> RestingSlot() const {
        const auto view = View<LtaSquadSelectView>();
        if (!view) {
            return nullptr;
        }
        for (const auto& slot : view->UnitSlots()) {
            if (slot->UnitId() == RESTING_HERO) {
                return Cast<LtaSquadSelectUnitSlot>(slot);
            }
        }
        return nullptr;
    }
};

// A squad slot's marks, the leader's under each unit and the arena's rest and refresh under a resting one,
// stand below the unit's feet by offsets for a screen 1080 high that follow the screen's height: on a screen
// 1080 high as far below as at 720, and not a third nearer, over the unit's legs and shield. The stage's
// units are judged there as at 720. The refresh, with no stamina left, asks its price in gems, the longest
// that it shows, in English and in German.
class ArenaSquadAt1080Layout : public ArenaSquadLayout, public testing::WithParamInterface<GameLanguage> {};

TEST_P(ArenaSquadAt1080Layout, ItsSlotsMarksStandBelowTheirUnits) {
    AllowErrors();
    SetTheDeviceTo(GetParam());
    OpenTheArenaWithARestingHero(0);
    ASSERT_TRUE(RestingSlot()) << DescribeScreen();
    ASSERT_TRUE(RestingSlot()->RefreshStaminaButton()->GetSceneObject()->IsActiveInHierarchy());
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), GetParam());
    CheckEveryShape(1080);
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Language, ArenaSquadAt1080Layout,
                         testing::Values(GameLanguage::English, BELOW_THE_TOURS_LANGUAGE),
                         [](const testing::TestParamInfo<GameLanguage>& info) {
                             return EnumToString(info.param);
                         });

class ArenaLayout : public ArenaSquadLayout, public testing::WithParamInterface<BelowTheTours> {
public:
    /// The arena's pickers, popups, boards, celebration and versus screen, by their templates; a way of taps
    /// reaches each. Each is laid out in English and in `BELOW_THE_TOURS_LANGUAGE`.
    static const WaysBelowTheTours<ArenaLayout>& Ways() {
        static const WaysBelowTheTours<ArenaLayout> ways = {
            {"ActiveMutatorPopUpView", &ArenaLayout::ReachTheMutator},
            {"LtaCelebrateEventView", &ArenaLayout::ReachTheCelebration},
            {"LtaConfirmBattlePopUpView", &ArenaLayout::ReachTheGemsConfirmation},
            {"LtaBattleStateTransitionView", &ArenaLayout::ReachTheVersusScreen},
            {"LtaLeaderboardView", &ArenaLayout::ReachTheBoards},
            {"LtaSpellListView", &ArenaLayout::ReachTheSpellPicker},
            {"LtaUnitListView", &ArenaLayout::ReachTheHeroPicker},
        };
        return ways;
    }

protected:
    /// The lobby's sign of the arena's mutators, and what each of its three changes, one under another.
    void ReachTheMutator() {
        OpenTheArenaWithARestingHero(RESTING_STAMINA);
        Tap("LtaPvpLobbyView.MutatorButton");
        WaitForView("ActiveMutatorPopUpView");
        Settle();
        ASSERT_THAT(Text("ActiveMutatorPopUpView.MutatorDescriptions"),
                    testing::HasSubstr(Localize("LTA_CINDER_ARENA_MUTATOR_KINDLED")));
        CheckEveryShape();
    }

    /// The hero picker of the resting hero's slot: the heroes of the arena, the resting one counting down
    /// with its refreshes, and another that rests with none left.
    void ReachTheHeroPicker() {
        Server().Edit([](Sandbox::World& world) {
            const std::string hero =
                "lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + "." + std::to_string(SPENT_HERO) + ".";
            world.Number(hero + "battled") = 5;
            world.Number(hero + "refreshed") = 2;
            world.Number(hero + "cooldown") =
                static_cast<int64_t>(world.Now() + Sandbox::TIDE_DELAY_S + 3 * 60 * 60);
        });
        OpenTheArenaWithARestingHero(RESTING_STAMINA);
        const Ref<LtaSquadSelectUnitSlot> slot = RestingSlot();
        ASSERT_TRUE(slot) << DescribeScreen();
        Tap(slot->Button());
        WaitForView("LtaUnitListView");
        Settle();
        CheckEveryShape();
    }

    /// The spell picker of the squad's first spell slot.
    void ReachTheSpellPicker() {
        OpenTheArenaWithARestingHero(RESTING_STAMINA);
        const auto view = View<LtaSquadSelectView>();
        ASSERT_TRUE(view) << DescribeScreen();
        Tap(view->Fields().SpellSlots.front()->Button());
        WaitForView("LtaSpellListView");
        Settle();
        CheckEveryShape();
    }

    /// The refresh of the resting hero with no stamina left, paid in gems: asked with gems enough, and then,
    /// the gems spent elsewhere, with too few.
    void ReachTheGemsConfirmation() {
        for (const bool enough : {true, false}) {
            SCOPED_TRACE(enough ? "gems enough" : "too few gems");
            if (!enough) {
                Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, world.GemsId(), 0); });
                Restart();
                OpenLimitedTimeArenaLobby();
                Settle();
            } else {
                OpenTheArenaWithARestingHero(0);
            }
            const Ref<LtaSquadSelectUnitSlot> slot = RestingSlot();
            ASSERT_TRUE(slot) << DescribeScreen();
            Tap(slot->RefreshStaminaButton());
            WaitForView("LtaConfirmBattlePopUpView");
            Settle();
            ASSERT_EQ(IsShowing("LtaConfirmBattlePopUpView.BuyStaminaContainer"), enough) << DescribeScreen();
            CheckEveryShape();
            PressBack();
            WaitUntilGone("LtaConfirmBattlePopUpView");
        }
    }

    /// The lobby's standings: the global board's players, its reward bands, the contest group's bands, and
    /// a board whose standings fail to load, empty.
    void ReachTheBoards() {
        OpenTheArenaWithARestingHero(RESTING_STAMINA);
        Tap("LtaPvpLobbyView.RewardsButton");
        WaitForView("LtaLeaderboardView");
        Settle();
        const auto board = View<LtaLeaderboardView>();
        ASSERT_TRUE(board);
        ASSERT_GT(board->Fields().LeaderBoardScrollRect->DataCount(), 1) << DescribeScreen();
        CheckEveryShape();
        const auto tabs = View<LtaUnitsRewardsTabView>();
        ASSERT_TRUE(tabs);
        Tap(tabs->Fields().GlobalTabGroup->GetTab(0)->GetButton());
        Settle();
        ASSERT_TRUE(board->Fields().RankRewardsRoot->IsActiveInHierarchy());
        CheckEveryShape();
        Tap(tabs->CategoryTab(LtaTabCategory::Contest)->GetButton());
        Settle();
        CheckEveryShape();
        Server().Inject("get_leaderboard_challenge_global_leaderboard", Fault::Fail(Serverproto::Error));
        Tap(tabs->CategoryTab(LtaTabCategory::Global)->GetButton());
        Settle();
        Tap(tabs->Fields().GlobalTabGroup->GetTab(1)->GetButton());
        Settle();
        ASSERT_TRUE(board->Fields().NoLeaderBoardEntriesRoot->IsActiveInHierarchy()) << DescribeScreen();
        CheckEveryShape();
    }

    /// The versus screen of the arena's battle, from its squad's battle button, once its cards have come in:
    /// both squads, and on the cards of the unit that the arena's mutator names, its sign.
    void ReachTheVersusScreen() {
        const std::string button = OpenLimitedTimeArenaSquad();
        ASSERT_FALSE(HasFatalFailure());
        CheckTheArenasVersusScreen(button);
    }

    /// The arena's row once its run has ended: the chests of its places with the offer to raise them, and,
    /// once every chest is claimed, its podium of the run's first three.
    void ReachTheCelebration() {
        BecomeSeasonedPlayer();
        Server().Edit([](Sandbox::World& world) {
            constexpr int64_t DAY_S = 24 * 60 * 60;
            world.Number("events.schedule_start") = static_cast<int64_t>(world.Now()) -
                                                    static_cast<int64_t>(Sandbox::TIDE_DELAY_S) - 3 * DAY_S -
                                                    3600;
            world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".joined") = 1;
        });
        StartAtHome();
        for (const bool claimed : {false, true}) {
            SCOPED_TRACE(claimed ? "the podium" : "the chests");
            if (claimed) {
                Server().Edit([](Sandbox::World& world) {
                    for (const char* chest : {"global", "club", "contest"}) {
                        world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".claimed." +
                                     chest) = 1;
                    }
                });
                Restart();
            }
            TapTheLimitedTimeArenaRow();
            WaitForView("LtaCelebrateEventView");
            Settle();
            const auto view = View<LtaCelebrateEventView>();
            ASSERT_TRUE(view);
            ASSERT_EQ(view->Fields().RankingsContainer->IsActiveInHierarchy(), claimed) << DescribeScreen();
            CheckEveryShape();
        }
    }
};

TEST_P(ArenaLayout, AnArenasScreenBelowTheToursLooksFinishedAtEveryShape) {
    LooksFinishedBelowTheTours(GetParam(), Ways());
}

INSTANTIATE_TEST_SUITE_P(Each, ArenaLayout,
                         testing::ValuesIn(InEnglishAndInTheLongLanguage(ArenaLayout::Ways())),
                         NameOfTheCase);

// --- The ways into battles: their instant wins, the tries that they sell, their films and what they show
// of an enemy held

/// A battle of the heroes' map that the seasoned player has won with every star, so that it may be won at
/// once, and the one that may be tried only so often.
constexpr DCampaignAddress WON_WITH_EVERY_STAR{10001, 0, 1, 0};
constexpr int EVERY_STAR = 3;
/// The tries of the limited battle, all used.
constexpr uint64_t EVERY_TRY = 3;
/// Gems enough to buy its tries back.
constexpr int64_t GEMS_FOR_TRIES = 200;
/// The sample raid whose chest waits for the player, and the film that the chest's raid plays before it.
constexpr uint64_t THORNWOOD_RAID = 501;
constexpr int64_t RAID_TICKETS = 5;
constexpr std::string_view RAID_FILM_STAGE = "env_raid_thornwood_0/showcase";
constexpr std::string_view RAID_FILM = "battle_stage/SquadTriumph";
/// The bundle of the stage of the heroes' battles, which comes this late on a slow network.
constexpr std::string_view STAGE_BUNDLE = "env_meadow";
constexpr float STAGE_LATE_S = 8.0f;

class IntoBattlesLayout : public Layout, public testing::WithParamInterface<BelowTheTours> {
public:
    /// The screens and popups that stand on the ways into battles, by their templates; a way of its own
    /// reaches each, in English and in `BELOW_THE_TOURS_LANGUAGE`.
    static const WaysBelowTheTours<IntoBattlesLayout>& Ways() {
        static const WaysBelowTheTours<IntoBattlesLayout> ways = {
            {"BattleActivityToastView", &IntoBattlesLayout::ReachABattlesProgress},
            {"BattleBuffIconPressedPopupView", &IntoBattlesLayout::ReachAHeldStatusEffect},
            {"BattleChoiceView", &IntoBattlesLayout::ReachABattlesOffer},
            {"BattleStateTransitionView", &IntoBattlesLayout::ReachTheLoadingScreen},
            {"CampaignLimitedAttemptRefreshPopupView", &IntoBattlesLayout::ReachTheTriesBoughtBack},
            {"ImportantEffectsView", &IntoBattlesLayout::ReachARaidsImportantEffects},
            {"InstantBattleRewardsView", &IntoBattlesLayout::ReachADailyTierWonAtOnce},
            {"InstantBattleView", &IntoBattlesLayout::ReachAnInstantBattle},
            {"MiniUnitDetailsView", &IntoBattlesLayout::ReachAnEnemyHeld},
            {"RemoteBattleStateTransitionView", &IntoBattlesLayout::ReachTheVersusScreen},
            {"ShowCinematicView", &IntoBattlesLayout::ReachARaidsFilm},
        };
        return ways;
    }

protected:
    /// The seasoned player at home, who has won the battle with every star.
    void StartHavingWonWithEveryStar(const DCampaignAddress& battle) {
        BecomeSeasonedPlayer();
        Server().Edit([battle](Sandbox::World& world) {
            Sandbox::ProgressAt(world, battle.ToProto()).set_star_level(EVERY_STAR);
        });
        StartAtHome();
    }

    /// The heroes' map, at the details of the battle.
    void OpenTheBattlesDetails(const DCampaignAddress& battle) {
        OpenTheHeroesMap();
        ChooseOnMap(CampaignWorldShown(), battle);
        Settle();
    }

    /// The battle won at once from its details: the choice of how many, and the rewards of one; and the
    /// battle that may be tried only so often, with a try used, whose choice counts the tries left.
    void ReachAnInstantBattle() {
        Server().Edit([](Sandbox::World& world) {
            serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, LIMITED_BATTLE.ToProto());
            progress.set_star_level(EVERY_STAR);
            progress.set_limited_attempt_count(1);
            progress.set_limited_attempt_reset_time(world.DayEnd());
        });
        StartHavingWonWithEveryStar(WON_WITH_EVERY_STAR);
        OpenTheBattlesDetails(WON_WITH_EVERY_STAR);
        Tap("CampaignNodeDetailsView.SimButton");
        WaitForView("InstantBattleView");
        Settle();
        CheckEveryShape();
        TapFirstShowing({"InstantBattleView.NoAttemptsButtonContainer.MinUse",
                         "InstantBattleView.AttemptsButtonContainer.SingleUse"});
        WaitUntil([this] { return IsShowing("InstantBattleView.RewardScrollRoot"); }, "the rewards");
        Settle();
        CheckEveryShape();
        PressBack();
        WaitUntilGone("InstantBattleView");
        ChooseOnMap(CampaignWorldShown(), LIMITED_BATTLE);
        Tap("CampaignNodeDetailsView.SimButton");
        WaitForView("InstantBattleView");
        WaitUntil([this] { return IsShowing("InstantBattleView.AttemptsRemainingLabel"); }, "the tries left");
        Settle();
        CheckEveryShape();
    }

    /// The battle that may be tried only so often, its tries used: its details offer to buy them back, and
    /// the popup that sells them.
    void ReachTheTriesBoughtBack() {
        Give(Sample::GEMS, GEMS_FOR_TRIES);
        Server().Edit([](Sandbox::World& world) {
            serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, LIMITED_BATTLE.ToProto());
            progress.set_limited_attempt_count(EVERY_TRY);
            progress.set_limited_attempt_reset_time(world.DayEnd());
        });
        BecomeSeasonedPlayer();
        StartAtHome();
        OpenTheBattlesDetails(LIMITED_BATTLE);
        Tap("CampaignNodeDetailsView.RefreshAttemptsButton");
        WaitForView("CampaignLimitedAttemptRefreshPopupView");
        Settle();
        CheckEveryShape();
    }

    /// The daily hunt's first tier, won with every star, won again at once from the tiers: its rewards.
    void ReachADailyTierWonAtOnce() {
        BecomeSeasonedPlayer();
        StartAtHome();
        Tap("HomeView.DailyEventsButton");
        WaitForView("DailyEventView");
        Tap("DailyEventView.EventList/EventListItem[1]._enterButton");
        WaitUntil([this] { return IsShowing("DailyEventView.EventTierList"); }, "the tiers");
        // The list goes on to the last tier that is open; the one won with every star is the first.
        Cast<WrappedScrollRect>(Find("DailyEventView.EventTierList"))->GoToIndex(0);
        Settle();
        Tap("DailyEventView.EventTierList/EventTierListItem[0]._instantBattleButton");
        WaitForView("InstantBattleRewardsView");
        Settle();
        CheckEveryShape();
    }

    /// An enemy of the first battle won with every star, held on its details.
    void ReachAnEnemyHeld() {
        BecomeSeasonedPlayer();
        StartAtHome();
        OpenTheHeroesMap();
        CheckAnEnemyHeld(WON_WITH_EVERY_STAR);
    }

    /// A raid that the club has beaten, whose chest waits: its summary plays the raid's film before the
    /// chest.
    void ReachARaidsFilm() {
        BecomeSeasonedPlayer();
        Server().Edit([](Sandbox::World& world) {
            // The club's leader has started the raid, and the club has beaten it.
            world.Player().set_club_id("sandbox-club-1");
            world.Player().set_club_name("Lantern Keepers");
            world.Player().set_club_avatar_id(LANTERN_CREST);
            world.Player().set_club_role(serverproto::LEADER_ROLE);
            world.Number("raids.club_tickets") = RAID_TICKETS;
            serverproto::StartRaidRequest request;
            request.set_raid_id(THORNWOOD_RAID);
            request.set_tier_index(0);
            serverproto::StartRaidResponse response;
            if (!Sandbox::Answer(world, "start_raid", request, response)) {
                throw std::runtime_error("the sandbox refuses to start the raid");
            }
            world.Player().set_club_role(serverproto::MEMBER_ROLE);
            auto& pending = world.Record<serverproto::GetPendingRewardsResponse>("raids.pending");
            serverproto::PendingRaidReward& chest = *pending.add_pending_rewards();
            chest.set_id("thornwood-chest");
            chest.set_raid_id(THORNWOOD_RAID);
            chest.set_raid_title_key("RAID_THORNWOOD_NAME");
            chest.set_title_key("RAID_THORNWOOD_CHEST_TITLE");
            chest.set_reward_model("ui_raids/reward_chest_sapling");
            chest.set_cinematic_environment(std::string(RAID_FILM_STAGE));
            chest.set_cinematic_asset(std::string(RAID_FILM));
            chest.set_source(serverproto::Raid);
        });
        StartAtHome();
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        Settle();
        Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._mainButton");
        WaitForView("ShowCinematicView");
        // The film runs a few seconds: it is held where it stands while the screen is judged, and then goes
        // on to its end, which leads to the chest.
        const Ref<ABattleCinematic> film = InScenes<ABattleCinematic>();
        ASSERT_TRUE(film) << DescribeScreen();
        film->Pause();
        Settle();
        CheckEveryShape();
        film->Unpause();
        WaitForView("RaidRewardsView");
    }

    /// The battle that the button starts, as its first turn begins and its bars have slid in.
    void StartTheBattle(const std::string& button) {
        Tap(button);
        WaitUntil([this] { return IsFighting(); }, "the battle");
        ASSERT_TRUE(WaitForTurn()) << "the battle ends before the player's first turn. " << DescribeScreen();
        Wait(HUD_SLIDE_S);
    }

    /// A campaign battle in which the player's heroes defeat an enemy, which moves on the goal of enemies
    /// defeated: its progress flies in over the fight, and is checked at every shape before it fades.
    void ReachABattlesProgress() {
        Server().Edit(&Sandbox::HoldMonsterHunter);
        OpenCampaignSquad(WON_WITH_EVERY_STAR);
        ASSERT_NO_FATAL_FAILURE(StartTheBattle("SquadSelectView.BattleButton"));
        ASSERT_TRUE(PlayCardsUntilShown("BattleActivityToastView.ActivityNameLabel"))
            << "no enemy's defeat is toasted. " << DescribeScreen();
        EXPECT_EQ(Text("BattleActivityToastView.ActivityNameLabel"), Localize("ACHIEVEMENT_MONSTER_HUNTER"));
        Wait(TOAST_IN_S);
        CheckEveryShape();
    }

    /// A unit's shield, whose words name the status effect that it gives: the effect's note shows while a
    /// finger rests on its name, and goes as it lifts.
    void ReachAHeldStatusEffect() {
        BecomeSeasonedPlayer();
        StartAtHome();
        Tap(UNITS);
        WaitForView("UnitInventoryView");
        Settle();
        const auto units = FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect");
        const auto shielder = std::ranges::find_if(units, [](const Ref<UnitInventoryListItem>& unit) {
            return unit->UnitDefinitionId() == Sample::TOLLA;
        });
        ASSERT_NE(shielder, units.end()) << DescribeScreen();
        Tap(*shielder);
        WaitForView("UnitDetailsView");
        Settle();
        Tap("UnitDetailsView.AbilityList/UnitDetailsAbilityListItem[1]");
        WaitForView("UnitAbilityUpgradeView");
        Settle();
        const auto words = Cast<TextGraphic>(Find("UnitAbilityUpgradeView.CurrentLevelDescriptionLabel"));
        ASSERT_TRUE(words);
        ASSERT_FALSE(words->LinkIds().empty()) << "the shield's words name no status effect";
        CheckEveryShapeWhileHeld([&] { return PointOnTheLink(words); }, "BattleBuffIconPressedPopupView",
                                 [this] { Wait(SETTLE_S); });
    }

    /// A point of the screen on the text's first link, as the eye finds the word.
    static Vector2 PointOnTheLink(const Ref<TextGraphic>& text) {
        constexpr float STEP = 3.0f;
        const Rect bounds = OnScreen(text);
        for (float y = bounds.y; y < bounds.y + bounds.height; y += STEP) {
            for (float x = bounds.x; x < bounds.x + bounds.width; x += STEP) {
                if (text->FindLink({x, y}) != TextGraphic::NO_LINK) {
                    return {x + STEP, y + STEP};
                }
            }
        }
        throw std::runtime_error("no link shows in " + PathOf(text));
    }

    /// A campaign battle's loading screen, held while the stage that the battle needs is still on its way,
    /// and then the battle behind it.
    void ReachTheLoadingScreen() {
        OpenCampaignSquad(WON_WITH_EVERY_STAR);
        Server().Inject(std::string(STAGE_BUNDLE),
                        Sandbox::Fault::Delay(TimeSpan::FromSeconds(STAGE_LATE_S)));
        Tap("SquadSelectView.BattleButton");
        WaitForView("BattleStateTransitionView");
        Settle();
        ASSERT_TRUE(View("BattleStateTransitionView")) << "the loading screen has gone before the stage came";
        CheckEveryShape();
        WaitUntil([this] { return IsFighting(); }, "the battle");
        EXPECT_TRUE(WaitForTurn());
    }

    /// The ranked arena's battle against another player: the versus screen, held while the battle server has
    /// yet to begin the battle, and then the battle.
    void ReachTheVersusScreen() {
        const std::string button = OpenArenaSquad();
        ASSERT_FALSE(HasFatalFailure());
        Server().Edit([](Sandbox::World& world) { Sandbox::PauseBattles(world, true); });
        Tap(button);
        WaitForView("RemoteBattleStateTransitionView");
        WaitUntil(
            [this] { return Get<GameStateMachine>()->IsInBattle() && !View("BattleStateTransitionView"); },
            "the battle behind the versus screen");
        Settle();
        ASSERT_TRUE(View("RemoteBattleStateTransitionView"));
        CheckEveryShape();
        Server().Edit([](Sandbox::World& world) { Sandbox::PauseBattles(world, false); });
        WaitUntilGone("RemoteBattleStateTransitionView");
        EXPECT_TRUE(WaitForTurn());
    }

    /// The raid's first tier, whose battle puts the grove's dare to the player at their first turn: the
    /// offer, and once taken, its sign beside the enemy's auras.
    void ReachABattlesOffer() {
        const std::string button = OpenRaidSquadOfTier(0);
        ASSERT_FALSE(HasFatalFailure());
        Tap(button);
        WaitForView("BattleChoiceView");
        Settle();
        CheckEveryShape();
        Tap("BattleChoiceView.AcceptButton");
        WaitUntilGone("BattleChoiceView");
        WaitUntil(
            [this] { return !FindAll<BattleChoiceIconWidget>("BattlePlayerHandView.OpponentAuras").empty(); },
            "the dare's sign");
        Settle();
        CheckEveryShape();
    }

    /// The raid's battle against its Warden: the effects to heed, from the sign over the boss's bar.
    void ReachARaidsImportantEffects() {
        const std::string button = OpenRaidSquad();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(StartTheBattle(button));
        WaitUntil([this] { return IsShowing("BattleBossHudView.MutatorsWidget"); }, "the raid's effects");
        Tap("BattleBossHudView.MutatorsWidget");
        WaitForView("ImportantEffectsView");
        Settle();
        CheckEveryShape();
        Tap("ImportantEffectsView.EffectWidgets[1]");
        Settle();
        CheckEveryShape();
    }

    /// Taps the first of the widgets that shows.
    void TapFirstShowing(const std::vector<std::string>& paths) {
        const auto shown =
            std::ranges::find_if(paths, [this](const std::string& path) { return IsShowing(path); });
        ASSERT_NE(shown, paths.end()) << DescribeScreen();
        Tap(*shown);
    }
};

TEST_P(IntoBattlesLayout, AScreenOnTheWayIntoABattleLooksFinishedAtEveryShape) {
    LooksFinishedBelowTheTours(GetParam(), Ways());
}

INSTANTIATE_TEST_SUITE_P(Each, IntoBattlesLayout,
                         testing::ValuesIn(InEnglishAndInTheLongLanguage(IntoBattlesLayout::Ways())),
                         NameOfTheCase);

// --- The raids', the leaderboard challenge's and the club war's screens below the tours, each reached by
// taps

class RaidsChallengesAndWarsLayout : public Layout, public testing::WithParamInterface<BelowTheTours> {
public:
    /// The screens of a club's raids, of the leaderboard challenge and of a club war battle's end that no
    /// tour reaches, by their templates: a way of its own reaches each, in English and in
    /// `BELOW_THE_TOURS_LANGUAGE`.
    static const WaysBelowTheTours<RaidsChallengesAndWarsLayout>& Ways() {
        static const WaysBelowTheTours<RaidsChallengesAndWarsLayout> ways = {
            {"ClubWarBattleResultsDefeatView", &RaidsChallengesAndWarsLayout::ReachAWarsDefeat},
            {"ClubWarBattleResultsVictoryView", &RaidsChallengesAndWarsLayout::ReachAWarsVictory},
            {"EventMilestoneRewardInfoView", &RaidsChallengesAndWarsLayout::ReachTheMilestonesInfo},
            {"LeaderboardChallengeClubContributionView",
             &RaidsChallengesAndWarsLayout::ReachAClubsContribution},
            {"LeaderboardChallengeInfoPopupView", &RaidsChallengesAndWarsLayout::ReachTheChallengesRules},
            {"LeaderboardChallengeView", &RaidsChallengesAndWarsLayout::ReachTheChallenge},
            {"RaidBattleProgressView", &RaidsChallengesAndWarsLayout::ReachARaidBattlesProgress},
            {"RaidDetailsAuraPopupView", &RaidsChallengesAndWarsLayout::ReachARoguesAura},
            {"RaidDetailsDetailsView", &RaidsChallengesAndWarsLayout::ReachARaidsDetails},
            {"RaidRewardsView", &RaidsChallengesAndWarsLayout::ReachTheHubsChests},
        };
        return ways;
    }

protected:
    /// The view, once it shows and has settled, checked at every shape.
    void CheckWhenShown(const std::string& view) {
        WaitForView(view);
        Settle();
        CheckEveryShape();
    }

    /// A seasoned player in the Lantern Keepers, whose leader has started the Thornwood's Elder tier.
    void JoinTheRunningRaid() {
        BecomeSeasonedPlayer();
        JoinLanternKeepers(Serverproto::LEADER_ROLE);
        Server().Edit([](Sandbox::World& world) {
            world.Number("raids.club_tickets") = RAID_TICKETS;
            auto request = Serverproto::StartRaidRequest();
            request.set_raid_id(THORNWOOD);
            request.set_tier_index(ELDER_TIER);
            Serverproto::StartRaidResponse response;
            Sandbox::Answer(world, "start_raid", request, response);
            world.Player().set_club_role(Serverproto::MEMBER_ROLE);
        });
    }

    /// From home by the club battles to the hub, once its rows show.
    void OpenTheHub() {
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[0]"); },
                  "the hub's rows");
        Settle();
    }

    /// From the hub, the summary of its raid in that row.
    void OpenTheSummary(int row) {
        Tap(Format("RaidSelectView.RaidList/RaidSelectListItem[{0}]._enterButton", row));
        WaitForView("RaidDetailsSummaryView");
        Settle();
    }

    /// The Elder tier explained, with the tier filter open, and the Sapling tier chosen from it.
    void ReachARaidsDetails() {
        JoinTheRunningRaid();
        StartAtHome();
        OpenTheHub();
        OpenTheSummary(0);
        TapText(Localize("RAID_TAB_DETAILS"));
        CheckWhenShown("RaidDetailsDetailsView");
        Tap("RaidDetailsDetailsView.FilterButton");
        WaitUntil([this] { return IsShowing("RaidDetailsDetailsView.FilterContainer"); }, "the tier filter");
        Settle();
        CheckEveryShape();
        Tap("RaidDetailsDetailsView.FilterScrollRect/RaidDetailsDetailsFilterListItem[0]._button");
        Settle();
        CheckEveryShape();
        Tap("RaidDetailsDetailsView.Scrim");
        WaitUntil([this] { return !IsShowing("RaidDetailsDetailsView.FilterContainer"); },
                  "the filter closed");
        Settle();
        CheckEveryShape();
    }

    /// The Bramble Court, fought in any order: the aura of the rogue that the leader marks, from its card.
    void ReachARoguesAura() {
        JoinTheRunningRaid();
        Server().Edit([](Sandbox::World& world) { world.Number("raids.bramble_court") = 1; });
        StartAtHome();
        OpenTheHub();
        WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[1]"); },
                  "the court's row");
        OpenTheSummary(1);
        Tap("RaidDetailsSummaryView.EnemyRoot/RaidNonSeqEnemies[2]._auraButton");
        CheckWhenShown("RaidDetailsAuraPopupView");
    }

    /// A battle that fells the Warden: the report of what each unit dealt once it has tallied, and the
    /// Warden's chest on its pedestal after it.
    void ReachARaidBattlesProgress() {
        const std::string button = OpenRaidSquad();
        ASSERT_FALSE(HasFatalFailure());
        Server().Edit([](Sandbox::World& world) {
            world.Record<Serverproto::RaidStatus>("raids.thornwood.status").set_currenthealth(WARDEN_LEFT);
        });
        Tap(button);
        WaitUntil([this] { return IsFighting(); }, "the battle");
        FightToTheEnd();
        WaitForView("RaidBattleProgressView");
        Wait(TALLY_S);
        CheckWhenShown("RaidBattleProgressView");
        Tap("RaidBattleProgressView.ContinueButton");
        WaitForView("RaidRewardsView");
        Wait(POP_IN_S);
        CheckWhenShown("RaidRewardsView");
    }

    /// The chests of a raid that has gone, which the hub hands out one after another with their count.
    void ReachTheHubsChests() {
        JoinTheRunningRaid();
        Server().Edit([](Sandbox::World& world) {
            auto& pending = world.Record<Serverproto::GetPendingRewardsResponse>("raids.pending");
            for (int index = 0; index < GONE_RAIDS_CHESTS; ++index) {
                Serverproto::PendingRaidReward& chest = *pending.add_pending_rewards();
                chest.set_id(Format("gone-chest-{0}", index));
                chest.set_raid_id(GONE_RAID);
                chest.set_tier_index(0);
                chest.set_raid_title_key("RAID_THORNWOOD_NAME");
                chest.set_title_key("RAID_THORNWOOD_CHEST_TITLE");
                chest.set_reward_model("ui_raids/reward_chest_sapling");
                chest.set_source(Serverproto::Raid);
            }
        });
        StartAtHome();
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidRewardsView");
        Wait(POP_IN_S);
        CheckWhenShown("RaidRewardsView");
    }

    /// From home by the schedule of events to the Ember Sprint's screen, once its standings show.
    void OpenTheChallenge() {
        Tap("HomeView.ScheduledEventsButton");
        WaitForView("ScheduledEventView");
        WaitForView("ResolvedEventMilestoneRewardsView");
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
        EnterTheChallengesRow(Sandbox::EMBER_SPRINT_ID);
        WaitForView("LeaderboardChallengeView");
        WaitForTheStandings();
    }

    /// The schedule's row of the challenge, scrolled to, and its way in.
    void EnterTheChallengesRow(uint64_t challenge) {
        View<ScheduledEventView>()->ScrollToEventGroup(challenge, 0.0f);
        Settle();
        const auto rows = FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList");
        const auto row = std::ranges::find_if(rows, [challenge](const Ref<EventGroupListItem>& each) {
            return each->IsVisible() && each->EventGroupId() == challenge;
        });
        ASSERT_NE(row, rows.end()) << DescribeScreen();
        Tap((*row)
                ->GetTransform()
                ->FindDescendant("_enterButtonSmall")
                ->GetSceneObject()
                ->GetComponent<Button>());
    }

    void WaitForTheStandings() {
        WaitUntil(
            [this] {
                return !View("LoadingScrimView") && !View<LeaderboardChallengeView>()->Scores().empty();
            },
            "the standings");
        Settle();
    }

    void StartWellOnInAClub() {
        SetLevel(30);
        StartAtHome();
        JoinSampleClub();
    }

    /// The sprint's standings on each tab and its ranked rewards, and the cup's standings while hidden.
    void ReachTheChallenge() {
        StartWellOnInAClub();
        OpenTheChallenge();
        CheckEveryShape();
        Tap("LeaderboardChallengeView.SeeRewardRanks");
        Settle();
        CheckEveryShape();
        Tap("LeaderboardChallengeView.PlayerGlobalTab");
        Settle();
        CheckEveryShape();
        Tap("LeaderboardChallengeView.SeeLeaderboard");
        WaitForTheStandings();
        CheckEveryShape();
        Tap("LeaderboardChallengeView.ClubGlobalTab");
        WaitForTheStandings();
        CheckEveryShape();
        ComeHome("HomeView/ScheduledEventsButton");
        ReachTheCupsHiddenStandings();
    }

    /// From home, the cup, joined, in its last hours, while its standings are hidden: the player's score and
    /// what the best places pay stand in their place.
    void ReachTheCupsHiddenStandings() {
        Server().Edit([](Sandbox::World& world) { world.Number(Sandbox::GaleCupJoinedKey()) = 1; });
        Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + CUP_HIDDEN_AFTER_S)));
        Tap("HomeView.ScheduledEventsButton");
        WaitForView("ScheduledEventView");
        Settle();
        if (View("ResolvedEventMilestoneRewardsView")) {
            Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
            WaitUntilGone("ResolvedEventMilestoneRewardsView");
        }
        EnterTheChallengesRow(Sandbox::GALE_CUP_ID);
        WaitForView("LeaderboardChallengeView");
        WaitForText(Localize("LC_LEADERBOARD_HIDDEN"));
        Settle();
        CheckEveryShape();
    }

    void ReachTheChallengesRules() {
        StartWellOnInAClub();
        OpenTheChallenge();
        Tap("LeaderboardChallengeView.InfoButton");
        CheckWhenShown("LeaderboardChallengeInfoPopupView");
    }

    /// What each member of a club on the sprint's club board gave: a rival's, and the player's own club's.
    void ReachAClubsContribution() {
        StartWellOnInAClub();
        OpenTheChallenge();
        ShowTheClubsContributions();
    }

    /// From the challenge's screen, its club board, and on it a rival club's row and the player's own club's.
    void ShowTheClubsContributions() {
        Tap("LeaderboardChallengeView.ClubGlobalTab");
        WaitForTheStandings();
        const std::string own = Get<PlayerDomainController>()->Record().club_id();
        for (const bool isOwn : {false, true}) {
            SCOPED_TRACE(isOwn ? "the player's club" : "a rival club");
            const auto rows =
                FindAll<LeaderboardChallengeListItem>("LeaderboardChallengeView.LeaderboardScrollRect");
            const auto row = std::ranges::find_if(rows, [&](const Ref<LeaderboardChallengeListItem>& each) {
                return (each->Target().Id == own) == isOwn && UiDriver::CanReach(each);
            });
            ASSERT_NE(row, rows.end()) << DescribeScreen();
            Tap((*row)->GetTransform()->FindDescendant("_button")->GetSceneObject()->GetComponent<Button>());
            WaitForView("LeaderboardChallengeClubContributionView");
            WaitUntil([this] { return !View("LoadingScrimView"); }, "the contributions");
            Settle();
            CheckEveryShape();
            PressBack();
            WaitUntilGone("LeaderboardChallengeClubContributionView");
        }
    }

    /// How the milestones of a challenge pay, from its screen, and those of a raid, from its summary.
    void ReachTheMilestonesInfo() {
        StartWellOnInAClub();
        OpenTheChallenge();
        Tap("LeaderboardChallengeView.MilestoneButton");
        WaitForView("EventMilestoneRewardView");
        Settle();
        Tap("EventMilestoneRewardView.InfoButton");
        CheckWhenShown("EventMilestoneRewardInfoView");
        ComeHome("HomeView/ClubDungeonButton");
        OpenTheHub();
        OpenTheSummary(0);
        Tap("RaidDetailsSummaryView.MilestonesButton");
        WaitForView("EventMilestoneRewardView");
        Settle();
        Tap("EventMilestoneRewardView.InfoButton");
        CheckWhenShown("EventMilestoneRewardInfoView");
    }

    /// A player signed up for the sample club's war in its battle phase, with seasoned units or with a lone
    /// new one, at the squad of an attack on the defended base.
    void OpenTheWarsAttack(bool seasoned) {
        SetLevel(30);
        Server().Edit([seasoned](Sandbox::World& world) {
            world.Number("club_war.phase") = CLUB_WAR_BATTLE_PHASE;
            auto& war = *world.Record<Serverproto::ClubWarResponse>("club_war.registered").mutable_war();
            war.set_definition_id(CLUB_WAR_DEFINITION);
            war.add_registered_player_ids(world.Player().id());
            auto& units = *world.Player().mutable_unit_inventory();
            if (!seasoned) {
                units.DeleteSubrange(1, units.size() - 1);
            }
            for (Serverproto::Unit& unit : units) {
                unit = Sandbox::MakeUnit(world, unit.definition_id(), seasoned ? SEASONED_LEVEL : NEW_LEVEL);
            }
        });
        StartAtHome();
        JoinSampleClub();
        Tap("HomeView.ClubWarButton");
        WaitForView("ClubWarView");
        Settle();
        const auto overlays = View<ClubWarView>()->NodeOverlays();
        const auto defended = std::ranges::find_if(
            overlays, [](const Ref<ClubWarNodeOverlay>& each) { return each->Id() == DEFENDED_BASE; });
        ASSERT_NE(defended, overlays.end()) << DescribeScreen();
        Tap((*defended)->NodeButton());
        WaitForView("ClubWarNodePopupView");
        Tap("ClubWarNodePopupView.DefensesScrollRect/ClubWarSquadListItem[0]._battleButton");
        WaitForView("SquadSelectView");
        WaitUntil([this] { return IsShowing("SquadSelectView.BattleButton"); }, "the squad");
    }

    /// The attack fought to its end, and its results as they first show and once both scores have tallied.
    void FightTheWarsAttack(const std::string& results) {
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsFighting(); }, "the attack");
        FightToTheEnd();
        CheckWhenShown(results);
        Wait(TALLY_S);
        CheckEveryShape();
    }

    void ReachAWarsVictory() {
        OpenTheWarsAttack(true);
        ASSERT_FALSE(HasFatalFailure());
        FightTheWarsAttack("ClubWarBattleResultsVictoryView");
    }

    void ReachAWarsDefeat() {
        OpenTheWarsAttack(false);
        ASSERT_FALSE(HasFatalFailure());
        FightTheWarsAttack("ClubWarBattleResultsDefeatView");
    }

    static constexpr uint64_t THORNWOOD = 501;
    static constexpr int32_t ELDER_TIER = 1;
    static constexpr int64_t RAID_TICKETS = 5;
    /// What is left of the Warden's health, which one battle takes.
    static constexpr float WARDEN_LEFT = 0.02f;
    /// A raid that has gone, whose chests the hub hands out.
    static constexpr uint64_t GONE_RAID = 499;
    static constexpr int GONE_RAIDS_CHESTS = 2;
    /// A results screen's numbers count up, and a chest's header pops in, within these.
    static constexpr float TALLY_S = 3.0f;
    static constexpr float POP_IN_S = 2.0f;
    /// From the cup's opening to the last quarter day before its end, when its standings are hidden.
    static constexpr int64_t CUP_HIDDEN_AFTER_S = 3 * 24 * 3600 - 6 * 3600;
    static constexpr int SEASONED_LEVEL = 40;
    static constexpr int NEW_LEVEL = 1;
};

TEST_P(RaidsChallengesAndWarsLayout, AScreenOfTheRaidsTheChallengeOrTheWarLooksFinishedAtEveryShape) {
    LooksFinishedBelowTheTours(GetParam(), Ways());
}

// The challenge's standings and what the members of a club on its board gave, with every name at its longest:
// the players' and the clubs' names end in an ellipsis in their rows, and the popup's club name on its line.
TEST_F(RaidsChallengesAndWarsLayout,
       TheChallengesStandingsAndAClubsContributionsFitTheLongestNamesAtEveryShape) {
    AllowErrors();
    LongestNames(TAVIOLO_BUILD_DIR).GiveTo(Server());
    StartWellOnInAClub();
    OpenTheChallenge();
    CheckEveryShape();
    ShowTheClubsContributions();
    ExpectNoFindings();
}

// A won attack whose result the server will not count, as the base has changed hands meanwhile: why stands
// over the results, in a window over their veil, until it is dismissed.
TEST_F(RaidsChallengesAndWarsLayout, AWarsResultThatTheServerWillNotCountSaysWhyOverItsResultsAtEveryShape) {
    AllowErrors();
    OpenTheWarsAttack(true);
    ASSERT_FALSE(HasFatalFailure());
    Server().Inject("club_war_battle_result", Fault::Fail(Serverproto::ClubWarNodeOwnerChanged));
    Tap("SquadSelectView.BattleButton");
    WaitUntil([this] { return IsFighting(); }, "the attack");
    FightToTheEnd();
    WaitForView("ClubWarBattleResultsVictoryView");
    WaitUntil([this] { return IsShowing("ClubWarBattleResultsVictoryView.AlertContainer"); },
              "why the result does not count");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(
    Each, RaidsChallengesAndWarsLayout,
    testing::ValuesIn(InEnglishAndInTheLongLanguage(RaidsChallengesAndWarsLayout::Ways())), NameOfTheCase);

// --- The popups of items, of loot and of the units, each reached by taps

class ItemPopupsLayout : public Layout, public testing::WithParamInterface<BelowTheTours> {
public:
    /// The popups that an item, a chest's loot or a unit opens, by the view that shows them; a way of taps
    /// reaches each, with each state worth seeing. Each is laid out in English and in
    /// `BELOW_THE_TOURS_LANGUAGE`.
    static const WaysBelowTheTours<ItemPopupsLayout>& Ways() {
        static const WaysBelowTheTours<ItemPopupsLayout> ways = {
            {"CardUnlockTrackerView", &ItemPopupsLayout::ReachCardUnlocks},
            {"InventoryItemBuyView", &ItemPopupsLayout::ReachItemBuy},
            {"ItemConversionPopupView", &ItemPopupsLayout::ReachConversion},
            {"ItemCountInfoPopupView", &ItemPopupsLayout::ReachItemCounts},
            {"ItemRewardsPreviewView", &ItemPopupsLayout::ReachRewardsPreview},
            {"LootTableInfoPopupView", &ItemPopupsLayout::ReachLootTable},
            {"UnitPromotionCelebrationView", &ItemPopupsLayout::ReachPromotion},
        };
        return ways;
    }

protected:
    /// A player with the sample collection: units to promote and to unlock, a spell to unlock, a skin worn,
    /// and the gold to pay for them all.
    void StartWithTheCollection() {
        SetLevel(30);
        Server().Edit(&Sandbox::GiveSampleCollection);
        Give(Sample::GOLD, PACK_GOLD);
        StartAtHome();
    }

    void WaitForThePopup(std::string_view popup) {
        WaitForView(popup);
        Settle();
        CheckEveryShape();
    }

    void OpenTheShipments() {
        Tap("HomeView.ShipmentsButton");
        WaitForView("ShipmentView");
        Settle();
    }

    static std::string ShipmentOffer(int index) {
        return "ShipmentView.ItemsScrollRect/ShipmentListItem[" + std::to_string(index) + "]";
    }

    /// An offer of the shipment shown bought through its popup, and home again.
    void BuyTheOffer(int index) {
        Tap(ShipmentOffer(index));
        WaitForView("InventoryItemBuyView");
        Tap("InventoryItemBuyView.BuyButton");
        WaitUntilGone("InventoryItemBuyView");
        Settle();
    }

    /// The cards that the player can unlock now, as home shows them on the way back: first a spell alone,
    /// then two units in a row of their own under the card chosen, each chosen in turn.
    void ReachCardUnlocks() {
        // The arena's shipment and the tower's, turned so that they offer the shards of the two units that
        // the player lacks: Ixie's and Corvane's.
        Server().Edit([](Sandbox::World& world) {
            world.Number("shipments.rotation.32002") = ARENA_UNLOCKS_ROTATION;
            world.Number("shipments.rotation.32003") = TOWER_UNLOCKS_ROTATION;
        });
        StartWithTheCollection();
        // Any purchase brings the spell that the player has the shards to unlock.
        OpenTheShipments();
        BuyTheOffer(TONIC_OFFER);
        Tap("HudView.HomeButton");
        WaitForThePopup("CardUnlockTrackerView");
        ASSERT_TRUE(IsShowing("CardUnlockTrackerView.SpellListItem")) << DescribeScreen();
        Tap("CardUnlockTrackerView.CloseButton");
        WaitUntilGone("CardUnlockTrackerView");

        OpenTheShipments();
        BuyTheOffer(0);
        BuyTheOffer(1);
        Tap("ShipmentView.TabGroup/Tab[1]");
        Settle();
        BuyTheOffer(1);
        Tap("HudView.HomeButton");
        WaitForThePopup("CardUnlockTrackerView");
        const auto rows = FindAll<UnitListItem>("CardUnlockTrackerView.ScrollListItemParent");
        ASSERT_EQ(rows.size(), 2u) << DescribeScreen();
        Tap(rows.back());
        Settle();
        CheckEveryShape();
    }

    /// A shipment's offer of an item, and of a piece of gear with the units that take it.
    void ReachItemBuy() {
        StartWithTheCollection();
        OpenTheShipments();
        Tap(ShipmentOffer(TONIC_OFFER));
        WaitForThePopup("InventoryItemBuyView");
        PressBack();
        WaitUntilGone("InventoryItemBuyView");
        Tap("ShipmentView.TabGroup/Tab[1]");
        Settle();
        Tap(ShipmentOffer(FIRST_BLADE_OFFER));
        WaitForView("InventoryItemBuyView");
        ASSERT_TRUE(IsShowing("InventoryItemBuyView.UnitGearUsedByContainer")) << DescribeScreen();
        Settle();
        CheckEveryShape();
    }

    /// The hero chest bought by a player who wears its skin already: the skin comes as gold.
    void ReachConversion() {
        StartWithTheCollection();
        Tap("HomeView.StoreButton");
        WaitForView("StoreView");
        Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
        Settle();
        const std::string buy =
            "StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._buyButtons._buyWithIngameCurrencyButton";
        Tap(buy);
        Tap(buy);
        // The conversion shows over the pack's summary, once its cards have turned.
        TurnEveryCard();
        WaitForThePopup("ItemConversionPopupView");
    }

    /// What a reward of the heroes' map holds, with the amounts, and what a campaign shows off, without.
    void ReachItemCounts() {
        StartWithTheCollection();
        const Ref<CampaignWorld> world = OpenTheHeroesMapAt(FIRST_MAP_REWARD);
        const auto tile = world->GetComponentInChildren<CampaignRewardTile>();
        ASSERT_TRUE(tile && tile->Locked()) << DescribeScreen();
        Tap(tile);
        WaitForThePopup("ItemCountInfoPopupView");
        PressBack();
        WaitUntilGone("ItemCountInfoPopupView");
        ComeHome("HomeView/Rect/Dock/BattleButton");
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.GrandButton");
        WaitForState<CampaignSelectorGameState>();
        Settle();
        // A showcase item is a button of its own, of one icon.
        const auto showcase = Lists::Filter(
            FindAll<Button>("CampaignSelectorView.CampaignScrollGroup"), [](const Ref<Button>& button) {
                return button->IsActiveAndEnabled() &&
                       button->GetSceneObject()->GetComponentsInChildren<InventoryItemIconWidget>().size() ==
                           1;
            });
        ASSERT_FALSE(showcase.empty()) << DescribeScreen();
        Tap(showcase.front());
        WaitForThePopup("ItemCountInfoPopupView");
    }

    /// A tower's rewards, with its words, and a daily event's chest, with none.
    void ReachRewardsPreview() {
        StartWithTheCollection();
        Tap("HomeView.TowerButton");
        WaitForView("TowerSelectView");
        Settle();
        const auto towers = Lists::Filter(
            FindAll<TowerSelectListItem>("TowerSelectView.TowerListScrollRect"),
            [](const Ref<TowerSelectListItem>& row) { return row->IsVisible() && row->TowerMap(); });
        ASSERT_FALSE(towers.empty()) << DescribeScreen();
        Tap(Cast<Component>(towers.front()));
        WaitForView("TowerView");
        WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); }, "the end of a transition");
        Settle();
        Tap("TowerView.InfoButton");
        WaitForThePopup("ItemRewardsPreviewView");
        PressBack();
        WaitUntilGone("ItemRewardsPreviewView");
        ComeHome("HomeView/Rect/TowerButton");
        // The daily hunt's chest, past its last tier, still to be earned.
        Tap("HomeView.DailyEventsButton");
        WaitForView("DailyEventView");
        Tap("DailyEventView.EventList/EventListItem[1]._enterButton");
        Wait(1.0f);
        const auto tiers = Cast<WrappedScrollRect>(Find("DailyEventView.EventTierList"));
        ASSERT_TRUE(tiers) << DescribeScreen();
        tiers->GoToIndex(tiers->DataCount() - 1);
        Settle();
        std::string chest;
        for (int index = 0; index < tiers->DataCount() && chest.empty(); ++index) {
            const std::string row =
                "DailyEventView.EventTierList/EventTierListItem[" + std::to_string(index) + "]";
            if (IsShowing(row + "._chestLockedRoot")) {
                chest = row + "._chestButtonLarge";
            }
        }
        ASSERT_FALSE(chest.empty()) << DescribeScreen();
        Tap(chest);
        WaitForThePopup("ItemRewardsPreviewView");
    }

    /// A raid's chest, with its own picture, and the club war's chest of a place, with its trophy.
    void ReachLootTable() {
        StartWithTheCollection();
        OpenTheRaidsRewards();
        Tap("RaidDetailsRewardsView.RewardsScrollRect/RaidRewardListItem[0]._chestButton");
        WaitForThePopup("LootTableInfoPopupView");
        ASSERT_TRUE(IsShowing("LootTableInfoPopupView.CustomImage"));
        PressBack();
        WaitUntilGone("LootTableInfoPopupView");
        ComeHome("HomeView/Rect/ClubDungeonButton");
        Tap("HomeView.SocialButton");
        WaitForView("ClubHubView");
        Tap("ClubHubView.ClubWarButton");
        WaitForView("ClubWarView");
        Tap("ClubWarView.TieredRewardsInfoButton");
        WaitForView("ClubWarRewardTiersView");
        Settle();
        Tap("ClubWarRewardTiersView.RewardsScrollRect/ClubWarRewardTiersListItem[1]._thirdPlaceChest");
        WaitForThePopup("LootTableInfoPopupView");
        ASSERT_TRUE(IsShowing("LootTableInfoPopupView.ChestImageRank3"));
    }

    /// A unit of the collection promoted from its details: the new star, the stats before and after.
    void ReachPromotion() {
        StartWithTheCollection();
        PromoteFromTheCollection(Sample::ORRUN);
        CheckEveryShape();
    }

    /// From home by the collection, a unit's details and their Promote button, until the celebration's stars
    /// have popped in and its stats have counted up to their new values.
    void PromoteFromTheCollection(uint64_t unitId) {
        Tap("HomeView.InventoryButton");
        WaitForView("UnitInventoryView");
        Settle();
        const auto rows = FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect");
        const auto unit = std::ranges::find_if(rows, [unitId](const Ref<UnitInventoryListItem>& row) {
            return row->UnitDefinitionId() == unitId;
        });
        ASSERT_NE(unit, rows.end()) << DescribeScreen();
        Tap(*unit);
        WaitForView("UnitDetailsView");
        Settle();
        Tap("UnitDetailsView.PromoteButton");
        WaitForView("UnitPromotionCelebrationView");
        Wait(PROMOTION_TALLY_S);
        Settle();
    }

    /// The turns of the arena's shipment whose first two offers are the shards of Ixie and Corvane, and of
    /// the tower's whose second offer is Corvane's; and the arena's offer of tonic.
    static constexpr int64_t ARENA_UNLOCKS_ROTATION = 4;
    static constexpr int64_t TOWER_UNLOCKS_ROTATION = 3;
    static constexpr int TONIC_OFFER = 2;
    /// The offer of the tower's shipment, its second tab, of the first slot's blade.
    static constexpr int FIRST_BLADE_OFFER = 3;
    static constexpr float PROMOTION_TALLY_S = 2.0f;
};

TEST_P(ItemPopupsLayout, AnItemsOrAUnitsPopupLooksFinishedAtEveryShape) {
    LooksFinishedBelowTheTours(GetParam(), Ways());
}

INSTANTIATE_TEST_SUITE_P(Each, ItemPopupsLayout,
                         testing::ValuesIn(InEnglishAndInTheLongLanguage(ItemPopupsLayout::Ways())),
                         NameOfTheCase);

// --- States of the leaderboard challenge and of a promotion that the ways above leave out

/// The leaderboard challenge before it starts and in its cooldown, after it has ended and before its
/// standings are put away: the gale cup, from home by the schedule, which opens a little after the schedule
/// is made and runs for three days. Each in English and in `BELOW_THE_TOURS_LANGUAGE`.
class ChallengeStatesLayout : public RaidsChallengesAndWarsLayout {
public:
    static const WaysBelowTheTours<ChallengeStatesLayout>& Ways() {
        static const WaysBelowTheTours<ChallengeStatesLayout> ways = {
            {"Cooldown", &ChallengeStatesLayout::ReachTheCooldown},
            {"Preview", &ChallengeStatesLayout::ReachThePreview},
        };
        return ways;
    }

protected:
    /// The cup's screen, past the milestones that ran out meanwhile, once its standings or its rewards show.
    void OpenTheCup() {
        Tap("HomeView.ScheduledEventsButton");
        WaitForView("ScheduledEventView");
        Settle();
        if (View("ResolvedEventMilestoneRewardsView")) {
            Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
            WaitUntilGone("ResolvedEventMilestoneRewardsView");
        }
        EnterTheChallengesRow(Sandbox::GALE_CUP_ID);
        WaitForView("LeaderboardChallengeView");
        WaitUntil([this] { return !View("LoadingScrimView"); }, "the cup's standings");
        Settle();
    }

    /// Before the start only the rewards show, on each of the cup's boards, and a note of when it begins.
    void ReachThePreview() {
        StartWellOnInAClub();
        OpenTheCup();
        ASSERT_TRUE(IsShowing("LeaderboardChallengeView.PreviewElements[0]"));
        ASSERT_FALSE(IsShowing("LeaderboardChallengeView.SeeLeaderboard"));
        CheckEveryShape();
        for (const char* board :
             {"LeaderboardChallengeView.PlayerGlobalTab", "LeaderboardChallengeView.ClubGlobalTab"}) {
            Tap(board);
            WaitUntil([this] { return !View("LoadingScrimView"); }, board);
            Settle();
            CheckEveryShape();
        }
    }

    /// Joined, and ended a few hours ago: its final standings and their rewards under the cooldown's notice,
    /// with no timer and no way to earn more.
    void ReachTheCooldown() {
        Server().Edit([](Sandbox::World& world) { world.Number(Sandbox::GaleCupJoinedKey()) = 1; });
        StartWellOnInAClub();
        Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + CUP_ENDED_AFTER_S)));
        OpenTheCup();
        WaitForTheStandings();
        ASSERT_EQ(Text("LeaderboardChallengeView.ShortDescLabel"), Localize("LC_INFO_COOLDOWN"));
        ASSERT_FALSE(IsShowing("LeaderboardChallengeView.EarnPointsButton"));
        CheckEveryShape();
        Tap("LeaderboardChallengeView.SeeRewardRanks");
        Settle();
        CheckEveryShape();
        Tap("LeaderboardChallengeView.SeeLeaderboard");
        Tap("LeaderboardChallengeView.ClubGlobalTab");
        WaitForTheStandings();
        CheckEveryShape();
    }

    /// The cup's three days and a few hours more, well inside the day of its cooldown.
    static constexpr int64_t CUP_ENDED_AFTER_S = 3 * 24 * 3600 + 4 * 3600;
};

TEST_P(ChallengeStatesLayout, TheChallengeBeforeItsStartOrInItsCooldownLooksFinishedAtEveryShape) {
    LooksFinishedBelowTheTours(GetParam(), Ways());
}

INSTANTIATE_TEST_SUITE_P(Each, ChallengeStatesLayout,
                         testing::ValuesIn(InEnglishAndInTheLongLanguage(ChallengeStatesLayout::Ways())),
                         NameOfTheCase);

/// A hero of six stars promoted to its seventh, which quickens it and changes none of the stats that the
/// celebration counts: the line that says so stands with the stats as they stay, in English and in
/// `BELOW_THE_TOURS_LANGUAGE`.
class PromotionStatesLayout : public ItemPopupsLayout {
public:
    static const WaysBelowTheTours<PromotionStatesLayout>& Ways() {
        static const WaysBelowTheTours<PromotionStatesLayout> ways = {
            {"TopStar", &PromotionStatesLayout::ReachTheTopStar},
        };
        return ways;
    }

protected:
    static constexpr uint64_t SIX_STARS = 6;
    /// What the seventh star asks for.
    static constexpr int64_t TOP_STAR_SHARDS = 100;
    static constexpr int64_t TOP_STAR_GOLD = 50000;

    void ReachTheTopStar();
};

void PromotionStatesLayout::ReachTheTopStar() {
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        Sandbox::GiveSampleCollection(world);
        serverproto::Unit orrun = *Sandbox::FindUnit(world, Sample::ORRUN);
        orrun.set_rarity(SIX_STARS);
        Sandbox::PutUnit(world, nullptr, orrun);
        Sandbox::SetCount(world, Sample::ShardsOf(Sample::ORRUN), TOP_STAR_SHARDS);
        Sandbox::SetCount(world, Sample::GOLD, TOP_STAR_GOLD);
    });
    StartAtHome();
    PromoteFromTheCollection(Sample::ORRUN);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(IsShowing("UnitPromotionCelebrationView.NoStatChangedContainer"));
    CheckEveryShape();
}

TEST_P(PromotionStatesLayout, APromotionThatChangesNoStatLooksFinishedAtEveryShape) {
    LooksFinishedBelowTheTours(GetParam(), Ways());
}

INSTANTIATE_TEST_SUITE_P(Each, PromotionStatesLayout,
                         testing::ValuesIn(InEnglishAndInTheLongLanguage(PromotionStatesLayout::Ways())),
                         NameOfTheCase);

// --- Friendly battles, co-op invitations, friends and the player's own popups, each reached by taps

/// The popups over a battle's ways serve these too: the drop-down of a challenge stands over a battle.
class PlayersPopupsLayout : public PopupsLayout {
public:
    /// The screens and popups of the friendly battles and the co-op invitations, and the popups of the
    /// player's own flows, by the view that shows them; a way of taps reaches each, in English and in
    /// `BELOW_THE_TOURS_LANGUAGE`.
    static const WaysBelowTheTours<PlayersPopupsLayout>& Ways() {
        static const WaysBelowTheTours<PlayersPopupsLayout> ways = {
            {"AlertTextView", &PlayersPopupsLayout::ReachAnAlert},
            {"BattleInviteFriendPopupView", &PlayersPopupsLayout::ReachTheCoopInvitation},
            {"BattleInviteMessageView", &PlayersPopupsLayout::ReachAFriendsCoopInvitation},
            {"FriendsGiftCelebrationView", &PlayersPopupsLayout::ReachAGiftsCelebrations},
            {"MatchmakingPopupView", &PlayersPopupsLayout::ReachTheSearches},
            {"PlayerActivityChooseRewardView", &PlayersPopupsLayout::ReachARewardsChoice},
            {"ProfileTrophyCelebrationView", &PlayersPopupsLayout::ReachATrophysCelebration},
            {"SocialPvpBattleInviteMessageView", &PlayersPopupsLayout::ReachTheDropDowns},
            {"SocialPvpLobbyView", &PlayersPopupsLayout::ReachTheFriendlyLobby},
        };
        return ways;
    }

protected:
    /// Checks at every shape what `show` brings up each time anew, as a notice that fades before a check of
    /// every shape would end.
    void CheckEachShapeAsItShows(const std::function<void()>& show) {
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SETTLE_S);
                show();
                CheckShape(shape);
            },
            SCREEN_HEIGHT);
        CheckRoomAcrossShapes();
    }

    /// Home's Battle button, the friendly battles and their friends, until the row of the friend who is
    /// online offers its challenge.
    void OpenTheChallenges() {
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.SocialPvpButton");
        WaitForView("SocialPvpModeView");
        Tap("SocialPvpModeView.EnterSocialPvp");
        WaitForView("FriendsView");
        WaitUntil([&] { return IsShowing(std::string(ONLINE_FRIEND) + "._challengeFriendButton"); },
                  "the challenge buttons");
        Settle();
    }

    /// The friend who is away cannot be challenged: the greyed challenge says why, over the friends, each
    /// time it is tapped. Their old challenge is answered first, which the row shows in its place.
    void ReachAnAlert() {
        SetLevel(30);
        StartAtHome();
        OpenTheChallenges();
        Tap(std::string(AWAY_FRIEND) + "._challengeRejectButton");
        WaitUntil([this] { return IsShowing(std::string(AWAY_FRIEND) + "._challengeFriendButton"); },
                  "the row anew");
        Settle();
        CheckEachShapeAsItShows([this] {
            Tap(std::string(AWAY_FRIEND) + "._challengeFriendButton");
            WaitUntil([this] { return IsShowing("AlertTextView.AlertRootRect"); }, "the alert");
            Wait(ALERT_IN_S);
        });
    }

    /// The friendly lobby over the squad screen: the invite waiting for the friend's answer, and once they
    /// have taken it up, the count-down to the battle with the bolster beside it.
    void ReachTheFriendlyLobby() {
        SetLevel(30);
        StartAtHome();
        OpenTheChallenges();
        Tap(std::string(ONLINE_FRIEND) + "._challengeFriendButton");
        WaitForView("SocialPvpLobbyView");
        WaitForView("SquadSelectView");
        WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); }, "the squad screen");
        Wait(SETTLE_S);
        ASSERT_FALSE(IsShowing("SocialPvpLobbyView.BolsterButton")) << "the friend answered too soon";
        CheckEveryShape();
        WaitUntil([this] { return IsShowing("SocialPvpLobbyView.BolsterButton"); }, "the friend's answer");
        WaitUntil([this] { return IsShowing("SquadSelectView.OpponentContainer"); }, "the friend's squad");
        WaitUntilGone("AlertTextView");
        Settle();
        CheckEveryShape();
    }

    /// The drop-down of the friendly challenges: a friend's challenge at home, a friend come online, and the
    /// sign of a challenge that stands over a battle.
    void ReachTheDropDowns() {
        const auto dropsDown = [this](const std::string& panel) {
            WaitUntil([&] { return IsShowing("SocialPvpBattleInviteMessageView." + panel); }, panel);
            Wait(DROP_DOWN_OPEN_S);
        };
        SetLevel(30);
        StartAtHome();
        Server().Edit([](Sandbox::World& world) { Sandbox::FriendChallengesThePlayer(world, 0); });
        dropsDown("MessageObjectRoot");
        CheckEveryShape();
        Tap("SocialPvpBattleInviteMessageView.DismissInviteMessage");
        WaitUntilGone("SocialPvpBattleInviteMessageView");
        Server().Edit([](Sandbox::World& world) { Sandbox::FriendComesOnline(world, 0); });
        dropsDown("PlayerOnlineObjectRoot");
        CheckEveryShape();
        WaitUntilGone("SocialPvpBattleInviteMessageView");

        ASSERT_NO_FATAL_FAILURE(StartTheCampaignsBattle());
        Server().Edit([](Sandbox::World& world) { Sandbox::FriendChallengesThePlayer(world, 0); });
        dropsDown("InGameMessageIndicatorRoot");
        CheckEveryShape();
    }

    /// The co-op event's squad, with heroes strong enough for it.
    void OpenTheCoopSquad() {
        BecomeSeasonedPlayer();
        StartAtHome();
        OpenTheLanternsCoopSquad();
        Settle();
    }

    void OpenTheInvitation() {
        Tap("SquadSelectView.InviteFriendButton");
        WaitForView("BattleInviteFriendPopupView");
        Settle();
    }

    /// Whom to fight the co-op battle beside: the friends, none chosen and one chosen, and a player without
    /// a friend.
    void ReachTheCoopInvitation() {
        OpenTheCoopSquad();
        OpenTheInvitation();
        CheckEveryShape();
        TapText(COOP_BUSY_FRIEND);
        Settle();
        CheckEveryShape();
        PressBack();
        WaitUntilGone("BattleInviteFriendPopupView");
        Server().Edit([](Sandbox::World& world) {
            world.Record<Serverproto::FriendsListResponse>("friends").clear_friends();
        });
        OpenTheInvitation();
        CheckEveryShape();
    }

    /// The busy friend, asked to the co-op battle, declines, and asks the player in turn a little later.
    void ReachAFriendsCoopInvitation() {
        OpenTheCoopSquad();
        OpenTheInvitation();
        TapText(COOP_BUSY_FRIEND);
        Tap("BattleInviteFriendPopupView.InviteFriendButton");
        WaitForText(Localize("COOP_INVITE_DECLINED_MATCH"));
        TapText(Localize("DIALOG_OK"));
        Wait(COOP_CALL_BACK_S);
        WaitUntil([this] { return IsShowing("BattleInviteMessageView.AcceptButton"); }, "the invitation");
        Settle();
        CheckEveryShape();
    }

    /// The search of the arena for an opponent, and the co-op battle's wait for the friend asked, each held
    /// while the check looks, and cancelled.
    void ReachTheSearches() {
        const auto held = [this](const std::string& call, const std::string& tap, const char* words) {
            Server().Inject(call, Sandbox::Fault::Delay(TimeSpan::FromSeconds(SEARCH_HELD_S)));
            Tap(tap);
            WaitForView("MatchmakingPopupView");
            ASSERT_EQ(Text("MatchmakingPopupView.Label"), Localize(words));
            Settle();
            CheckEveryShape();
            Tap("MatchmakingPopupView.CancelButton");
            WaitUntilGone("MatchmakingPopupView");
            WaitUntil([this] { return !View("LoadingScrimView"); }, "the search stopped");
            Settle();
        };
        const std::string battle = OpenArenaSquad();
        held("pvp_find_match", battle, "PVP_FINDING_MATCH");
        ASSERT_FALSE(HasFatalFailure());
        ComeHome("HomeView/Rect/Dock/InventoryButton");
        OpenTheLanternsCoopSquad();
        Settle();
        OpenTheInvitation();
        TapText(COOP_WILLING_FRIEND);
        held("coop_invite_to_match", "BattleInviteFriendPopupView.InviteFriendButton",
             "COOP_WAITING_FOR_FRIEND");
    }

    /// The day's activity whose reward the player chooses, claimed from the day's activities: its choices,
    /// each with its model turning in its slot.
    void ReachARewardsChoice() {
        SetLevel(30);
        StartAtHome();
        Tap("HomeView.DailyActivityButton");
        WaitForView("DailyActivityView");
        TapText(Localize("DAILY_ACTIVITY_PICK_REWARD"));
        Tap("DailyActivityView.ClaimButton");
        WaitForView("PlayerActivityChooseRewardView");
        WaitUntil(
            [this] {
                return FindAll<PlayerActivityChooseRewardOptionContainer>("PlayerActivityChooseRewardView")
                           .size() == 2;
            },
            "both choices");
        Settle();
        CheckEveryShape();
    }

    /// The ember trial's last tier, whose first win earns a trophy: its first two tiers won, from home by the
    /// schedule, the ember group and the trial, and its battle fought to the end. The trophy is celebrated
    /// before the results, once its model stands and the words have faded in.
    void ReachATrophysCelebration() {
        BecomeSeasonedPlayer();
        Server().Edit([](Sandbox::World& world) {
            Serverproto::EventIdentifier tier;
            tier.set_event_content_id(Sandbox::EMBER_TRIAL_ID);
            // The last tier's record, without stars, is what opens it.
            for (int index = 0; index <= EMBER_LAST_TIER; ++index) {
                tier.set_tier_index(static_cast<uint64_t>(index));
                Sandbox::ProgressAt(world, tier).set_star_count(index < EMBER_LAST_TIER ? 3 : 0);
            }
        });
        StartAtHome();
        const auto shows = [this](AEventView::EventListType list) {
            WaitUntil(
                [&] { return View<ScheduledEventView>() && View<ScheduledEventView>()->ShownList() == list; },
                "the list");
        };
        Tap("HomeView.ScheduledEventsButton");
        WaitForView("ResolvedEventMilestoneRewardsView");
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
        const std::string group = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
        Tap(group + "._activationButton");
        Wait(1.0f);
        Tap(group + "._enterButtonSmall");
        shows(AEventView::EventListType::Events);
        // The rows of a list, brought to the one that shows the entry or the tier of that index.
        const auto enter = [this](const std::string& list, const std::string& row, const std::string& button,
                                  int index) {
            Cast<WrappedScrollRect>(Find(list))->GoToIndex(index);
            Wait(0.3f);
            const auto rows = FindAll<WrappedScrollRectListItem>(list);
            for (size_t at = 0; at < rows.size(); ++at) {
                if (rows[at]->IsVisible() && rows[at]->ListItemDataIndex() == index) {
                    Tap(Format("{0}/{1}[{2}].{3}", list, row, at, button));
                    return;
                }
            }
            FAIL() << "no row of " << list << " shows " << index;
        };
        const auto* entries = View<ScheduledEventView>()->SelectedGroupEvents();
        ASSERT_TRUE(entries);
        const auto trial = std::ranges::find_if(*entries, [](const Ref<IEventModel>& entry) {
            return entry->ContentId() == Sandbox::EMBER_TRIAL_ID;
        });
        ASSERT_NE(trial, entries->end());
        enter("ScheduledEventView.EventList", "EventListItem", "_enterButton",
              static_cast<int>(trial - entries->begin()));
        shows(AEventView::EventListType::EventTiers);
        enter("ScheduledEventView.EventTierList", "EventTierListItem", "_enterBattleButton", EMBER_LAST_TIER);
        WaitForState<SquadSelectGameState>();
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsFighting(); }, "the battle");
        FightToTheEnd();
        WaitForView("ProfileTrophyCelebrationView");
        WaitUntil(
            [this] {
                return Find("ProfileTrophyCelebrationView.TrophyRoot")->GetTransform()->ChildCount() > 0;
            },
            "the trophy's model");
        WaitUntil(
            [this] {
                return Cast<CanvasGroup>(Find("ProfileTrophyCelebrationView.CanvasGroup"))->Alpha() > 0.99f;
            },
            "the words faded in");
        Settle();
        CheckEveryShape();
    }

    // --- A store gift's celebration

    /// The friends' list from home's social button, past the club's hub, once its rows have come.
    void OpenTheFriends() {
        Tap("HomeView.SocialButton");
        WaitForView("SocialTabView");
        Tap("SocialTabView.FriendsTab");
        WaitForView("FriendsView");
        WaitUntil([&] { return IsShowing(std::string(AWAY_FRIEND) + "._utilityButton"); },
                  "the friends' rows");
        Settle();
    }

    /// The gift bought for whom the player chose, and its celebration once it names them, checked.
    void BuyTheGift(const std::string& buy) {
        Tap(buy);
        WaitForView("FriendsGiftCelebrationView");
        WaitUntil([this] { return !Text("FriendsGiftCelebrationView.NameLabel").empty(); },
                  "the friend's name");
        Settle();
        CheckEveryShape();
    }

    /// Gems bought as a gift, with every name at its longest, in a club: for a friend in another club from
    /// the friend's row, by the offer's details that name them; from the store's gift tab, to which the
    /// celebration leads, for the club's leader, chosen among the club mates; and for a friend in no club.
    void ReachAGiftsCelebrations() {
        SetLevel(30);
        Server().Edit([](Sandbox::World& world) { Sandbox::JoinFirstSampleClub(world); });
        LongestNames(TAVIOLO_BUILD_DIR).GiveTo(Server());
        StartAtHome();
        OpenTheFriends();
        Tap(std::string(ONLINE_FRIEND) + "._utilityButton");
        WaitForView("StoreItemDetailsView");
        Settle();
        CheckEveryShape();
        BuyTheGift("StoreItemDetailsView.BuyButtons._buyWithRealCurrencyButton");
        EXPECT_TRUE(IsShowing("FriendsGiftCelebrationView.ClubNameLabel"));
        EXPECT_FALSE(IsShowing("FriendsGiftCelebrationView.ClubLeaderIcon"));

        Tap("FriendsGiftCelebrationView.ContinueButton");
        WaitUntilGone("FriendsGiftCelebrationView");
        const std::string tile = "StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]";
        WaitUntil([&] { return IsShowing(tile + "._buyButtons._buyWithRealCurrencyButton"); },
                  "the gift tab");
        Settle();
        CheckEveryShape();
        Tap(tile + "._buyButtons._buyWithRealCurrencyButton");
        WaitForView("FriendsGiftView");
        const std::string leader = "FriendsGiftView.FriendsScrollRect/FriendGiftListItem[0]";
        WaitUntil([&] { return IsShowing(leader + "._selectAFriendGiftButton"); }, "the club mates");
        Settle();
        BuyTheGift(leader + "._selectAFriendGiftButton");
        EXPECT_TRUE(IsShowing("FriendsGiftCelebrationView.ClubLeaderIcon"));

        Tap("FriendsGiftCelebrationView.ContinueButton");
        WaitUntilGone("FriendsGiftCelebrationView");
        ComeHome("HomeView/Rect/Dock/InventoryButton");
        OpenTheFriends();
        Tap(std::string(AWAY_FRIEND) + "._utilityButton");
        WaitForView("StoreItemDetailsView");
        Settle();
        BuyTheGift("StoreItemDetailsView.BuyButtons._buyWithRealCurrencyButton");
        EXPECT_FALSE(IsShowing("FriendsGiftCelebrationView.ClubNameLabel"));
    }

    static constexpr const char* ONLINE_FRIEND = "FriendsView.FriendsScrollRect/FriendListItem[0]";
    static constexpr const char* AWAY_FRIEND = "FriendsView.FriendsScrollRect/FriendListItem[1]";
    /// The sample friends of the co-op battles: the first answers every invitation, the second declines and
    /// asks back a little later.
    static constexpr const char* COOP_WILLING_FRIEND = "Quillfeather";
    static constexpr const char* COOP_BUSY_FRIEND = "Bramblewick";
    /// The ember trial's last tier, the one whose first win earns its trophy.
    static constexpr int EMBER_LAST_TIER = 2;
    /// A little longer than the busy friend takes to ask back.
    static constexpr float COOP_CALL_BACK_S = 11.0f;
    /// The alert stands still for a second before it fades.
    static constexpr float ALERT_IN_S = 0.2f;
    /// The drop-down grows for 0.3 s, and stands for 4.
    static constexpr float DROP_DOWN_OPEN_S = 0.4f;
    /// Longer than a check of every shape takes.
    static constexpr int SEARCH_HELD_S = 30;
};

TEST_P(PlayersPopupsLayout, AFriendlyBattleOrAnInvitationLooksFinishedAtEveryShape) {
    LooksFinishedBelowTheTours(GetParam(), Ways());
}

INSTANTIATE_TEST_SUITE_P(Each, PlayersPopupsLayout,
                         testing::ValuesIn(InEnglishAndInTheLongLanguage(PlayersPopupsLayout::Ways())),
                         NameOfTheCase);

// --- What the layout cases reach

/// The suites that begin and judge a run, and lay out nothing themselves.
constexpr std::string_view RUN_SUITES[] = {"LayoutRun.", "LayoutReach."};

/// The templates that no layout case can reach, by their names or by a folder of theirs, each with why.
const std::map<std::string, std::string> UNREACHABLE = {
    {"ConsoleView",
     "the developers' console: no flow of the game loads it; only a developer's build or tool opens it"},
    {"DevOverlayView",
     "the developers' figures over the screen: no flow of the game loads it or feeds its labels; only a "
     "developer's build or tool does"},
    {"BattleModeSelectionView",
     "the battle-mode hub: no screen of the game leads to it; home's battle selection opens its two modes "
     "itself"},
    {"PlayerDeletionView",
     "the account deletion's confirmation: the settings open it by their Delete account button, which the "
     "settings always hide"},
    {"preview/", "the developers' preview tool: a program of its own, which no tap of the game opens"},
    {"VipUpgradePreviewView",
     "the VIP upgrade preview: no screen of the game asks for it, as each VIP button leads straight to the "
     "store's VIP offer"},
};

/// The screens and popups that no layout case reaches yet, of the 102 that the check first found: each was
/// to be reached by taps from home (`BELOW_THE_TOURS`) and then taken off, and all have been. A screen added
/// now is not put here, and so fails unless a case reaches it.
constexpr std::array<std::string_view, 0> NOT_YET_REACHED = {};

/// Why the records of `run` tell too little to judge what the layout cases reach: some case that CTest lists
/// did not play in it. A folder that LAYOUT_REACHED names holds another whole run, and is judged as it is.
std::optional<std::string> WhyTheRunIsNotWhole(const LayoutReach::Run& run) {
    if (std::getenv("LAYOUT_REACHED") != nullptr) {
        return std::nullopt;
    }
    std::set<std::string> missing;
    for (const std::string& listed : LayoutReach::ListedCases(TAVIOLO_BUILD_DIR, "journey.layout.")) {
        const bool judges = std::ranges::any_of(
            RUN_SUITES, [&](std::string_view suite) { return listed.starts_with(suite); });
        if (!judges && !run.Cases.contains(listed)) {
            missing.insert(listed);
        }
    }
    if (missing.empty()) {
        return std::nullopt;
    }
    return std::to_string(missing.size()) + " layout cases did not play in this run, as " + *missing.begin() +
           ": what they reach is judged after a run of them all";
}

// Every screen and popup that the game can show is laid out by some case of the check: one added without a
// case that reaches it fails here, named. CTest plays this once every other layout case has ended, and it
// judges only a run of them all; LAYOUT_REACHED names the folder of another whole run, as `scripts/soak`'s.
TEST(LayoutReach, EveryScreenAndPopupOfTheGameIsReachedByALayoutCase) {
    const LayoutReach::Run run = LayoutReach::Read(LayoutReach::Folder());
    if (const std::optional<std::string> notWhole = WhyTheRunIsNotWhole(run)) {
        GTEST_SKIP() << *notWhole;
    }
    const std::map<std::string, std::string> templates = LayoutReach::Templates(TAVIOLO_SOURCE_DIR);
    std::map<std::string, std::string> excused = UNREACHABLE;
    for (const std::string_view name : NOT_YET_REACHED) {
        excused.emplace(name, "reached by no case yet");
        EXPECT_TRUE(templates.contains(std::string(name))) << name << " is still to be reached, but has gone";
        if (run.Reached.contains(std::string(name))) {
            std::cout << "Reached now, and still listed as not yet reached: " << name << "\n";
        }
    }
    const std::vector<std::string> unreached = LayoutReach::Unreached(templates, run, excused);
    for (const std::string& name : unreached) {
        std::cout << "Reached by no layout case: " << name << " (" << templates.at(name) << ")\n";
    }
    EXPECT_THAT(unreached, testing::IsEmpty())
        << unreached.size() << " of " << templates.size() << " templates are reached by no layout case";
    // An excuse outlives its reason once a case reaches what it names, or once that has gone.
    for (const auto& [name, why] : UNREACHABLE) {
        const bool names = std::ranges::any_of(templates, [&](const auto& one) {
            return one.first == name || (name.ends_with('/') && one.second.starts_with(name));
        });
        EXPECT_TRUE(names) << name << " is excused, but no template is so named";
        EXPECT_FALSE(run.Reached.contains(name)) << name << " is excused, but a case reaches it";
    }
}

/// The parts that templates hide at first and that no layout case shows yet, as "Template#Part", of the 183
/// that the first run that looked for them found: each is to be shown by taps in some case and then taken
/// off. A part hidden at first that is added now is not put here, and so fails unless a case shows it.
const std::set<std::string> NOT_YET_SHOWN = {
    "AbilityUpgradeView#FindMissingIngredientButton",
    "AbilityUpgradeView#SelectedLevelRequiresUnitUnlockLabel",
    "AbilityUpgradeView#Spinner",
    "AchievementsView#AllActivitesCompleteLabel",
    "BattleActivityToastView#LeaderboardChallengeIconContainer",
    "BattleActivityToastView#NewScoreLabel",
    "BattleActivityToastView#PassportPremiumContainer",
    "CampaignNodeDetailsView#EnemiesHeader",
    "CampaignView#EventDetailsContainer",
    "ChatPopupView#NoInputFillerImage",
    "ClubLeaderboardView#ErrorLabel",
    "ClubLeaderboardView#LoadingClubScrim",
    "ClubLeaderboardView#LoadingScrim",
    "ClubLeaderboardView#NoEntriesLabel",
    "ClubLeaderboardView#PlayerContent",
    "ClubLeaderboardView#PlayerDetailsContainer",
    "ClubLeaderboardView#PlayerLeaderboardList",
    "ClubListView#LoadingScrim",
    "ClubWarNodePopupView#CaptureButton",
    "ClubWarNodePopupView#CycleLeftButton",
    "ClubWarNodePopupView#CycleRightButton",
    "ClubWarNodePopupView#FogContainer",
    "ClubWarNodePopupView#HasMutatorsScrollViewSize",
    "ClubWarNodePopupView#NoMutatorsContainer",
    "ClubWarNodePopupView#NoMutatorsScrollViewSize",
    "ClubWarNodePopupView#RebuildContainer",
    "ClubWarNodePopupView#TargetButton",
    "ClubWarView#MemberUnregisterButton",
    "DailyActivityView#AllActivitesCompleteLabel",
    "DailyActivityView#RewardMultiplierRoot",
    "DailyActivityView#RewardRightPanelMultiplierSticker",
    "DailyActivityView#RewardTitleMultiplierSticker",
    "DailyLoginView#AvailableInLabel",
    "DailyLoginView#BuybackBlockedByPreviousDayLabel",
    "DailyLoginView#InfoContainer",
    "DailyLoginView#Scrim",
    "DailyRewardGridView#CelebrationRoot",
    "DailyRewardGridView#Scrim",
    "DailyRewardView#CelebrationRoot",
    "DailyRewardView#Scrim",
    "DialogViewV2#CostButtonOne",
    "EmoteInventoryView#HelpLabel",
    "EventMilestoneRewardView#ClubRewardsRoot",
    "EventMilestoneRewardView#JoinClubRoot",
    "EventView#ClubSupportRequestButton",
    "EventView#FullScreenInputBlocker",
    "EventView#NoEventsLabel",
    "EventView#StoreDeepLinkRoot",
    "ExpeditionBoardView#RoomMarkingContent",
    "ExpeditionBossRoomView#EmptyLeaderboardNode",
    "ExpeditionFloorSelectView#FloorLabel",
    "FriendsGiftView#NoFriendsLabel",
    "FriendsView#GiftCountDownTimerLabel",
    "FriendsView#InviteBadge",
    "FriendsView#InvitePendingBadge",
    "FriendsView#InvitePendingToggle",
    "FriendsView#InviteSentToggle",
    "FriendsView#LoadingScrim",
    "FriendsView#NoFriendsInvitesLabel",
    "FriendsView#NoFriendsLabel",
    "FriendsView#NoPlayerFoundLabel",
    "FriendsView#NoSocialPvpChallengesLabel",
    "FriendsView#SocialPvpBadge",
    "GenericActionPopupView#NegativeButtonTemplate",
    "GenericActionPopupView#StandardButtonTemplate",
    "HomeBattleSelectionView#LimitedTimeArenaActiveContainer",
    "HomeBattleSelectionView#PvpModeShowcaseItemSize",
    "HomeView#ClubDungeonActiveContainer",
    "HomeView#PassportTimerLabel",
    "InboxMessagePopupView#OkButton",
    "InventoryItemBuyView#_noOtherUnitsLabel",
    "InventoryItemDetailsView#ClubCountContainer",
    "InventoryItemDetailsView#ClubItemLock",
    "InventoryItemDetailsView#EmoteWidget",
    "InventoryItemDetailsView#ItemFindLock",
    "InventoryItemDetailsView#VipExclusiveContainer",
    "InventoryItemDetailsView#_noOtherUnitsLabel",
    "ItemFindView#NoLocationsLabel",
    "KothLeaderboardView#ErrorLabel",
    "KothLeaderboardView#LoadingScrim",
    "KothLobbyView#CooldownContainer",
    "KothLobbyView#InfoContainer",
    "LeaderboardChallengeView#NoLeaderboardEntries",
    "LootTableInfoPopupView#ChestImageRank1",
    "LootTableInfoPopupView#ChestImageRank2",
    "LtaCelebrateEventView#TopPlacementSceneObjects",
    "LtaJoinPopUpView#NotEnoughCostContainer",
    "LtaPvpBattleResultsView#LtaHasEndedLabel",
    "LtaPvpLobbyView#RewardsRoot",
    "LtaUnitsSpellsCollectionView#RequirementLabel",
    "LtaUnitsSpellsCollectionView#SpellListCanvas",
    "MiniAbilityDetailsView#_lockedIcon",
    "PackOpeningView#AllUnitsUpgradedScrollRect",
    "PackOpeningView#BuyAgainContainer",
    "PackOpeningView#Card",
    "PackOpeningView#HyperDriveRewards",
    "PackOpeningView#ProgressiveChestDescription",
    "PassportSeasonActivitiesView#AllActivitesCompleteLabel",
    "PassportSeasonActivitiesView#MaxLevelContainer",
    "PassportSeasonActivitiesView#Prompt",
    "PassportSeasonLevelMultiRewardView#CanBeUsedIndicator",
    "PassportSeasonPreviewView#ActivePreviewContainer",
    "PassportSeasonPreviewView#CallToActionOfferTemplate",
    "PassportSeasonUpgradePreviewView#PlatinumLevelRequirementLabel",
    "PinCollectionView#ActiveFilterLabel",
    "PinCollectionView#NoPinsLabel",
    "PinPageItemDetailsView#ObscuredIconObject",
    "PlayerProfileEditPopupView#FrameListRoot",
    "PlayerProfileEditPopupView#UsernameWarning",
    "PvpLeaderboardPopupView#ErrorLabel",
    "PvpLeaderboardPopupView#LoadingScrim",
    "PvpLeaderboardPopupView#TabGroupInputBlocker",
    "PvpLobbyView#PassportLock",
    "RaidDetailsSummaryView#CooldownContent",
    "RaidDetailsSummaryView#InProgressContent",
    "RaidDetailsSummaryView#NoClubMemberDamageContainer",
    "RaidDetailsSummaryView#RequirementsContainer",
    "RaidDetailsSummaryView#ShipmentButton",
    "RaidDetailsSummaryView#Stars",
    "RaidDetailsSummaryView#StoreButton",
    "RaidDetailsSummaryView#WaitingForRefreshContainer",
    "RaidDetailsUnitsView#FilterContainer",
    "RaidDetailsUnitsView#Scrim",
    "RaidDetailsUnitsView#SpellsCanvas",
    "RaidDetailsUnitsView#UnitSpellRefreshContainer",
    "RaidSelectView#NoRaidsContent",
    "RaidTierSelectView#OpenInContent",
    "ShipmentView#BuyAllConfirmRoot",
    "ShipmentView#LimitedTimeContainer",
    "ShipmentView#ShipmentPingItem",
    "StampsView#CummulativeTotalRewardCount",
    "StampsView#TimerRoot",
    "StoreItemDetailsView#AbilitiesScrollRect",
    "StoreItemDetailsView#ClubGiftAnonRoot",
    "StoreItemDetailsView#HyperDriveProgressionContainer",
    "StoreItemDetailsView#PingItemImage",
    "StoreItemDetailsView#PurchaseAgainPrompt",
    "StoreItemDetailsView#TimerRoot",
    "StoreItemDetailsView#UnitUpgradesContainer",
    "StoreView#HyperDriveRoot",
    "StoreView#ShowcaseWidget",
    "StreakRewardView#Scrim",
    "ThaumarStoneCraftingView#FindButton",
    "ThaumarStoneCraftingView#FindIcon",
    "ThaumarStoneView#GearTierRequirementLabel",
    "ThaumarStoneView#LevelRequirementLevel",
    "ThaumarStoneView#RarityRequirementLabel",
    "ThaumarStoneView#Spinner",
    "ThaumarStoneView#StoneEquippedVfx",
    "ThaumarStoneView#SwapButton",
    "ToastView#LayoutPlaceholder",
    "UnitDetailsView#AuxiliaryObjectsToShowWhenLocked",
    "UnitDetailsView#CenterCamBack",
    "UnitDetailsView#ItemFindLocks",
    "UnitDetailsView#LockedPromoRawImage",
    "UnitDetailsView#LockedRarityContainer",
    "UnitDetailsView#PromotionMaterialImage",
    "UnitDetailsView#SkinUnownedContainer",
    "UnitDetailsView#SkinsButtonCloseIndicator",
    "UnitDetailsView#SkinsContainer",
    "UnitDetailsView#Spinner",
    "UnitDetailsView#StoneEquippedVfx",
    "UnitDetailsView#UnlockBurst",
    "UnitDetailsView#UnlockGlow",
    "UnitDetailsView#UnlockLock",
    "UnitDetailsView#rotCam",
    "UnitDetailsView#storeNoRotZoomVcam",
    "UnitGearView#BuyAndEquipAllButton",
    "UnitGearView#BuyAndEquipButton",
    "UnitGearView#GearFeatureDescriptionWindow",
    "UnitGearView#ItemFindLoadingSpinner",
    "UnitGearView#NoLocationsLabel",
    "UnitGearView#TierUpButton",
    "UnitGearView#UnitModelLoader",
    "UnitInventoryView#ActiveFilterLabel",
    "UnitInventoryView#ActiveSortLabel",
    "UnitInventoryView#NoSpellsLabel",
    "UnitInventoryView#NoUnitsLabel",
    "UnitInventoryView#SpellListCanvas",
    "UnitTrainingView#CelebrationContainerParent",
    "UnitTrainingView#CurrentLevelContainer",
};

// What a screen hides at first and shows in some state of its own (a notice, a badge, a second page, a part
// of a popup) is laid out by some case that reaches that state: one added without such a case fails here,
// named. It judges, as the case above, only a whole run.
TEST(LayoutReach, EveryPartThatATemplateHidesAtFirstIsShownByALayoutCase) {
    const LayoutReach::Run run = LayoutReach::Read(LayoutReach::Folder());
    if (const std::optional<std::string> notWhole = WhyTheRunIsNotWhole(run)) {
        GTEST_SKIP() << *notWhole;
    }
    const std::map<std::string, std::set<std::string>> hidden =
        LayoutReach::HiddenAtFirst(TAVIOLO_SOURCE_DIR);
    for (const std::string& name : NOT_YET_SHOWN) {
        if (run.Shown.contains(name)) {
            std::cout << "Shown now, and still listed as not yet shown: " << name << "\n";
        }
    }
    const std::vector<std::string> never = LayoutReach::NeverShown(hidden, run, NOT_YET_SHOWN);
    for (const std::string& name : never) {
        std::cout << "Shown by no layout case: " << name << "\n";
    }
    EXPECT_THAT(never, testing::IsEmpty())
        << never.size() << " parts hidden at first are shown by no layout case";
}

TEST(LayoutReach, TellsWhatTheRecordsOfARunReachedNot) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "layout-reach-test";
    const char* chosen = std::getenv("LAYOUT_REACHED");
    const std::optional<std::string> before =
        chosen != nullptr ? std::optional<std::string>(chosen) : std::nullopt;
    setenv("LAYOUT_REACHED", folder.c_str(), 1);
    LayoutReach::BeginRun();
    // Each case notes a template once, however often it judges it; a case that judges none is still known.
    LayoutReach::BeginCase("Tour.One");
    LayoutReach::Note("HomeView");
    LayoutReach::Note("StoreView");
    LayoutReach::Note("HomeView");
    LayoutReach::NoteShown("HomeView", "ChatBadge");
    LayoutReach::NoteShown("HomeView", "ChatBadge");
    LayoutReach::BeginCase("Tour/Deeper.Two/3");
    LayoutReach::Note("GiftPopupView");
    LayoutReach::NoteShown("StoreView", "SaleRibbon");
    LayoutReach::BeginCase("Tour.Three");
    const LayoutReach::Run run = LayoutReach::Read(folder);
    if (before) {
        setenv("LAYOUT_REACHED", before->c_str(), 1);
    } else {
        unsetenv("LAYOUT_REACHED");
    }
    std::filesystem::remove_all(folder);

    EXPECT_THAT(run.Cases, testing::ElementsAre("Tour.One", "Tour.Three", "Tour/Deeper.Two/3"));
    EXPECT_THAT(run.Reached, testing::ElementsAre("GiftPopupView", "HomeView", "StoreView"));
    EXPECT_THAT(run.Shown, testing::ElementsAre("HomeView#ChatBadge", "StoreView#SaleRibbon"));
    // A part hidden at first counts once its template was reached, whichever case showed it.
    const std::map<std::string, std::set<std::string>> hidden = {
        {"HomeView", {"ChatBadge", "QuestBadge"}},
        {"StoreView", {"SaleRibbon", "Empty", "Vip"}},
        {"PackView", {"Skip"}}};
    EXPECT_THAT(LayoutReach::NeverShown(hidden, run, {"StoreView#Vip"}),
                testing::ElementsAre("HomeView#QuestBadge", "StoreView#Empty"));
    const std::map<std::string, std::string> templates = {{"HomeView", "home/HomeView.xml"},
                                                          {"StoreView", "store/StoreView.xml"},
                                                          {"GiftPopupView", "store/GiftPopupView.xml"},
                                                          {"PackView", "store/PackView.xml"},
                                                          {"Tool_MenuView", "preview/MenuView.xml"},
                                                          {"ConsoleView", "developer/ConsoleView.xml"},
                                                          {"Store", "storefront/Store.xml"}};
    const std::map<std::string, std::string> excused = {
        {"preview/", "a tool"}, {"ConsoleView", "a console"}, {"store", "a folder named without its slash"}};
    EXPECT_THAT(LayoutReach::Unreached(templates, run, excused), testing::ElementsAre("PackView", "Store"));
}

// The parts hidden at first are those made inactive that the scene names: by their own name, else by the last
// named step of the last field that they fill; an unnamed one, and the hidden parts' shown children, are not.
TEST(LayoutReach, FindsThePartsThatATemplateHidesAtFirst) {
    const std::filesystem::path source = std::filesystem::temp_directory_path() / "layout-hidden-test";
    std::filesystem::remove_all(source);
    std::filesystem::create_directories(source / "content/views/shop");
    std::ofstream(source / "content/views/shop/ShopView.xml") << R"(<Screen view="ShopView">
  <Column>
    <Label field="EmptyLabel" active="false"/>
    <Rect name="SalePanel" field="Sale" active="false"><Label field="SaleLabel"/></Rect>
    <Icon field="Rows[2].Badge Rows[2].Marker" active="false"/>
    <Row field="Tabs[3]" active="false"/>
    <Label key="SHOP_CLOSED" active="false"/>
    <Label field="OpenLabel" active="true"/>
  </Column>
</Screen>)";
    std::ofstream(source / "content/views/shop/PlainView.xml")
        << R"(<Popup view="PlainView"><Label/></Popup>)";
    const std::map<std::string, std::set<std::string>> hidden = LayoutReach::HiddenAtFirst(source);
    std::filesystem::remove_all(source);
    EXPECT_THAT(hidden, testing::ElementsAre(testing::Pair(
                            "ShopView", testing::ElementsAre("EmptyLabel", "Marker", "SalePanel", "Tabs"))));
}

/// The screens beyond the tours whose small cards shrink their words to fit them: the level words and numbers
/// of unit and spell cards, their counts and power, each taken as a player reaches it, in the languages whose
/// words run longest, at every shape. CI takes each in one of them; LAYOUT_SMALL_CARDS=all takes each in all
/// of them (`scripts/soak`).
class SmallCardsLayout : public Layout,
                         public testing::WithParamInterface<std::pair<std::string_view, GameLanguage>> {
public:
    /// A screen, the way to it, each of its looks checked, and the language that CI takes it in.
    struct Screen {
        std::string_view Name;
        void (SmallCardsLayout::*Visit)();
        GameLanguage Sample;
    };
    static const std::vector<Screen>& Screens();

protected:
    /// A player well on, at home.
    void StartWellOn() {
        SetLevel(30);
        StartAtHome();
    }

    /// Waits for the view, lets it settle, and checks it at every shape once a small card of it shows.
    void CheckWithCards(const std::string& view, const std::string& card) {
        WaitForView(view);
        Settle();
        ASSERT_TRUE(IsShowing(card)) << DescribeScreen();
        CheckEveryShape();
    }

    /// The player's own profile with a squad saved for each mode that it shows, and a club mate's, whose
    /// challenge of their hill defence sets its squad in one line.
    void VisitTheProfilesSquads() {
        Server().Edit([](Sandbox::World& world) { SaveSquadsForTheProfile(world.Player()); });
        StartWellOn();
        Tap("HomeView.PlayerXpContainer");
        CheckWithCards("PlayerProfileView", "PlayerProfileView.Squads[1]._unitListItems[0]");
        ComeHome(SOCIAL_STOP);
        JoinSampleClub();
        Tap("HomeView.SocialButton");
        WaitForView("ClubHubView");
        Tap("ClubHubView.RosterScrollRect/ClubHubRosterListItem[0]");
        WaitForView("GenericActionPopupView");
        TapText(Localize("PLAYER_PROFILE_TITLE"));
        CheckWithCards("PlayerProfileView", "PlayerProfileView.Squads[1]._challengeButton");
    }

    /// A campaign battle's squad, its pickers of units and of spells, and its library with a squad saved.
    void VisitACampaignSquadAndItsPickers() {
        Server().Edit([](Sandbox::World& world) {
            serverproto::Player& player = world.Player();
            SaveSquadsForTheProfile(player);
            serverproto::PlayerSquadSelection& saved = *player.add_squad_selections();
            saved = player.squad_selections(0);
            saved.set_game_mode(serverproto::GAME_MODE_SAVED_SQUADS);
            saved.set_slot(0);
        });
        OpenCampaignSquad(HERO_BATTLE);
        CheckWithCards("SquadSelectView", "SquadSelectView.SpellSlots[0]");
        for (const auto& [button, picker, card] :
             {std::tuple{"SquadSelectView/UnitSlot0/Tap", "UnitListView", "UnitListView.ScrollRect"},
              std::tuple{"SquadSelectView.SpellSlots[0]._button", "SpellListView", "SpellListView"},
              std::tuple{"SquadSelectView.SavedSquadsButton", "SavedSquadsPopupView",
                         "SavedSquadsPopupView.SquadsScrollRect/SavedSquadListItem[0]._units[0]"}}) {
            SCOPED_TRACE(picker);
            Tap(button);
            CheckWithCards(picker, card);
            PressBack();
            WaitUntilGone(picker);
        }
    }

    /// The squad of a battle of the mode, as the way into it opens it.
    void VisitTheSquad(std::string (SmallCardsLayout::*open)()) {
        (this->*open)();
        ASSERT_FALSE(HasFatalFailure());
        CheckWithCards("SquadSelectView", "SquadSelectView.SpellSlots[0]");
    }
    void VisitTheHillsSquad() { VisitTheSquad(&SmallCardsLayout::OpenKothSquad); }
    void VisitATowersSquad() { VisitTheSquad(&SmallCardsLayout::OpenTowerFloorSquad); }
    void VisitTheDungeonsSquad() { VisitTheSquad(&SmallCardsLayout::OpenClubDungeonSquad); }
    void VisitARaidsSquad() { VisitTheSquad(&SmallCardsLayout::OpenRaidSquad); }

    /// The two squads' cards on the versus screen before the arena's battle, the player's and the
    /// opponent's, as it stands.
    void VisitTheArenasVersusPanels() {
        const std::string button = OpenLimitedTimeArenaSquad();
        ASSERT_FALSE(HasFatalFailure());
        CheckTheArenasVersusScreen(button);
    }

    /// The day's activities, whose banner for finishing them all shows the unit that it highlights on a small
    /// card beside its rewards.
    void VisitTheDailyActivitiesBanner() {
        StartWellOn();
        Tap("HomeView.DailyActivityButton");
        CheckWithCards("DailyActivityView", "DailyActivityView.CompleteAllActivityBanner");
    }

    /// A new player's battle whose squad rules list the heroes that it allows.
    void VisitABattlesSquadRules() {
        SetLevel(2);
        StartAtHome();
        OpenHeroesCampaign();
        Wait(SCROLL_S);
        ChooseOnMap(CampaignWorldShown(), MOSS_BRIDGE);
        CheckWithCards("CampaignNodeDetailsView", "CampaignNodeDetailsView.AllowedUnitsScrollRect");
    }

    /// An enemy of a battle's details, held, whose small card of the mini details shows its level.
    void VisitAnEnemyHeld() {
        StartWellOn();
        OpenTheHeroesMap();
        CheckAnEnemyHeld(HERO_BATTLE);
    }

    /// A raid's tiers, each of their panels, and the raid's units.
    void VisitARaidsTiersAndUnits() {
        StartWellOn();
        JoinSampleClub();
        OpenTheRaid();
        Tap("RaidDetailsSummaryView.StartRaidButton");
        CheckWithCards("RaidTierSelectView", "RaidTierSelectView.UnitsToggle");
        for (const char* panel : {"RaidTierSelectView.UnitsToggle", "RaidTierSelectView.SpellsToggle",
                                  "RaidTierSelectView.RewardsToggle"}) {
            Tap(panel);
            Wait(1.0f);
            CheckEveryShape();
        }
        PressBack();
        WaitUntilGone("RaidTierSelectView");
        TapText(Localize("RAID_TAB_UNITS"));
        CheckWithCards("RaidDetailsUnitsView", "RaidDetailsUnitsView.UnitsToggle");
    }

    /// A daily event's tiers, with the spells that each allows.
    void VisitADailyEventsTiers() {
        StartWellOn();
        Tap("HomeView.DailyEventsButton");
        WaitForView("DailyEventView");
        Tap("DailyEventView.EventList/EventListItem[0]._enterButton");
        Wait(1.0f);
        CheckEveryShape();
    }

    /// The groups of scheduled events, each with the rewards that wait to be claimed.
    void VisitTheScheduledEvents() {
        StartWellOn();
        Tap("HomeView.ScheduledEventsButton");
        WaitForView("ScheduledEventView");
        WaitForView("ResolvedEventMilestoneRewardsView");
        Settle();
        CheckEveryShape();
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
        Settle();
        CheckEveryShape();
        const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
        Tap(row + "._activationButton");
        Wait(1.0f);
        CheckEveryShape();
        Tap(row + "._enterButtonSmall");
        Wait(1.0f);
        CheckEveryShape();
    }

    /// A piece of gear that other units still take, with the small cards of those units: its details, from a
    /// unit's slot of it, and its offer in the tower's shipment.
    void VisitTheUnitsThatTakeAnItem() {
        constexpr uint64_t TIER_2_CHARM = 426;
        constexpr int CHARM_SLOT = 5;
        constexpr int BLADE_OFFER = 3;
        Server().Edit(&Sandbox::GiveSampleUpgrades);
        Give(TIER_2_CHARM);
        Give(Sample::GOLD, PACK_GOLD);
        StartWellOn();
        Tap("HomeView.InventoryButton");
        WaitForView("UnitInventoryView");
        Settle();
        const auto rows = FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect");
        const auto brindle = std::ranges::find_if(rows, [](const Ref<UnitInventoryListItem>& row) {
            return row->UnitDefinitionId() == Sample::BRINDLE;
        });
        ASSERT_NE(brindle, rows.end()) << DescribeScreen();
        Tap(*brindle);
        WaitForView("UnitDetailsView");
        Settle();
        Tap("UnitDetailsView.GearSlots[" + std::to_string(CHARM_SLOT) + "]");
        WaitForView("UnitGearView");
        Settle();
        Tap("UnitGearView.GearItem");
        CheckWithCards("InventoryItemDetailsView",
                       "InventoryItemDetailsView.UnitGearUsedByWidget._unitScrollRect/UnitListItem");
        ComeHome("HomeView/Rect/Dock/InventoryButton");
        Tap("HomeView.ShipmentsButton");
        WaitForView("ShipmentView");
        Tap("ShipmentView.TabGroup/Tab[1]");
        Settle();
        Tap("ShipmentView.ItemsScrollRect/ShipmentListItem[" + std::to_string(BLADE_OFFER) + "]");
        CheckWithCards("InventoryItemBuyView",
                       "InventoryItemBuyView.UnitGearUsedByWidget._unitScrollRect/UnitListItem");
    }

    /// An offer's details in the store, and a pack bought there with its cards turned.
    void VisitAPacksCards() {
        Give(Sample::GOLD, PACK_GOLD);
        StartWellOn();
        Tap("HomeView.StoreButton");
        WaitForView("StoreView");
        Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
        Settle();
        Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._detailsButton");
        WaitForView("StoreItemDetailsView");
        Settle();
        CheckEveryShape();
        PressBack();
        WaitUntilGone("StoreItemDetailsView");
        const std::string buy =
            "StoreView.MediumStoreItemScrollRect/StoreItemWidget[1]._buyButtons._buyWithIngameCurrencyButton";
        Tap(buy);
        Tap(buy);
        TurnEveryCard();
        CheckEveryShape();
    }

    /// The first floor's board of the club's expedition, and the foes' cards of a battle room on it.
    void VisitTheExpeditionsBoard() {
        BecomeSeasonedPlayer();
        SetOutOnTheExpedition();
        StartAtHome();
        OpenExpeditionBoard();
        CheckEveryShape();
        TapExpeditionRoom(1, 1);
        CheckWithCards("ExpeditionBattleRoomView",
                       "ExpeditionBattleRoomView.BattlesScrollRect/ExpBattleListItem[0]._unitsScrollView");
    }

    /// The warden's room of the first floor, with the units recommended against it, owned and not.
    void VisitTheExpeditionsWardensRoom() {
        BecomeSeasonedPlayer();
        SetOutOnTheExpedition();
        OpenTheWardensRoom();
        StartAtHome();
        OpenExpeditionBoard();
        TapExpeditionRoom(2, 4);
        WaitForView("ExpeditionBossRoomView");
        Tap("ExpeditionBossRoomView.LeftPanelTabGroup/Tab[2]");
        CheckWithCards("ExpeditionBossRoomView", "ExpeditionBossRoomView.RecommendedUnitsScrollRect");
    }
};

const std::vector<SmallCardsLayout::Screen>& SmallCardsLayout::Screens() {
    static const std::vector<Screen> screens{
        {"TheProfilesSquads", &SmallCardsLayout::VisitTheProfilesSquads, GameLanguage::Russian},
        {"ACampaignSquadAndItsPickers", &SmallCardsLayout::VisitACampaignSquadAndItsPickers,
         GameLanguage::German},
        {"TheHillsSquad", &SmallCardsLayout::VisitTheHillsSquad, GameLanguage::French},
        {"ATowersSquad", &SmallCardsLayout::VisitATowersSquad, GameLanguage::Russian},
        {"TheDungeonsSquad", &SmallCardsLayout::VisitTheDungeonsSquad, GameLanguage::German},
        {"ARaidsSquad", &SmallCardsLayout::VisitARaidsSquad, GameLanguage::French},
        {"TheArenasVersusPanels", &SmallCardsLayout::VisitTheArenasVersusPanels, GameLanguage::German},
        {"ABattlesSquadRules", &SmallCardsLayout::VisitABattlesSquadRules, GameLanguage::Russian},
        {"TheDailyActivitiesBanner", &SmallCardsLayout::VisitTheDailyActivitiesBanner, GameLanguage::German},
        {"AnEnemyHeld", &SmallCardsLayout::VisitAnEnemyHeld, GameLanguage::German},
        {"ARaidsTiersAndUnits", &SmallCardsLayout::VisitARaidsTiersAndUnits, GameLanguage::French},
        {"ADailyEventsTiers", &SmallCardsLayout::VisitADailyEventsTiers, GameLanguage::German},
        {"APacksCards", &SmallCardsLayout::VisitAPacksCards, GameLanguage::Russian},
        {"TheUnitsThatTakeAnItem", &SmallCardsLayout::VisitTheUnitsThatTakeAnItem, GameLanguage::French},
        {"TheScheduledEvents", &SmallCardsLayout::VisitTheScheduledEvents, GameLanguage::French},
        {"EveryModesResults", &SmallCardsLayout::CheckEveryModesResults, GameLanguage::German},
        {"TheExpeditionsBoard", &SmallCardsLayout::VisitTheExpeditionsBoard, GameLanguage::French},
        {"TheExpeditionsWardensRoom", &SmallCardsLayout::VisitTheExpeditionsWardensRoom,
         GameLanguage::Russian},
    };
    return screens;
}

TEST_P(SmallCardsLayout, ItsSmallCardsReadAtEveryShape) {
    AllowErrors();
    const auto [name, language] = GetParam();
    SetTheDeviceTo(language);
    const auto screen = std::ranges::find(Screens(), name, &Screen::Name);
    ASSERT_NE(screen, Screens().end());
    (this->*screen->Visit)();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), language);
    ExpectNoFindings();
}

/// Each screen in the language that CI takes it in, or with LAYOUT_SMALL_CARDS=all in each of the longest.
std::vector<std::pair<std::string_view, GameLanguage>> SmallCardsCases() {
    const bool all = std::getenv("LAYOUT_SMALL_CARDS") != nullptr;
    std::vector<std::pair<std::string_view, GameLanguage>> cases;
    for (const SmallCardsLayout::Screen& screen : SmallCardsLayout::Screens()) {
        if (!all) {
            cases.emplace_back(screen.Name, screen.Sample);
            continue;
        }
        for (const GameLanguage language : LongestLanguages()) {
            cases.emplace_back(screen.Name, language);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Small, SmallCardsLayout, testing::ValuesIn(SmallCardsCases()),
                         [](const testing::TestParamInfo<std::pair<std::string_view, GameLanguage>>& info) {
                             return std::string(info.param.first) + "_" + EnumToString(info.param.second);
                         });

}  // namespace

}  // namespace Taviolo
