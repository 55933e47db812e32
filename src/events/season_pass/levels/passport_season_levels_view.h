#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/raw_image.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"

namespace Taviolo {

class GamedataDomainController;
class PassportSeasonLevelListItem;
class PlayerDomainController;

/// The level track of the season pass: a list of the levels from 2 up, with the passes' icons above it.
class PassportSeasonLevelsView final : public AStandardView {
public:
    /// Levels 0 and 1 have no row: row r is level r + 2.
    static constexpr int PLAYER_LEVEL_DATA_OFFSET = 2;

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, LevelsScrollRect);
        SERIALIZED(Ref<RawImage>, XpIcon);
        SERIALIZED(Ref<RawImage>, PremiumPassportIcon);
        SERIALIZED(Ref<SceneObject>, PremiumPassportIconLock);
        SERIALIZED(Ref<SceneObject>, PremiumUpgradeLabel);
        SERIALIZED(Ref<SceneObject>, PlatinumUpgradeLabel);
        SERIALIZED(Ref<RawImage>, PlatinumPassportIcon);
        SERIALIZED(Ref<SceneObject>, PlatinumPassportIconLock);
        SERIALIZED(std::vector<Ref<SceneObject>>, PlatinumObjectRoots);
        SERIALIZED(Ref<Graphic>, FreeIcon);
        SERIALIZED(float, XpFillDurationS, 0.35f);
        SERIALIZED(float, XpFillEndDelayS, 0.15f);
        SERIALIZED(float, XpPreviewFillDurationS, 0.2f);
    };

    void SetPassportSeason(PassportSeasonUtility::Season season, bool hasGold, bool hasPlatinum,
                           int playerLevel);
    void TickUpdate();
    void RebindLevelData();

    /// Runs the fill from the level before a purchase into the next row. Returns how long to wait for it, or
    /// 0 when no row of it is in view, in which case the rows show the new values at once.
    float CelebrateLevelUp(int64_t previousXp, int previousLevel);
    /// Shows, on the preview fill, what buying a level would do; or takes that back.
    void PreviewBuyLevelXpFill(int64_t currentXp, int currentLevel, bool fillUp);
    /// True when a row that it animates is in view.
    bool AnimateXpFill(int64_t xp, int level, float duration, bool preview, bool fillUp);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

private:
    void InitializeRow(const Ref<PassportSeasonLevelListItem>& row);
    void BindRow(const Ref<PassportSeasonLevelListItem>& row, int dataIndex);
    const Gamedata::PassportSeasonLevelTable& LevelTable() const;
    Ref<PassportSeasonLevelListItem> BoundRowOfLevel(int level) const;
    void LoadItemIcon(uint64_t itemId, const Ref<RawImage>& image);

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    PassportSeasonUtility::Season _season = nullptr;
    const Gamedata::PassportSeasonLevelTable* _seasonLevelTable = nullptr;
    bool _hasGold = false;
    bool _hasPlatinum = false;
};

}  // namespace Taviolo
