// The badges: each one that a template gives a source is counted by the badging controller, and each one
// counted shows what waits behind it. For each kind of thing that waits (a task of the day, an achievement,
// the day's tasks all done, a friend's request, a friend's gift, an unread message), the journey makes it
// wait through the sandbox and finds it counted on home's badge and on the screen's, and no longer once it is
// taken.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/results/battle_results_game_state.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/arena/widgets/lta_leaderboard_progress_widget.h"
#include "events/daily/activities/daily_activity_view.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/raid/model/raid_domain_controller.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "framework/badges/badge.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "home/widgets/player_activity_list_item.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/world.h"
#include "sandbox/events/event_content.h"
#include "sandbox/social/clubs.h"
#include "social/club_war/battle/club_war_battle_results_game_state.h"
#include "social/club_war/rewards/club_war_rewards_chest_list_item.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/widgets/store_ui_tab.h"
#include "support/badge_counts.h"
#include "units/widgets/spell_inventory_list_item.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::IsEmpty;

constexpr uint64_t SHOP_TASK = 9101;
constexpr uint64_t COMPLETE_ALL_TASK = 9102;
constexpr uint64_t FIRST_STEPS = 9201;
constexpr uint64_t SEASONED = 9202;
constexpr uint64_t SEASON_WIN_BATTLES = 25301;
/// Above the arenas' unlock, and so the leaderboard challenges' too.
constexpr int ARENAS_LEVEL = 15;
constexpr int CLUB_LEVEL = 8;
constexpr int PINS_LEVEL = 4;
constexpr int EVENTS_LEVEL = 9;
constexpr int KOTH_LEVEL = 12;
constexpr uint64_t ABILITY_PAGE = 43;
constexpr int WAR_LEVEL = 12;
/// The sign-ups of the war after one that has ended, whose chests are out.
constexpr int64_t WAR_ENDED = 7;
constexpr uint64_t GEARED_UNIT = 1001;
constexpr uint64_t RAISED_SPELL = 3002;
constexpr uint64_t LOCKED_SPELL = 3003;
constexpr int64_t HOUR_S = 60 * 60;
constexpr int64_t DAY_S = 24 * HOUR_S;

/// The badges of a template that their own widget counts rather than the controller, by the template's
/// file and the field that holds the badge: they name no source.
const std::set<std::string>& BadgesCountedByTheirWidget() {
    static const std::set<std::string> badges = {
        // A friend's missed challenges.
        "pieces/social/FriendListItem.xml ._badge",
        // An offer's own count of what is new in it.
        "pieces/store/StoreItemBuyButtons.xml _badge",
        // The claim of the whole day's tasks, once every one is done.
        "pieces/home/PlayerActivityBanner.xml _badge",
        // The theme's gallery, which shows how a badge looks.
        "bundles/theme_gallery/Gallery.xml ",
    };
    return badges;
}

/// The screens with badges that home's tour reaches, by the names of their views.
const std::set<std::string>& ViewsOfHomesTour() {
    static const std::set<std::string> views = {
        "DailyActivityView", "HomeBattleSelectionView", "HomeView",       "HudView",       "InboxView",
        "InventoryTabView",  "PlayerActivityTabView",   "RaidSelectView", "SocialTabView", "StoreTabView",
        "StoreView",         "UnitInventoryView",
    };
    return views;
}

/// The badges' journeys, on what `BadgeCounts` finds of them.
class Badges : public BadgeCounts {};

/// Calls `found` with each element that `xpath` selects in every template of the content, and the template's
/// file below the content's folder; a template that cannot be read is a failure.
template <typename Found>
void ForEachSelectedInTheTemplates(const char* xpath, Found&& found) {
    const std::filesystem::path content = TAVIOLO_SOURCE_DIR "/content";
    for (const auto& file : std::filesystem::recursive_directory_iterator(content)) {
        if (file.path().extension() != ".xml") {
            continue;
        }
        pugi::xml_document document;
        if (!document.load_file(file.path().c_str())) {
            ADD_FAILURE() << "cannot read " << file.path();
            continue;
        }
        const std::string name = std::filesystem::relative(file.path(), content).string();
        for (const pugi::xpath_node& selected : document.select_nodes(xpath)) {
            found(name, selected.node());
        }
    }
}

// Each badge of a template names what it counts, unless its widget counts it and says so here.
TEST_F(Badges, EveryBadgeOfATemplateNamesASourceOrIsCountedByItsWidget) {
    std::vector<std::string> findings;
    ForEachSelectedInTheTemplates("//Badge",
                                  [&findings](const std::string& file, const pugi::xml_node& badge) {
                                      if (badge.attribute("source") || badge.attribute("source2")) {
                                          return;
                                      }
                                      const std::string name = file + " " + badge.attribute("field").value();
                                      if (!BadgesCountedByTheirWidget().contains(name)) {
                                          findings.push_back(name);
                                      }
                                  });
    EXPECT_THAT(findings, IsEmpty());
}

/// The badges that name a source and that their template switches off, which their view switches on where
/// they are to show, by the template's file and the field that holds the badge.
const std::set<std::string>& BadgesThatTheirViewSwitchesOn() {
    static const std::set<std::string> badges = {
        // The received invitations' sub-tab shows only once the invitations' tab is open, which shows it
        // chosen; the view shows its badge as the sent invitations' sub-tab is chosen instead.
        "views/social/friends/FriendsView.xml InvitePendingBadge Badges",
    };
    return badges;
}

// A badge that names a source starts shown: counted, it shows its count as soon as there is one. One that its
// template switches off shows nothing, however much it counts, unless its view switches it on, as the
// friends' invitations' tab did not, so that a request waiting lit home's badge and no tab's.
TEST_F(Badges, EveryBadgeWithASourceStartsShownUnlessItsViewShowsIt) {
    std::vector<std::string> findings;
    ForEachSelectedInTheTemplates("//Badge[(@source or @source2) and @active='false']",
                                  [&findings](const std::string& file, const pugi::xml_node& badge) {
                                      const std::string name = file + " " + badge.attribute("field").value();
                                      if (!BadgesThatTheirViewSwitchesOn().contains(name)) {
                                          findings.push_back(name);
                                      }
                                  });
    EXPECT_THAT(findings, IsEmpty());
}

/// The attribute of the lockable look that the element carries, under the name it takes there: its own, on
/// an element that is that look, or prefixed, on one that it is added to.
std::string LockablesAttribute(const pugi::xml_node& element, const std::string& name) {
    if (const pugi::xml_attribute own = element.attribute(name.c_str())) {
        return own.value();
    }
    return element.attribute(("LockableFeature." + name).c_str()).value();
}

/// Whether `node` stands at or below an element of that name under `scope`.
bool StandsUnder(pugi::xml_node node, const pugi::xml_node& scope, const std::string& name) {
    for (; node && node != scope; node = node.parent()) {
        if (node.attribute("name").value() == name) {
            return true;
        }
    }
    return false;
}

// A locked entry shows its lock, not a count: every badge of an entry that a lock closes is the lock's to
// hide, named as its badge or standing in what shows only once it opens. One left out drew its count over the
// lock of the club's dungeon at a level that opens the club and not yet the dungeon.
TEST_F(Badges, ALockedEntryHidesItsBadgesWithItsLock) {
    std::vector<std::string> findings;
    ForEachSelectedInTheTemplates(
        "//*[@lockable-feature or @LockableFeature.lockable-feature]",
        [&findings](const std::string& file, const pugi::xml_node& lockable) {
            // A look added to an entry covers the entry; one of its own covers what stands beside it.
            const pugi::xml_node entry =
                lockable.attribute("lockable-feature") ? lockable.parent() : lockable;
            const std::string badge = LockablesAttribute(lockable, "badge");
            const std::string opened = LockablesAttribute(lockable, "unlocked-container");
            for (const pugi::xpath_node& inner : entry.select_nodes(".//Badge")) {
                const pugi::xml_node shown = inner.node();
                if (badge == "#" + std::string(shown.attribute("name").value()) ||
                    (opened.starts_with('#') && StandsUnder(shown, entry, opened.substr(1)))) {
                    continue;
                }
                findings.push_back(file + " " + LockablesAttribute(lockable, "lockable-feature") + " " +
                                   shown.attribute("field").value());
            }
        });
    EXPECT_THAT(findings, IsEmpty());
}

/// Pairs of badges of one template that count a source alike and never show at once, by the file and field
/// of each, with why.
const std::set<std::pair<std::string, std::string>>& BadgesThatNeverShowTogether() {
    static const std::set<std::pair<std::string, std::string>> pairs = {
        // The invitations' tab hides its badge while it is open, and only then shows its received sub-tab.
        {"views/social/friends/FriendsView.xml InviteBadge Badges",
         "views/social/friends/FriendsView.xml InvitePendingBadge Badges"},
    };
    return pairs;
}

/// A badge as a template lays it out: the file and field it is written with, and what it counts.
struct LaidBadge {
    std::string Name;
    std::set<std::string> Sources;
};

