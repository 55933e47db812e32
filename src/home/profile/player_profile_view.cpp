/*
 * Puts a player's record on screen and turns taps into DPlayerProfileAction dispatches, which the
 * controller answers. ViewAssetLoaded wires the buttons and rows; SetPlayer then fills most of the
 * page, and the other setters add rank, club and benefits. Some of them build on each other
 * through the active state of scene objects, so SetPlayer has to come before SetPvpData. The view
 * keeps the record it was given, and the benefits toggle writes to it. TickUpdate runs the
 * countdowns of the benefits block chosen last.
 */
#include "home/profile/player_profile_view.h"

#include <algorithm>
#include <map>

#include "engine/animation/particles/particle_system.h"
#include "engine/core/saturating.h"
#include "engine/text/literal_text.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "events/season_pass/preview/passport_season_upgrade_preview_controller.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/input/ui_input_squish.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/profile_actions.h"
#include "home/profile/player_profile_squad_list_item.h"
#include "home/profile/player_profile_trophy_list_item.h"
#include "home/widgets/player_rank_sprite_lookup.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/widgets/player_xp_container.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/model/club_domain_controller.h"
#include "social/club/model/club_extensions.h"

namespace Taviolo {

REGISTER_VIEW(PlayerProfileView);

using Type = DPlayerProfileAction::Type;
using ItemType = Gamedata::InventoryItemType;

constexpr std::string_view RANK_NONE_KEY = "PLAYER_PROFILE_PVP_RANK_NONE";
constexpr std::string_view SHOWCASE_EMPTY_KEY = "PLAYER_PROFILE_SHOWCASE_EMPTY";
constexpr std::string_view TROPHIES_EMPTY_KEY = "PLAYER_PROFILE_TROPHIES_EMPTY";

// The expiry texts and the expired text are opposites, so exactly one side is enabled. A label
// that the template lacks is skipped.
void PlayerProfileView::BenefitLabels::SetExpiryVisible(bool isExpiryVisible) const {
    for (const Ref<Label>& label : {ExpiryLabel, ExpiresInDescLabel}) {
        if (label) {
            label->SetEnabled(isExpiryVisible);
        }
    }
    if (ExpiredLabel) {
        ExpiredLabel->SetEnabled(!isExpiryVisible);
    }
}

// The type travels as an int and is cast back here, so callers must pass a value that came from
// Type.
void PlayerProfileView::Send(int type) const {
    _dispatchSystem->Dispatch(DPlayerProfileAction{static_cast<Type>(type)});
}

void PlayerProfileView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    auto& fields = Fields();
    fields.PlayerXpContainer->Initialize(WidgetDependencies());
    fields.PlayerXpContainer->SetOpensProfile(false);
    const auto send = [this](Type type) {
        return Action{this, [this, type] { Send(static_cast<int>(type)); }};
    };
    fields.UsernameAvatarEditButton->Clicked.Add(send(Type::Edit));
    fields.AvatarButton->Clicked.Add(send(Type::Edit));
    fields.ClubButton->Clicked.Add(send(Type::GoToClub));
    fields.AddFriendButton->Clicked.Add(send(Type::AddFriend));
    // Both blocks are wired although one shows at a time, as it is not yet known here whose
    // profile this is. Their badges are optional in the template.
    for (const ActiveBenefits* benefits :
         {&fields.ActiveBenefitsLocalPlayer, &fields.ActiveBenefitsRemotePlayer}) {
        if (benefits->VIPBadgeButton) {
            benefits->VIPBadgeButton->Clicked.Add(send(Type::ShowVip));
        }
        if (benefits->PassportBadgeButton) {
            benefits->PassportBadgeButton->Clicked.Add({this, &PlayerProfileView::PassportBadgeClicked});
        }
    }
    // The list calls the second callback to set up a row and the first to fill it for an index.
    // Rows are filled from _ownedTrophies, which SetPlayer builds.
    fields.TrophyScrollRect->Initialize<PlayerProfileTrophyListItem>(
        {this, &PlayerProfileView::BindTrophyRow}, {this, &PlayerProfileView::InitializeTrophyRow});
    for (const Ref<PlayerProfileSquadListItem>& squad : fields.Squads) {
        squad->Initialize(WidgetDependencies());
    }
    // The pool starts full at each load; InitializeTrophyRow takes from its front.
    _renderTextures.assign(fields.RenderTextures.begin(), fields.RenderTextures.end());
}

