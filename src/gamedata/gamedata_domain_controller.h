#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/model/battle_unit_ownership.h"
#include "engine/core/color.h"
#include "framework/logging/log.h"
#include "gamedata/tables.h"
#include "pve/model/campaign_address.h"

namespace Tessark {
class DispatchSystem;
enum class GameLanguage;
}  // namespace Tessark

namespace Taviolo {

class IAadcStatus;
struct GamedataIndexes;

/// Answers every question about the static game data, with the player's variants laid over it.
///
/// A lookup by id that misses logs an error and gives null: test the result, or pass it to `Require`. Tables
/// and texts stay valid while the app runs. Lists are the controller's own, refilled by each load. Lookups
/// that need the constants throw before the first load.
class GamedataDomainController final : public Object, public Loggable<LogCategory::Gamedata> {
public:
    template <class Table>
    using Tables = std::vector<const Table*>;

    /// A view of the ids in a vector or in a message's repeated field.
    struct Ids : std::span<const uint64_t> {
        Ids() = default;
        Ids(const std::vector<uint64_t>& ids) : span(ids) {}
        Ids(const google::protobuf::RepeatedField<uint64_t>& ids) : span(ids.data(), ids.size()) {}
    };

    struct UnitAndSkin {
        const Gamedata::Unit* UnitDef;
        const Gamedata::UnitSkin* Skin;
    };

    static constexpr uint64_t INVALID_CONTENT_ID = 0;
    static constexpr int MAX_BATTLE_NODE_STARS = 3;
    /// What the caps and limits of items are when there is none.
    static constexpr uint32_t NO_LIMIT = std::numeric_limits<uint32_t>::max();

    GamedataDomainController();
    ~GamedataDomainController() override;

    void Initialize() {}
    void Shutdown() {}

    /// Rebuilds every lookup and dispatches `DGamedataDomainLoadedAction`. Later variants win over earlier
    /// ones. Throws when the base data has no constants, and leaves the lookups as they were.
    void SetGamedata(const Gamedata::StaticGamedata* gamedata, Ids variantIds = {});

    // Single tables: null before the first load, or when the data has none.

    const Gamedata::Constants* GetConstants() const;
    const Gamedata::RaidConstants* GetRaidConstants() const;
    const Gamedata::LimitedTimeArenaConstants* GetLimitedTimeArenaConstants() const;
    const Gamedata::VipPerks* GetVipPerks() const;

    // The same for code that cannot do without them: these throw instead.

    const Gamedata::Constants& Constants() const;
    const Gamedata::CurrencyIds& CurrencyIds() const;
    const Gamedata::EnergyIds& EnergyIds() const;

    // Units

    const Gamedata::Unit* GetUnitDefinition(uint64_t contentId, bool logError = true) const;
    bool IsUnitObtainable(uint64_t contentId) const;
    /// The units that are obtainable and not hidden.
    const Tables<Gamedata::Unit>& GetObtainableUnitDefinitions() const;
    Tables<Gamedata::Unit> GetObtainableUnitDefinitionsRandomly() const;
    int GetObtainableUnitCount() const;
    std::optional<uint64_t> TryGetUnitDefIdFromPromotionMaterial(uint64_t promotionMaterialId) const;
    /// Searches the obtainable units only.
    std::optional<UnitAndSkin> TryGetUnitSkinFromItemId(uint64_t unitSkinItemId) const;
    const Gamedata::UnitPromotionTable* GetUnitPromotionTable() const;
    const Gamedata::UnitTrainingTable* GetUnitTrainingTable() const;
    const Gamedata::GearSlotTable* GetGearSlotTable(uint64_t contentId) const;
    const Gamedata::StatProgressionTable* GetStatProgressionTable(uint64_t contentId) const;
    const Gamedata::UnitTierVisualDef* GetUnitVisualTierDef(uint64_t contentId) const;
    const Gamedata::UnitRecommendation* GetUnitRecommendation(uint64_t contentId) const;

    // Unit categories, of a definition or of a message's list of ids. The first of a type counts.

    const Gamedata::UnitCategory* GetUnitCategory(uint64_t contentId) const;
    const Gamedata::UnitCategory* GetUnitRole(const Gamedata::Unit* unitDef) const;
    const Gamedata::UnitCategory* GetUnitRole(Ids categoryIds) const;
    const Gamedata::UnitCategory* GetUnitAffinity(const Gamedata::Unit* unitDef) const;
    const Gamedata::UnitCategory* GetUnitAffinity(Ids categoryIds) const;
    /// 0 when the unit has no affinity.
    uint64_t GetUnitAffinityCategoryId(uint64_t unitDefId) const;
    const Gamedata::UnitCategory* GetUnitOriginCategory(const Gamedata::Unit* unitDef) const;
    Tables<Gamedata::UnitCategory> GetUnitPrimaryCategories(const Gamedata::Unit* unitDef) const;
    Tables<Gamedata::UnitCategory> GetUnitPrimaryCategories(Ids categoryIds) const;

    // Spells

