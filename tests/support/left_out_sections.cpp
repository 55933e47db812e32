#include "support/left_out_sections.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "framework/states/application_lifecycle_actions.h"
#include "home/screen/home_game_state.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/social/clubs.h"
#include "support/hostile_answers.h"

namespace Taviolo {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

constexpr std::string_view CACHE_SETTINGS_SUFFIX = "_cache_settings";
/// The raid that the club runs, and where the sandbox keeps the club's tickets to start one.
constexpr uint64_t RUNNING_RAID_ID = 501;
constexpr const char* RAID_TICKETS_KEY = "raids.club_tickets";

/// What a screen reads afresh as the player comes to it is none of a part that its answer leaves out; a
/// section that home's answer leaves out changes nothing, for home's answer tells only of what it holds.
/// These go otherwise: a war that no fetch of home tells of has ended, or is not the player's since they left
/// its club.
const std::vector<std::pair<std::string, std::string>> MEAN_NONE{{"home", "home_club_war"}};

using Errors = std::vector<std::string>;

/// Parts whose absence the screens' rules log as missing data: a club without its settings has no crest.
const std::vector<std::tuple<std::string, std::string, Errors>> LOGGED{
    {"get_club", "club.settings", {"Could not find Gamedata.InventoryItem with ContentId: 0"}}};

bool IsSection(const FieldDescriptor& field) {
    return field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !field.is_repeated() &&
           !field.options().deprecated() && !field.name().ends_with(CACHE_SETTINGS_SUFFIX);
}

LeftOutPart PartOf(const std::string& rpcName, const std::string& path) {
    LeftOutPart part{rpcName, path};
    for (const auto& [call, logged, errors] : LOGGED) {
        if (call == rpcName && logged == path) {
            part.Errors = errors;
        }
    }
    const bool isHome = rpcName == "home";
    const bool isOtherwise = std::ranges::find(MEAN_NONE, std::pair(rpcName, path)) != MEAN_NONE.end();
    part.What = isHome != isOtherwise ? LeftOutPart::Absence::Keeps : LeftOutPart::Absence::MeansNone;
    return part;
}

/// Leaves the cache settings out of a home answer, so that nothing of it is kept to answer the next fetch.
bool LeaveOutCacheSettings(google::protobuf::Message& answer) {
    bool changed = false;
    const Descriptor& type = *answer.GetDescriptor();
    for (int index = 0; index < type.field_count(); ++index) {
        const FieldDescriptor& field = *type.field(index);
        if (field.name().ends_with(CACHE_SETTINGS_SUFFIX) &&
            answer.GetReflection()->HasField(answer, &field)) {
            answer.GetReflection()->ClearField(&answer, &field);
            changed = true;
        }
    }
    return changed;
}

void ReportFindings(const std::string& screen, const LeftOutPart& part,
                    const std::vector<std::string>& findings, const std::string& against) {
    for (const std::string& finding : findings) {
        ADD_FAILURE() << screen << ", with " << part.Path << " left out of " << part.RpcName << "'s answer ("
                      << against << "): " << finding;
    }
}

}  // namespace

std::string LeftOutPart::Name() const {
    std::string name = Path.starts_with(RpcName + "_") ? Path : RpcName + "_" + Path;
    std::ranges::replace(name, '.', '_');
    return name;
}

bool LeftOutPart::LeaveOutOf(google::protobuf::Message& answer) const {
    const auto kind = IsList ? FieldChange::Kind::EmptyList : FieldChange::Kind::LeftOut;
    return FieldChange{RpcName, Path, kind}.ApplyTo(answer);
}