void PlayerProfileView::ViewShuttingDown() {
    // The view can shut down before its fields exist. The registries and timers below are released
    // in either case.
    if (HasFields()) {
        auto& fields = Fields();
        fields.PlayerXpContainer->Shutdown();
        for (const Ref<Button>& button : {fields.UsernameAvatarEditButton, fields.AvatarButton,
                                          fields.ClubButton, fields.AddFriendButton}) {
            button->Clicked.Clear();
        }
        // This button gets its handler in SetUpClubInvite, not with the others, but is cleared
        // here all the same.
        if (fields.InviteToClubButton) {
            fields.InviteToClubButton->Clicked.Clear();
        }
        for (const ActiveBenefits* benefits :
             {&fields.ActiveBenefitsLocalPlayer, &fields.ActiveBenefitsRemotePlayer}) {
            for (const Ref<Button>& button : {benefits->VIPBadgeButton, benefits->PassportBadgeButton}) {
                if (button) {
                    button->Clicked.Clear();
                }
            }
        }
        if (fields.BenefitsVisibleToggle) {
            fields.BenefitsVisibleToggle->Shutdown();
        }
        for (const Ref<PlayerProfileSquadListItem>& squad : fields.Squads) {
            squad->Shutdown();
        }
        fields.TrophyScrollRect->Shutdown();
    }
    _assetRegistry->Unload();
    _passImageRegistry->Unload();
    _rankIconRegistry->Unload();
    _vipTimerLabel = nullptr;
    _passportTimerLabel = nullptr;
    // This points into the fields, so it must not outlive them; TickUpdate takes null as nothing
    // to count down.
    _currentPlayerBenefits = nullptr;
    AStandardView::ViewShuttingDown();
}