    const Gamedata::Spell* GetSpellDefinition(uint64_t contentId, bool logError = true) const;
    const Gamedata::SpellCategory* GetSpellCategory(uint64_t contentId) const;
    const Gamedata::SpellCategory* GetSpellOriginCategory(const Gamedata::Spell* spellDef) const;
    /// The spells that are obtainable, hidden or not.
    const Tables<Gamedata::Spell>& GetObtainableSpellDefinitions() const;
    Tables<Gamedata::Spell> GetObtainableSpellDefinitionsRandomly() const;
    int GetObtainableSpellCount() const;
    std::optional<uint64_t> TryGetSpellDefIdFromPromotionMaterial(uint64_t promotionMaterialId) const;
    /// The first spell material in the spell's recipes; 0 when there is none.
    uint64_t GetSpellMaterialId(uint64_t spellId) const;
    uint64_t GetSpellPromotionMaterialItemIdForSpell(uint64_t spellDefId) const;
    uint64_t GetSpellPromotionMaterialItemIdForSpell(const Gamedata::Spell* spellDef) const;

    // Items

    const Gamedata::InventoryItem* GetInventoryItem(uint64_t contentId, bool logError = true) const;
    /// Smaller sorts first.
    int GetInventoryItemSortOrder(uint64_t itemId) const;
    /// The item's own cap, else its club's, else `NO_LIMIT`.
    uint32_t GetItemCap(uint64_t itemId) const;
    /// The club's cap for an item that the club holds, otherwise the item's own or `NO_LIMIT`.
    uint32_t GetItemCap(const Gamedata::InventoryItem* item) const;
    uint32_t GetClubItemMaxCount(uint64_t itemId) const;
    uint32_t GetClubItemPersonalDailyLimit(uint64_t itemId) const;
    /// Null for an item of another type.
    const Gamedata::InventoryItem* GetEmote(uint64_t contentId) const;
    /// The same, without logging a miss.
    const Gamedata::InventoryItem* TryGetEmote(uint64_t contentId) const;
    const Tables<Gamedata::InventoryItem>& GetEmotes() const;
    const Tables<Gamedata::InventoryItem>& GetLimitedPins() const;
    const Tables<Gamedata::InventoryItem>& GetSeasonalPassportPins() const;
    const Tables<Gamedata::PinPageCollection>& GetPinPageCollections() const;
    const Gamedata::ThaumarStoneCollection* GetThaumarStoneCollection(uint64_t contentId) const;
    const Tables<Gamedata::ThaumarStoneCollection>& GetAllThaumarStoneCollections() const;
    const Tables<Gamedata::CardProgressTracker>& GetCardProgressTrackers() const;

    // Campaigns. An address that names nothing gives null.

    const Gamedata::Campaign* GetCampaign(uint64_t campaignId) const;
    Tables<Gamedata::Campaign> GetAllCampaigns() const;
    const Gamedata::CampaignGroup* GetCampaignGroup(uint64_t contentId, bool logError = true) const;
    const Gamedata::CampaignMap* GetCampaignMap(uint64_t campaignId, int mapIndex) const;
    const Gamedata::CampaignNode* GetCampaignNode(uint64_t campaignId, int mapIndex, int nodeIndex) const;
    const Gamedata::BattleNode* GetCampaignBattleNode(uint64_t campaignId, int mapIndex, int nodeIndex,
                                                      int battleIndex) const;
    const Gamedata::BattleNode* GetCampaignBattleNode(const DCampaignAddress& address) const;
    const Gamedata::BattleNode* GetCampaignBattleNode(
        const Serverproto::CampaignIdentifier& identifier) const;
    Gamedata::GameMode GetGameMode(const DCampaignAddress& address) const;
    /// The following node, with the same battle index; the address itself at the campaign's end.
    DCampaignAddress GetNextNode(DCampaignAddress nodeAddress) const;
    /// The map's reward activity when this is the map's last node, otherwise 0.
    uint64_t GetCampaignNodeRewardPlayerActivityId(const DCampaignAddress& nodeAddress) const;
    int GetTotalCampaignStars(uint64_t campaignId) const;
    /// The preference that holds the last battle played in the campaign.
    static std::string GetPlayerPrefsKey(const Gamedata::Campaign* campaign);
    uint32_t GetHardCampaignRefreshCost(int numRefreshesAlreadyPurchased) const;

    // Battles and squads

    const Gamedata::BattleRestriction* GetBattleRestriction(uint64_t contentId) const;
    const Gamedata::BattleMessage* GetBattleMessage(uint64_t contentId) const;
    const Gamedata::AbilityEffect* GetAbilityEffect(uint64_t contentId) const;
    const Gamedata::Aura* GetAura(uint64_t contentId) const;
    const Gamedata::HudElement* GetHudElement(uint64_t contentId) const;
    /// Empty for a code without a text.
    std::string_view GetBattleAbilityFailureCodeLocKey(uint32_t failureCode) const;
    uint32_t GetSavedSquadsFreeCount() const;
    uint32_t GetSavedSquadsVipCount() const;

    // The ladders of the arena and of the hill

