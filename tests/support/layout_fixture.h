// Every screen and popup of the tour of home, laid out at 16:9, 20:9 and 4:3 and drawn, looks finished: no
// text overflows its box, unless its template ends it in an ellipsis there (`overflow="ellipsis"`) and what
// it shows is data, as a name that a player chose, and not a fixed label of the game's own texts, as a
// button's, a tab's or a title's, which is never cut short (`FixedTexts`), no text of data names two things
// where it should name one, as an item's name beside another item's that no text of the game joins it to
// (`DataNames`), no two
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
// row too; a list scrolling sideways cuts no word of a row at its end, as a reward's "Chance" to "Chanc",
// unless its template means its end to show part of a card as a hint that more follows
// (`with="PeeksAtItsEnd"`); a list that cuts a row at its end shows a quarter of it or more than a thin
// strip, of its box and
// of what it draws, unless what shows holds an icon of it that reads, as an arrow that peeks in, and less
// than a quarter only where it cuts across no words of the game's own, as a panel's title, and so does each
// entry that such a row lines up along the list, as a column of a tree in a strip; a text that a row sizes to
// its words is not squeezed onto two lines, or to a size of its own, by a row too narrow for it, nor does a
// box shrink a text to fit it below what a player reads, 12 pixels of a screen 1080 high, as a small card's
// "Уровень"; nothing that a row draws, as a chosen tab grown about its middle and its frame, lies where no
// scroll of its list brings it into sight; a level, a player's, a unit's or an ability's, never reads 0, as
// the level of a row whose record came without one. A toast that passes over a screen keeps clear of the bars
// and of the screen's texts too, and of the middles of its buttons and of the units that the screen's world
// keeps in sight, unless a template lets the two overlap. What a scene draws on a canvas of
// its own under the screen, as a map's nodes, reads and overlaps no more than a screen's texts may, its
// pictures included, what the screen lays over it hides a text of it wholly or not at all and a picture
// mostly or not at all, unless a template says so, a panel a thin strip short of the screen's edge leaves no
// sliver of it in the strip, the plates of its texts stand apart and no icon of it over a plate, the copies
// of one of its texts read at one size, and no button of the screen stands over one of its buttons unless on
// a panel; and what a scene shows off in its world, as home's teaser of the club's battles, stands no more
// than a quarter under the screen. No framed box, as a panel, a popup's window or a card, nor a screen over
// its backdrop, leaves a band of nothing across it or down it larger than a share of its size, as a lower
// half that stands empty at 4:3, unless its template says that it leaves room (`with="LeavesRoom"`); a list
// that scrolls, a map and a picture fill what they cover. Nor does a screen, a panel or a card leave a band
// of itself empty at one shape, as a block made for 16:9 at the top of 4:3 or a card of fixed parts that 4:3
// stretches, where it fills the others. A finding names the screen, the shape and both elements.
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

#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

#include "engine/animation/animation_player.h"
#include "engine/core/lists.h"
#include "engine/core/reflection.h"
#include "engine/device/application.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/name_beside_icon.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "events/daily/login/daily_login_list_item.h"
#include "events/daily/tabs/daily_login_and_reward_tab_view.h"
#include "events/model/i_event_model.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_view.h"
#include "framework/badges/badge.h"
#include "framework/controls/cost_button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/localization/game_language.h"
#include "framework/localization/game_language_manager.h"
#include "framework/tabs/tab.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/screen/home_view.h"
#include "home/widgets/player_activity_list_item.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/model/campaign_address.h"
#include "sandbox/core/handlers.h"
#include "social/club/list/club_list_item.h"
#include "social/club/widgets/club_dungeon_looper.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_view.h"
#include "store/widgets/item_find_list_item.h"
#include "support/data_names.h"
#include "support/fixed_texts.h"
#include "support/guidance_looks.h"
#include "support/layout_reach.h"
#include "support/longest_names.h"
#include "support/newsletter.h"
#include "support/screen_tour.h"
#include "units/presentation/unit_vfx_handler.h"
#include "units/widgets/unit_inventory_list_item.h"