// Can run again on the same view when the record has been read anew, so what it gathers is rebuilt
// from nothing. It leaves the squad rows and the trophy root switched on or off, and later methods
// read that state.
void PlayerProfileView::SetPlayer(const Message<Serverproto::Player>& player) {
    _player = player;
    ShowsToActOn("player", player->id());
    auto& fields = Fields();
    fields.PlayerXpContainer->SetPlayer(player);
    TextUtil::SetNumber(fields.CollectionPowerLabel, player->collection_power());
    fields.PlayerIDLabel->SetText(PlayerExtensions::CreatePrettyPlayerIdString(player));
    // Owned against obtainable: 12 units held with 40 definitions obtainable shows 12 of 40.
    TextUtil::SetFraction(fields.CharacterCountLabel, player->unit_inventory_size(),
                          _gamedataDC->GetObtainableUnitDefinitions().size());
    TextUtil::SetFraction(fields.SpellCountLabel, player->spell_inventory_size(),
                          _gamedataDC->GetObtainableSpellDefinitions().size());

    uint64_t pins = 0;
    _ownedTrophies.clear();
    for (const Serverproto::InventoryItem& owned : player->item_inventory()) {
        // The inventory can list an item with a count of 0, which is not owned and counts neither
        // as a pin nor as a trophy.
        if (owned.count() < 1) {
            continue;
        }
        const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(owned.id());
        // An id that the game data does not know has no type to sort it by, so it is left out.
        if (item == nullptr) {
            continue;
        }
        switch (item->Type()) {
            case ItemType::AchievementPin:
            case ItemType::LimitedPin:
            case ItemType::SeasonalPassportPin:
                // Counts kinds of pin, not copies: a pin held three times adds 1.
                ++pins;
                break;
            case ItemType::ProfileTrophy:
                _ownedTrophies.push_back(item);
                break;
            default:
                break;
        }
    }
    TextUtil::SetNumber(fields.PinCountLabel, pins);
    // Trophies with an equal sort value keep their inventory order: values 2, 1, 2 become 1 and
    // then the two 2s as they came.
    std::ranges::stable_sort(_ownedTrophies, {},
                             [](const Gamedata::InventoryItem* item) { return item->ProfileTrophySort(); });
    fields.TrophyRoot->SetActive(!_ownedTrophies.empty());
    TextUtil::SetNumberInFormatString(fields.TrophyTitleLabel, _lm->Localize("PLAYER_PROFILE_TROPHY_TITLE"),
                                      _ownedTrophies.size());
    // Comes after the sort, since rows are bound by their index in _ownedTrophies.
    fields.TrophyScrollRect->SetDataCount(static_cast<int>(_ownedTrophies.size()), true);

    // IsVip speaks of the local player, so the record must be that player's own before the answer
    // can be used for it.
    fields.VipImage->GetSceneObject()->SetActive(player == _playerDc->Player() && _playerDc->IsVip());
    fields.ClubRole->SetText(_lm->Localize(ClubExtensions::GetLocalizationKey(player->club_role())));

    // Squads name their units by definition id, so the inventory is indexed by it once for all
    // rows. Should two units share a definition, the later one stays.
    std::map<uint64_t, Message<Serverproto::Unit>> units;
    for (const Serverproto::Unit& unit : player->unit_inventory()) {
        units[unit.definition_id()] = Share(unit);
    }
    std::map<uint64_t, Message<Serverproto::Spell>> spells;
    for (const Serverproto::Spell& spell : player->spell_inventory()) {
        spells[spell.definition_id()] = Share(spell);
    }
    for (const Ref<PlayerProfileSquadListItem>& row : fields.Squads) {
        const auto& selections = player->squad_selections();
        const auto squad =
            std::ranges::find_if(selections, [&row](const Serverproto::PlayerSquadSelection& s) {
                // A selection without units is passed over, so a mode that has only such
                // selections hides its row.
                return s.game_mode() == static_cast<int32_t>(row->Mode()) && !s.unit_ids().empty();
            });
        if (squad == selections.end()) {
            row->GetSceneObject()->SetActive(false);
            continue;
        }
        std::vector<Message<Serverproto::Unit>> squadUnits;
        for (const uint64_t id : squad->unit_ids()) {
            // An id that is not in the inventory is dropped and the rest move up: of 7, 8 and 9
            // with 8 missing, the row gets 7 and 9.
            if (const auto found = units.find(id); found != units.end()) {
                squadUnits.push_back(found->second);
            }
        }
        std::vector<Message<Serverproto::Spell>> squadSpells;
        for (const uint64_t id : squad->spell_ids()) {
            if (const auto found = spells.find(id); found != spells.end()) {
                squadSpells.push_back(found->second);
            }
        }
        row->SetData(squadUnits, squadSpells);
        row->GetSceneObject()->SetActive(true);
    }

    // The sprite lookup takes a 32-bit rank. A larger one is held at 2147483647 rather than
    // wrapping to a negative number.
    const auto kothRank = Saturating::Cast<int32_t>(player->koth_rank());
    // Without a config or a sprite for this rank, both icons keep what they had.
    if (const Ref<Sprite> sprite =
            fields.KothRankConfig ? fields.KothRankConfig->GetRankSprite(kothRank) : nullptr) {
        fields.KothRankIcon->SetSprite(sprite);
        fields.KothSquadIcon->SetSprite(sprite);
    }
    // A rank of 0 means unranked and is shown as words.
    if (player->koth_rank() != 0) {
        TextUtil::SetNumber(fields.KothRank, player->koth_rank());
    } else {
        fields.KothRank->SetText(_lm->Localize(RANK_NONE_KEY));
    }
    // Must come last, as it reads the trophy root and the rows set above.
    ShowShowcaseIfEmpty();
}

// Called from SetPlayer and again from SetPvpData, which may hide a squad row and so change the
// wording.
void PlayerProfileView::ShowShowcaseIfEmpty() {
    SerializedFields& fields = Fields();
    const bool showsASquad = std::ranges::any_of(
        fields.Squads,
        [](const Ref<PlayerProfileSquadListItem>& row) { return row->GetSceneObject()->IsActiveSelf(); });
    fields.ShowcaseEmptyRoot->SetActive(!fields.TrophyRoot->IsActiveSelf());
    // The text shows only without trophies. With a squad in view it speaks of the missing trophies
    // alone; with none it says that the whole showcase is empty.
    fields.ShowcaseEmptyLabel->SetText(_lm->Localize(showsASquad ? TROPHIES_EMPTY_KEY : SHOWCASE_EMPTY_KEY));
}

// Gives the first row of that mode, or null when the template has none, which callers must allow
// for.
Ref<PlayerProfileSquadListItem> PlayerProfileView::SquadRow(Gamedata::GameMode mode) const {
    for (const Ref<PlayerProfileSquadListItem>& row : Fields().Squads) {
        if (row->Mode() == mode) {
            return row;
        }
    }
    return nullptr;
}

