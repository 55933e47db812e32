#include "sandbox/account/skip_tutorial.h"

#include <array>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"
#include "sandbox/home/tips.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/store/store_catalogue.h"

namespace Taviolo::Sandbox {
namespace {

constexpr auto SKIP_FEATURE = static_cast<uint64_t>(Gamedata::LockableFeature::SkipTutorial);

bool IsSkippedWithTheTutorial(World& world, uint64_t groupId) {
    const Gamedata::TutorialSkipInfo& info = OrEmpty(world.Constants().TutorialSkipInfo());
    return List(info.ToSkip()).Find(&Gamedata::SkippableMessage::Message, groupId) != nullptr;
}

/// A skipped battle counts as won, with the fewest stars a win gives.
constexpr uint64_t SKIPPED_BATTLE_STARS = 1;

/// Answers another request as the player would have made it on the way through the tutorial. What that
/// request refuses (a unit already at its last gear tier, an activity claimed since) is left as it is.
template <class Request, class Response>
void AnswerOnTheWay(World& world, const std::string& rpcName, const Request& request) {
    Response response;
    try {
        Answer(world, rpcName, request, response);
    } catch (const Refusal&) {
    }
}

void SkipBattles(World& world, const Gamedata::SkippableMessage& step) {
    for (const Gamedata::TutorialSkipBattle* battle : List(step.SkipBattles())) {
        CampaignIdentifier id;
        id.set_campaign_id(battle->Campaign());
        id.set_map_index(static_cast<uint64_t>(std::max<int8_t>(battle->Map(), 0)));
        id.set_node_index(static_cast<uint64_t>(std::max<int8_t>(battle->Node(), 0)));
        id.set_battle_index(static_cast<uint64_t>(std::max<int8_t>(battle->Battle(), 0)));
        WinOutright(world, id, SKIPPED_BATTLE_STARS);
    }
    for (const Gamedata::TutorialSkipEventBattle* battle : List(step.SkipEventBattles())) {
        // An event that is not on has no tier to count.
        const std::optional<serverproto::Event> event = FindEvent(world, battle->EventId());
        const int tier = battle->Tier();
        if (!event || tier < 0 || tier >= event->tiers_size()) {
            continue;
        }
        EventProgress& won = ProgressAt(world, event->tiers(tier).id());
        won.set_star_count(std::max(won.star_count(), SKIPPED_BATTLE_STARS));
        if (tier + 1 < event->tiers_size()) {
            ProgressAt(world, event->tiers(tier + 1).id());
        }
    }
}

void GiveStorePacks(World& world, const Gamedata::SkippableMessage& step) {
    const StoreResponse store = StoreOf(world);
    for (const uint64_t packId : List(step.GiveStorePacks())) {
        if (const StoreItem* pack = FindStoreItem(store, packId)) {
            BuyStoreItemResponse given;
            GrantStoreItem(world, *pack, given);
        }
    }
}

/// The units and spells that the step would have unlocked, the levels it would have trained them to and the
/// gear it would have put on them.
void GiveUnitsAndSpells(World& world, const Gamedata::SkippableMessage& step) {
    for (const uint64_t unitId : List(step.UnlockUnits())) {
        if (FindUnit(world, unitId) == nullptr) {
            PutUnit(world, nullptr, MakeUnit(world, unitId));
        }
    }
    for (const uint64_t spellId : List(step.UnlockSpells())) {
        if (FindSpell(world, spellId) == nullptr) {
            PutSpell(world, nullptr, MakeSpell(world, spellId));
        }
    }
    for (const Gamedata::TutorialSkipLevelUp* training : List(step.LevelUnits())) {
        const serverproto::Unit* owned = FindUnit(world, training->Unit());
        const auto level = static_cast<uint64_t>(std::max<int8_t>(training->NewLevel(), 1));
        if (owned != nullptr && owned->level() < level) {
            serverproto::Unit trained = *owned;
            trained.set_level(level);
            PutUnit(world, nullptr, trained);
        }
    }
    for (const Gamedata::TutorialSkipEquipGear* gear : List(step.SetUnitGear())) {
        const serverproto::Unit* owned = FindUnit(world, gear->Unit());
        if (owned == nullptr) {
            continue;
        }
        serverproto::Unit geared = *owned;
        const std::array slots{gear->Slot1(), gear->Slot2(), gear->Slot3(),
                               gear->Slot4(), gear->Slot5(), gear->Slot6()};
        geared.mutable_gear_slot_equipped()->Resize(
            std::max(geared.gear_slot_equipped_size(), static_cast<int>(slots.size())), false);
        for (size_t slot = 0; slot < slots.size(); ++slot) {
            if (slots[slot]) {
                geared.set_gear_slot_equipped(static_cast<int>(slot), true);
            }
        }
        PutUnit(world, nullptr, geared);
        if (gear->TryTierUp()) {
            GearTierUpRequest tierUp;
            tierUp.set_unit_id(gear->Unit());
            AnswerOnTheWay<GearTierUpRequest, GearTierUpResponse>(world, "gear_tier_up", tierUp);
        }
    }
}

/// The activities that the step would have had the player complete, claimed with the reward it would have
/// chosen.
void CompleteActivities(World& world, const Gamedata::SkippableMessage& step) {
    for (const Gamedata::TutorialSkipCompleteActivity* skipped : List(step.SkipActivities())) {
        auto& activities = *world.Player().mutable_activities();
        const auto held =
            std::ranges::find(activities, skipped->Activity(), &serverproto::PlayerActivity::definition_id);
        if (held == activities.end()) {
            continue;
        }
        held->set_current_value(std::max(held->current_value(), held->required_value()));
        ClaimActivityRequest claim;
        claim.set_definition_id(skipped->Activity());
        // A choice is numbered from 1 in the claim, from 0 in the step.
        if (!held->reward_choices().empty()) {
            const int index = std::clamp<int>(skipped->RewardIndex(), 0, held->reward_choices_size() - 1);
            claim.set_reward_choice(static_cast<uint64_t>(index + 1));
        }
        AnswerOnTheWay<ClaimActivityRequest, ClaimActivityResponse>(world, "claim_activity", claim);
    }
}

/// Withdraws the tips that the tutorial still had to give, and brings those that follow it. What each of
/// those tips would have led the player through is done for them: its battles won, its packs given, its units
/// and spells unlocked, trained and geared, and its activities claimed. A tip that was given already was
/// followed by the player, who did its steps themselves. A tutorial is skipped once: the skip is no longer
/// offered afterwards.
void SkipTutorial(World& world, const SkipTutorialRequest&, SkipTutorialResponse&) {
    const Gamedata::TutorialSkipInfo& info = OrEmpty(world.Constants().TutorialSkipInfo());
    CallOutUnless(Saturating::Cast<int64_t>(world.Player().level()) <= info.AllowSkippingUntilLevel(),
                  BadRequest, "past the levels that may skip the tutorial");
    CallOutUnless(!Lists::Contains(world.Player().disabled_features(), SKIP_FEATURE), BadRequest,
                  "the tutorial has been skipped already");

    for (const Gamedata::SkippableMessage* step : List(info.ToSkip())) {
        if (!IsTipStillToGive(world, step->Message())) {
            continue;
        }
        SkipBattles(world, *step);
        GiveStorePacks(world, *step);
        GiveUnitsAndSpells(world, *step);
        CompleteActivities(world, *step);
    }

    auto& unlocked = *world.Player().mutable_unlocked_contextual_message_group_ids();
    const auto isSkipped = [&world](uint64_t id) { return IsSkippedWithTheTutorial(world, id); };
    unlocked.erase(std::remove_if(unlocked.begin(), unlocked.end(), isSkipped), unlocked.end());
    for (const uint64_t id : List(info.MessagesToShow())) {
        if (!Lists::Contains(unlocked, id)) {
            unlocked.Add(id);
        }
    }

    world.Player().add_disabled_features(SKIP_FEATURE);
    DisabledFeatureUpdated update;
    DisabledFeatureUpdatedEntry& entry = *update.add_updated_features();
    entry.set_feature_index(SKIP_FEATURE);
    entry.set_is_disabled(true);
    world.Push(DISABLED_FEATURE_UPDATED_DYNAMIC_MESSAGE, update);
}
SANDBOX_CHANGE("skip_tutorial", SkipTutorial);

}  // namespace

bool IsPassedOverBySkip(World& world, uint64_t groupId) {
    return Lists::Contains(world.Player().disabled_features(), SKIP_FEATURE) &&
           IsSkippedWithTheTutorial(world, groupId);
}

}  // namespace Taviolo::Sandbox