namespace Taviolo {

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
/// How many times longer along the screen's edge than it is across a face's sliver must be to read as a band.
constexpr float BAND_LENGTHS = 3.0f;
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
/// Below this share of the size that its template sets, a text that its box shrinks to fit, and that is drawn
/// smaller than a body text, reads small beside its neighbours. A title shrunk from its great size still
/// reads large.
constexpr float SHRUNK_FAR = 0.7f;
/// The theme's size of a body text.
constexpr float BODY_TEXT_SIZE = 30.0f;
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
/// How much a button's words may stand out from its face, while it cannot be used, of how much they do once
/// it can: the kit's grey on a dimmed face reads at under half. And how bright its face may stand, without
/// words, of how bright it stands once it can be used. How long its look takes to change.
constexpr float FADED_WORDS = 0.6f;
constexpr float DIMMED_FACE = 0.8f;
constexpr float LOOK_CHANGE_S = 0.25f;
/// How long a text that was still fading is given to settle before it is judged again.
constexpr float FADE_S = 1.2f;
/// A change of a text's alpha between the two pictures by more than this means it was fading.
constexpr float FADING = 0.01f;
constexpr float SETTLE_S = 0.5f;
/// How many times the check looks, over a settle, for what moves of itself.
constexpr int LOOKS_FOR_WHAT_MOVES = 5;
/// The longest that the check waits, before it judges a screen, for what moves of itself to come to rest: a
/// carousel's turn, a page's fade, a tray's slide. What moves for longer, or for ever, as a pulse, is judged
/// as it stands.
constexpr float REST_S = 1.5f;
/// How often it looks meanwhile.
constexpr float REST_LOOK_S = 0.05f;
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
/// The messages that a new account's inbox holds: two bring items and one does not.
constexpr int INBOX_MESSAGES = 3;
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
/// How many drags in a row take a map to its end: each as long as a good part of the screen.
constexpr int DRAGS_TO_AN_END = 4;
/// How long a finger takes over a drag: slow enough that the map does not coast on after it.
constexpr float DRAG_S = 0.6f;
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
/// over a fight are judged apart from each other and from their bars frame by frame by a journey of their
/// own, and against the stage as they stand (`CheckFlyingTexts`).
constexpr std::string_view PASSING[] = {"ToastView", "AlertTextView", "BattleFlyingAlertTextView",
                                        "BattleFlyingTextView"};
constexpr std::string_view FLYING_OVER_A_FIGHT[] = {"BattleFlyingAlertTextView", "BattleFlyingTextView"};
/// From this alpha down, two fifths into its fade, a text that flies over a fight is on its way out and no
/// longer read: above it, it must still stand out from the stage as it does at its clearest. Further into the
/// fade no ink could: at half its alpha even white reads under 3:1 on the cavern's grey rock.
constexpr float FLYING_READ_ALPHA = 0.6f;
/// Those whose elements stand over the units of a scene, wherever its camera shows them: as the camera eases
/// to frame the units anew at another shape, they move with it.
constexpr std::string_view OVER_THE_SCENE[] = {"BattleHealthBarsView"};

/// What the group at and above it leaves of the graphic's alpha; none when it is not drawn at all, as a text
/// field's hint beside a text.
float ShownAlpha(const Ref<Graphic>& graphic);

/// A control with no graphic of its own shows as its group does.
float ShownAlpha(const Ref<Selectable>& control);

/// Whether the view shows and draws: it is shown, with its fields, and its canvas, if it has one, is on.
bool OnlyIsShowing(const Ref<AView>& view);

/// Whether the graphic lies over the whole screen and takes the taps beside what stands over it, and either
/// dims what lies under it or closes what stands over it when tapped. A clear area that only takes drags, as
/// home's, on which the world pans, is no scrim: the scene under it shows as it is.
bool IsScrim(const Ref<Graphic>& graphic);

/// The part of `bounds` that the masks above `element` leave, up to `upTo` (not itself) or else all of them;
/// empty when they hide it all.
Rect Unmasked(const Ref<Component>& element, Rect bounds, const Ref<Transform>& upTo = nullptr);

/// What the list's own mask leaves on the screen; none when the list has no mask.
std::optional<Rect> ListClip(const Ref<ScrollView>& list);

bool Overlap(const Rect& one, const Rect& other);

/// What the scenes under the screen show off: home's teaser of the club's battles, in the world beside the
/// dungeon, for the widget of the screen that leads to it, and the card that floats behind a unit in the
/// showroom of the unit screens, with its tier's effect.
std::vector<Ref<Transform>> Showpieces();

/// Relative luminance of an sRGB colour. Each channel's linear value is worked out once, since every check
/// reads thousands of pixels.
float Luminance(Color32 pixel);

float Contrast(float one, float other);

/// A quick reading of the contrast of a text's ink with the pixels around it, on the drawn picture. It
/// reads the text's whole line box, so a thin or small text, whose strokes cover little of it, reads low.
std::optional<float> ContrastOf(const Bitmap& picture, const Rect& bounds, float toPixels);

/// The contrast of a text with what lies under each of its pixels, from the picture drawn with it and the
/// same picture drawn without it: this judges the strokes themselves, each against the ground it covers. The
/// inks that lighten the ground and those that darken it are judged apart, and the text by the clearer: a
/// white fill outlined in ink reads by its outline on gold, and by its fill on night, where the outline
/// hardly shows.
/// The share of the pixels within `bounds` that one picture shows otherwise than the other, by at least
/// `MODEL_CHANNEL_CHANGE` in a channel: what a model drawn there covers, when only the model differs.
float ShareDrawnOtherwise(const Bitmap& with, const Bitmap& without, const Rect& bounds, float toPixels);

float ContrastUnder(const Bitmap& with, const Bitmap& without, const Rect& bounds, float toPixels);

/// What one shape of one screen shows.
struct Element {
    Ref<Component> component;
    std::string name;
    Rect bounds;
};

/// Whether a text's template ends it in an ellipsis where it runs out of room.
bool EndsInAnEllipsis(TextGraphic& text);

/// The size at which a text's words are drawn: the size that its box fits them to, below the size that it was
/// set, by its template or by its row. A chosen tab grown about its middle draws its name no smaller.
float DrawnSize(const Ref<TextGraphic>& text);

/// The size that a text's box leaves it by its height: its own, unless the box, less its margins, is lower.
float SizeItsBoxLeaves(const Ref<TextGraphic>& text);

/// Saves a squad of the player's first units and spells for each mode that a profile shows.
void SaveSquadsForTheProfile(serverproto::Player& player);

/// A screen or a popup that no tour reaches, and a language in which it is laid out: none for English.
struct BelowTheTours {
    std::string Screen;
    std::optional<GameLanguage> Language;
    /// Whether each screen on the way is opened at 16:9 and judged once the window has taken each other
    /// shape with it open, as `ShapeChangeLayout` judges the tours' screens, in place of being laid out at
    /// each shape in turn.
    bool ChangesShape = false;
};

inline void PrintTo(const BelowTheTours& below, std::ostream* out) {
    *out << below.Screen << (below.Language ? " in " + EnumToString(*below.Language) : "")
         << (below.ChangesShape ? " as its window changes shape" : "");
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
    /// The names of the data in the language shown, and which language and version that is.
    std::optional<DataNames> dataNames;
    std::string dataNamesOf;

    /// Plays `visit` in English and then in German, at each shape of a screen of the tests' height and of a
    /// desktop's window of 1600 by 900, naming the shape and height as "16x9 of 900". The screen's own size
    /// comes back afterwards. A fatal failure ends the visits.
    void AtEveryShapeAndSizeInTwoLanguages(const std::function<void(const std::string& shape)>& visit);

    /// The game's own texts as the app shows them now, which tell a fixed label from one that data fill.
    const FixedTexts& Fixed();
    /// Gives every name that a player or the game data chooses its longest form (`LongestNames`), for a
    /// player who starts now.
    void GiveLongestNames();
    /// Whether the names stand at their longest: a box made for the names of a kind shrinks the longest of
    /// them as far as it must, and such a name is judged by whether it reads and is whole, not by its size.
    bool namesAtTheirLongest = false;
    /// The names of the data as the app shows them now, which tell a text that names two things by mistake.
    const DataNames& Names();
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
    void CheckRoomAcrossShapes();

    /// From home's Battle button by real taps to the heroes' map, with the details of the battle it opens on
    /// put away again.
    void OpenTheHeroesMap();

    /// The heroes' map at rest, scrolled to the battle.
    Ref<CampaignWorld> OpenTheHeroesMapAt(const DCampaignAddress& battle);

    /// A campaign map's tiles bob for as long as they show, by a few points, each by numbers of its own and
    /// by the frames that have passed, which hang on how long loads take. They are held at the middle of
    /// their bob, so that what stands near another is judged where it stands, and not where the bob happens
    /// to have taken it.
    void HoldTheMapsTilesStill();

    std::vector<Ref<AView>> Views(bool passing = false) const;

    /// The element's path from its view down, after the view's name.
    static std::string NameOf(const Ref<AView>& view, const Ref<Component>& element);

    static Rect GlyphBounds(const Ref<TextGraphic>& text);

    void Note(std::string_view kind, std::string_view screen, std::string_view shape, std::string_view one,
              std::string_view other);

    /// The screens checked so far, each by the views that showed.
    std::set<std::string> checkedScreens;

    /// The views that show, by which a screen already checked is known again.
    std::string ScreenKey() const;

    /// Once the state has settled, checks the screen at every shape, unless the same views showed before.
    void CheckOnce();
    /// Checks the screen once, as `CheckOnce`, expects a view of that name among the screens checked, and
    /// nothing found on any.
    void CheckOnceAndFindNothing(std::string_view view);

    /// Home's social button and the club list's button that founds a club: the founding's screen.
    void OpenTheClubsFounding();

    /// The streak's tab of the logins' calendar that shows at home, past its opening.
    void OpenTheStreakShownAtHome();

    static bool IsClubStop(const std::string& stop);

    /// The chat's strip of the screen that shows filled with three lines, the last as long as a line that a
    /// player types, as a busy channel fills it.
    void FillTheChatsStrip();

    /// Joins a sample club from home, as a player finds one, and comes home again.
    void JoinSampleClub();

    /// A player well on, in the sample club, at home.
    void StartInTheSampleClub();

    /// A player well on, given the sample upgrades, at home.
    void StartWithTheSampleUpgrades();

    /// The gear screen of the sample unit at the sample slot, as it has settled.
    void OpenTheGear();
    /// The gear screen, past the offer of the spell whose pieces the sample upgrades give, dragged to its
    /// tree, as it has settled.
    void OpenTheGearsTree();
    /// The gear screen after a tier-up by taps: the last slot's charm crafted and put on, the slots dragged
    /// back into sight and the tier raised, as it has settled.
    void TierUpTheGearByTaps();

    /// The sample raid's summary, by home's club battles and the raid's row.
    void OpenTheRaid();

    /// Where to find the promotion material of the unit of that definition: its details, entered, the
    /// material's details by their button, and their Find button's list, as it has settled.
    void OpenWhereToFindThePromotionMaterial(uint64_t unit);

    /// Expects each text to be drawn at the size of the first, at every shape: texts of a row, which read
    /// as one.
    void ExpectOneSizeAtEveryShape(const std::vector<Ref<TextGraphic>>& texts);

    /// In the sample club, the sample raid's rewards tab with its showcase, by the raid's summary and the
    /// tab.
    void OpenTheRaidsRewards();

    /// The hill's lobby from home, once its opponents show: its paid skip's layout, and its name.
    std::pair<Ref<LayoutElement>, Ref<TextGraphic>> OpenTheHillsSkip();

    /// Opens what the widget of home at `stop` opens, then taps each of its buttons in turn, from that screen
    /// as it first showed, and checks what each opens. The shallow tour checks what the widget opens, unless
    /// it opens otherwise here. `through` are the buttons tapped after the widget, each on the screen that
    /// the one before opened, to reach the screen whose buttons are taken; of those, the ones that the screen
    /// before it shows too are left to that screen.
    void PlayDeeper(const std::string& stop, bool checksWhatItOpens = false,
                    const std::vector<std::string>& through = {});

    /// Gathers the texts and the icons that show at or below `root`, each named by `nameOf`, apart from those
    /// that `skips`, and notes a text that overflows, two texts or a text and an icon that overlap, and two
    /// icons of two entries that a layout group lines up that overlap, unless a template allows it.
    void CheckTextsAndIcons(const Ref<SceneObject>& root, std::string_view screen, std::string_view shape,
                            const std::function<std::string(const Ref<Component>&)>& nameOf,
                            const std::function<bool(const Ref<Component>&)>& skips,
                            std::vector<Element>& texts, std::vector<Element>& icons);

    /// What a row draws where no scroll of its list brings it into sight: across the list, past its mask;
    /// along it, past the ends of its content as well as of the mask, as the chosen tab of a row that scrolls
    /// sideways, grown about its middle, and the frame around it, past the list's first edge. The tab's face
    /// and frame are named as its icons are: a tab that the list does not take in whole reads cut, however it
    /// is drawn.
    void CheckRowsReach(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                        const Ref<ScrollView>& list, const Rect& clip, const Ref<RectTransform>& row,
                        const std::function<bool(const Ref<Component>&)>& skips);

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
    static bool StandsOnAPlate(const Ref<TextGraphic>& text, const Ref<Selectable>& control);

    /// Whether the words that a list cuts on one of its items are a caption that its items share, as the
    /// "Level" of each unit card in a row: a card that the row's end cuts then reads as one more of those
    /// beside it, and its words are read whole on them. A strip's tabs each have a name of their own, which
    /// no other tab shows.
    static bool SharedByItsNeighbours(const Ref<TextGraphic>& word, const Ref<Selectable>& control,
                                      const Rect& glyphs, const Rect& shown);

    void CheckCutWords(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                       const std::function<bool(const Ref<Component>&)>& skips);

    /// All that a row draws, its texts by their glyphs: what of it shows; empty when it draws nothing.
    static Rect DrawnBy(const Ref<RectTransform>& row,
                        const std::function<bool(const Ref<Component>&)>& skips);

    /// Whether what a list's end leaves of a row holds an icon of it that reads, shown across whole and along
    /// the list for half of it at least.
    static bool ShowsASign(const Ref<RectTransform>& row, const Rect& clip, bool vertical,
                           const std::function<bool(const Ref<Component>&)>& skips);

    /// Whether the list's end cuts across the words of one of the game's own texts that the row holds, as the
    /// title of the gear's sources, "Where to find i", at the right edge of the strip that ends with them: a
    /// row that shows less than a quarter of itself so reads as a title cut short, and not as more to come,
    /// however much of the screen it takes. A name that data fill goes on past the end as the rest of the row
    /// does, and a text that the end cuts only in height keeps its words.
    bool CutsATitle(const Ref<RectTransform>& row, const Rect& clip,
                    const std::function<bool(const Ref<Component>&)>& skips);

    /// What a row that its list's end cuts lines up along the list, as the columns of a tree in a strip that
    /// scrolls sideways, and what they line up in turn: an entry of it that the end cuts so that only a thin
    /// edge of what it draws shows, as the edge of a column's buttons at the screen's left beside the gear's
    /// sources, reads as a line drawn by mistake as much as a row's edge does, unless what shows holds a sign
    /// of it that reads. An entry whose end shows in good part is judged by its own entries.
    void CheckEntriesOfACutRow(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                               const Ref<ScrollView>& list, const Rect& clip, const Ref<RectTransform>& row,
                               const std::function<bool(const Ref<Component>&)>& skips);

    /// The texts of a row that the end of a list scrolling sideways cuts: each shows whole or not at all,
    /// unless the list's template means its end to cut across a card (`with="PeeksAtItsEnd"`).
    void CheckLabelsAtAnEnd(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                            const Ref<ScrollView>& list, const Rect& clip, const Ref<RectTransform>& row,
                            const std::function<bool(const Ref<Component>&)>& skips);

    /// The lists of a screen at rest. A row that its list cuts while the panel around the list leaves a
    /// stretch empty, along the list's way, that would show the row whole, as the squad rules' band above
    /// the allowed heroes whose second row the panel's edge cut. And what a row that shows whole draws past
    /// its own place, as a ribbon above a card, cut by the list's mask.
    void CheckLists(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                    const std::function<bool(const Ref<Component>&)>& skips);

    /// The plate that a text of a scene is drawn on, as a node's name on its bar or its bonus on a pill: the
    /// nearest image above it that shows and holds its middle. The text itself where none does.
    static Element PlateOf(const Element& text);

    /// What a scene places freely, as a map's nodes, no layout spaces apart: the plates of two of its texts
    /// stand clear of each other by a gap, so that each reads as its own and not as one long sign, and no
    /// icon of the scene stands over a plate, as a node's loot over the end of its neighbour's name. A
    /// template that means them to touch says so with `overlaps="..."`.
    void CheckPlates(std::string_view screen, std::string_view shape, const std::vector<Element>& texts,
                     const std::vector<Element>& icons);

    /// The texts that a scene repeats, each a copy of one part of one template set at one size, as the names
    /// of a map's battles, read at that size alike: a name that its plate shrinks to fit beside its
    /// neighbours' at their full size, as a hard battle's once did, reads as of another kind. Each is named
    /// beside the largest of its kind.
    void CheckSceneWords(std::string_view screen, std::string_view shape, const std::vector<Element>& texts);

    /// A panel that stands a thin strip short of the screen's edge shows what the scene draws in that strip
    /// as a sliver, as the nodes beyond the battle's details once peeked out beside them. Whatever the scene
    /// draws there is judged, a tile's plate as much as its name: the edge of a node's card in the strip is
    /// what reads as a sliver, and its texts and icons seldom reach that far.
    void CheckSlivers(const Ref<Canvas>& canvas, const std::vector<Element>& covers, std::string_view screen,
                      std::string_view shape);

    /// Whether the picture's texture is see-through at the corners that it shows, as a rounded panel's; none
    /// without a texture.
    static std::optional<bool> HasRoundedCorners(const Ref<RawImage>& picture);

    /// The cards that a row or a column lines up, as those of a choice, show their main pictures with corners
    /// of one kind: one cut square beside its neighbours' rounded ones reads as unfinished. A card's main
    /// picture is the largest that it shows across its width, once it covers a good share of the card; a
    /// picture that keeps a margin, as a pin's on its card, and the small entries of a row of icons show what
    /// their items look like.
    void CheckCorners(const Ref<AView>& view, std::string_view screen, std::string_view shape);

    /// A picture is drawn within the face that its template lays under it: a square crest whose corners stand
    /// past a club's round disc shows them over what lies around the disc. Read on the pictures' own pixels,
    /// a corner of the picture that is opaque where the face under it is clear, or beyond the face.
    void CheckPicturesOnFaces(const Ref<AView>& view, std::string_view screen, std::string_view shape);

    /// The buttons that a row or a column lines up at one height set their words alike: one whose words a
    /// template sets larger or smaller than its neighbours', as the arena's Standings beside its Units, reads
    /// as of another kind. The cells of a list are copies of one template, whose words differ by what each
    /// cell holds (a pin's count beside a hidden pin's mark), so a list's cells are not compared.
    void CheckButtonWords(const Ref<AView>& view, std::string_view screen, std::string_view shape);

    /// A player's, a unit's or an ability's level is 1 at least: a level that reads 0, as the number of a
    /// badge whose object is named for a level or as "Level 0", was never filled, as a blocked player's row
    /// whose record came without one.
    void CheckUnfilledLevels(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                             const std::function<bool(const Ref<Component>&)>& skips);

    /// A text that a row sizes to its words (`width="auto"`) has them on the line it was given: a row too
    /// narrow for what it lines up gives such a text less than its words need, and it wraps, or shrinks to
    /// a size of its own, where its neighbours set at their own sizes do not, as a battle's "Attempts return
    /// in" over two lines beside its clock.
    void CheckSqueezedWords(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                            const std::function<bool(const Ref<Component>&)>& skips);

    /// Whether a control is one of a row of choices: a toggle, or a tab of its own kind ("...Tab",
    /// "...TabListItem") or of a `TabGroup`.
    static bool IsChoice(const Ref<Selectable>& control);

    /// Whether a badge below the choice holds the text.
    static bool IsInBadgeOf(const Ref<Component>& text, const Ref<Component>& choice);

    /// The choices of the view, its tabs and its toggles, by the rows that hold them, each with its name: its
    /// first text that no badge of it holds, as the word of a switch's first side.
    using ChoiceRow = std::vector<std::pair<Ref<Selectable>, Ref<TextGraphic>>>;
    static std::vector<std::pair<Ref<Transform>, ChoiceRow>> ChoiceRows(const Ref<AView>& view);

    /// The choices of one row, its tabs or its toggles, say their names at one size: a long name that shrinks
    /// to fit its box where its neighbours keep theirs, as "Incantesimi" among a tier's panels once did,
    /// reads as a choice of another kind.
    void CheckChoiceSizes(const Ref<AView>& view, std::string_view screen, std::string_view shape);

    /// The icon that a choice shows beside its name, and the gap between them, in pixels: a picture of the
    /// choice, no part of a badge nor a face under the name, that stands beside the name's words and level
    /// with their middle. None where the choice shows no such icon.
    static std::optional<float> GapBesideItsIcon(const Ref<Selectable>& choice, const Ref<TextGraphic>& name);

    /// The choices of one row that show an icon beside their names stand each name at one gap from its icon:
    /// a name set in the middle of the room past its icon stands far from it when it is short and near when
    /// it is long, as the daily login's "Festival" beside "Champion" once did, and the row reads uneven.
    void CheckChoiceGaps(const Ref<AView>& view, std::string_view screen, std::string_view shape);

    /// The pictures that a button lays on its face beside its name, level with its words: its icons, no part
    /// of a badge, and no face or glow under the words. A picture is an icon when it keeps its shape, or is
    /// no larger than the face is high.
    static std::vector<Element> IconsBeside(const Ref<AView>& view, const Ref<Selectable>& button,
                                            const Rect& face, const Rect& words);

    /// A button's name beside an icon on its face stands in the middle of the room that the icon leaves it:
    /// from the icon's far side to the face's other edge, or to an icon on the name's other side. A name set
    /// in the middle of the whole face stands off that middle, towards the icon, or runs under it; one that
    /// fills its box fills that room. The name is the text that the face holds across most of its height; a
    /// template that sets it to one side (`alignment`) says where it stands, and is not judged.
    void CheckNamesBesideIcons(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                               const std::function<bool(const Ref<Component>&)>& isBehindPopup);

    /// The name of a toggle that ticks a box of its own stands nearer its own box than the next toggle's in
    /// its row: a name that runs to its toggle's end, as "Unidades" beside the spells' box once did, reads
    /// as the name of the box after it.
    void CheckChoiceBoxes(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                          const std::function<bool(const Ref<Component>&)>& isBehindPopup);

    /// A button's name stands on one line: one of two words that its button breaks over two lines, as the
    /// hill's "Attack Now" beside its price once did, reads squeezed. A name is a few words that a button
    /// sets in the middle of its height; a sentence, as a card's account of itself, is prose and wraps, and a
    /// name that holds a line break of its own is meant to take two. A text written without spaces counts
    /// its phrases as its words, so that the arena card's
    /// "ほかのプレイヤーの部隊と戦ってリーグを駆け上がろう。" reads as the sentence it is.
    void CheckButtonLines(const Ref<AView>& view, std::string_view screen, std::string_view shape);
    /// Two buttons that a player can tap at once name what they do with the same words, unless each stands in
    /// a part of the screen of its own that says what it is for, as two cards' titles over their "Buy", or is
    /// the same part of two parts made alike, as each squad slot's leader button under its unit: a player
    /// cannot tell which is which.
    void CheckSameWords(const std::vector<Ref<AView>>& views, std::string_view screen,
                        std::string_view shape);

    /// No face of a button or a tab stands over a part of another's, unless a template says it may: the one
    /// drawn later hides a corner of the other, as the arena's big button did the foot of the info button
    /// above it, however well a tap in the middle of each still reaches it. A control that draws no face of
    /// its own, as a card's tap area, is not judged.
    void CheckFacesApart(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                         const std::function<bool(const Ref<Component>&)>& isBehindPopup);

    /// A button that a tap cannot use, its own switch off, shows the kit's disabled look, which tells a
    /// player why a tap does nothing: drawn beside the same button switched on, its words stand out from its
    /// face by much less, as the kit's grey on a dimmed face does, or, where it has no words, its face stands
    /// dimmer. A light grey on a dimmed face reads as white, and stands out more than the words of a usable
    /// button. A chosen tab, which its group makes untappable, shows its own colours; a button that a group
    /// holds off for a moment, as while a screen comes in, is judged once it stands.
    void CheckDisabledLooks(const std::vector<Ref<AView>>& screens, std::string_view screen,
                            std::string_view shape, const Bitmap& picture, float toPixels);

    /// A cost button's words stand clear of its cost's icon: a long word shrinks to fill the room left of
    /// the cost, and one that reaches the icon reads as one with it, as the Russian "Buy" beside a gem once
    /// did.
    void CheckCostGaps(const Ref<AView>& view, std::string_view screen, std::string_view shape);

    /// A text stands a margin clear of a button beside it that it is no part of, as a popup's title of its
    /// close button, and of an icon beside it that belongs to no button and that no row lines up with it: a
    /// row sets the gap between an icon and its words, as a lock's before a feature's name. A button's icons
    /// stand for their button. Beside means side by side: what a column stacks, as a count under its icon,
    /// stands as the column's gap sets it. A template that means a text to stand so near says so, as it does
    /// of an overlap (`overlaps="..."`). Measured in the canvas's pixels, in which the templates set their
    /// gaps.
    void CheckMarginsBeside(const std::vector<Element>& texts, const std::vector<Element>& icons,
                            const std::vector<Element>& buttons, std::string_view screen,
                            std::string_view shape);

    /// What a popup lays out in the body of its window stands within the window, as a popup's last button
    /// does above its frame's bottom edge: one that its window is too short for hangs half past the frame.
    /// What the popup places beside its body, as its close button on the corner, is not judged.
    static Ref<Transform> Named(const Ref<Transform>& root, std::string_view name);

    void CheckWindow(const Ref<AView>& view, const std::vector<Element>& placed, std::string_view screen,
                     std::string_view shape);

    /// A panel, a face or a picture of the view stands wholly on the screen or wholly past its edge: one that
    /// the edge cuts reads as the sliver of something that stands off the screen, as the gear's sources once
    /// did at the right of a 16:9 screen. What spans the screen the other way, as a bar along its foot or a
    /// backdrop, only bleeds past the edge. The view's texts, icons and buttons, `placed`, are judged as
    /// such.
    void CheckScreenEdges(const Ref<AView>& view, const std::vector<Element>& placed, std::string_view screen,
                          std::string_view shape, const std::function<bool(const Ref<Component>&)>& skips);

    /// A text stands clear of the plate of another, the box drawn behind a short text alone, as a pill under
    /// a count or a band under a label: a long description that runs onto the pill of an offer's "You have
    /// 0/15" reads as one with it, though neither text overlaps the other. A plate is a box, no picture drawn
    /// at its own shape and no face of a control, that holds the words of one text of its own, its child or
    /// one drawn after it beside it, whose box covers most of it, and stands no taller than a few of their
    /// lines; what else of its own stands wholly on it, as a value beside its words, lies on it. A panel,
    /// which holds several texts, and a band under a title and a row of tabs are no plates.
    void CheckTextPlates(const Ref<AView>& view, const std::vector<Element>& texts, std::string_view screen,
                         std::string_view shape, const std::function<bool(const Ref<Component>&)>& skips);

    /// A grid that centres its cards and holds fewer than a row takes stands in the middle: a short row to
    /// one side leaves a lone card beside an empty stretch, as an offer beside a gap under the banner of its
    /// group or a reward beside a gap under its title. The template centres such a row with
    /// `Content:center-align-incomplete-axis`.
    void CheckGridRows(const Ref<AView>& view, std::string_view screen, std::string_view shape);

    /// A row of cards across a good part of the screen, as the store's packs or the arena's modes, that its
    /// cards leave short stands in its middle: a few cards at one end of a wide screen leave the rest of it
    /// empty, as two packs did more than half of the store at 20:9. A row narrower than half the screen, as a
    /// panel's rewards, and a row of small entries, as tabs, may start at an end.
    void CheckShortRowsOfCards(const Ref<AView>& view, std::string_view screen, std::string_view shape);

    /// Whether the face is drawn over its middle, opaque, so that it hides what lies under it.
    static bool IsSolidFace(const Ref<Image>& face);

    /// Whether a view shows no words and takes no taps, and so only decorates, as the backdrop behind a
    /// screen.
    static bool OnlyDecorates(const Ref<AView>& view);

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
                   const std::function<bool(const Ref<Component>&)>& skips);