/// The badges of every template, gathered into the groups that tell of one thing: a template with the pieces
/// that it lays inline, but each row of a list and each of an element's copies apart, since each has data of
/// its own. A piece takes its parameters from its use, so that a badge that a use leaves out (`if="$..."`)
/// is not laid.
class BadgeLayout {
public:
    explicit BadgeLayout(std::filesystem::path content) : _content(std::move(content)) {
        for (const auto& file : std::filesystem::recursive_directory_iterator(_content / "pieces")) {
            if (file.path().extension() == ".xml") {
                _pieces.emplace(file.path().stem().string(), file.path());
            }
        }
    }

    /// The groups of the template at `file`, its own first.
    std::vector<std::vector<LaidBadge>> GroupsOf(const std::filesystem::path& file) {
        std::vector<std::vector<LaidBadge>> groups(1);
        const Piece& piece = Load(file);
        Lay(piece.Body, piece.Parameters, Relative(file), 0, groups, {});
        return groups;
    }

private:
    using Arguments = std::map<std::string, std::string>;
    struct Piece {
        pugi::xml_document Document;
        pugi::xml_node Body;
        Arguments Parameters;
    };

    const Piece& Load(const std::filesystem::path& file) {
        auto [found, isNew] = _loaded.try_emplace(file.string());
        Piece& piece = found->second;
        if (isNew) {
            EXPECT_TRUE(piece.Document.load_file(file.c_str())) << file;
            piece.Body = piece.Document.document_element();
            // A piece with parameters is written inside a `Define` that holds their defaults.
            if (std::string_view(piece.Body.name()) == "Define") {
                for (const pugi::xml_attribute& parameter : piece.Body.attributes()) {
                    piece.Parameters[parameter.name()] = parameter.value();
                }
                piece.Body = piece.Body.first_child();
                while (piece.Body && piece.Body.type() != pugi::node_element) {
                    piece.Body = piece.Body.next_sibling();
                }
            }
        }
        return piece;
    }

    std::string Relative(const std::filesystem::path& file) const {
        return std::filesystem::relative(file, _content).string();
    }

    /// Whether the element is laid at all, its `if` and `unless` read with the piece's parameters.
    static bool IsLaid(const pugi::xml_node& element, const Arguments& parameters) {
        const auto valueOf = [&](std::string value) {
            if (value.starts_with('$')) {
                if (const auto found = parameters.find(value.substr(1)); found != parameters.end()) {
                    value = found->second;
                }
            }
            return !value.empty() && value != "false";
        };
        const pugi::xml_attribute wanted = element.attribute("if");
        const pugi::xml_attribute unwanted = element.attribute("unless");
        return (!wanted || valueOf(wanted.value())) && !(unwanted && valueOf(unwanted.value()));
    }

    static std::set<std::string> SourcesOf(const pugi::xml_node& badge) {
        std::set<std::string> sources;
        for (const char* attribute : {"source", "source2"}) {
            std::string_view names = badge.attribute(attribute).value();
            while (!names.empty()) {
                const std::size_t bar = std::min(names.find('|'), names.size());
                if (bar > 0) {
                    sources.insert(std::string(attribute) + " " + std::string(names.substr(0, bar)));
                }
                names.remove_prefix(std::min(bar + 1, names.size()));
            }
        }
        return sources;
    }

    void Lay(const pugi::xml_node& element, const Arguments& parameters, const std::string& file,
             std::size_t group, std::vector<std::vector<LaidBadge>>& groups, std::set<std::string> expanded) {
        if (!IsLaid(element, parameters)) {
            return;
        }
        const std::string tag = element.name();
        if (tag == "Badge") {
            if (std::set<std::string> sources = SourcesOf(element); !sources.empty()) {
                groups[group].push_back(
                    {file + " " + element.attribute("field").value(), std::move(sources)});
            }
            return;
        }
        // A piece whose body has its own tag means the class of that name there, not the piece again.
        if (const auto piece = _pieces.find(tag); piece != _pieces.end() && !expanded.contains(tag)) {
            const Piece& laid = Load(piece->second);
            Arguments given = laid.Parameters;
            for (auto& [name, value] : given) {
                if (const pugi::xml_attribute passed = element.attribute(name.c_str())) {
                    value = passed.value();
                }
            }
            std::set<std::string> within = expanded;
            within.insert(tag);
            Lay(laid.Body, given, Relative(piece->second), group, groups, within);
        }
        const bool isList = tag == "List" || tag == "ListRow" || tag == "ListGrid";
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            std::size_t into = group;
            if (isList || child.attribute("copies")) {
                into = groups.size();
                groups.emplace_back();
            }
            Lay(child, parameters, file, into, groups, {});
        }
    }

    std::filesystem::path _content;
    std::map<std::string, std::filesystem::path> _pieces;
    std::map<std::string, Piece> _loaded;
};

// One thing is told once: two badges that a template lays together, or a template and a piece inside it,
// never count the same source for the same thing, or the player reads one count twice. One row of the
// schedule counted an arena's milestones on its card's corner and again on the corner of the milestones'
// bar inside it.
TEST_F(Badges, NoTwoBadgesOfOneThingCountTheSameSource) {
    const std::filesystem::path content = TAVIOLO_SOURCE_DIR "/content";
    BadgeLayout layout(content);
    std::set<std::string> findings;
    for (const auto& file : std::filesystem::recursive_directory_iterator(content)) {
        const std::string folder = std::filesystem::relative(file.path(), content).begin()->string();
        if (file.path().extension() != ".xml" || (folder != "views" && folder != "pieces")) {
            continue;
        }
        for (const std::vector<LaidBadge>& group : layout.GroupsOf(file.path())) {
            for (std::size_t first = 0; first < group.size(); ++first) {
                for (std::size_t second = first + 1; second < group.size(); ++second) {
                    const LaidBadge& one = group[first];
                    const LaidBadge& other = group[second];
                    // One piece laid twice shows what each of its uses is given.
                    if (one.Name == other.Name ||
                        BadgesThatNeverShowTogether().contains(std::minmax(one.Name, other.Name))) {
                        continue;
                    }
                    for (const std::string& source : one.Sources) {
                        if (other.Sources.contains(source)) {
                            findings.insert(std::min(one.Name, other.Name) + " and " +
                                            std::max(one.Name, other.Name) + " both count " + source);
                        }
                    }
                }
            }
        }
    }
    EXPECT_THAT(findings, IsEmpty());
}

// A task of the day that is done: home's daily button counts it, and so do its row and the daily tab; once
// claimed, the row is gone and home counts one fewer.
TEST_F(Badges, ATaskOfTheDayDoneIsCountedUntilItIsClaimed) {
    Server().Edit([](Sandbox::World& world) { DoActivity(world, SHOP_TASK, 0); });
    StartAtHome();
    const int without = HomesDailyBadge();
    Quit();

    Server().Edit([](Sandbox::World& world) { DoActivity(world, SHOP_TASK); });
    StartAtHome();
    ExpectEveryBadgeCounted("home");
    EXPECT_EQ(HomesDailyBadge(), without + 1);
    OpenTheActivities(ActivitiesTab::Daily);
    ExpectEveryBadgeCounted("the day's tasks");
    const Ref<Badge> row = RowBadge("DailyActivityView.ActivityScrollRect", SHOP_TASK);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Count(), 1);
    TapText("Window Shopper");
    Tap("DailyActivityView.ClaimButton");
    Settle();
    EXPECT_FALSE(RowBadge("DailyActivityView.ActivityScrollRect", SHOP_TASK));
    Tap("HudView.HomeButton");
    WaitForHome();
    EXPECT_EQ(HomesDailyBadge(), without);
}

// An achievement done: the achievements' tab counts it while the day's tasks show, and its row counts it, as
// the day's rows count theirs, while one still under way counts nothing; claimed, it leaves the list and the
// tab counts it no longer.
TEST_F(Badges, AnAchievementDoneIsCountedOnItsRowUntilItIsClaimed) {
    Server().Edit([](Sandbox::World& world) { DoActivity(world, FIRST_STEPS); });
    StartAtHome();
    OpenTheActivities(ActivitiesTab::Daily);
    EXPECT_EQ(Counted("PlayerActivityTabView.TabGroup/Tab[3]"), 1) << "the achievements' tab";
    Tap("PlayerActivityTabView.TabGroup/Tab[3]");
    WaitForView("AchievementsView");
    Settle();
    ExpectEveryBadgeCounted("the achievements");
    const Ref<Badge> done = RowBadge("AchievementsView", FIRST_STEPS);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->Count(), 1);
    EXPECT_TRUE(done->GetSceneObject()->IsActiveInHierarchy());
    const Ref<Badge> underWay = RowBadge("AchievementsView", SEASONED);
    ASSERT_TRUE(underWay);
    EXPECT_EQ(underWay->Count(), 0);
    TapText("First Steps");
    Tap("AchievementsView.ClaimButton");
    Settle();
    EXPECT_FALSE(RowBadge("AchievementsView", FIRST_STEPS));
    Tap("PlayerActivityTabView.TabGroup/Tab[1]");
    WaitForView("DailyActivityView");
    Settle();
    EXPECT_EQ(Counted("PlayerActivityTabView.TabGroup/Tab[3]"), 0) << "the achievements' tab, claimed";
}