void PlayerProfileView::SetPvpData(const Gamedata::PvpRank* currentSeasonRank, uint64_t currentSeasonScore,
                                   const Gamedata::PvpRank* highestRank) {
    auto& fields = Fields();
    // A season without a score hides the arena's squad; a score does not bring back a row that has no squad
    // to show, which would stand empty.
    if (const auto row = SquadRow(Gamedata::GameMode::GAME_MODE_PVP)) {
        row->GetSceneObject()->SetActive(currentSeasonScore != 0 && row->GetSceneObject()->IsActiveSelf());
    }
    // Hiding the arena's row may have removed the last squad, so the choice of text is made again.
    ShowShowcaseIfEmpty();
    // Without a rank or an icon name nothing is loaded, and the two images stay as they are.
    if (currentSeasonRank && !Str(currentSeasonRank->Icon()).empty()) {
        AssetUtil::LoadTextureAssetIntoRawImages(Str(currentSeasonRank->Icon()), _rankIconRegistry, 1.0f,
                                                 {fields.PvpSquadIcon, fields.PvpRankIcon});
    }
    // A score of 0 shows both ranks as none, whatever highestRank holds: with 0 this season and an
    // earlier best of 3000, neither label names a rank.
    if (currentSeasonScore == 0) {
        fields.PvpRank->SetText(_lm->Localize(RANK_NONE_KEY));
        fields.PvpHighestRank->SetText(_lm->Localize(RANK_NONE_KEY));
        TextUtil::SetNumber(fields.PvpScore, 0);
        return;
    }
    // A missing rank and a rank without a name key both fall back to the text for no rank, so the
    // labels are never left blank for want of a key.
    const auto rankName = [this](const Gamedata::PvpRank* rank) {
        const std::string_view key = rank ? Str(rank->RankNameKey()) : std::string_view{};
        return _lm->Localize(key.empty() ? RANK_NONE_KEY : key);
    };
    fields.PvpRank->SetText(rankName(currentSeasonRank));
    fields.PvpHighestRank->SetText(rankName(highestRank));
    TextUtil::SetNumber(fields.PvpScore, currentSeasonScore);
}

void PlayerProfileView::SetClub(const std::string& clubName, const Gamedata::InventoryItem* clubAvatar) {
    auto& fields = Fields();
    fields.ClubImage->SetColor(Color::White());
    AssetUtil::LoadTextureAssetIntoRawImage(clubAvatar ? Str(clubAvatar->Icon()) : std::string_view{},
                                            _assetRegistry, fields.ClubImage, 1.0f, nullptr, true);
    fields.ClubName->SetText(LiteralText(clubName));
    // SetClubEmpty turns off both of these on the same button, so both are turned on again.
    fields.ClubButton->SetEnabled(true);
    fields.ClubButton->SetInteractable(true);
}

void PlayerProfileView::SetClubEmpty() {
    auto& fields = Fields();
    fields.ClubName->SetText(_lm->Localize("PLAYER_PROFILE_NO_CLUB"));
    fields.ClubButton->SetInteractable(false);
    // With no club it only shows that, which its name says: it is a row, not a button, and takes no tap.
    fields.ClubButton->SetEnabled(false);
    for (const Ref<SceneObject>& object : fields.ClubVisibilityGroup) {
        object->SetActive(false);
    }
}

void PlayerProfileView::SetClubDonations(uint64_t lifetimeDonations) {
    TextUtil::SetNumber(Fields().ClubDonations, lifetimeDonations);
}

void PlayerProfileView::SetIsLocalPlayer(bool isLocalPlayer) {
    auto& fields = Fields();
    // XP progress is shown for the local player's own profile alone.
    fields.PlayerXpContainer->ShowXpProgress(isLocalPlayer);
    // Only the player's own name and avatar open the edit: another player's take no tap.
    fields.UsernameAvatarEditButton->SetInteractable(isLocalPlayer);
    fields.AvatarButton->SetInteractable(isLocalPlayer);
    fields.UsernameAvatarEditIcon->SetActive(isLocalPlayer);
}