    /// A unit that a screen shows on a stage of its own, in a showroom, as the gear screen's, stands on a
    /// floor that stays in sight, but the floor under the stage takes no more than a share of the screen's
    /// height where nothing of the screens is drawn over it: the lower third of the screen left to the floor
    /// reads as a stage framed too high. The stage is what its models draw, as seen through the cameras,
    /// within the screen. A battle's field, whose units stand all over it, is no such stage.
    void CheckStageFloors(const std::vector<Ref<AView>>& screens, std::string_view screen,
                          std::string_view shape);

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
                         std::string_view shape);

    /// Whether a panel of the view that takes taps lies under its control at that point, as under the buttons
    /// of a map's details or the shelf of its side buttons: what the panel covers, it covers by design. Such
    /// a panel is one of the control's parents, or a child of one drawn before the way down to the control.
    static bool StandsOnAPanel(const Ref<AView>& view, const Ref<Selectable>& control, Vector2 point);

    /// The canvases that scenes draw under the views, as a campaign's map of nodes.
    std::vector<Ref<Canvas>> SceneCanvases() const;

    /// Opens what the widget of home at `stop` opens, then taps `through` in turn. False when one of those
    /// no longer shows, as a club's buttons once a tap below them has left the club, or on a fatal failure.
    bool ReopenThrough(const std::string& stop, const std::vector<std::string>& through);

    /// Set where a check lays each screen out at these shapes only; where the window changes shape, at the
    /// window's shape alone, when it is one of them, and through no change.
    std::vector<std::string> onlyShapes;

    /// Set while a check judges a map dragged away from where it opened: added to the photo's name.
    std::string photoSuffix;

    /// How a marker of a map that a finger drags stood where the map was laid out: on the screen at all,
    /// clear of the screen's parts at least once, or else how it stood under which part first.
    struct MarkerReach {
        std::string Screen;
        std::string Kind;
        bool IsSeen = false;
        bool IsClear = false;
        std::pair<std::string, std::string> Under;
    };
    /// Set while `CheckEveryShapeAtEachEnd` lays a dragged map out, by the markers' names.
    std::map<std::string, MarkerReach>* markerReach = nullptr;
    /// While a dragged map is laid out, the markers that its screen lays over the map's places and that a
    /// drag carries with the map, as the war's bases: where a drag leaves one under a panel, it is judged by
    /// whether some stop shows it clear, and by no rule that judges it against a part of the screen that
    /// stays where it is.
    std::vector<Ref<Transform>> carriedByADrag;
    /// Whether a drag carries the element with its map.
    bool IsCarried(const Ref<Component>& element) const;
    /// Whether a drag carries one of the two and leaves the other where it is: where it stops tells nothing
    /// of how they stand, as two bases carried together do.
    bool AreCarriedApart(const Ref<Component>& one, const Ref<Component>& other) const;

    /// Lays the screen out at every shape, `height` pixels high, draws it, and notes what is wrong. A screen
    /// that stands only a while, as the versus screen before a battle, is given less time to settle at each.
    void CheckEveryShape(int height = SCREEN_HEIGHT, float settleS = SETTLE_S);

    /// Lays a screen whose map a finger drags out at every shape, and at desktop shapes too, and checks it
    /// where it opens and where each drag of `drags` leaves it: a finger pressed at `from` and moved by the
    /// drag, both as shares of the screen (counted up from its bottom left), `dragsEach` times in a row, so
    /// that each stops the map at its end. What a drag brings into view is judged where it stops. A map that
    /// shows only a part of itself clear at a time, as beside a battle's details and squad rules, is walked
    /// by short drags, each made once and judged where it stops.
    void CheckEveryShapeAtEachEnd(Vector2 from, const std::vector<Vector2>& drags,
                                  int dragsEach = DRAGS_TO_AN_END);
    /// Where what a finger drags stands now: every list's scroll and every camera's place, in every scene.
    static std::vector<float> PlacesADragMoves();

    /// Brings the bar of tabs at `bar` to its end at every shape, by a drag, by choosing its last tab in
    /// sight and by choosing its second after a drag back, and judges it there: a tab at the bar's left shows
    /// whole or not at all, where a padding wider than the gap once left a thin edge of the tab before it.
    /// The quarter of a tab at the right is the hint that more follow, and stays. Each end is photographed as
    /// `photo`, the way's number and the shape.
    void CheckTheBarOfTabsEndsBetweenTabs(const std::string& bar, const std::string& photo);

    /// Set where a case opens each screen at one shape of the window and judges it once the window has taken
    /// each other shape with the screen still open, as a phone turned, a window resized or a desktop gone
    /// full screen, in place of laying it out at each shape in turn (`ShapeChangeLayout`). LAYOUT_OPENED_AT
    /// sets it for any case, opening its screens at that shape.
    bool judgesChangesOfShape = false;

    void SetUp() override;

    /// The shapes of a window `height` pixels high, by their names, in the order of `SCREEN_SHAPES`: the
    /// phone's, and a desktop's windows too with LAYOUT_DESKTOP_SHAPES=1, to which a desktop goes full
    /// screen.
    static std::vector<std::pair<int, std::string>> ShapesOfAWindow(int height);

    /// The shape that the window has now: the nearest of `ShapesOfAWindow`.
    static std::string ShapeOfTheWindow();

    /// Turns the window to that shape, as `SCREEN_SHAPES` names it, at the height that the layout cases take.
    static void TurnTheWindowTo(std::string_view shape);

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
    std::vector<std::pair<std::string, Ref<ScrollView>>> ListsShown() const;

    /// Whether the element is one of a list's rows, or within one, which come and go as the list scrolls.
    static bool IsInAListsRows(const Ref<Component>& element);

    /// The row of the list that shows first along its scroll axis, of those that show at least half: by its
    /// place in the data for a list that binds its rows anew as it scrolls, by its path for another. Empty
    /// where the list's rows all fit in its viewport, and so nothing is scrolled to.
    static std::string FirstRowShown(const Ref<ScrollView>& list);

    /// Whether the row that `FirstRowShown` named still shows in the list, in part at least.
    static bool ShowsTheRow(const Ref<ScrollView>& list, const std::string& row);

    /// A framed box of a view that shows, as a panel, a window or a card, and no part of a list's rows, which
    /// come and go as it scrolls.
    static bool IsAFramedBox(const Ref<Image>& face);

    /// Whether a framed box stands for a panel: at least `KEPT_PANEL_SHARE` of the screen each way.
    static bool IsAPanel(const Ref<Image>& face);

    /// What the screen keeps as the window changes shape (`KeptState`).
    KeptState StateKept() const;

    /// Notes what the screen did not keep through a change of the window's shape, by `shape`, which says
    /// which change: the views, a choice, a panel shown or hidden, a list's first row out of sight.
    void NoteWhatWasNotKept(const KeptState& before, std::string_view screen, std::string_view shape);

    /// Where each text, picture and control of the views that show stands on the screen, by its path,
    /// numbered where several share one: none that shows too faintly to be seen, no scrim, and no part of a
    /// list's rows, which stand where the list has scrolled to.
    /// Those that stand under a part that a tween or a clip has moved of itself through the change
    /// (`movedOfThemselves`) are named in `moving` too, where it is given.
    PlacesOnScreen PlacesShown(std::set<std::string>* moving = nullptr) const;
    /// The parts of the shown views that a tween, or a clip where `withClips`, is moving now, of itself, and
    /// that come to rest within `upToS`: each by the object that it moves.
    std::vector<Ref<Transform>> MovingOfThemselves(float upToS, bool withClips = true) const;
    /// The clip players of the shown views that play now.
    std::vector<Ref<AnimationPlayer>> PlayingClips() const;
    /// Plays on while a part of the shown views moves of itself and comes to rest within `REST_S`, or fades
    /// by a clip, as long as that at most: the check judges a screen at rest, and not a carousel mid-turn, a
    /// tray mid-slide or a film between two pages.
    /// Not for a moment that stands only a while (`onlyShapes`, or a settle shorter than the check's own).
    void WaitForRest();
    /// Whether a unit of a battle stands away from its place, as it steps out to strike.
    bool AUnitIsAwayFromItsPlace() const;
    /// How long `WaitForRest` waits at most.
    float restS = REST_S;
    /// What a tween or a clip moved of itself while `CheckAfterEachChangeOfShape` judged a screen, as a
    /// battle's spell tray that slides in and out with the turns: not compared across the changes.
    std::vector<Weak<Transform>> movedOfThemselves;

    static bool StandsElsewhere(const Rect& one, const Rect& other);

    static std::string Described(const Rect& box);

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
                                 std::string_view beforeIs);

    /// Compares each screen's places after each change of the window's shape with those of the same screen
    /// opened at that shape: a screen that was open through a change must look as one opened there does.
    void NoteStalePlaces();

    /// The screen, opened at the window's shape now, judged once the window has taken each other shape, each
    /// as a screen opened there is, and what it keeps of itself compared, then judged for what it keeps again
    /// once the window has its first shape back; and last through every other shape in turn and back, as a
    /// window dragged from one shape to another. A finding says which change: "4x3 after a change from 16x9".
    /// The places of its elements at each step are kept for `NoteStalePlaces`, and those it comes back to
    /// must be those it opened with.
    void CheckAfterEachChangeOfShape(float settleS);

    /// The arena's versus screen, from the squad's battle button, checked at every shape while it stands: it
    /// goes a second after the battle behind it has started, a few seconds after its cards came in, and so
    /// each shape is given only the time its pictures take. It must still stand once every shape is checked.
    void CheckTheArenasVersusScreen(const std::string& battleButton);

    /// Set where each step of the guidance is checked and photographed at every shape as it shows, as
    /// guidance_NN_<shape>.png under SCREENSHOTS and LAYOUT_PHOTOS.
    bool checksSteps = false;
    int stepsChecked = 0;

    void FollowScriptedStep(const ScriptedStep& step) override;

    /// A hint's pointer and text stand whole on the screen; its text leaves the pointer, what it points at
    /// and the screen's words in sight; and what it leaves unusable looks so.
    void CheckGuidance(const ScriptedStep& step, const std::string& shape);

    /// Notes which of the parts that the view's template hides at first show now: a state of the screen that
    /// the case reaches. A part is known by its name, so a like-named part of a row in it counts as well.
    static void NoteTheHiddenPartsShown(const Ref<AView>& view);
    /// Below this a part's group leaves it as good as unseen.
    static constexpr float SHOWN_ALPHA = 0.05f;

    void CheckShape(const std::string& shape);

    /// A map that a list scrolls, as the dungeon's, shows its floors whole where the list stops at its end:
    /// a floor of its first map that the list's window cuts where the list opens, or of its last where a
    /// finger has scrolled it to its end, stays cut there however far the finger drags.
    void CheckMapsAtTheirListsEnds(const std::vector<Ref<AView>>& screens, std::string_view screen,
                                   std::string_view shape);
    void NoteLowContrast(std::string_view screen, std::string_view shape, const std::string& name,
                         float contrast);

    /// The numbers and words that fly over a fight, judged as they stand now, as it goes on: each that shows
    /// at `FLYING_READ_ALPHA` or more stands wholly on the screen and out from the stage behind it by 3:1, on
    /// the picture drawn with it and again without it, at its largest, as a crit's punch, and mid-fade too,
    /// over the brightest stage as over the darkest, unless its template marks it faded on purpose.
    void CheckFlyingTexts(std::string_view screen, std::string_view shape);

    /// The text's contrast, from the screen as it is drawn now with the text, and drawn again without it.
    static float CloseContrastOf(const Ref<TextGraphic>& text, const Bitmap& with, float toPixels);

    void ExpectNoFindings();

    /// At every shape, no band of odds across a content's icon on the view is wider than the icon. With
    /// `showEveryBand`, each content's band is shown first, as that of a content given by chance shows.
    void ExpectOddsWithinTheirIcons(const std::string& view, bool showEveryBand = false);

    /// Every mode's results, won and lost, as the end of its battle enters them: the campaign's, the arena's
    /// with a change of league, the hill's, a friendly challenge's and a limited-time arena's, won, lost and
    /// drawn, each checked at every shape.
    void CheckEveryModesResults();

    /// Chooses the language in the settings, as a player chooses it, and comes back home in it.
    void ChooseLanguage(GameLanguage language);

    /// Sets the phone to that language, so that the game starts in it: for a way that starts the game itself,
    /// as each way into a battle does, where a language chosen in the settings before would be lost.
    static void SetTheDeviceTo(GameLanguage language);

    /// A case of a block of screens that no tour reaches: with the phone set to the case's language, if it
    /// has one, `way` starts the game and reaches the screen, checking what it shows; then the game speaks
    /// that language, and no check on the way found anything.
    void LooksFinishedBelowTheTours(const BelowTheTours& below, const std::function<void()>& way);

    /// The same, by the one of the block's `ways` that reaches the case's screen.
    template <typename Block>
    void LooksFinishedBelowTheTours(const BelowTheTours& below, const WaysBelowTheTours<Block>& ways) {
        const auto way = ways.find(below.Screen);
        ASSERT_NE(way, ways.end()) << "no way of taps reaches " << below.Screen;
        LooksFinishedBelowTheTours(below, [&] { (static_cast<Block*>(this)->*way->second)(); });
    }

    /// A player well on, at home in that language.
    void StartAtHomeIn(GameLanguage language);

    /// Checks home and the whole tour in the language chosen, at the shapes that `onlyShapes` leaves, and
    /// looks on each screen for English left over (`EnglishLeft`), which no other tour of the language
    /// looks for.
    void PlayTheTourIn(GameLanguage language);

    /// Whether LAYOUT_NAMES=longest asks the tours to take the longest names.
    static bool TakesLongestNames();

    /// The longest names (`LongestNames`) for a player who starts now, when LAYOUT_NAMES=longest asks for
    /// them.
    void GiveTourNames();

    /// The language that LAYOUT_LANGUAGE names, as "German", in which the deeper and deepest tours go; none
    /// when it is unset.
    void ChooseTourLanguage();

    /// Home, with the names and in the language that the tours take.
    void StartTheTourAtHome();

    /// Brings a battle of the map into sight, taps its tile and lets its details settle.
    void ChooseOnMap(const Ref<CampaignWorld>& world, const DCampaignAddress& battle);

    /// What shows while a finger rests on a point, as the details of a thing held, checked at every shape. No
    /// phone turns under a finger held: at each shape `ready` brings the screen to how a phone of that shape
    /// shows it, and the finger presses anew at the point that `where` gives, and lifts once it is checked.
    void CheckEveryShapeWhileHeld(const std::function<Vector2()>& where, const std::string& view,
                                  const std::function<void()>& ready);

    /// From the heroes' map, the details of the battle and its first enemy held: its card, its role and its
    /// kinds, until the finger lifts, at every shape, with the map brought to the battle at each.
    void CheckAnEnemyHeld(const DCampaignAddress& battle);
};

