#pragma once

#include <cstdint>

namespace Taviolo {

/// A button of the season pass's frame, or the end of its season.
struct DPassportSeasonTabViewAction {
    enum class Type { UpgradeToGold = 0, InfoClicked = 1, SeasonExpired = 2, UpgradeToPlatinum = 3 };

    Type ActionType = Type::UpgradeToGold;
};

/// A tab of the season pass has finished loading.
struct DPassportSeasonControllerInitialized {};

/// A tap in a row of the level track. `LevelDataIndex` is the row's level.
struct DPassportSeasonLevelListItemAction {
    enum class Type {
        PremiumClicked = 0,
        PlatinumClicked = 1,
        FreeClicked = 2,
        BuyLevelClicked = 3,
        BuyLevelConfirmShowStarted = 4,
        BuyLevelConfirmHideStarted = 5
    };

    Type ActionType = Type::PremiumClicked;
    int LevelDataIndex = 0;
};

/// The multi-reward popup asks the level track to buy the next level.
struct DPassportSeasonControllerMultiRewardViewAction {
    enum class Type { BuyLevel = 0 };

    Type ActionType = Type::BuyLevel;
};

/// A button of the multi-reward popup.
struct DPassportSeasonLevelMultiRewardViewAction {
    enum class Type { Go = 0, BuyLevel = 1 };

    Type ActionType = Type::Go;
    /// The reward that `Go` leads to.
    uint64_t ItemId = 0;
};

/// What a button of the passes asks for, on the level-up popup and the upsell popup alike.
enum class PassportSeasonPassChoice { UpgradeToGold = 0, UpgradeToPlatinum = 1, Info = 2 };

/// A button of the level-up popup.
struct DPassportSeasonLevelUpViewAction {
    using Type = PassportSeasonPassChoice;

    Type ActionType = Type::UpgradeToGold;
};

/// The purchase button of the season preview.
struct DPassportSeasonPreviewViewAction {
    enum class Type { Purchase = 0 };

    Type ActionType = Type::Purchase;
};

/// The purchase button of the upgrade preview.
struct DPassportSeasonUpgradePreviewViewAction {
    enum class Type { Purchase = 0 };

    Type ActionType = Type::Purchase;
};

/// A button of the upsell popup.
struct DPassportSeasonUpsellViewAction {
    using Type = PassportSeasonPassChoice;

    Type ActionType = Type::UpgradeToGold;
};

/// The level purchase of the activities tab.
struct DPassportSeasonActivitiesViewAction {
    enum class Type { BuyLevel = 0, BuyLevelConfirmShowStarted = 1, BuyLevelConfirmHideStarted = 2 };

    Type ActionType = Type::BuyLevel;
};

}  // namespace Taviolo