void PlayerProfileView::SetCanChallengeKoth(bool canChallenge,
                                            std::optional<Gamedata::GameMode> targetGameMode) {
    // Both the permission and a mode are needed, and the mode must have a row. Otherwise the
    // target is null, which matches no row, and every challenge button is hidden.
    const Ref<PlayerProfileSquadListItem> target =
        canChallenge && targetGameMode ? SquadRow(*targetGameMode) : nullptr;
    for (const Ref<PlayerProfileSquadListItem>& row : Fields().Squads) {
        // Goes through all rows, so that a button shown for an earlier target is hidden again.
        row->ShowChallengeButton(row == target);
    }
}

void PlayerProfileView::ShowFriendInvite(bool show) {
    Fields().AddFriendButton->GetSceneObject()->SetActive(show);
}

void PlayerProfileView::SetActiveBenefitsVisible(bool isVisible) {
    // The controller calls this when a change has failed, after putting the record back, so that
    // toggle and record agree again.
    if (const Ref<ToggleEx>& toggle = Fields().BenefitsVisibleToggle) {
        toggle->SetToggleIsOn(isVisible, false);
    }
}

void PlayerProfileView::AvatarChanged() {
    // The action can arrive while the view has no fields, and the effect is optional in the
    // template.
    if (HasFields() && Fields().AvatarChangedVfx) {
        Fields().AvatarChangedVfx->Play();
    }
}

// Finds the pass of the running season that the player owns, or null without a season or a pass.
// Platinum is asked first, so a player who owns both passes is shown with platinum.
const Gamedata::InventoryItem* PlayerProfileView::PassItem(const Serverproto::Player& player) const {
    const auto season = _passportSeasonUtility->GetCurrentActivePassportSeason();
    if (season == nullptr) {
        return nullptr;
    }
    const auto owns = [&player](uint64_t itemId) {
        return std::ranges::any_of(player.item_inventory(), [itemId](const Serverproto::InventoryItem& item) {
            return item.id() == itemId && item.count() > 0;
        });
    };
    // An id of 0 stands for no such pass in the season, and is not looked up in the inventory.
    if (season->PlatinumPassportItem() != 0 && owns(season->PlatinumPassportItem())) {
        return _gamedataDC->GetInventoryItem(season->PlatinumPassportItem());
    }
    if (season->PassportItem() != 0 && owns(season->PassportItem())) {
        return _gamedataDC->GetInventoryItem(season->PassportItem());
    }
    return nullptr;
}

// Sets up the local block in a fixed order: the block to show, its badges, the toggle, then the
// countdowns. It can run again for a newer record, and the timers are then made anew.
void PlayerProfileView::SetLocalPlayerActiveBenefitsData(const Message<Serverproto::Player>& player) {
    auto& fields = Fields();
    fields.ActiveBenefitsLocalPlayer.Root->SetActive(true);
    fields.ActiveBenefitsRemotePlayer.Root->SetActive(false);
    _currentPlayerBenefits = &fields.ActiveBenefitsLocalPlayer;
    const Gamedata::InventoryItem* pass = player ? PassItem(*player) : nullptr;
    // VIP must end later than the synced time; one that ends at this very moment is over.
    const bool isVip = player && Chronos::FromServerTimestampS(player->vip_expire_timestamp()) >
                                     Chronos::SyncedRealTimeUtc();
    // Must run before the timers are made: it enables or disables the expiry labels, and the
    // timers get an end time only where their label is enabled.
    LayOutBenefits(fields.ActiveBenefitsLocalPlayer, pass != nullptr, pass ? Str(pass->Icon()) : "", isVip);
    if (const Ref<ToggleEx>& toggle = fields.BenefitsVisibleToggle) {
        // With neither a pass nor VIP there is nothing to hide from others, so the toggle goes
        // away.
        toggle->GetSceneObject()->SetActive(pass != nullptr || isVip);
        toggle->Initialize(player ? player->are_active_benefits_visible() : true,
                           {this,
                            [this](bool isOn) {
                                if (_player) {
                                    // The record is written before the action is sent, because the
                                    // controller reads the new value from it. The other way round,
                                    // it would send the old one.
                                    _player->set_are_active_benefits_visible(isOn);
                                }
                                Send(static_cast<int>(Type::SetActiveBenefitsVisibility));
                            }},
                           _lm);
    }
    const ActiveBenefits& benefits = fields.ActiveBenefitsLocalPlayer;
    if (benefits.VIPBadgeLabels.ExpiryLabel) {
        _vipTimerLabel = New<TimerLabel>(benefits.VIPBadgeLabels.ExpiryLabel, WidgetDependencies());
        if (benefits.VIPBadgeLabels.ExpiryLabel->IsEnabled() && player) {
            _vipTimerLabel->SetExpireTimeUtc(Chronos::FromServerTimestampS(player->vip_expire_timestamp()));
        }
    }
    if (benefits.PassportLabels.ExpiryLabel) {
        _passportTimerLabel = New<TimerLabel>(benefits.PassportLabels.ExpiryLabel, WidgetDependencies());
        // The pass has no end of its own: it counts down to the end of the season, where VIP
        // counts down to the player's timestamp.
        const auto season = _passportSeasonUtility->GetCurrentActivePassportSeason();
        if (benefits.PassportLabels.ExpiryLabel->IsEnabled() && season) {
            _passportTimerLabel->SetExpireTimeUtc(PassportSeasonUtility::GetEndTimeUtc(season));
        }
    }
}