// Every task of the day done: the banner's claim shows its badge, and home counts the claim; claimed, the
// banner shows the day done and home counts it no longer.
TEST_F(Badges, TheDaysTasksAllDoneAreCountedOnTheBannerUntilClaimed) {
    Server().Edit([](Sandbox::World& world) {
        auto& activities = *world.Player().mutable_activities();
        for (int i = activities.size() - 1; i >= 0; --i) {
            if (activities.Get(i).type() == Serverproto::DAILY_PLAYER_ACTIVITY) {
                activities.DeleteSubrange(i, 1);
            }
        }
    });
    StartAtHome();
    const int withTheClaim = HomesDailyBadge();
    EXPECT_GT(withTheClaim, 0);
    OpenTheActivities(ActivitiesTab::Daily);
    ExpectEveryBadgeCounted("the day's tasks all done");
    EXPECT_EQ(Counted("DailyActivityView.CompleteAllActivityBanner._claimButton"), 1);
    Tap("DailyActivityView.CompleteAllActivityBanner._claimButton");
    Settle();
    EXPECT_EQ(Server().LastRequest<Serverproto::ClaimActivityRequest>("claim_activity").definition_id(),
              COMPLETE_ALL_TASK);
    EXPECT_FALSE(IsShowing("DailyActivityView.CompleteAllActivityBanner._claimButton"));
    Tap("HudView.HomeButton");
    WaitForHome();
    EXPECT_EQ(HomesDailyBadge(), withTheClaim - 1);
}

// A friend's request waiting for an answer: home's social badge, the social area's tab of the friends, the
// invitations' tab and the received invitations' tab count it while another tab shows; answered, none does.
TEST_F(Badges, AFriendsRequestIsCountedOnEveryTabThatLeadsToItUntilAnswered) {
    SetLevel(8);
    StartAtHome();
    ASSERT_EQ(Get<PlayerDomainController>()->GetFriendRequestPendingSelfAcceptCount(), 1);
    const int withTheRequest = Counted("HomeView.SocialButton");
    EXPECT_GT(withTheRequest, 0);
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    // The tab counts the friends' gifts too.
    EXPECT_GT(Counted("SocialTabView.FriendsTab"), 0) << "the social area's tab of the friends";
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    Settle();
    ExpectEveryBadgeCounted("the friends");
    EXPECT_TRUE(IsShowing("FriendsView.InviteBadge"));
    EXPECT_EQ(Counted("FriendsView.InviteBadge"), 1);
    Tap("FriendsView.InvitesToggle");
    EXPECT_FALSE(IsShowing("FriendsView.InviteBadge")) << "the tab open";
    Tap("FriendsView.InviteSentToggle");
    EXPECT_TRUE(IsShowing("FriendsView.InvitePendingBadge"));
    EXPECT_EQ(Counted("FriendsView.InvitePendingBadge"), 1);
    Tap("FriendsView.InvitePendingToggle");
    Tap("FriendsView.FriendsScrollRect/FriendListItem[0]._acceptFriendInviteButton");
    Settle();
    EXPECT_EQ(Get<PlayerDomainController>()->GetFriendRequestPendingSelfAcceptCount(), 0);
    EXPECT_EQ(Counted("FriendsView.InvitePendingBadge"), 0);
    EXPECT_EQ(Counted("FriendsView.InviteBadge"), 0);
    Tap("HudView.HomeButton");
    WaitForHome();
    EXPECT_EQ(Counted("HomeView.SocialButton"), withTheRequest - 1);
}

// A friend's gift waiting: home's social badge counts it until the gift is collected.
TEST_F(Badges, AFriendsGiftIsCountedUntilItIsCollected) {
    Server().Edit([](Sandbox::World& world) {
        auto& friends = world.Record<Serverproto::FriendsListResponse>("friends");
        for (auto& entry : *friends.mutable_friends()) {
            entry.mutable_socialinfo()->set_countofitemstoclaim(0);
        }
    });
    SetLevel(8);
    StartAtHome();
    const int without = Counted("HomeView.SocialButton");
    Quit();

    Server().Edit([](Sandbox::World& world) {
        auto& friends = world.Record<Serverproto::FriendsListResponse>("friends");
        for (auto& entry : *friends.mutable_friends()) {
            if (entry.status() == Serverproto::FRIEND_STATUS_FRIEND) {
                entry.mutable_socialinfo()->set_countofitemstoclaim(1);
                break;
            }
        }
    });
    StartAtHome();
    EXPECT_EQ(Counted("HomeView.SocialButton"), without + 1);
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    Settle();
    ExpectEveryBadgeCounted("the friends with a gift");
    Tap("FriendsView.CollectGiftFromAll");
    Settle();
    AnswerTheAlerts();
    EXPECT_EQ(Get<PlayerDomainController>()->GetSocialGiftCount(), 0);
    Tap("HudView.HomeButton");
    WaitForHome();
    EXPECT_EQ(Counted("HomeView.SocialButton"), without);
}

// A new account's messages are unread: home's inbox counts them until the inbox has been read, which leaving
// it does.
TEST_F(Badges, UnreadMessagesAreCountedOnHomesInboxUntilTheyAreRead) {
    SetLevel(5);
    StartAtHome();
    EXPECT_GT(Counted("HomeView.InboxButton"), 0);
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    ExpectEveryBadgeCounted("the inbox");
    Tap("HudView.BackButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.InboxButton"), 0);
}

// An open gift of energy: home's daily button counts it, and its row in the day's tasks shows its badge; once
// taken, home counts one fewer.
TEST_F(Badges, AnOpenEnergyGiftIsCountedUntilItIsTaken) {
    StartAtHome();
    const int withTheGift = HomesDailyBadge();
    EXPECT_GT(withTheGift, 0);
    OpenTheActivities(ActivitiesTab::Daily);
    ExpectEveryBadgeCounted("the day's tasks with a gift");
    // The open gift heads the list and is chosen.
    ASSERT_TRUE(View<DailyActivityView>()->SelectedEnergyGift());
    const auto rows = FindAll<PlayerActivityListItem>("DailyActivityView.ActivityScrollRect");
    ASSERT_FALSE(rows.empty());
    const Ref<Badge> giftsBadge = rows[0]->GetSceneObject()->GetComponentInChildren<Badge>();
    ASSERT_TRUE(giftsBadge) << "the gift's row shows no badge";
    EXPECT_EQ(giftsBadge->Count(), 1);
    Tap("DailyActivityView.ClaimButton");
    Settle();
    ASSERT_THAT(Server().Calls(), Contains("claim_energy_gift"));
    Tap("HudView.HomeButton");
    WaitForHome();
    EXPECT_EQ(HomesDailyBadge(), withTheGift - 1);
}

// Today's login unclaimed: the calendar's tab counts it, and so does the inbox's button of the daily rewards;
// claimed, neither counts it.
TEST_F(Badges, TodaysLoginIsCountedOnTheCalendarsTabAndTheInboxUntilClaimed) {
    SetLevel(10);
    StartWithTodaysLoginsOpen();
    Settle();
    ExpectEveryBadgeCounted("the calendar");
    EXPECT_EQ(CalendarsTabBadge(), 1);
    Tap("DailyLoginAndRewardTabView.CloseHandlers[1]");
    WaitUntilGone("DailyLoginAndRewardTabView");
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    const int withTheLogin = Counted("InboxView.DailyLoginButton");
    EXPECT_GT(withTheLogin, 0);
    Tap("InboxView.DailyLoginButton");
    WaitForView("DailyLoginView");
    Settle();
    Tap("DailyLoginView.ClaimDailyLoginButton");
    Settle();
    ASSERT_THAT(Server().Calls(), Contains("claim_daily_login"));
    EXPECT_EQ(CalendarsTabBadge(), 0);
    Tap("DailyLoginAndRewardTabView.CloseHandlers[1]");
    WaitUntilGone("DailyLoginAndRewardTabView");
    Settle();
    EXPECT_EQ(Counted("InboxView.DailyLoginButton"), withTheLogin - 1);
}