std::vector<LeftOutPart> LeftOutPartsOf(const std::string& rpcName) {
    const auto handler = Sandbox::RpcHandlers().find(rpcName);
    if (handler == Sandbox::RpcHandlers().end()) {
        throw std::invalid_argument("the sandbox does not answer " + rpcName);
    }
    std::vector<LeftOutPart> parts;
    const Descriptor& answer = *handler->second.ResponseType->GetDescriptor();
    for (int index = 0; index < answer.field_count(); ++index) {
        const FieldDescriptor& section = *answer.field(index);
        if (section.is_repeated() && !section.options().deprecated()) {
            // An answer's list tells what there is now, as a section's does.
            LeftOutPart list = PartOf(rpcName, section.name());
            list.IsList = true;
            list.What = LeftOutPart::Absence::MeansNone;
            parts.push_back(std::move(list));
            continue;
        }
        if (!IsSection(section)) {
            continue;
        }
        parts.push_back(PartOf(rpcName, section.name()));
        const Descriptor& inside = *section.message_type();
        for (int inner = 0; inner < inside.field_count(); ++inner) {
            const FieldDescriptor& field = *inside.field(inner);
            const std::string path = section.name() + "." + field.name();
            if (IsSection(field)) {
                parts.push_back(PartOf(rpcName, path));
            } else if (field.is_repeated() && !field.options().deprecated()) {
                // A list that a section leaves empty tells of none: the section says what there is now.
                LeftOutPart list = PartOf(rpcName, path);
                list.IsList = true;
                list.What = LeftOutPart::Absence::MeansNone;
                parts.push_back(std::move(list));
            }
        }
    }
    return parts;
}

std::vector<LeftOutPart> HomesLeftOutParts() {
    return LeftOutPartsOf("home");
}

LeftOutSections::Screen LeftOutSections::Home() {
    return {"home",
            {},
            [](LeftOutSections& journey) { journey.StartAtHome(); },
            [](LeftOutSections& journey) { journey.Dispatch(DApplicationFocusAction{.Focus = true}); }};
}

std::optional<std::vector<std::string>> LeftOutSections::Screen::GivesWayWithout(
    const LeftOutPart& part) const {
    for (const auto& [call, path, errors] : CannotStandWithout) {
        if (call == part.RpcName && path == part.Path) {
            return errors;
        }
    }
    return std::nullopt;
}

LeftOutSections::Screen LeftOutSections::ReachedFromHome(
    std::string name, std::vector<std::pair<std::string, std::string>> way,
    decltype(Screen::CannotStandWithout) cannotStandWithout) {
    const auto open = [way](LeftOutSections& journey) {
        for (const auto& [tap, view] : way) {
            journey.Tap(tap);
            journey.WaitForView(view);
        }
        journey.Settle();
    };
    return {std::move(name), way,
            [open](LeftOutSections& journey) {
                journey.StartAtHome();
                open(journey);
            },
            [open](LeftOutSections& journey) {
                journey.ComeBackHome();
                journey.WaitForHome();
                open(journey);
            },
            std::move(cannotStandWithout)};
}

LeftOutSections::Screen LeftOutSections::CoopHub() {
    return ReachedFromHome("the co-op hub", {{"HomeView.ClubDungeonButton", "RaidSelectView"}});
}

LeftOutSections::Screen LeftOutSections::ClubHub() {
    return ReachedFromHome("the club's hub", {{"HomeView.SocialButton", "ClubHubView"}},
                           {{"get_club", "club", {"failed to load club"}}});
}

LeftOutSections::Screen LeftOutSections::Events() {
    return ReachedFromHome("the scheduled events",
                           {{"HomeView.ScheduledEventsButton", "ScheduledEventView"}});
}

LeftOutSections::Screen LeftOutSections::ArenaHub() {
    return ReachedFromHome("the arena hub", {{"HomeView.BattleButton", "HomeBattleSelectionView"},
                                             {"HomeBattleSelectionView.PvpButton", "PvpModeView"}});
}

LeftOutSections::Screen LeftOutSections::ClubWar() {
    return ReachedFromHome(
        "the club war", {{"HomeView.ClubWarButton", "ClubWarView"}},
        {{"get_club", "club", {"Failed to initialize club war"}},
         {"club_war", "war", {"Failed to initialize club war", "club war reply carried no war"}}});
}

LeftOutSections::Screen LeftOutSections::RaidDetails() {
    return ReachedFromHome(
        "the raid's details",
        {{"HomeView.ClubDungeonButton", "RaidSelectView"},
         {"RaidSelectView.RaidList/RaidSelectListItem[0]._enterButton", "RaidDetailsSummaryView"}},
        {{"get_raid_status", "raid_status", {"Unable to get raid status"}}});
}

LeftOutSections::Screen LeftOutSections::DailyEvents() {
    return ReachedFromHome("the daily events", {{"HomeView.DailyEventsButton", "DailyEventView"}});
}