// Fills the other block, for somebody else's record. It makes no countdown timers, so only the
// badges and labels are set.
void PlayerProfileView::SetRemotePlayerActiveBenefitsData(const Message<Serverproto::Player>& player,
                                                          bool isClubMate) {
    auto& fields = Fields();
    fields.ActiveBenefitsLocalPlayer.Root->SetActive(false);
    fields.ActiveBenefitsRemotePlayer.Root->SetActive(true);
    _currentPlayerBenefits = &fields.ActiveBenefitsRemotePlayer;
    // Whether a player may be asked into the club has nothing to do with the benefits that they show.
    SetUpClubInvite(player, isClubMate);
    // The block was switched on above and goes off again for a player who hides the benefits.
    // TickUpdate then stops at its inactive root.
    if (!player || !player->are_active_benefits_visible()) {
        fields.ActiveBenefitsRemotePlayer.Root->SetActive(false);
        return;
    }
    const Gamedata::InventoryItem* pass = nullptr;
    // A missing season is logged but does not end the method, since VIP does not depend on it and
    // is still shown.
    if (_passportSeasonUtility->GetCurrentActivePassportSeason() == nullptr) {
        Log::Error(LogCategory::Gamedata, "No Active Passport Season");
    } else {
        pass = PassItem(*player);
    }
    const bool isVip =
        Chronos::FromServerTimestampS(player->vip_expire_timestamp()) > Chronos::SyncedRealTimeUtc();
    LayOutBenefits(fields.ActiveBenefitsRemotePlayer, pass != nullptr, pass ? Str(pass->Icon()) : "", isVip);
}

void PlayerProfileView::SetUpClubInvite(const Message<Serverproto::Player>& player, bool isClubMate) {
    const Ref<Button>& invite = Fields().InviteToClubButton;
    if (!invite) {
        return;
    }
    const auto& local = _playerDc->Player();
    // All of it must hold: both records exist, the local player's role may invite, and the other
    // player is neither in the club nor invited. isClubMate adds what the opener of the profile
    // knows about membership.
    const bool canInvite = player && local && ClubExtensions::AllowsSendingInvites(local->club_role()) &&
                           !_clubDc->IsPlayerInClubOrInvited(player->id()) && !isClubMate;
    invite->GetSceneObject()->SetActive(canInvite);
    // Cleared before adding, or a second call would make one tap send two invitations.
    invite->Clicked.Clear();
    if (canInvite) {
        invite->Clicked.Add({this, [this] { Send(static_cast<int>(Type::SendClubInvite)); }});
    }
}