// What the collection can upgrade: home's collection button counts it, and so do the collection's tabs and
// the card of each unit and spell that can; an upgrade of the spell that waits takes its count away on its
// card, its tab and home's button.
TEST_F(Badges, ASpellThatCanBeUpgradedIsCountedUntilItIs) {
    StartAsCollector();
    const int withTheSpells = Counted("HomeView.InventoryButton");
    EXPECT_GT(withTheSpells, 0);
    OpenTheCollection();
    ExpectEveryBadgeCounted("the collection");
    // The collection's button counts what its tabs of the heroes and the spells count; of the spells, one
    // can be upgraded and one unlocked.
    const std::vector<int> tabs = TabBadges("InventoryTabView.TabGroup");
    ASSERT_EQ(tabs.size(), 4u);
    EXPECT_EQ(tabs[0] + tabs[1], withTheSpells);
    EXPECT_EQ(tabs[1], 2) << "the spells' tab";
    TapText("Spells");
    Settle();
    ExpectEveryBadgeCounted("the spells");
    Ref<SpellInventoryListItem> card;
    for (const auto& row : FindAll<SpellInventoryListItem>("UnitInventoryView.SpellListScrollRect")) {
        // The list's spare cards hold no spell.
        if (row->SpellDefinitionId() == 0) {
            continue;
        }
        const Ref<Badge> badge =
            row->GetSceneObject()->GetComponentInChildren<Badge>(Search::IncludeInactive);
        ASSERT_TRUE(badge);
        const uint64_t id = row->SpellDefinitionId();
        EXPECT_EQ(badge->Count(), id == RAISED_SPELL || id == LOCKED_SPELL ? 1 : 0) << id;
        if (row->SpellDefinitionId() == RAISED_SPELL) {
            card = row;
        }
    }
    ASSERT_TRUE(card);
    Tap(card);
    WaitForView("SpellUpgradeView");
    Settle();
    Tap("SpellUpgradeView.UpgradeButton");
    Settle();
    AnswerTheAlerts();
    ASSERT_THAT(Server().Calls(), Contains("spell_upgrade"));
    Tap("HudView.BackButton");
    WaitForView("UnitInventoryView");
    Settle();
    EXPECT_EQ(TabBadges("InventoryTabView.TabGroup").at(1), 1) << "the spells' tab";
    for (const auto& row : FindAll<SpellInventoryListItem>("UnitInventoryView.SpellListScrollRect")) {
        if (row->SpellDefinitionId() == RAISED_SPELL) {
            EXPECT_EQ(row->GetSceneObject()->GetComponentInChildren<Badge>(Search::IncludeInactive)->Count(),
                      0);
        }
    }
    Tap("HudView.HomeButton");
    WaitForHome();
    EXPECT_EQ(Counted("HomeView.InventoryButton"), withTheSpells - 1);
}

// An arena in its preview that the player has not looked at yet: its rows among the modes against other
// players and on the schedule of events count it; once its preview has been looked at, neither does.
TEST_F(Badges, AnArenaNotYetLookedAtIsCountedOnItsRowsUntilItIs) {
    SetLevel(ARENAS_LEVEL);
    StartAtHome();
    EXPECT_EQ(ArenasBadge(ArenasModeRow()), 1) << "among the modes";
    ExpectEveryBadgeCounted("the modes");
    Tap("HudView.HomeButton");
    WaitForHome();
    OpenTheSchedule();
    ExpectEveryBadgeCounted("the schedule");
    const Ref<EventGroupListItem> row = ScheduledRowOf(Sandbox::CINDER_ARENA_ID);
    EXPECT_EQ(ArenasBadge(row), 1) << "on the schedule";
    LookAtTheArenasPreview(row);
    EXPECT_EQ(ArenasBadge(ScheduledRowOf(Sandbox::CINDER_ARENA_ID)), 0) << "on the schedule";
    Tap("HudView.HomeButton");
    WaitForHome();
    EXPECT_EQ(ArenasBadge(ArenasModeRow()), 0) << "among the modes";
}

// A rung of the arena's milestones reached: its rows among the modes and on the schedule count it, each once,
// on the badge of all that waits in the arena and not again on the milestones' bar inside the row, and the
// milestones' own tab counts it; claimed, none does.
TEST_F(Badges, AnArenasRungReachedIsCountedUntilItIsClaimed) {
    SetLevel(ARENAS_LEVEL);
    Give(Sandbox::ARENA_POINTS_ID, 150);
    StartAtHome();
    const Ref<PvpModeListItem> mode = ArenasModeRow();
    // The rung, and the preview not yet looked at.
    EXPECT_EQ(ArenasBadge(mode), 2) << "among the modes";
    EXPECT_EQ(Counted(mode), ArenasBadge(mode)) << "among the modes";
    Tap("HudView.HomeButton");
    WaitForHome();
    OpenTheSchedule();
    const Ref<EventGroupListItem> row = ScheduledRowOf(Sandbox::CINDER_ARENA_ID);
    EXPECT_EQ(ArenasBadge(row), 2);
    EXPECT_EQ(Counted(row), ArenasBadge(row)) << "on the schedule";
    const Ref<LtaLeaderboardProgressWidget> milestones =
        row->GetComponentInChildren<LtaLeaderboardProgressWidget>();
    ASSERT_TRUE(milestones);
    Tap(milestones);
    WaitForState<EventMilestoneRewardGameState>();
    Settle();
    ExpectEveryBadgeCounted("the arena's milestones");
    EXPECT_EQ(Counted("EventMilestoneRewardView.PersonalTabBadge"), 1);
    ASSERT_NO_FATAL_FAILURE(ClaimPersonalRung(0));
    EXPECT_EQ(Counted("EventMilestoneRewardView.PersonalTabBadge"), 0);
    PressBack();
    WaitForState<ScheduledEventGameState>();
    Settle();
    const Ref<EventGroupListItem> again = ScheduledRowOf(Sandbox::CINDER_ARENA_ID);
    EXPECT_EQ(ArenasBadge(again), 1) << "the preview not yet looked at";
    EXPECT_EQ(Counted(again), 1);
}

// Each screen that a widget of home opens counts every badge that names a source, for a player of every
// feature.
TEST_F(Badges, EveryBadgeOfWhatHomeOpensIsCounted) {
    SetLevel(60);
    StartAtHome();
    std::set<std::string> seen;
    const auto check = [&](const std::string& where) {
        ExpectEveryBadgeCounted(where);
        for (const Ref<AView>& view : Get<ViewController>()->Views()) {
            if (view && view->IsShowing()) {
                seen.insert(view->GetSceneObject()->Name());
            }
        }
    };
    check("home");
    PlayRound(check);
    for (const std::string& view : ViewsOfHomesTour()) {
        EXPECT_TRUE(seen.contains(view)) << view << " is not reached by home's tour";
    }
}

// Requests to join the club that the player leads: the hub's button of the requests, the social area's tab of
// them and home's social button count them; each approved or turned down counts no more.
TEST_F(Badges, RequestsToJoinTheClubAreCountedUntilAnswered) {
    SetLevel(CLUB_LEVEL);
    StartAtHome();
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Tap("ClubListView.CreateClubButton");
    WaitForView("ClubCreateView");
    TypeInto("ClubCreateView.NameInput", "Amber Owls");
    TypeInto("ClubCreateView.DescriptionInput", "Night owls who raid at dawn.");
    Tap("ClubCreateView.CreateButton");
    WaitForView("ClubHubView");
    Tap("HudView.HomeButton");
    WaitForHome();
    const int withTheRequests = Counted("HomeView.SocialButton");
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Settle();
    ExpectEveryBadgeCounted("the new club's hub");
    // Marigold and Thistle ask to join.
    EXPECT_EQ(Counted("ClubHubView.InvitesButton"), 2);
    EXPECT_EQ(Counted("SocialTabView.ClubTab"), 0) << "the hub's tab, shown";
    Tap("ClubHubView.InvitesButton");
    WaitForView("ClubInviteManagementPopupView");
    Tap("ClubInviteManagementPopupView.InvitesScrollRect/ClubInviteManagementListItem[0]._approveButton");
    Settle();
    EXPECT_EQ(Counted("ClubHubView.InvitesButton"), 1);
    Tap("ClubInviteManagementPopupView.InvitesScrollRect/ClubInviteManagementListItem[0]._rejectButton");
    WaitForText(Localize("CLUB_INVITES_MANAGEMENT_EMPTY"));
    PressBack();
    WaitUntilGone("ClubInviteManagementPopupView");
    Settle();
    EXPECT_EQ(Counted("ClubHubView.InvitesButton"), 0);
    Tap("HudView.HomeButton");
    WaitForHome();
    EXPECT_EQ(Counted("HomeView.SocialButton"), withTheRequests - 2);
}

// A club mate's ask for an item that the member holds: the social area's tab of the requests counts it; the
// member gives to it, and the tab counts it no more.
TEST_F(Badges, AClubMatesAskForAnItemIsCountedUntilGivenTo) {
    SetLevel(CLUB_LEVEL);
    Give(ABILITY_PAGE, 3);
    StartAtHome();
    JoinClubFromHome("mossback");
    Tap("HudView.HomeButton");
    WaitForHome();
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Settle();
    // Maren and Oskar ask for pages.
    EXPECT_EQ(TabBadges("SocialTabView.TabGroup").at(1), 2) << "the requests' tab";
    Tap("SocialTabView.ClubRequestsTab");
    WaitForView("ClubItemDonateView");
    Settle();
    ExpectEveryBadgeCounted("the club's requests");
    Tap("ClubItemDonateView.ItemsToggle");
    Tap("ClubItemDonateView.ScrollRect/ClubItemDonateListItem[0]._donateButton");
    Settle();
    AnswerTheAlerts();
    ASSERT_THAT(Server().Calls(), Contains("donate_club_item"));
    EXPECT_EQ(TabBadges("SocialTabView.TabGroup").at(1), 0) << "the requests' tab";
}