    const Gamedata::PvpRank* GetPvpRank(uint64_t contentId) const;
    Tables<Gamedata::PvpRank> GetSortedPvpRanks(bool lowestRankFirst) const;
    /// Null for a score below every rank.
    const Gamedata::PvpRank* GetPvpRankFromScore(uint64_t score) const;
    /// Lowest by number, so with `lowestRankFirst` the top of the hill comes first.
    Tables<Gamedata::KothRank> GetSortedKothRanks(bool lowestRankFirst) const;
    /// The bracket of a position on the hill; the last bracket is open-ended.
    const Gamedata::KothRank* GetKothReward(uint64_t position) const;

    // Clubs

    const Gamedata::ClubWar* GetClubWarDefinition(uint64_t contentId) const;
    const Gamedata::ClubSupportRequest* GetClubSupportRequest(
        Gamedata::ClubSupportRequestType requestType) const;
    uint32_t GetClubSupportRequestFulfillCooldownS() const;

    // Energy

    const Gamedata::EnergyConstants* GetEnergyConstants(uint64_t contentId) const;
    const Gamedata::EnergyConstants* GetEnergyConstantsFromEnergyId(uint64_t energyItemId) const;
    /// Null, logged, when the energy's ids map no such energy or its row is missing.
    const Gamedata::EnergyConstants* GetPveEnergyConstants() const;
    const Gamedata::EnergyConstants* GetGrandCampaignEnergyConstants() const;
    const Gamedata::EnergyConstants* GetExpeditionEnergyConstants() const;
    const Tables<Gamedata::EnergyConstants>& GetAllEnergyConstants() const;
    static const Gamedata::VipEnergyPerk* GetVIPBonusEnergy(const Gamedata::VipPerks* perks,
                                                            uint64_t energyId);

    // Rewards and the store

    const Gamedata::DailyReward* GetDailyReward(uint64_t contentId) const;
    const Gamedata::StreakReward* GetStreakReward(uint64_t contentId) const;
    /// Newest first.
    const Tables<Gamedata::PassportSeason>& GetPassportSeasons() const;
    const Gamedata::ShipmentNameMap* GetShipmentNameMap() const;
    /// Empty for a shipment without a name.
    std::string_view GetShipmentNameKey(uint64_t shipmentDefId) const;
    /// The special that is running now, if any.
    const Gamedata::OfferWallSpecial* GetOfferWallSpecial() const;
    const Gamedata::StampSet* GetStampSet(uint64_t contentId) const;
    uint32_t GetStampCountForType(Gamedata::StampType type) const;
    uint32_t StampsInfoWaitBeforeAutoSlide() const;

    // Features, guidance and links

    const Tables<Gamedata::LockableFeatureEntry>& GetLockableFeatures() const;
    const Gamedata::LockableFeatureEntry* GetLockableFeatureEntry(Gamedata::LockableFeature feature) const;
    /// Empty for a feature without one.
    std::string_view GetLockableFeatureShortDescriptionKey(Gamedata::LockableFeature feature) const;
    bool IsShowStampsFeature() const;
    bool IsShowAutoJoin() const;
    bool IsShowSocialPvpFeature() const;
    const Gamedata::ContextualMessageGroup* GetContextualMessageGroup(uint64_t contentId) const;
    const Tables<Gamedata::ContextualMessageGroup>& GetAllContextualMessageGroups() const;
    const Gamedata::IdfaExp* GetIdfaExp() const;
    std::string GetNewsletterUrl(GameLanguage language) const;

    // Display values

    /// Null, without a log line, for an id that has no colour.
    const Gamedata::Color* GetColorId(uint64_t id) const;
    /// White when the data has no tier colours. Tier 1 and below take the first; a tier past the list,
    /// however large, the last. Any integer type is taken as it is, so that a unit's 64-bit tier is never cut
    /// short.
    template <std::integral Tier>
    Color GetGearTierColor(Tier gearTier) const {
        return GetGearTierColorAt(std::cmp_less(gearTier, 1) ? 0 : static_cast<uint64_t>(gearTier) - 1);
    }
    /// `healthPercent` is a fraction of full health.
    Color GetHealthBarColor(float healthPercent) const;
    uint32_t GetNumOfPipsHealthBar(uint32_t maxHp, BattleUnitOwnership ownership) const;
    /// The most that `GetNumOfPipsHealthBar` gives, for any health.
    uint32_t GetMostPipsHealthBar() const;

private:
    void AddGamedata(const Gamedata::StaticGamedata& gamedata, bool clearExisting);
    void IndexUnits();
    void IndexSpells();
    void IndexPinsAndEmotes();
    void IndexLockableFeatures();
    void SortRanksAndSeasons();

    Color GetGearTierColorAt(uint64_t index) const;
    const Gamedata::EnergyConstants* GetEnergyConstantsOf(const Gamedata::EnergyIdMapping* energy) const;

    bool IsStampsFeatureKilled() const;
    bool IsStampsFeatureAgeGated() const;

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<IAadcStatus> _kelvoSdkController{this};
    std::unique_ptr<GamedataIndexes> _indexes;
};

}  // namespace Taviolo
