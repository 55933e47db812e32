/*
 * Fills one row of a club leaderboard and reports taps on it. Initialize has to run first, as it
 * provides the asset registry that SetData loads avatars with and the dispatch system that Tapped
 * sends through. SetData can be called again for another club: it switches each optional part both
 * on and off, so nothing of the previous club stays visible.
 */
#include "social/club/leaderboards/club_leaderboard_list_item.h"

#include <cstdlib>

#include "engine/text/literal_text.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/text/text_util.h"
#include "social/club/leaderboards/club_leaderboard_actions.h"

namespace Taviolo {

REGISTER_TYPE(ClubLeaderboardListItem);

void ClubLeaderboardListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _singleAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _button->Clicked.Add({this, &ClubLeaderboardListItem::Tapped});
}

void ClubLeaderboardListItem::SetData(const ClubLeaderboardListItemData& data,
                                      const Ref<Sprite>& rankSprite) {
    _data = data;
    // The entry must not be null here; only Tapped checks for that.
    const Serverproto::ClubLeaderboardEntry& entry = *data.Entry;
    ShowsToActOn("club", entry.id());
    TextUtil::SetNumber(_rankLabel, data.Rank);
    // A medal stands in the number's place, and the number would show through its gaps.
    _rankLabel->GetSceneObject()->SetActive(rankSprite == nullptr);
    _rankImage->GetSceneObject()->SetActive(rankSprite != nullptr);
    if (rankSprite) {
        _rankImage->SetSprite(rankSprite);
    }
    TextUtil::SetNumber(_scoreLabel, entry.current_score());
    _nameLabel->SetText(LiteralText(entry.name()));
    _avatar->GetSceneObject()->SetActive(data.Icon != nullptr);
    if (data.Icon != nullptr) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(data.Icon->Icon()), _singleAssetRegistry, _avatar);
    }
    const int32_t delta = entry.rank_delta();
    _rankDeltaParent->SetActive(delta != 0);
    if (delta != 0) {
        // A negative change means a smaller rank number and so a better place: -2, as from 5 to 3,
        // shows the positive arrow with the number 2.
        _rankDeltaPositiveArrow->SetActive(delta < 0);
        _rankDeltaNegativeArrow->SetActive(delta > 0);
        // Widened first: the smallest 32-bit change has no 32-bit size.
        TextUtil::SetNumber(_rankDeltaLabel, std::abs(static_cast<int64_t>(delta)));
    }
    _bg->SetColor(data.Rank % 2 != 0 ? _oddBgColor : _evenBgColor);
}

// Lasts until the next SetData, which paints the odd or even colour again.
void ClubLeaderboardListItem::SetBackgroundColor(Color color) {
    _bg->SetColor(color);
}

void ClubLeaderboardListItem::TakeTaps(bool takes) {
    _button->SetEnabled(takes);
}

void ClubLeaderboardListItem::Tapped() {
    if (_data.Entry) {
        _dispatch->Dispatch(DClubLeaderboardListItemAction{_data.Entry});
    }
}

void ClubLeaderboardListItem::Shutdown() {
    // A handler left here would be joined by a second one on another Initialize, and one tap would
    // then dispatch twice.
    _button->Clicked.Clear();
    if (_singleAssetRegistry) {
        _singleAssetRegistry->Unload();
    }
    _singleAssetRegistry = nullptr;
    _dispatch = nullptr;
    _data = {};
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