/// The languages whose texts run longest: German; French, whose texts are the longest of the others by
/// their letters; and Russian, whose wider letters make its texts the widest drawn. CI lists the whole tour
/// in each of them and every other case in one of them (cmake/list_tests.py); `scripts/soak` plays each in
/// all.
class LongestLanguageLayout : public Layout, public testing::WithParamInterface<GameLanguage> {};

/// The fixture of a block of cases below the tours, whose parameter is the case: see
/// `LAYOUT_CASE_BELOW_THE_TOURS`.
class LayoutBelowTheTours : public Layout, public testing::WithParamInterface<BelowTheTours> {};

/// Every name that a player or the game data chooses at its longest (`LongestNames`): the player's own, the
/// other players' and their clubs', each battle's, campaign's, unit's and item's, each event's and tower's.
class LongestNamesLayout : public Layout {
protected:
    /// With every name at its longest, the schedule's first group of events opened, past the milestones that
    /// the schedule shows first.
    void OpenTheFirstGroupOfEvents() {
        AllowErrors();
        SetLevel(30);
        GiveLongestNames();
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

constexpr DCampaignAddress HEROES_FIRST_BATTLE{BattleWays::HERO_CAMPAIGN, 0, 1, 0};

inline std::vector<GameLanguage> LongestLanguages() {
    std::vector<GameLanguage> languages{GameLanguage::German, GameLanguage::French, GameLanguage::Russian};
    if (const char* name = std::getenv("LAYOUT_LANGUAGE")) {
        const std::optional<GameLanguage> language = ParseEnum<GameLanguage>(name);
        if (language && std::ranges::find(languages, *language) == languages.end()) {
            languages.push_back(*language);
        }
    }
    return languages;
}

/// The taps that lead from home to the first unit of the collection and to its first ability.
constexpr std::string_view UNITS = "HomeView.InventoryButton";
constexpr std::string_view FIRST_UNIT = "UnitInventoryView.UnitListScrollRect/UnitInventoryListItem";
constexpr std::string_view FIRST_ABILITY = "UnitDetailsView.AbilityList/UnitDetailsAbilityListItem";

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

/// English, the longest languages and those whose texts run nearly as long, for a case of one screen that
/// takes each of them in turn.
inline std::vector<GameLanguage> EnglishAndTheLanguagesOfLongWords() {
    std::vector<GameLanguage> languages{GameLanguage::English};
    std::ranges::copy(LongestLanguages(), std::back_inserter(languages));
    for (const LanguageAtAShape& nearly : NEARLY_LONGEST_LANGUAGES) {
        languages.push_back(nearly.language);
    }
    return languages;
}

/// The long language that each takes too, of which CI takes one screen in `BELOW_THE_TOURS_SAMPLE_EVERY` and
/// LAYOUT_BELOW=all every one.
constexpr GameLanguage BELOW_THE_TOURS_LANGUAGE = GameLanguage::German;
constexpr size_t BELOW_THE_TOURS_SAMPLE_EVERY = 4;
/// Of the screens that each block's ways reach, CI judges one in so many as its window changes shape;
/// LAYOUT_CHANGES=all every one.
constexpr size_t SHAPE_CHANGES_BELOW_SAMPLE_EVERY = 8;

/// Whether the case named `name` is in a sample of about one case in `every`. It goes by a hash of the name
/// alone, and not by the place of the case in its list, so that a case that is added to a list, or taken
/// from it, moves no other case into the sample or out of it.
bool InTheSample(std::string_view name, size_t every);

/// A case's name: its screen's, its language's after it, and whether its window changes shape.
inline std::string NameOf(const BelowTheTours& below) {
    return below.Screen + (below.Language ? "_" + EnumToString(*below.Language) : "") +
           (below.ChangesShape ? "_ChangingShape" : "");
}

inline std::string NameOfTheCase(const testing::TestParamInfo<BelowTheTours>& info) {
    return NameOf(info.param);
}

/// Whether LAYOUT_CHANGES=all asks that every screen be judged as its window changes shape.
bool JudgesEveryChangeOfShape();

/// Whether the screen `name` below the tours is judged as its window changes shape too: in CI's sample of
/// such cases, or every one with LAYOUT_CHANGES=all.
inline bool ChangesShape(const std::string& name) {
    return JudgesEveryChangeOfShape() ||
           InTheSample(NameOf({name, std::nullopt, true}), SHAPE_CHANGES_BELOW_SAMPLE_EVERY);
}

/// Whether the screen `name` below the tours is judged in `BELOW_THE_TOURS_LANGUAGE` too, where a block takes
/// that language for a sample of its screens: in CI's sample of such cases, or every one with
/// LAYOUT_BELOW=all.
bool InTheLongLanguage(const std::string& name);

/// Each of the screens that a block's ways reach, in English, in `BELOW_THE_TOURS_LANGUAGE` where
/// `InTheLongLanguage` takes it, and in English as its window changes shape, where `ChangesShape` takes it.
template <typename Block>
std::vector<BelowTheTours> InEnglishAndInTheLongLanguage(const WaysBelowTheTours<Block>& ways) {
    std::vector<BelowTheTours> cases;
    for (const auto& [screen, way] : ways) {
        cases.push_back({screen, std::nullopt});
        if (InTheLongLanguage(screen)) {
            cases.push_back({screen, BELOW_THE_TOURS_LANGUAGE});
        }
        if (ChangesShape(screen)) {
            cases.push_back({screen, std::nullopt, true});
        }
    }
    return cases;
}

}  // namespace Taviolo

/// The cases of a block of screens below the tours, one for each screen that its `Ways()` reach, in English
/// and, for CI's sample of them or with LAYOUT_BELOW=all, in `BELOW_THE_TOURS_LANGUAGE`, named
/// "Each/Block.Case/Screen[_Language]". The block derives from
/// `LayoutBelowTheTours`, or from another block, and lists its ways in `static WaysBelowTheTours<Block>
/// Ways()`.
#define LAYOUT_EACH_BELOW_THE_TOURS(Block)                                                               \
    INSTANTIATE_TEST_SUITE_P(Each, Block,                                                                \
                             testing::ValuesIn(::Taviolo::InEnglishAndInTheLongLanguage(Block::Ways())), \
                             ::Taviolo::NameOfTheCase)

/// A block's one case, which plays the way to its screen and checks it at every shape, and its cases.
#define LAYOUT_CASE_BELOW_THE_TOURS(Block, Case)        \
    TEST_P(Block, Case) {                               \
        LooksFinishedBelowTheTours(GetParam(), Ways()); \
    }                                                   \
    LAYOUT_EACH_BELOW_THE_TOURS(Block)