// An invitation into a club, for a player in none: the social area's tab of invitations and home's social
// button count it; once accepted, the player is in a club and neither does.
TEST_F(Badges, AnInvitationIntoAClubIsCountedUntilAnswered) {
    SetLevel(CLUB_LEVEL);
    StartAtHome();
    const int withTheInvitation = Counted("HomeView.SocialButton");
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Settle();
    ExpectEveryBadgeCounted("the clubs' search");
    // Hearthstone Inn invites the player.
    EXPECT_EQ(Counted("SocialTabView.ClubInviteTab"), 1);
    Tap("SocialTabView.ClubInviteTab");
    WaitForView("ClubInvitesListView");
    Settle();
    ExpectEveryBadgeCounted("the invitations");
    Tap("ClubInvitesListView.InvitesScrollRect/ClubInvitesListItem[0]._viewInviteButton");
    WaitForView("ClubInvitePopupView");
    Tap("ClubInvitePopupView.AcceptButton");
    WaitForView("ClubHubView");
    Settle();
    EXPECT_EQ(Counted("SocialTabView.ClubInviteTab"), 0);
    Tap("HudView.HomeButton");
    WaitForHome();
    EXPECT_LT(Counted("HomeView.SocialButton"), withTheInvitation);
}

// A dungeon of the club that the member has not yet looked at: the hub's dungeon button counts it; once the
// dungeon has been opened, it counts no more. (A member behind the club with attempts left is told so on
// the same button: here the day's attempts are spent.)
TEST_F(Badges, AClubsDungeonNotYetLookedAtIsCountedUntilItIs) {
    BecomeAClubMember();
    StartAtHome();
    Quit();
    Server().Edit([](Sandbox::World& world) {
        world.Record<Serverproto::ClubDungeonStatus>("club_dungeon.status").set_limited_attempts_remaining(0);
    });
    StartAtHome();
    OpenSocial();
    WaitForView("ClubHubView");
    Settle();
    EXPECT_EQ(Counted("ClubHubView.ClubDungeonButton"), 1);
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    Settle();
    PressBack();
    WaitForView("ClubHubView");
    Settle();
    EXPECT_EQ(Counted("ClubHubView.ClubDungeonButton"), 0);
    Tap("HudView.HomeButton");
    WaitForHome();
    OpenSocial();
    WaitForView("ClubHubView");
    Settle();
    EXPECT_EQ(Counted("ClubHubView.ClubDungeonButton"), 0) << "after home has asked again";
}

// A member behind the club with attempts left is told so on the hub's dungeon button, after a visit too; once
// the mate ahead has left the club, the server may list them all the same, and the button counts no more.
TEST_F(Badges, AClubMateAheadWhoHasLeftTheClubIsNotCounted) {
    BecomeAClubMember();
    StartAtHome();
    OpenTheDungeon();
    PressBack();
    WaitForView("ClubHubView");
    Settle();
    EXPECT_EQ(Counted("ClubHubView.ClubDungeonButton"), 1) << "behind a mate, after a visit";
    Tap("HudView.HomeButton");
    WaitForHome();
    std::string ahead;
    Server().Edit([&ahead](Sandbox::World& world) {
        const auto& status = world.Record<Serverproto::ClubDungeonStatus>("club_dungeon.status");
        const auto own = std::pair(status.current_map(), status.current_node());
        for (const auto& mate : status.other_players()) {
            if (std::pair(mate.current_map(), mate.current_node()) > own) {
                ahead = mate.public_id();
                Sandbox::MemberLeavesTheClub(world, ahead);
            }
        }
    });
    ASSERT_FALSE(ahead.empty()) << "a mate a floor ahead";
    OpenSocial();
    WaitForView("ClubHubView");
    Settle();
    ExpectEveryBadgeCounted("the hub, the mate ahead gone");
    EXPECT_EQ(Counted("ClubHubView.ClubDungeonButton"), 0);
}

// The club's tasks, not yet looked at today by a member: their tab among the activities counts them until it
// has been opened.
TEST_F(Badges, TheClubsTasksAreCountedUntilTheirTabIsOpened) {
    BecomeAClubMember();
    StartAtHome();
    OpenTheActivities(ActivitiesTab::Daily);
    ExpectEveryBadgeCounted("the day's tasks of a member");
    EXPECT_EQ(TabBadges("PlayerActivityTabView.TabGroup").at(2), 1) << "the club's tab";
    Tap("PlayerActivityTabView.TabGroup/Tab[2]");
    Settle();
    ExpectEveryBadgeCounted("the club's tasks");
    EXPECT_EQ(TabBadges("PlayerActivityTabView.TabGroup").at(2), 0) << "the club's tab";
}

/// The club's war, for a player of its level.
class WarBadges : public Badges {
protected:
    WarBadges() { SetLevel(WAR_LEVEL); }

    /// Joins a club from home, back home finds `counted` on the war's button, and opens the war, whose
    /// badges all count: `what` names the moment.
    void OpenTheWarAsAMember(int counted, const std::string& what) {
        StartAtHome();
        JoinClubFromHome();
        Tap("HudView.HomeButton");
        WaitForHome();
        EXPECT_EQ(Counted("HomeView.ClubWarButton"), counted) << what;
        Tap("HomeView.ClubWarButton");
        WaitForView("ClubWarView");
        Settle();
        ExpectEveryBadgeCounted(what);
    }
};

// The war's sign-ups open, and a member who has not looked at them: home's war button and the war's sign-up
// button count it; once the sign-up has been looked at, neither does.
TEST_F(WarBadges, TheWarsSignUpsAreCountedUntilLookedAt) {
    OpenTheWarAsAMember(1, "the war's sign-ups");
    EXPECT_EQ(Counted("ClubWarView.MemberRegisterButton"), 1);
    Tap("ClubWarView.MemberRegisterButton");
    WaitForView("ClubWarMemberRegisterPopupView");
    PressBack();
    WaitUntilGone("ClubWarMemberRegisterPopupView");
    Settle();
    EXPECT_EQ(Counted("ClubWarView.MemberRegisterButton"), 0);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.ClubWarButton"), 0);
}

// A chest of the war that has ended, waiting for the member: home's war button and the war's rewards button
// count it; once a chest has been opened, neither does.
TEST_F(WarBadges, TheWarsChestIsCountedUntilOneIsOpened) {
    Server().Edit([](Sandbox::World& world) { world.Number("club_war.phase") = WAR_ENDED; });
    // The chest, and the next war's sign-ups.
    OpenTheWarAsAMember(2, "the war's end");
    EXPECT_EQ(Counted("ClubWarView.RewardsButton"), 1);
    Tap("ClubWarView.RewardsButton");
    WaitForView("ClubWarRewardsPopupView");
    Settle();
    const auto list = Cast<WrappedScrollRect>(Find("ClubWarRewardsPopupView.Rewards"));
    Tap(Cast<ClubWarRewardsChestListItem>(list->GetItem(1))->ClickHandler());
    WaitForState<PackOpeningGameState>();
    LeaveTheReveal();
    ASSERT_THAT(Server().Calls(), Contains("club_war_open_reward"));
    PressBack();
    WaitUntilGone("ClubWarRewardsPopupView");
    Settle();
    EXPECT_EQ(Counted("ClubWarView.RewardsButton"), 0);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.ClubWarButton"), 1) << "the sign-ups";
}

// The hill's rest after an attack, ended while the player was away: home's hill button counts it until the
// lobby has been looked at.
TEST_F(Badges, TheHillsRestEndedIsCountedUntilTheLobbyIsLookedAt) {
    SetLevel(KOTH_LEVEL);
    Server().Edit([](Sandbox::World& world) {
        Sandbox::Unlock(world, Gamedata::LockableFeature::Koth);
        world.Number("koth.cooldown_end") = static_cast<int64_t>(world.Now()) - 60;
    });
    StartAtHome();
    EXPECT_EQ(Counted("HomeView.KothButton"), 1);
    OpenTheHill();
    ExpectEveryBadgeCounted("the hill's lobby");
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.KothButton"), 0);
}

// The hill's defence with a place left free: the lobby's button that sets it counts it until the defence is
// set.
TEST_F(Badges, TheHillsDefenceWithAFreePlaceIsCountedUntilItIsSet) {
    SetLevel(KOTH_LEVEL);
    Server().Edit([](Sandbox::World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Koth); });
    StartAtHome();
    OpenTheHill();
    EXPECT_EQ(Counted("KothLobbyView.SetDefenseButton"), 1);
    Tap("KothLobbyView.SetDefenseButton");
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("SquadSelectView.SetSquadButton"); }, "the squad");
    Tap("SquadSelectView.SetSquadButton");
    WaitForView("KothLobbyView");
    Settle();
    ASSERT_THAT(Server().Calls(), Contains("set_squad_selection"));
    EXPECT_EQ(Counted("KothLobbyView.SetDefenseButton"), 0);
}