LeftOutSections::Screen LeftOutSections::Friends() {
    return ReachedFromHome("the friends", {{"HomeView.SocialButton", "ClubHubView"},
                                           {"SocialTabView.FriendsTab", "FriendsView"}});
}

void LeftOutSections::SeeEverySection() {
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_level(60);
        using enum Gamedata::LockableFeature;
        for (const auto feature : {DailyEvents, ScheduledEvents, Tower, Koth, Friends, Clubs, ClubWar, Raids,
                                   LimitedTimeArena, Store, Inbox, Pvp}) {
            Sandbox::Unlock(world, feature);
        }
        Sandbox::JoinFirstSampleClub(world);
        // The club's raid runs, so that its details open: its leader has started it.
        const Serverproto::ClubRole role = world.Player().club_role();
        world.Player().set_club_role(Serverproto::LEADER_ROLE);
        world.Number(RAID_TICKETS_KEY) = 1;
        Serverproto::StartRaidRequest request;
        request.set_raid_id(RUNNING_RAID_ID);
        Serverproto::StartRaidResponse response;
        Sandbox::Answer(world, "start_raid", request, response);
        world.Player().set_club_role(role);
    });
}

void LeftOutSections::HookAnswers(const LeftOutPart& part, std::shared_ptr<bool> leaving,
                                  std::shared_ptr<int> left) {
    Server().ChangeAnswers(
        [part, leaving, left](const std::string& rpcName, google::protobuf::Message& answer) {
            if (rpcName != part.RpcName) {
                return false;
            }
            bool changed = LeaveOutCacheSettings(answer);
            if (*leaving && part.LeaveOutOf(answer)) {
                ++*left;
                changed = true;
            }
            return changed;
        });
}

void LeftOutSections::PlayWithThenWithout(const Screen& screen, const LeftOutPart& part) {
    const auto leaving = std::make_shared<bool>(false);
    const auto left = std::make_shared<int>(0);
    HookAnswers(part, leaving, left);
    screen.Open(*this);
    Settle();
    const auto [whole, wholeMoving] = LookTwice();

    *leaving = true;
    const std::optional<std::vector<std::string>> givesWay = screen.GivesWayWithout(part);
    std::vector<std::string> mayLog = part.Errors;
    if (givesWay) {
        mayLog.insert(mayLog.end(), givesWay->begin(), givesWay->end());
    }
    // What the rules log for the absence is allowed once it has come; anything else fails the journey.
    const auto allowWhatCame = [this, mayLog] {
        const std::vector<std::string> errors = Errors();
        for (const std::string& text : mayLog) {
            if (Engine::Lists::Any(errors, [&](const std::string& error) {
                    return Engine::Strings::Contains(error, text);
                })) {
                ExpectError(text);
            }
        }
    };
    const auto skipUnheld = [&] {
        GTEST_SKIP() << "No answer of " << part.RpcName << " to " << screen.Name << " held " << part.Path;
    };
    if (givesWay) {
        ComeBackHome();
        WaitForHome();
        for (const auto& [tap, view] : screen.Way) {
            if (!IsShowing(tap)) {
                break;
            }
            Tap(tap);
            Settle();
        }
        Server().ChangeAnswers(nullptr);
        allowWhatCame();
        if (*left == 0) {
            skipUnheld();
            return;
        }
        EXPECT_TRUE(IsIn<HomeGameState>()) << screen.Name << " stands without " << part.Path;
        EXPECT_FALSE(Errors().empty()) << screen.Name << " gave way without a word";
        return;
    }
    screen.AskAgain(*this);
    Settle();
    if (*left == 0) {
        Server().ChangeAnswers(nullptr);
        allowWhatCame();
        skipUnheld();
        return;
    }
    const auto [without, withoutMoving] = LookTwice();
    if (part.What == LeftOutPart::Absence::Keeps) {
        ReportFindings(screen.Name, part, WhatDiffers(without, withoutMoving, whole, wholeMoving),
                       "against the whole answer before");
    } else {
        Quit();
        screen.Open(*this);
        Settle();
        const auto [never, neverMoving] = LookTwice();
        ReportFindings(screen.Name, part, WhatDiffers(without, withoutMoving, never, neverMoving),
                       "against a new start whose answers never held it");
    }
    Server().ChangeAnswers(nullptr);
    allowWhatCame();
}

}  // namespace Taviolo
