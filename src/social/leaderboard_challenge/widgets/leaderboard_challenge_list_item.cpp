/*
 * Fills one leaderboard row from an entry: texts, colours, reward slots, the tap and an effect for
 * the top places. Initialize must run first, since SetData uses the localization, game data and
 * dispatch objects it stores. SetData rewrites the whole row each time, so one row object can
 * serve many entries in turn. It also resets the button, so OverrideOnClick and TakeTaps only last
 * until the next SetData and have to be called after it.
 */
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_list_item.h"

#include "engine/text/literal_text.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/widgets/player_avatar.h"
#include "home/widgets/player_rank_sprite_lookup.h"
#include "player/widgets/inventory_item_list_item.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_actions.h"

namespace Taviolo {

REGISTER_TYPE(LeaderboardChallengeListItem);

void LeaderboardChallengeListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _lm = dependencies->LocManager();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _dispatch = dependencies->DispatchSystem();
    _playerAvatar->Initialize(dependencies);
    for (const Ref<InventoryItemListItem>& item : _items) {
        item->Initialize(dependencies, this);
    }
    _scoreLabel->SetText(_lm->Localize("LC_SCORE_LABEL"));
}

void LeaderboardChallengeListItem::SetData(const LeaderboardChallengeEntry& data, bool highlight, int index,
                                           const ItemCounts* items) {
    _target = data;
    _playerName->SetText(LiteralText(data.PrimaryName));
    // Handlers from the entry shown before are dropped first; otherwise one tap would run them as
    // well as the new one.
    _button->Clicked.Clear();
    _button->SetEnabled(true);
    // A row that names no one has nothing to open.
    _button->SetInteractable(!data.Id.empty());
    if (!data.Id.empty()) {
        // The handler reads _target when the tap comes, not when it is added, so it uses the entry
        // the row holds at that moment.
        _button->Clicked.Add({this, [this] {
                                  _dispatch->Dispatch(
                                      DLeaderboardChallengeShowTargetAction{_target.Id, _target.IsClub});
                              }});
    }
    _rank->GetSceneObject()->SetActive(data.Rank > 0);
    _rank->SetText(data.Rank > 0 ? _lm->Localize("LC_RANK", data.Rank) : _lm->Localize("LC_RANK_INVALID"));
    TextUtil::SetAbbreviatedNumberInFormatString(_points, _lm->Localize("LC_SCORE"), data.Score);
    _rankImage->SetSprite(_playerRankSpriteLookup ? _playerRankSpriteLookup->GetRankSprite(data.Rank)
                                                  : nullptr);
    _playerAvatar->SetData(data.AvatarId, data.FrameId);
    // The highlight wins over the stripes. Without it, rows 0, 2, 4 take the even colour and rows
    // 1, 3, 5 the odd one.
    _background->SetColor(highlight ? _highlightColor : index % 2 == 0 ? _evenColor : _oddColor);
    _playerClubMembershipElements->SetActive(!data.IsClub);
    _clubLeaderIcon->SetActive(data.IsClubLeader);
    _playerClubName->GetSceneObject()->SetActive(!data.SecondaryName.empty());
    _playerClubName->SetText(LiteralText(data.SecondaryName));
    _level->GetSceneObject()->SetActive(data.Level.has_value());
    if (_levelBadge) {
        _levelBadge->SetActive(data.Level.has_value());
    }
    if (data.Level) {
        _level->SetText(std::to_string(*data.Level));
    }
    // A score of zero shows no rewards even when the caller passes some, and RewardItems() is then
    // empty too.
    SetRewards(data.Score != 0 ? items : nullptr);
    SetRankEffect(data.Rank);
}