// A feature that the server opens as the player plays: home's button of it tells that it is new once home is
// come back to, until its screen has been opened.
TEST_F(Badges, AFeatureJustOpenedIsCountedUntilItsScreenIsOpened) {
    struct Opened {
        Gamedata::LockableFeature Feature;
        int Level;
        std::string Button;
        std::string View;
    };
    const Opened features[] = {
        {Gamedata::LockableFeature::Shipments, 5, "HomeView.ShipmentsButton", "ShipmentView"},
        {Gamedata::LockableFeature::Clubs, 6, "HomeView.SocialButton", "ClubListView"},
    };
    for (const Opened& opened : features) {
        SCOPED_TRACE(opened.Button);
        SetLevel(opened.Level - 1);
        StartAtHome();
        const int before = Counted(opened.Button);
        // The level that opens it, as a battle's reward brings it.
        Server().Edit([&](Sandbox::World& world) { Sandbox::PutAtLevel(world, opened.Level); });
        Settle();
        // Home shows what has opened once it is come back to.
        Tap("HomeView.InboxButton");
        WaitForView("InboxView");
        Tap("HudView.HomeButton");
        WaitForHome();
        Settle();
        // Besides what the feature brings to count, once it is open: a club's invitation.
        const int withTheNews = Counted(opened.Button);
        EXPECT_GT(withTheNews, before);
        Tap(opened.Button);
        WaitForView(opened.View);
        Settle();
        Tap("HudView.HomeButton");
        WaitForHome();
        Settle();
        EXPECT_EQ(Counted(opened.Button), withTheNews - 1);
        Quit();
    }
}

// The store's offers that the player has not looked at: home's store button and each tab's own count them;
// a tab looked at counts them no more, on itself and on home's button. (Home counts the store once it has
// been read.)
TEST_F(Badges, TheStoresNewOffersAreCountedUntilTheirTabIsLookedAt) {
    SetLevel(10);
    StartAtHome();
    OpenTheStore();
    ExpectEveryBadgeCounted("the store");
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    const int atHome = Counted("HomeView.StoreButton");
    OpenTheStore();
    // A tab that the store did not open on, with offers not looked at.
    uint64_t unseen = 0;
    uint64_t shown = 0;
    for (const Ref<StoreUiTab>& tab : FindAll<StoreUiTab>("StoreTabView.TabScrollRect")) {
        if (tab->IsSelected()) {
            shown = tab->StoreTabId();
        } else if (unseen == 0 && tab->StoreTabId() != 0 && StoreTabsBadge(tab->StoreTabId()) > 0) {
            unseen = tab->StoreTabId();
        }
    }
    ASSERT_NE(unseen, 0u) << "every tab's offers have been looked at";
    const int onTheTab = StoreTabsBadge(unseen);
    EXPECT_GE(atHome, onTheTab);
    ChooseTheStoreTabOf(unseen);
    ExpectEveryBadgeCounted("the store's tab of new offers");
    ChooseTheStoreTabOf(shown);
    EXPECT_EQ(StoreTabsBadge(unseen), 0);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.StoreButton"), atHome - onTheTab);
}

// A raid that a club mate has started, which the member has not yet looked at: home's club battles sign
// counts it, and its row of the hub does, with the attempts left in it; once the raid has been looked at, the
// sign counts it no more and the row only the attempts.
TEST_F(Badges, ARaidUnderWayNotYetLookedAtIsCountedOnItsRowUntilItIs) {
    StartTheRaidsTier(1);
    // The club's mates have given enough for the first club rung of the raids' milestones, which the row
    // counts too: claimed, so that the row counts the raid alone.
    Server().Edit([](Sandbox::World& world) {
        world.Number("events.milestone." + std::to_string(Sandbox::RAID_MILESTONES_ID) + ".club.1") = 1;
    });
    StartAtHome();
    const int atHome = Counted("HomeView.ClubDungeonButton");
    EXPECT_GT(atHome, 0);
    Tap("HomeView.ClubDungeonButton");
    WaitForView("RaidSelectView");
    const std::string row = "RaidSelectView.RaidList/RaidSelectListItem[0]";
    WaitUntil([&] { return IsShowing(row); }, "the hub's rows");
    Settle();
    ExpectEveryBadgeCounted("the club battles");
    const auto& status = Get<RaidDomainController>()->GetRaidStatuses();
    ASSERT_FALSE(status.empty());
    const int attempts = static_cast<int>(status.front()->remaining_attempts());
    EXPECT_EQ(Counted(row), 1 + attempts);
    Tap(row + "._enterButton");
    WaitForView("RaidDetailsSummaryView");
    Settle();
    PressBack();
    WaitForView("RaidSelectView");
    WaitUntil([&] { return IsShowing(row); }, "the hub's rows");
    Settle();
    EXPECT_EQ(Counted(row), attempts);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.ClubDungeonButton"), atHome - 1);
}

// The expedition's milestones that the player's points reach: home's club battles sign counts them, and so
// does the board's milestones button; one claimed, each counts one fewer.
TEST_F(Badges, AnExpeditionsMilestoneReachedIsCountedUntilItIsClaimed) {
    // The run's points, as its milestones count them.
    const auto setPoints = [this](int64_t points) {
        Server().Edit([points](Sandbox::World& world) {
            Sandbox::SetCount(world,
                              world.Record<Serverproto::ExpeditionStatus>("expedition.run")
                                  .milestone_reward_table()
                                  .milestone_point_item_id(),
                              points);
        });
    };
    BecomeSeasonedPlayer();
    SetOutOnTheExpedition();
    setPoints(0);
    StartAtHome();
    const int without = Counted("HomeView.ClubDungeonButton");
    Quit();

    constexpr int64_t EVERY_MILESTONE = 100000;
    setPoints(EVERY_MILESTONE);
    StartAtHome();
    const int atHome = Counted("HomeView.ClubDungeonButton");
    EXPECT_GT(atHome, without);
    OpenExpeditionBoard();
    ExpectEveryBadgeCounted("the expedition's board");
    const int onTheBoard = Counted("ExpeditionBoardView.Milestones");
    EXPECT_GT(onTheBoard, 0);
    Tap("ExpeditionBoardView.Milestones");
    WaitForState<EventMilestoneRewardGameState>();
    Settle();
    ASSERT_NO_FATAL_FAILURE(ClaimPersonalRung(0));
    PressBack();
    WaitForView("ExpeditionBoardView");
    Settle();
    EXPECT_EQ(Counted("ExpeditionBoardView.Milestones"), onTheBoard - 1);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.ClubDungeonButton"), atHome - 1);
}

// A milestone of the ember festival reached: home's events button counts it, and so do the festival's row on
// the schedule and the festival's milestones button; claimed, none does.
TEST_F(Badges, AnEventsMilestoneReachedIsCountedUntilItIsClaimed) {
    SetLevel(EVENTS_LEVEL);
    Server().Edit(&PlaySomeOfTheEvents);
    StartAtHome();
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
    CloseTheResolvedRewards();
    const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
    EXPECT_GT(Counted(row), 0);
    // The festival taken part in, which opens its events to be played.
    Tap(row + "._activationButton");
    Wait(1.0f);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    const int atHome = Counted("HomeView.ScheduledEventsButton");
    EXPECT_GT(atHome, 0);
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
    Settle();
    OpenTheScheduledGroup(Sandbox::EMBER_GROUP_ID);
    ExpectEveryBadgeCounted("the festival's events");
    EXPECT_EQ(Counted("ScheduledEventView.EventMilestoneRewardButton"), 1);
    Tap("ScheduledEventView.EventMilestoneRewardButton");
    WaitForState<EventMilestoneRewardGameState>();
    Settle();
    EXPECT_EQ(Counted("EventMilestoneRewardView.PersonalTabBadge"), 1);
    ASSERT_NO_FATAL_FAILURE(ClaimPersonalRung(0));
    EXPECT_EQ(Counted("EventMilestoneRewardView.PersonalTabBadge"), 0);
    PressBack();
    WaitForState<ScheduledEventGameState>();
    Settle();
    EXPECT_EQ(Counted("ScheduledEventView.EventMilestoneRewardButton"), 0);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.ScheduledEventsButton"), atHome - 1);
}

// A stone held that a unit could wear: the unit's stone button counts it; once the stone is fitted, the
// button counts nothing.
TEST_F(Badges, AStoneThatAUnitCouldWearIsCountedUntilItIsFitted) {
    StartAsCollector();
    OpenTheCollection();
    OpenTheUnit(GEARED_UNIT);
    ExpectEveryBadgeCounted("a unit's details");
    EXPECT_EQ(Counted("UnitDetailsView.ThaumarStoneButton"), 1);
    Tap("UnitDetailsView.ThaumarStoneButton");
    WaitForView("ThaumarStoneView");
    Tap("ThaumarStoneView/ThaumarStoneCollectionTab[1]._button");
    Tap("ThaumarStoneView.StonesScrollRect/ThaumarStoneListItem[0]._button");
    Tap("ThaumarStoneView.EquipButton");
    Settle();
    ASSERT_THAT(Server().Calls(), Contains("equip_thaumar_stone"));
    PressBack();
    WaitForView("UnitDetailsView");
    Settle();
    EXPECT_EQ(Counted("UnitDetailsView.ThaumarStoneButton"), 0);
}