// Shared by both blocks. It places the badges from the left-over anchors, and sets the labels so
// that each benefit shows either its expiry or that it has expired.
void PlayerProfileView::LayOutBenefits(const ActiveBenefits& benefits, bool showPassport,
                                       std::string_view passImage, bool isVip) {
    const auto place = [&benefits](const Ref<Button>& button, size_t anchor) {
        // A block with too few anchors leaves the badge where the template put it.
        if (anchor < benefits.BadgePosAnchors.size()) {
            button->GetRectTransform()->SetAnchoredPosition(
                benefits.BadgePosAnchors[anchor]->AnchoredPosition());
        }
    };
    if (benefits.VIPBadgeButton) {
        benefits.VIPBadgeButton->GetSceneObject()->SetActive(isVip);
        place(benefits.VIPBadgeButton, 0);
    }
    benefits.VIPBadgeLabels.SetExpiryVisible(isVip);
    if (const Ref<Button>& button = benefits.PassportBadgeButton) {
        button->GetSceneObject()->SetActive(showPassport);
        if (showPassport) {
            AssetUtil::LoadTextureAssetIntoRawImage(passImage, _passImageRegistry, benefits.PassportImage,
                                                    1.0f, nullptr, true);
            // Gold leaves nothing to upgrade to, so the badge neither takes a tap nor moves under
            // one. PassportBadgeClicked makes the same check.
            if (_passportSeasonUtility->IsPlayerGoldForCurrentPassportSeason()) {
                button->SetInteractable(false);
                if (const auto squish = button->GetSceneObject()->GetComponent<UiInputSquish>()) {
                    squish->SetEnabled(false);
                }
            }
        }
        // The pass stands second beside a VIP badge and moves up to the first place without one,
        // so there is no gap.
        place(button, isVip ? 1 : 0);
    }
    benefits.PassportLabels.SetExpiryVisible(showPassport);
    if (benefits.NoBenefitsRoot) {
        benefits.NoBenefitsRoot->SetActive(!isVip && !showPassport);
    }
}

void PlayerProfileView::PassportBadgeClicked() {
    if (_passportSeasonUtility->IsPlayerGoldForCurrentPassportSeason()) {
        return;
    }
    // One id goes into both the logged event and the popup's context, so that what the popup does
    // can be matched to this tap.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::optional<uint64_t> season = _passportSeasonUtility->GetCurrentActivePassportSeasonId();
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{
        .ReferenceId = referenceId,
        .Name = season ? std::to_string(*season) : std::string{},
        .St1 = "PROG",
        .St2 = "BTN_PASSHOLDER_UPGRADE",
        .St3 = "PASSHOLDER",
    });
    const auto active = _passportSeasonUtility->GetCurrentActivePassportSeason();
    // Decides which level the popup offers: gold to an owner of platinum, platinum to everyone
    // else, also when no season is running. Owners of gold have left above.
    const bool ownsPlatinum = active && active->PlatinumPassportItem() != 0 &&
                              _playerDc->GetItemCount(active->PlatinumPassportItem()) > 0;
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<PassportSeasonUpgradePreviewController>(),
        New<PassportSeasonUpgradePreviewController::Context>(
            ownsPlatinum ? PassportSeasonOwnershipLevel::Gold : PassportSeasonOwnershipLevel::Platinum,
            referenceId)});
}

void PlayerProfileView::TickCountdown(const Ref<TimerLabel>& countdown, const BenefitLabels& labels) {
    // Once the expiry label is disabled this check ends every later tick, so the switch to the
    // expired text below happens once.
    if (!countdown || !countdown->IsVisible() || !labels.ExpiryLabel || !labels.ExpiryLabel->IsEnabled()) {
        return;
    }
    if (!countdown->HasExpiredRecently()) {
        countdown->TickUpdate();
        return;
    }
    countdown->Show(false);
    // Only the labels change here; the badge stays until the benefits are laid out again.
    labels.SetExpiryVisible(false);
}

void PlayerProfileView::TickUpdate() {
    // The timers belong to the current block, so nothing is counted while that block is hidden or
    // not yet chosen.
    if (!HasFields() || !_currentPlayerBenefits || !_currentPlayerBenefits->Root->IsActiveSelf()) {
        return;
    }
    TickCountdown(_vipTimerLabel, _currentPlayerBenefits->VIPBadgeLabels);
    TickCountdown(_passportTimerLabel, _currentPlayerBenefits->PassportLabels);
}

void PlayerProfileView::InitializeTrophyRow(const Ref<PlayerProfileTrophyListItem>& row) {
    Ref<RenderTexture> texture;
    // Textures go to the rows in the order they are set up, one each. With four textures and six
    // rows, the last two get null and show their names alone.
    if (!_renderTextures.empty()) {
        texture = _renderTextures.front();
        _renderTextures.pop_front();
    }
    row->Initialize(WidgetDependencies(), texture, Fields().TrophyLayoutGrp);
}

void PlayerProfileView::BindTrophyRow(const Ref<PlayerProfileTrophyListItem>& row, int index) {
    // An index outside the list leaves the row as it is.
    if (index >= 0 && static_cast<size_t>(index) < _ownedTrophies.size()) {
        row->SetData(_ownedTrophies[static_cast<size_t>(index)]);
    }
}

}  // namespace Taviolo