/// The slots show the list from its end, and the overflow counts what does not fit.
void LeaderboardChallengeListItem::SetRewards(const ItemCounts* items) {
    // The list is copied, so the row does not depend on the caller's vector after this call.
    _rewardItems = items != nullptr ? *items : ItemCounts{};
    const int count = static_cast<int>(_rewardItems.size());
    for (int slot = 0; slot < static_cast<int>(_items.size()); ++slot) {
        const bool shown = slot < count;
        _items[static_cast<size_t>(slot)]->GetSceneObject()->SetActive(shown);
        if (!shown) {
            continue;
        }
        // With 5 items and 3 slots, slot 0 shows item 4, slot 1 item 3 and slot 2 item 2; items 1
        // and 0 are left to the overflow label, which gets 2.
        const Message<Serverproto::ItemCount>& item = _rewardItems[static_cast<size_t>(count - 1 - slot)];
        if (item) {
            _items[static_cast<size_t>(slot)]->SetItem(_gamedataDC->GetInventoryItem(item->item_id(), false),
                                                       *item);
            _items[static_cast<size_t>(slot)]->ShowAlert(InventoryItemListItem::AlertType::None);
        }
    }
    const int surplus = count - static_cast<int>(_items.size());
    _moreItems->SetActive(surplus > 0);
    if (surplus > 0) {
        _moreItemsLabel->SetText(_lm->Localize("STORE_ITEM_CONTENT_PREVIEW_OVERFLOW", surplus));
    }
}

// Places count from 1 while RankVfx counts from 0, so place 1 uses entry 0. A place of 0, one past
// the end of the list, or one with an empty id ends here with the previous effect already removed.
void LeaderboardChallengeListItem::SetRankEffect(int32_t rank) {
    DestroyEffect();
    if (rank < 1 || rank > static_cast<int32_t>(RankVfx.size()) ||
        RankVfx[static_cast<size_t>(rank - 1)].empty()) {
        return;
    }
    // Each effect gets a registry of its own, so the one that loaded the last effect is unloaded
    // before it is replaced.
    if (_vfxRegistry) {
        _vfxRegistry->Unload();
    }
    _vfxRegistry = _dependencies->CreateNewSingleAssetRegistry();
    _vfxRegistry->GetAsset(
        RankVfx[static_cast<size_t>(rank - 1)], false,
        {this, [this](const Ref<AssetHandle>& handle) {
             // A failed load gives a null handle or object, and the row then simply stays without
             // an effect.
             const Ref<SceneObject> effect = handle ? handle->GetAsset<SceneObject>() : nullptr;
             if (!effect) {
                 return;
             }
             _vfx = effect;
             EngineUtil::SetParentAndResetTransform(effect->GetTransform(), GetTransform());
         }});
}

// Clearing the reference makes a second call do nothing, which matters because both SetRankEffect
// and Shutdown call this.
void LeaderboardChallengeListItem::DestroyEffect() {
    if (_vfx) {
        _vfx->Destroy();
        _vfx = nullptr;
    }
}

// The title is built from the text now on the rank label, so it follows the last SetData,
// including the text used for an invalid rank.
std::string LeaderboardChallengeListItem::GetRewardsTitle() const {
    return _lm->Localize("LC_RANK_REWARDS", _rank->Text());
}

void LeaderboardChallengeListItem::TakeTaps(bool takes) {
    _button->SetEnabled(takes);
}

void LeaderboardChallengeListItem::OverrideOnClick(Action callback) {
    _button->Clicked.Clear();
    _button->SetEnabled(true);
    _button->SetInteractable(true);
    _button->Clicked.Add(std::move(callback));
}

// The effect is destroyed before the registry that loaded it is unloaded, and the base class is
// shut down last.
void LeaderboardChallengeListItem::Shutdown() {
    if (_playerAvatar) {
        _playerAvatar->Shutdown();
    }
    for (const Ref<InventoryItemListItem>& item : _items) {
        if (item) {
            item->Shutdown();
        }
    }
    if (_button) {
        _button->Clicked.Clear();
    }
    DestroyEffect();
    if (_vfxRegistry) {
        _vfxRegistry->Unload();
        _vfxRegistry = nullptr;
    }
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