// A campaign open that the player has not looked at: the battle choice's campaign card counts it, until the
// campaign has been opened.
TEST_F(Badges, ACampaignNotYetLookedAtIsCountedUntilItIsOpened) {
    SetLevel(10);
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    ExpectEveryBadgeCounted("the battle choice");
    const int unseen = Counted("HomeBattleSelectionView.GrandButton");
    EXPECT_GT(unseen, 0);
    Tap("HomeBattleSelectionView.GrandButton");
    WaitForState<CampaignSelectorGameState>();
    WaitForView("CampaignSelectorView");
    Settle();
    Tap(CampaignRow(HERO_CAMPAIGN));
    WaitForView("CampaignView");
    Settle();
    Tap("HudView.HomeButton");
    WaitForHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    EXPECT_EQ(Counted("HomeBattleSelectionView.GrandButton"), unseen - 1);
}

// A milestone of the ember sprint reached: the sprint's row on the schedule counts it, and so does the
// sprint's milestones button; claimed, neither does.
TEST_F(Badges, AChallengesMilestoneReachedIsCountedUntilItIsClaimed) {
    SetLevel(ARENAS_LEVEL);
    Server().Edit(&PlaySomeOfTheEvents);
    StartAtHome();
    OpenTheSchedule();
    EXPECT_EQ(Counted(ScheduledRowOf(Sandbox::EMBER_SPRINT_ID)), 1);
    ExpectEveryBadgeCounted("the schedule with a rung of the sprint");
    TapTheScheduledRowOf(Sandbox::EMBER_SPRINT_ID);
    WaitForView("LeaderboardChallengeView");
    Settle();
    ExpectEveryBadgeCounted("the sprint");
    EXPECT_EQ(Counted("LeaderboardChallengeView.MilestoneButton"), 1);
    Tap("LeaderboardChallengeView.MilestoneButton");
    WaitForState<EventMilestoneRewardGameState>();
    Settle();
    ASSERT_NO_FATAL_FAILURE(ClaimPersonalRung(0));
    PressBack();
    WaitForView("LeaderboardChallengeView");
    Settle();
    EXPECT_EQ(Counted("LeaderboardChallengeView.MilestoneButton"), 0);
    PressBack();
    WaitForState<ScheduledEventGameState>();
    Settle();
    EXPECT_EQ(Counted(ScheduledRowOf(Sandbox::EMBER_SPRINT_ID)), 0);
}

// The pins, just opened by the server: the collection's tab of the pins tells that they are new, until the
// pin book has been opened.
TEST_F(Badges, ThePinsJustOpenedAreCountedOnTheirTabUntilTheBookIsOpened) {
    SetLevel(PINS_LEVEL - 1);
    StartAtHome();
    Server().Edit([](Sandbox::World& world) { Sandbox::PutAtLevel(world, PINS_LEVEL); });
    Settle();
    OpenTheCollection();
    ExpectEveryBadgeCounted("the collection with the pins new");
    EXPECT_EQ(TabBadges("InventoryTabView.TabGroup").at(3), 1) << "the pins' tab";
    OpenThePinBook();
    Settle();
    ExpectEveryBadgeCounted("the pin book");
    TapText(Localize("INVENTORY_TAB_CHARACTERS"));
    WaitForView("UnitInventoryView");
    Settle();
    EXPECT_EQ(TabBadges("InventoryTabView.TabGroup").at(3), 0) << "the pins' tab";
}

// A friend's challenge that the player missed: the battle choice's friendly card and the friendly mode count
// it; once the friends' challenges have been looked at, and left, neither does.
TEST_F(Badges, AMissedChallengeIsCountedUntilTheChallengesAreLookedAt) {
    SetLevel(8);
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    EXPECT_EQ(Counted("HomeBattleSelectionView.SocialPvpButton"), 1);
    Tap("HomeBattleSelectionView.SocialPvpButton");
    WaitForView("SocialPvpModeView");
    Settle();
    ExpectEveryBadgeCounted("the friendly mode");
    EXPECT_EQ(Counted("SocialPvpModeView"), 1);
    Tap("SocialPvpModeView.EnterSocialPvp");
    WaitForView("FriendsView");
    Settle();
    ExpectEveryBadgeCounted("the friends' challenges");
    Tap("HudView.BackButton");
    Settle();
    ASSERT_THAT(Server().Calls(), Contains("reset_missed_social_pvp_invites"));
    Tap("HudView.HomeButton");
    WaitForHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    EXPECT_EQ(Counted("HomeBattleSelectionView.SocialPvpButton"), 0);
}

// A task of the season done: home's season pass button counts it, and so does its row among the season's
// tasks; once claimed, home counts one fewer.
TEST_F(Badges, ASeasonsTaskDoneIsCountedUntilItIsClaimed) {
    SetLevel(8);
    Server().Edit([](Sandbox::World& world) { DoActivity(world, SEASON_WIN_BATTLES, 0); });
    StartAtHome();
    const int without = Counted("HomeView.PassportActivityButton");
    Quit();
    Server().Edit([](Sandbox::World& world) { DoActivity(world, SEASON_WIN_BATTLES); });
    StartAtHome();
    EXPECT_EQ(Counted("HomeView.PassportActivityButton"), without + 1);
    OpenTheSeasonsActivities();
    ExpectEveryBadgeCounted("the season's tasks");
    const Ref<Badge> row = RowBadge("PassportSeasonActivitiesView", SEASON_WIN_BATTLES);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Count(), 1);
    TapText(Localize("SEASON_ACTIVITY_WIN_BATTLES"));
    Tap("PassportSeasonActivitiesView.ClaimButton");
    Settle();
    AnswerTheAlerts();
    ASSERT_THAT(Server().Calls(), Contains("claim_activity"));
    // The season's level that the task's points reached.
    if (View("PassportSeasonLevelUpView")) {
        PressBack();
        WaitUntilGone("PassportSeasonLevelUpView");
    }
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.PassportActivityButton"), without);
}

/// The screens below the ones that home's widgets open on which a badge shows, each reached as a player
/// reaches it, by the name of its view.
class BadgesBelowHome : public Badges, public testing::WithParamInterface<std::string> {
public:
    struct Way {
        void (BadgesBelowHome::*Play)();
        /// The view that shows the template, where it goes by another name.
        std::string Shown;
        /// The other templates that show with it, whose badges are counted with its own.
        std::vector<std::string> Also;
    };
    static const std::map<std::string, Way>& Ways() {
        static const std::map<std::string, Way> ways = {
            {"AbilityUpgradeView", {&BadgesBelowHome::OpenAUnitsAbility, "UnitAbilityUpgradeView"}},
            {"AchievementsView", {&BadgesBelowHome::OpenTheAchievements}},
            {"BattleDefeatView", {&BadgesBelowHome::LoseABattle}},
            {"BattleVictoryView", {&BadgesBelowHome::WinABattle}},
            {"CampaignView", {&BadgesBelowHome::OpenTheHeroesCampaign}},
            {"ClubHubView", {&BadgesBelowHome::OpenTheClubsHub}},
            {"ClubWarBattleResultsDefeatView", {&BadgesBelowHome::LoseAWarsBattle}},
            {"ClubWarBattleResultsVictoryView", {&BadgesBelowHome::WinAWarsBattle}},
            {"ClubWarView", {&BadgesBelowHome::OpenTheWarAsAMember}},
            {"DailyLoginAndRewardTabView", {&BadgesBelowHome::OpenTodaysLogins}},
            {"EmoteInventoryView", {&BadgesBelowHome::OpenTheEmotes}},
            {"EventMilestoneRewardView", {&BadgesBelowHome::OpenTheArenasMilestones}},
            {"EventView", {&BadgesBelowHome::OpenTheEmberEvents, "ScheduledEventView"}},
            {"ExpeditionBoardView", {&BadgesBelowHome::OpenTheExpeditionsBoard}},
            {"ExpeditionFloorSelectView", {&BadgesBelowHome::OpenTheExpeditionsFloors}},
            {"FriendsView", {&BadgesBelowHome::OpenTheFriends}},
            {"KothLobbyView", {&BadgesBelowHome::OpenTheHillsLobby}},
            {"LeaderboardChallengeView", {&BadgesBelowHome::OpenTheEmberSprint}},
            {"LtaCelebrateEventView", {&BadgesBelowHome::OpenTheEndedArena}},
            {"LtaPvpBattleResultsView", {&BadgesBelowHome::FightInTheArena}},
            {"LtaSquadSelectView", {&BadgesBelowHome::OpenTheLimitedTimeArena}},
            {"LtaUnitsRewardsTabFooterView",
             {&BadgesBelowHome::OpenTheLimitedTimeArenasTabs, "", {"LtaUnitsSpellsCollectionView"}}},
            {"PassportSeasonActivitiesView", {&BadgesBelowHome::OpenTheSeasonsTasks}},
            {"PinCollectionView", {&BadgesBelowHome::OpenThePins}},
            {"PvpLobbyView", {&BadgesBelowHome::OpenTheArenasLobby}},
            {"PvpModeView", {&BadgesBelowHome::OpenTheModes}},
            {"RaidDetailsSummaryView", {&BadgesBelowHome::OpenTheRaidUnderWay}},
            {"RaidTierSelectView", {&BadgesBelowHome::OpenTheRaidsTiers}},
            {"SettingsView", {&BadgesBelowHome::OpenTheSettings}},
            {"SocialPvpModeView", {&BadgesBelowHome::OpenTheFriendlyMode}},
            {"TowerView", {&BadgesBelowHome::OpenTheFirstTower}},
            {"UnitDetailsView", {&BadgesBelowHome::OpenAUnitsDetails}},
        };
        return ways;
    }

    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& [name, way] : Ways()) {
            names.push_back(name);
        }
        return names;
    }

