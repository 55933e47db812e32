#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "events/season_pass/model/passport_season_actions.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/tabs/tab_view.h"

namespace Tessark::UI {
class LabelButton;
class TimerLabel;
}  // namespace Tessark::UI

namespace Taviolo {

class GamedataDomainController;
class PassportSeasonXpContainer;
class PlayerDomainController;

/// The frame of the season pass's tabs: the season's name and week, its countdown, its artwork, and the
/// buttons of the information popup and of the passes.
class PassportSeasonTabView final : public ATabView {
public:
    VIEW_FIELDS(ATabView) {
        SERIALIZED(Ref<Button>, InfoButton);
        SERIALIZED(Ref<Label>, TimerLabel);
        SERIALIZED(Ref<RawImage>, PassportImage);
        SERIALIZED(Color, PassportImageNotActivatedColor, Color(0.55f, 0.55f, 0.6f, 1.0f));
        SERIALIZED_OPTIONAL(Ref<Graphic>, PassportImageFrame);
        SERIALIZED(Color, PassportImageFrameNotActivatedColor, Color(0.55f, 0.55f, 0.6f, 1.0f));
        SERIALIZED(std::vector<Ref<SceneObject>>, PassholderActivatedObjects);
        SERIALIZED(std::vector<Ref<SceneObject>>, PassholderNotActivatedObjects);
        SERIALIZED(Ref<Button>, UpgradeToGoldButton);
        SERIALIZED(Ref<RawImage>, GoldItemImage);
        SERIALIZED(Ref<LabelButton>, UpgradeToPlatinumButton);
        SERIALIZED(Ref<RawImage>, PlatinumItemImage);
        SERIALIZED(Ref<Label>, SeasonNameLabel);
        SERIALIZED(Ref<Label>, WeekNameLabel);
        /// The player's level and xp in the season.
        SERIALIZED_OPTIONAL(Ref<Taviolo::PassportSeasonXpContainer>, XpContainer);
    };
    using PassportSeasonTabSerializedFields = SerializedFields;

    void SetPassportSeason(PassportSeasonUtility::Season season, bool hasGold, bool hasPlatinum,
                           uint32_t platinumLevelRequirement);
    void TickUpdate();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

private:
    /// The season's current week on its label.
    void ShowWeek();
    void InfoClicked();
    void UpgradeToGoldClicked();
    void UpgradeToPlatinumClicked();
    void Dispatch(DPassportSeasonTabViewAction::Type type);

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Ref<TimerLabel> _timerLabel;
    uint32_t _platinumLevelRequirement = 0;
    /// The season shown, and its week that the week's label reads: a week that ends while the screen is open
    /// gives the label the next one.
    PassportSeasonUtility::Season _season = nullptr;
    int _shownWeek = 0;
};

}  // namespace Taviolo