protected:
    void WinABattle() { EndABattle(true); }
    void LoseABattle() { EndABattle(false); }
    void EndABattle(bool victory) {
        StartAsCollector();
        Enter<BattleResultsGameState>(New<BattleResultsGameState::TransitionContext>(
            victory, BattleUpdate::BattleEnded::Default, nullptr, std::nullopt, false));
    }
    void WinAWarsBattle() { EndAWarsBattle(true); }
    void LoseAWarsBattle() { EndAWarsBattle(false); }
    void EndAWarsBattle(bool victory) {
        SignUpForTheWar(Serverproto::MEMBER_ROLE, WAR_BATTLE);
        StartAtHome();
        OpenTheWar();
        Enter<ClubWarBattleResultsGameState>(New<ClubWarBattleResultsGameState::TransitionContext>(
            victory, BattleUpdate::BattleEnded::Default, nullptr, nullptr));
    }
    void OpenTheHeroesCampaign() {
        BecomeSeasonedPlayer();
        StartAtHome();
        OpenHeroesCampaign();
        Tap("HudView.BackButton");
    }
    void OpenTheClubsHub() {
        BecomeAClubMember();
        StartAtHome();
        OpenSocial();
    }
    void OpenTheWarAsAMember() {
        SignUpForTheWar(Serverproto::MEMBER_ROLE, WAR_PLANNING);
        StartAtHome();
        OpenTheWar();
    }
    void OpenTheArenasMilestones() {
        SetLevel(ARENAS_LEVEL);
        StartAtHome();
        OpenTheSchedule();
        Tap(ScheduledRowOf(Sandbox::CINDER_ARENA_ID)->GetComponentInChildren<LtaLeaderboardProgressWidget>());
        WaitForState<EventMilestoneRewardGameState>();
    }
    void OpenTheEmberEvents() {
        SetLevel(ARENAS_LEVEL);
        OpenTheEmberGroup();
    }
    void OpenTheExpeditionsBoard() {
        BecomeSeasonedPlayer();
        SetOutOnTheExpedition();
        StartAtHome();
        OpenExpeditionBoard();
    }
    void OpenTheFriends() {
        SetLevel(8);
        StartAtHome();
        OpenFriends();
    }
    void OpenTheHillsLobby() {
        BecomeSeasonedPlayer();
        Server().Edit([](Sandbox::World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Koth); });
        StartAtHome();
        OpenTheHill();
    }
    void OpenTheEmberSprint() {
        SetLevel(ARENAS_LEVEL);
        StartAtHome();
        OpenTheLeaderboardChallenge(Sandbox::EMBER_SPRINT_ID);
    }
    void OpenTheArenasLobby() {
        BecomeSeasonedPlayer();
        StartAtHome();
        OpenTheArenaLobby();
    }
    void OpenTheRaidUnderWay() {
        StartTheRaidsTier(1);
        StartAtHome();
        OpenTheRaid();
    }
    void OpenTheSettings() {
        StartAtHome();
        Tap("HudView.SettingsButton");
        WaitForView("SettingsView");
    }
    void OpenTheFriendlyMode() {
        SetLevel(8);
        StartAtHome();
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.SocialPvpButton");
        WaitForView("SocialPvpModeView");
    }
    void OpenTheFirstTower() {
        BecomeSeasonedPlayer();
        StartAtHome();
        OpenTheTowers();
        OpenTheFirstTowersMap();
    }
    void OpenAUnitsDetails() {
        StartAsCollector();
        OpenTheCollection();
        OpenTheUnit(GEARED_UNIT);
    }
    void OpenAUnitsAbility() {
        OpenAUnitsDetails();
        OpenTheAbility(0);
    }
    void OpenTheAchievements() {
        Server().Edit([](Sandbox::World& world) { DoActivity(world, FIRST_STEPS); });
        StartAtHome();
        OpenTheActivities(ActivitiesTab::Achievements);
    }
    void OpenTodaysLogins() { StartWithTodaysLoginsOpen(); }
    void OpenTheEmotes() {
        StartAsCollector();
        OpenTheCollection();
        TapText(Localize("INVENTORY_TAB_EMOTES"));
    }
    void OpenTheExpeditionsFloors() {
        BecomeSeasonedPlayer();
        SetOutOnTheExpedition();
        StartAtHome();
        OpenExpeditionFloors();
    }
    void OpenTheEndedArena() {
        BecomeSeasonedPlayer();
        Server().Edit([](Sandbox::World& world) {
            world.Number("events.schedule_start") = static_cast<int64_t>(world.Now()) -
                                                    static_cast<int64_t>(Sandbox::TIDE_DELAY_S) - 3 * DAY_S -
                                                    HOUR_S;
            world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".joined") = 1;
        });
        StartAtHome();
        TapTheLimitedTimeArenaRow();
    }
    void FightInTheArena() {
        BecomeSeasonedPlayer();
        StartAtHome();
        Tap(OpenLimitedTimeArenaSquad());
        WaitUntil([this] { return IsFighting(); }, "the arena's battle");
        FightToTheEnd();
    }
    void OpenTheLimitedTimeArena() {
        BecomeSeasonedPlayer();
        StartAtHome();
        OpenLimitedTimeArenaLobby();
    }
    void OpenTheLimitedTimeArenasTabs() {
        OpenTheLimitedTimeArena();
        Tap("LtaPvpLobbyView.UnitsButton");
    }
    void OpenTheSeasonsTasks() {
        SetLevel(ARENAS_LEVEL);
        StartAtHome();
        OpenTheSeasonsActivities();
    }
    void OpenThePins() {
        StartAsCollector();
        OpenTheCollection();
        OpenThePinBook();
    }
    void OpenTheModes() {
        BecomeSeasonedPlayer();
        StartAtHome();
        OpenPvpModes();
    }
    void OpenTheRaidsTiers() {
        BecomeSeasonedPlayer();
        JoinLanternKeepers(Serverproto::LEADER_ROLE);
        StartAtHome();
        OpenTheRaid();
        Tap("RaidDetailsSummaryView.StartRaidButton");
    }
};

// Each screen below those that home's widgets open, on which a badge shows, counts every badge that names a
// source and shows.
TEST_P(BadgesBelowHome, EveryBadgeOfTheScreenIsCounted) {
    const Way& way = Ways().at(GetParam());
    (this->*way.Play)();
    WaitForView(way.Shown.empty() ? GetParam() : way.Shown);
    for (const std::string& also : way.Also) {
        WaitForView(also);
    }
    Settle();
    ExpectEveryBadgeCounted(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Each, BadgesBelowHome, testing::ValuesIn(BadgesBelowHome::Names()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// Every screen whose template lays a badge that names a source, its own or one of a piece that it holds (a
// list's row, a widget), is reached by home's tour or by a way of `BadgesBelowHome`, so that its badges are
// seen counted.
TEST_F(Badges, EveryScreenWithABadgeIsReachedByAWay) {
    const std::filesystem::path content = TAVIOLO_SOURCE_DIR "/content";
    BadgeLayout layout(content);
    std::vector<std::string> unreached;
    for (const auto& file : std::filesystem::recursive_directory_iterator(content / "views")) {
        if (file.path().extension() != ".xml") {
            continue;
        }
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(file.path().c_str())) << file.path();
        const std::vector<std::vector<LaidBadge>> groups = layout.GroupsOf(file.path());
        if (std::ranges::all_of(groups, &std::vector<LaidBadge>::empty)) {
            continue;
        }
        const std::string view = document.document_element().attribute("view").value();
        const bool alsoShown = std::ranges::any_of(BadgesBelowHome::Ways(), [&](const auto& way) {
            return std::ranges::find(way.second.Also, view) != way.second.Also.end();
        });
        if (!ViewsOfHomesTour().contains(view) && !BadgesBelowHome::Ways().contains(view) && !alsoShown) {
            unreached.push_back(view);
        }
    }
    EXPECT_THAT(unreached, IsEmpty());
}

}  // namespace
}  // namespace Taviolo
