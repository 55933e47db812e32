// Every screen and popup of the tour of home, laid out at 16:9, 20:9 and 4:3 and drawn, looks finished: no
// text overflows its box, no two texts and no text and icon overlap unless a template says they may
// (`overlaps="..."`), a tap in the middle of a button or a tab reaches it, nothing lies off the screen or
// under the top bar or the chat strip, and every text stands out from what lies under it by 3:1 at least. A
// finding names the screen, the shape and both elements.
//
// The findings not yet mended are listed in `KNOWN_FINDINGS`; a mend takes its entries out. Any other fails.
// LAYOUT_PRINT=1 prints every finding as an entry of that list. LAYOUT_PHOTOS=DIR writes each screen as it
// is drawn at each shape: SCREEN_16x9.png, SCREEN_20x9.png and SCREEN_4x3.png (`scripts/photos`).
//
// The whole tour at three shapes takes a minute and a half with the sanitizers, so CI plays all of it.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>

#include "engine/core/files.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/overlap_allowance.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "engine/ui/toggle.h"
#include "framework/views/view_controller.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

/// Pixels by which two rectangles may touch, and by which one may stand past the screen's edge.
constexpr float TOLERANCE = 2.0f;
constexpr float MIN_CONTRAST = 3.0f;
/// How far around a text its background is read, in pixels.
constexpr int RING = 3;
/// The share of a text's pixels that differ most from its background, of which the least is its ink.
constexpr float INK_SHARE = 0.1f;
/// Of the pixels that a text changes, the share that stands out most, of which the least is its ink: the
/// strokes' cores, without the soft edges.
constexpr float STROKE_SHARE = 0.25f;
/// A pixel that the text changes by less than this is left as it was.
constexpr float UNCHANGED = 1.02f;
/// How long a text that was still fading is given to settle before it is judged again.
constexpr float FADE_S = 1.2f;
/// A change of a text's alpha between the two pictures by more than this means it was fading.
constexpr float FADING = 0.01f;
constexpr float SETTLE_S = 0.5f;
constexpr float SECOND_PICTURE_S = 0.3f;
constexpr int SCREEN_HEIGHT = 720;

/// The views that show over every screen, and under which nothing else should lie.
constexpr std::string_view TOP_BAR = "HudView";
constexpr std::string_view CHAT_STRIP = "ChatPreviewView";
/// Those that come and go over whatever shows, and are no part of a screen's layout.
constexpr std::string_view PASSING[] = {"ToastView", "AlertTextView"};

/// The findings that are not mended yet, as LAYOUT_PRINT=1 prints them.
// clang-format off
const std::set<std::string> KNOWN_FINDINGS = {
    "covered: PassportSeasonLevelsView at 16x9: PassportSeasonLevelsView/Rect/LevelsScrollRect/Content/PassportSeasonLevelListItem/Row/PassportSeasonRewardBox/Container/RewardItems | PassportSeasonLevelsView/Rect/LevelsScrollRect/Content/PassportSeasonLevelListItem/Row/PassportSeasonRewardBox/Button",
    "covered: PassportSeasonLevelsView at 16x9: PassportSeasonLevelsView/Rect/LevelsScrollRect/Content/PassportSeasonLevelListItem/Row/_platinumRoot/PassportSeasonRewardBox/Container/RewardItems | PassportSeasonLevelsView/Rect/LevelsScrollRect/Content/PassportSeasonLevelListItem/Row/_platinumRoot/PassportSeasonRewardBox/Button",
    "covered: PassportSeasonLevelsView at 20x9: PassportSeasonLevelsView/Rect/LevelsScrollRect/Content/PassportSeasonLevelListItem/Row/PassportSeasonRewardBox/Container/RewardItems | PassportSeasonLevelsView/Rect/LevelsScrollRect/Content/PassportSeasonLevelListItem/Row/PassportSeasonRewardBox/Button",
    "covered: PassportSeasonLevelsView at 20x9: PassportSeasonLevelsView/Rect/LevelsScrollRect/Content/PassportSeasonLevelListItem/Row/_platinumRoot/PassportSeasonRewardBox/Container/RewardItems | PassportSeasonLevelsView/Rect/LevelsScrollRect/Content/PassportSeasonLevelListItem/Row/_platinumRoot/PassportSeasonRewardBox/Button",
    "covered: PassportSeasonLevelsView at 4x3: PassportSeasonLevelsView/Rect/LevelsScrollRect/Content/PassportSeasonLevelListItem/Row/PassportSeasonRewardBox/Container/RewardItems | PassportSeasonLevelsView/Rect/LevelsScrollRect/Content/PassportSeasonLevelListItem/Row/PassportSeasonRewardBox/Button",
    "covered: PassportSeasonLevelsView at 4x3: PassportSeasonLevelsView/Rect/LevelsScrollRect/Content/PassportSeasonLevelListItem/Row/_platinumRoot/PassportSeasonRewardBox/Container/RewardItems | PassportSeasonLevelsView/Rect/LevelsScrollRect/Content/PassportSeasonLevelListItem/Row/_platinumRoot/PassportSeasonRewardBox/Button",
    "low contrast: CampaignSelectorView at 16x9: CampaignSelectorView/CampaignScrollGroup/Content/_button/Panel/_name | what lies under it",
    "low contrast: CampaignSelectorView at 16x9: CampaignSelectorView/CampaignScrollGroup/Content/_button/Row/Label | what lies under it",
    "low contrast: CampaignSelectorView at 16x9: CampaignSelectorView/CampaignScrollGroup/Content/_button/Row/_starCount | what lies under it",
    "low contrast: CampaignSelectorView at 16x9: CampaignSelectorView/CampaignScrollGroup/Content/_button/_newCampaignMarker/Label | what lies under it",
    "low contrast: CampaignSelectorView at 20x9: CampaignSelectorView/CampaignScrollGroup/Content/_button/Panel/_name | what lies under it",
    "low contrast: CampaignSelectorView at 20x9: CampaignSelectorView/CampaignScrollGroup/Content/_button/Row/Label | what lies under it",
    "low contrast: CampaignSelectorView at 20x9: CampaignSelectorView/CampaignScrollGroup/Content/_button/Row/_starCount | what lies under it",
    "low contrast: CampaignSelectorView at 20x9: CampaignSelectorView/CampaignScrollGroup/Content/_button/_newCampaignMarker/Label | what lies under it",
    "low contrast: CampaignSelectorView at 4x3: CampaignSelectorView/CampaignScrollGroup/Content/_button/Panel/_name | what lies under it",
    "low contrast: CampaignSelectorView at 4x3: CampaignSelectorView/CampaignScrollGroup/Content/_button/Row/Label | what lies under it",
    "low contrast: CampaignSelectorView at 4x3: CampaignSelectorView/CampaignScrollGroup/Content/_button/Row/_starCount | what lies under it",
    "low contrast: CampaignSelectorView at 4x3: CampaignSelectorView/CampaignScrollGroup/Content/_button/_newCampaignMarker/Label | what lies under it",
    "low contrast: ChatView at 16x9: ChatView/Rect/Rect/Rect/FeedScrollRect/Content/MessageTemplate/_contentTransform/_timestampLabel | what lies under it",
    "low contrast: ChatView at 20x9: ChatView/Rect/Rect/Rect/FeedScrollRect/Content/MessageTemplate/_contentTransform/_timestampLabel | what lies under it",
    "low contrast: ChatView at 4x3: ChatView/Rect/Rect/Column/ChatSettingsPopupButton/Label | what lies under it",
    "low contrast: ChatView at 4x3: ChatView/Rect/Rect/Rect/FeedScrollRect/Content/MessageTemplate/_contentTransform/_timestampLabel | what lies under it",
    "low contrast: ChatView at 4x3: ChatView/Rect/Rect/Rect/Row/SocialOpenChallengeButton/Label | what lies under it",
    "low contrast: ClubListView at 16x9: ClubListView/Rect/Row/PrevPageButton/Label | what lies under it",
    "low contrast: ClubListView at 20x9: ClubListView/Rect/Row/PrevPageButton/Label | what lies under it",
    "low contrast: ClubListView at 4x3: ClubListView/Rect/Row/NextPageButton/Label | what lies under it",
    "low contrast: ClubListView at 4x3: ClubListView/Rect/Row/PrevPageButton/Label | what lies under it",
    "low contrast: DailyActivityView at 16x9: DailyActivityView/DailyActivityRootTrnsfrm/Row/Rect/ActivityScrollRect/Content/_selectedGraphic/_descriptionLabel | what lies under it",
    "low contrast: DailyActivityView at 16x9: DailyActivityView/DailyActivityRootTrnsfrm/Row/Rect/ActivityScrollRect/Content/_selectedGraphic/_energyGiftExpireTimerContainer/_energyGiftPrefixLabel | what lies under it",
    "low contrast: DailyActivityView at 20x9: DailyActivityView/DailyActivityRootTrnsfrm/Row/Rect/ActivityScrollRect/Content/_selectedGraphic/_descriptionLabel | what lies under it",
    "low contrast: DailyActivityView at 20x9: DailyActivityView/DailyActivityRootTrnsfrm/Row/Rect/ActivityScrollRect/Content/_selectedGraphic/_energyGiftExpireTimerContainer/_energyGiftPrefixLabel | what lies under it",
    "low contrast: DailyActivityView at 4x3: DailyActivityView/DailyActivityRootTrnsfrm/Row/Rect/ActivityScrollRect/Content/_selectedGraphic/_descriptionLabel | what lies under it",
    "low contrast: DailyActivityView at 4x3: DailyActivityView/DailyActivityRootTrnsfrm/Row/Rect/ActivityScrollRect/Content/_selectedGraphic/_energyGiftExpireTimerContainer/_energyGiftPrefixLabel | what lies under it",
    "low contrast: EnergyRefreshView at 4x3: EnergyRefreshView/Window/Rect/Body/Column/Row/ClubSupportRequestButton/_requestButton/Label | what lies under it",
    "low contrast: HomeView at 16x9: HomeView/Rect/BattleCorner/BattleButtonBonusLootContainer/BattleButtonBonusLootLabel | what lies under it",
    "low contrast: HomeView at 16x9: HomeView/Rect/Side/Row/VipContainer/VipButton/Label | what lies under it",
    "low contrast: HomeView at 16x9: HomeView/Rect/Side/Row/VipContainer/VipButton/VipGetLabel | what lies under it",
    "low contrast: HomeView at 20x9: HomeView/Rect/BattleCorner/BattleButtonBonusLootContainer/BattleButtonBonusLootLabel | what lies under it",
    "low contrast: HomeView at 20x9: HomeView/Rect/Side/Row/VipContainer/VipButton/Label | what lies under it",
    "low contrast: HomeView at 20x9: HomeView/Rect/Side/Row/VipContainer/VipButton/VipGetLabel | what lies under it",
    "low contrast: HomeView at 4x3: HomeView/Rect/BattleCorner/BattleButtonBonusLootContainer/BattleButtonBonusLootLabel | what lies under it",
    "low contrast: HomeView at 4x3: HomeView/Rect/Dock/StoreButton/Label | what lies under it",
    "low contrast: HomeView at 4x3: HomeView/Rect/Extras/PassportActivityButton/Label | what lies under it",
    "low contrast: HomeView at 4x3: HomeView/Rect/Side/Rect/HomeDailyActivityButton/_goButton/Label | what lies under it",
    "low contrast: HomeView at 4x3: HomeView/Rect/Side/Row/DailyActivityButton/DailyActivityCountLabel | what lies under it",
    "low contrast: HomeView at 4x3: HomeView/Rect/Side/Row/DailyActivityButton/Label | what lies under it",
    "low contrast: HomeView at 4x3: HomeView/Rect/Side/Row/VipContainer/VipButton/Label | what lies under it",
    "low contrast: HomeView at 4x3: HomeView/Rect/Side/Row/VipContainer/VipButton/VipGetLabel | what lies under it",
    "low contrast: KothLobbyView at 16x9: KothLobbyView/Column/Panel/Column/RefreshCooldownContainer/RefreshCooldownForAdButton/Label | what lies under it",
    "low contrast: KothLobbyView at 16x9: KothLobbyView/Row/OpponentWidgets/Column/Row/_spellListItems/Row/_levelLabel | what lies under it",
    "low contrast: KothLobbyView at 16x9: KothLobbyView/Row/OpponentWidgets/Column/Row/_unitListItems/Row/_levelLabel | what lies under it",
    "low contrast: KothLobbyView at 20x9: KothLobbyView/Column/Panel/Column/RefreshCooldownContainer/RefreshCooldownForAdButton/Label | what lies under it",
    "low contrast: KothLobbyView at 20x9: KothLobbyView/Row/OpponentWidgets/Column/Row/_spellListItems/Row/_levelLabel | what lies under it",
    "low contrast: KothLobbyView at 20x9: KothLobbyView/Row/OpponentWidgets/Column/Row/_unitListItems/Row/_levelLabel | what lies under it",
    "low contrast: KothLobbyView at 4x3: KothLobbyView/Column/Panel/Column/RefreshCooldownContainer/RefreshCooldownForAdButton/Label | what lies under it",
    "low contrast: KothLobbyView at 4x3: KothLobbyView/Column/Panel/Column/SetDefenseButton/Label | what lies under it",
    "low contrast: KothLobbyView at 4x3: KothLobbyView/Row/OpponentWidgets/Column/Row/_spellListItems/Row/_levelPrefixLabel | what lies under it",
    "low contrast: PassportSeasonLevelsView at 4x3: PassportSeasonLevelsView/Rect/LevelsScrollRect/Content/PassportSeasonLevelListItem/Row/Column/Row/_buyLevelContainer/_purchaseLevelConfirmation/Label | what lies under it",
    "low contrast: RaidSelectView at 4x3: RaidSelectView/Column/Row/InfoButton/Label | what lies under it",
    "low contrast: SettingsView at 16x9: SettingsView/Window/Rect/Body/Row/Column/GlobalChatPreviewsToggle/_onLabel | what lies under it",
    "low contrast: SettingsView at 16x9: SettingsView/Window/Rect/Body/Row/Column/RedemptionCodeParent/Row/RedemptionCodeButton/Label | what lies under it",
    "low contrast: SettingsView at 20x9: SettingsView/Window/Rect/Body/Row/Column/GlobalChatPreviewsToggle/_onLabel | what lies under it",
    "low contrast: SettingsView at 20x9: SettingsView/Window/Rect/Body/Row/Column/RedemptionCodeParent/Row/RedemptionCodeButton/Label | what lies under it",
    "low contrast: SettingsView at 4x3: SettingsView/Window/Rect/Body/Row/Column/Column/SocialPvpOffline/_onLabel | what lies under it",
    "low contrast: SettingsView at 4x3: SettingsView/Window/Rect/Body/Row/Column/Column/SocialPvpOnlineNotifs/_onLabel | what lies under it",
    "low contrast: SettingsView at 4x3: SettingsView/Window/Rect/Body/Row/Column/GlobalChatPreviewsToggle/_onLabel | what lies under it",
    "low contrast: SettingsView at 4x3: SettingsView/Window/Rect/Body/Row/Column/Grid/AccountLinkButton/Label | what lies under it",
    "low contrast: SettingsView at 4x3: SettingsView/Window/Rect/Body/Row/Column/Grid/ConnectEmailButton/Label | what lies under it",
    "low contrast: SettingsView at 4x3: SettingsView/Window/Rect/Body/Row/Column/Grid/CreditsButton/Label | what lies under it",
    "low contrast: SettingsView at 4x3: SettingsView/Window/Rect/Body/Row/Column/Grid/PrivacySettingsButton/Label | what lies under it",
    "low contrast: SettingsView at 4x3: SettingsView/Window/Rect/Body/Row/Column/Grid/SupportButton/Label | what lies under it",
    "low contrast: SettingsView at 4x3: SettingsView/Window/Rect/Body/Row/Column/Grid/WatchIntroCinematicButton/Label | what lies under it",
    "low contrast: SettingsView at 4x3: SettingsView/Window/Rect/Body/Row/Column/LanguageButton/Label | what lies under it",
    "low contrast: SettingsView at 4x3: SettingsView/Window/Rect/Body/Row/Column/MusicToggle/_onLabel | what lies under it",
    "low contrast: SettingsView at 4x3: SettingsView/Window/Rect/Body/Row/Column/PushNotesToggle/_onLabel | what lies under it",
    "low contrast: SettingsView at 4x3: SettingsView/Window/Rect/Body/Row/Column/RedemptionCodeParent/Row/RedemptionCodeButton/Label | what lies under it",
    "low contrast: SettingsView at 4x3: SettingsView/Window/Rect/Body/Row/Column/SfxToggle/_onLabel | what lies under it",
    "low contrast: ShipmentView at 16x9: ShipmentView/Rect/Column/Rect/ItemsScrollRect/Content/_uiInputSquish/_saleContainer/Label | what lies under it",
    "low contrast: ShipmentView at 20x9: ShipmentView/Rect/Column/Rect/ItemsScrollRect/Content/_uiInputSquish/_saleContainer/Label | what lies under it",
    "low contrast: ShipmentView at 4x3: ShipmentView/Rect/Column/Rect/ItemsScrollRect/Content/_uiInputSquish/_saleContainer/Label | what lies under it",
    "low contrast: StampsView at 16x9: StoreView/Rect/Shelves/VipRoot/VipWidget/Rect/ScrollContent/Row/EnergyRefreshGrandCountVip | what lies under it",
    "low contrast: StampsView at 20x9: StoreView/Rect/Shelves/VipRoot/VipWidget/Rect/ScrollContent/Row/EnergyRefreshGrandCountVip | what lies under it",
    "low contrast: StampsView at 4x3: StoreView/Rect/Shelves/SpecialOfferRoot/Offers/SpecialOfferWidget/_buyButtons/_buyWithIngameCurrencyCooldown/Label | what lies under it",
    "low contrast: StampsView at 4x3: StoreView/Rect/Shelves/VipRoot/VipWidget/Rect/ScrollContent/Row/EnergyRefreshExpeditionCountVip | what lies under it",
    "low contrast: TowerSelectView at 16x9: TowerSelectView/TowerListScrollRect/Content/_button/Panel/_nameLabel | what lies under it",
    "low contrast: TowerSelectView at 16x9: TowerSelectView/TowerListScrollRect/Content/_button/Row/Label | what lies under it",
    "low contrast: TowerSelectView at 16x9: TowerSelectView/TowerListScrollRect/Content/_button/_descriptionLabel | what lies under it",
    "low contrast: TowerSelectView at 20x9: TowerSelectView/TowerListScrollRect/Content/_button/Panel/_nameLabel | what lies under it",
    "low contrast: TowerSelectView at 20x9: TowerSelectView/TowerListScrollRect/Content/_button/Row/Label | what lies under it",
    "low contrast: TowerSelectView at 20x9: TowerSelectView/TowerListScrollRect/Content/_button/_descriptionLabel | what lies under it",
    "low contrast: TowerSelectView at 4x3: TowerSelectView/TowerListScrollRect/Content/_button/Panel/_nameLabel | what lies under it",
    "low contrast: TowerSelectView at 4x3: TowerSelectView/TowerListScrollRect/Content/_button/Row/Label | what lies under it",
    "low contrast: TowerSelectView at 4x3: TowerSelectView/TowerListScrollRect/Content/_button/_descriptionLabel | what lies under it",
    "low contrast: UnitInventoryView at 16x9: UnitInventoryView/Lists/UnitListCanvas/UnitListScrollRect/Content/_inputSquish/Row/_levelLabel | what lies under it",
    "low contrast: UnitInventoryView at 16x9: UnitInventoryView/Lists/UnitListCanvas/UnitListScrollRect/Content/_inputSquish/Row/_levelNumberLabel | what lies under it",
    "low contrast: UnitInventoryView at 20x9: UnitInventoryView/Lists/UnitListCanvas/UnitListScrollRect/Content/_inputSquish/Row/_levelLabel | what lies under it",
    "low contrast: UnitInventoryView at 20x9: UnitInventoryView/Lists/UnitListCanvas/UnitListScrollRect/Content/_inputSquish/Row/_levelNumberLabel | what lies under it",
    "low contrast: UnitInventoryView at 4x3: UnitInventoryView/Lists/UnitListCanvas/UnitListScrollRect/Content/_inputSquish/Row/_levelLabel | what lies under it",
    "low contrast: UnitInventoryView at 4x3: UnitInventoryView/Lists/UnitListCanvas/UnitListScrollRect/Content/_inputSquish/Row/_levelNumberLabel | what lies under it",
    "text overlaps icon: HomeView at 16x9: HomeView/ClubWarIcon/ClubWarButton/Plate/Label | HomeView/Rect/Dock/ShipmentsButton/Lock/_lockIcon",
    "text overlaps icon: KothLobbyView at 16x9: KothLobbyView/Row/OpponentWidgets/Column/Row/_unitListItems/Row/_levelLabel | KothLobbyView/Row/OpponentWidgets/Column/Row/_unitListItems/_rarityWidget/_rarityIcons",
    "text overlaps icon: KothLobbyView at 16x9: KothLobbyView/Row/OpponentWidgets/Column/Row/_unitListItems/Row/_levelNumberLabel | KothLobbyView/Row/OpponentWidgets/Column/Row/_unitListItems/_rarityWidget/_rarityIcons",
    "text overlaps icon: KothLobbyView at 20x9: KothLobbyView/Row/OpponentWidgets/Column/Row/_unitListItems/Row/_levelLabel | KothLobbyView/Row/OpponentWidgets/Column/Row/_unitListItems/_rarityWidget/_rarityIcons",
    "text overlaps icon: KothLobbyView at 20x9: KothLobbyView/Row/OpponentWidgets/Column/Row/_unitListItems/Row/_levelNumberLabel | KothLobbyView/Row/OpponentWidgets/Column/Row/_unitListItems/_rarityWidget/_rarityIcons",
    "texts overlap: HomeView at 16x9: HomeView/Rect/Player/PlayerXpContainer/Column/_progressBar/_xpProgressLabel | HomeView/Rect/Player/PlayerLevelLabel",
    "texts overlap: HomeView at 20x9: HomeView/Rect/Player/PlayerXpContainer/Column/_progressBar/_xpProgressLabel | HomeView/Rect/Player/PlayerLevelLabel",
    "texts overlap: HomeView at 4x3: HomeView/Rect/Player/PlayerXpContainer/Column/_progressBar/_xpProgressLabel | HomeView/Rect/Player/PlayerLevelLabel",
};
// clang-format on

/// What the group at and above it leaves of the graphic's alpha.
float ShownAlpha(const Ref<Graphic>& graphic) {
    return graphic->GetColor().a * graphic->TintAlpha() *
           CanvasGroup::EffectOn(*graphic->GetTransform()).alpha;
}

/// A control with no graphic of its own shows as its group does.
float ShownAlpha(const Ref<Selectable>& control) {
    const Ref<Graphic> graphic = control->TargetGraphic();
    return graphic ? ShownAlpha(graphic) : CanvasGroup::EffectOn(*control->GetTransform()).alpha;
}

bool OnlyIsShowing(const Ref<AView>& view) {
    return view && view->HasFields() && view->IsShowing();
}

/// The part of the screen that the masks above it leave; empty when they hide it all.
Rect Unmasked(const Ref<Component>& element, Rect bounds) {
    for (Ref<Transform> at = element->GetTransform()->Parent(); at; at = at->Parent()) {
        if (const Ref<RectMask> mask = at->GetSceneObject()->GetComponent<RectMask>()) {
            const Rect clip = mask->ClipRect();
            const Ref<RectTransform> rect = mask->GetRectTransform();
            bounds = bounds.Intersection(
                Rect::FromMinMax(rect->LocalToScreen(clip.Min()), rect->LocalToScreen(clip.Max())));
        }
    }
    return bounds;
}

bool IsMasked(const Ref<Component>& element, const Rect& bounds) {
    const Rect left = Unmasked(element, bounds);
    return left.width < bounds.width - TOLERANCE || left.height < bounds.height - TOLERANCE;
}

bool Overlap(const Rect& one, const Rect& other) {
    const Rect shared = one.Intersection(other);
    return shared.width > TOLERANCE && shared.height > TOLERANCE;
}

bool AreNested(const Ref<Component>& one, const Ref<Component>& other) {
    const Transform& a = *one->GetTransform();
    const Transform& b = *other->GetTransform();
    return &a == &b || a.IsChildOf(b) || b.IsChildOf(a);
}

/// Relative luminance of an sRGB colour.
float Luminance(Color32 pixel) {
    const auto linear = [](uint8_t channel) {
        const float value = channel / 255.0f;
        return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(pixel.r) + 0.7152f * linear(pixel.g) + 0.0722f * linear(pixel.b);
}

float Contrast(float one, float other) {
    return (std::max(one, other) + 0.05f) / (std::min(one, other) + 0.05f);
}

/// A quick reading of the contrast of a text's ink with the pixels around it, on the drawn picture. It
/// reads the text's whole line box, so a thin or small text, whose strokes cover little of it, reads low.
std::optional<float> ContrastOf(const Bitmap& picture, const Rect& bounds, float toPixels) {
    const int left = static_cast<int>(std::floor(bounds.x * toPixels));
    const int bottom = static_cast<int>(std::floor(bounds.y * toPixels));
    const int right = static_cast<int>(std::ceil(bounds.XMax() * toPixels));
    const int top = static_cast<int>(std::ceil(bounds.YMax() * toPixels));
    if (left - RING < 0 || bottom - RING < 0 || right + RING >= picture.Width() ||
        top + RING >= picture.Height() || right <= left || top <= bottom) {
        return std::nullopt;
    }
    std::vector<float> ring;
    std::vector<float> inside;
    for (int y = bottom - RING; y <= top + RING; ++y) {
        for (int x = left - RING; x <= right + RING; ++x) {
            const float luminance = Luminance(picture.Pixel(x, y));
            const bool isInside = x >= left && x < right && y >= bottom && y < top;
            (isInside ? inside : ring).push_back(luminance);
        }
    }
    std::ranges::nth_element(ring, ring.begin() + ring.size() / 2);
    const float background = ring[ring.size() / 2];
    // Ranked by contrast, not by difference in luminance: on a bright face, a dark outline stands out more
    // than a white fill that lies nearer in luminance, and it is the outline that carries such a label.
    std::ranges::sort(inside, std::greater{}, [&](float each) { return Contrast(each, background); });
    return Contrast(inside[static_cast<size_t>(inside.size() * INK_SHARE)], background);
}

/// The contrast of a text with what lies under each of its pixels, from the picture drawn with it and the
/// same picture drawn without it: this judges the strokes themselves, each against the ground it covers.
float ContrastUnder(const Bitmap& with, const Bitmap& without, const Rect& bounds, float toPixels) {
    // Outlines, shadows and glows reach past the line box.
    const int left = std::max(0, static_cast<int>(std::floor(bounds.x * toPixels)) - RING);
    const int bottom = std::max(0, static_cast<int>(std::floor(bounds.y * toPixels)) - RING);
    const int right = std::min(with.Width(), static_cast<int>(std::ceil(bounds.XMax() * toPixels)) + RING);
    const int top = std::min(with.Height(), static_cast<int>(std::ceil(bounds.YMax() * toPixels)) + RING);
    std::vector<float> changed;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const float contrast = Contrast(Luminance(with.Pixel(x, y)), Luminance(without.Pixel(x, y)));
            if (contrast >= UNCHANGED) {
                changed.push_back(contrast);
            }
        }
    }
    if (changed.empty()) {
        return 1;
    }
    std::ranges::sort(changed, std::greater{});
    return changed[static_cast<size_t>(changed.size() * STROKE_SHARE)];
}

/// What one shape of one screen shows.
struct Element {
    Ref<Component> component;
    std::string name;
    Rect bounds;
};

/// Whether the view lays something over the whole screen that takes the taps beside it.
bool HasScrim(const Ref<AView>& view) {
    return std::ranges::any_of(view->GetSceneObject()->GetComponentsInChildren<Graphic>(),
                               [](const Ref<Graphic>& graphic) {
                                   const Rect bounds = graphic->GetRectTransform()->ScreenBounds();
                                   return graphic->IsRaycastTarget() && bounds.width >= Screen::Size().x &&
                                          bounds.height >= Screen::Size().y;
                               });
}

class Layout : public ScreenTour {
protected:
    std::set<std::string> findings;
    /// The contrast of each text that has too little, by its name and the shape.
    std::map<std::string, float> ratios;

    std::vector<Ref<AView>> Views() const {
        return Lists::Filter(Get<ViewController>()->Views(), [](const Ref<AView>& view) {
            return OnlyIsShowing(view) && std::ranges::count(PASSING, view->TypeName()) == 0;
        });
    }

    /// The element's path from its view down, after the view's name.
    static std::string NameOf(const Ref<AView>& view, const Ref<Component>& element) {
        const std::string root = PathOf(view->GetSceneObject()->GetTransform());
        const std::string path = PathOf(element);
        return view->TypeName() + (path.size() > root.size() ? path.substr(root.size()) : "");
    }

    static Rect GlyphBounds(const Ref<TextGraphic>& text) {
        const Rect local = text->TextBounds();
        const Ref<RectTransform> rect = text->GetRectTransform();
        const Vector2 one = rect->LocalToScreen(local.Min());
        const Vector2 other = rect->LocalToScreen(local.Max());
        return Rect::FromMinMax({std::min(one.x, other.x), std::min(one.y, other.y)},
                                {std::max(one.x, other.x), std::max(one.y, other.y)});
    }

    void Note(std::string_view kind, std::string_view screen, std::string_view shape, std::string_view one,
              std::string_view other) {
        findings.insert(Format("{0}: {1} at {2}: {3} | {4}", kind, screen, shape, one, other));
    }

    /// Lays the screen out at every shape, draws it, and notes what is wrong.
    void CheckEveryShape() {
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SETTLE_S);
                CheckShape(shape);
            },
            SCREEN_HEIGHT);
        Wait(SETTLE_S);
    }

    void CheckShape(const std::string& shape) {
        const std::vector<Ref<AView>> views = Views();
        std::vector<Ref<AView>> screens;
        std::vector<Rect> bars;
        std::vector<std::string> barNames;
        for (const Ref<AView>& view : views) {
            if (view->TypeName() == TOP_BAR) {
                for (const Ref<Selectable>& control :
                     view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
                    if (control->IsInteractable() && ShownAlpha(control) > 0.05f) {
                        bars.push_back(OnScreen(control));
                        barNames.push_back(NameOf(view, control));
                    }
                }
            } else if (view->TypeName() == CHAT_STRIP) {
                for (const Ref<Transform>& strip :
                     view->GetSceneObject()->GetComponentsInChildren<Transform>()) {
                    if (strip->GetSceneObject()->Name() == "Strip") {
                        bars.push_back(OnScreen(strip));
                        barNames.push_back(NameOf(view, strip));
                    }
                }
            } else {
                screens.push_back(view);
            }
        }
        if (screens.empty()) {
            return;
        }
        const std::string screen = screens.back()->TypeName();
        const Rect whole{-TOLERANCE, -TOLERANCE, Screen::Size().x + 2 * TOLERANCE,
                         Screen::Size().y + 2 * TOLERANCE};
        const auto isOnScreen = [&](const Rect& bounds) {
            return whole.Contains(bounds.Min()) && whole.Contains(bounds.Max());
        };
        // Two pictures a moment apart: a text that pulses or fades is judged at its clearer.
        std::map<const Component*, float> alphaBefore;
        for (const Ref<AView>& view : screens) {
            for (const Ref<TextGraphic>& text :
                 view->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                alphaBefore[text.Get()] = ShownAlpha(text);
            }
        }
        const Bitmap earlier = TakeScreenshot();
        Wait(SECOND_PICTURE_S);
        const Bitmap picture = TakeScreenshot();
        const float toPixels = picture.Width() / Screen::Size().x;
        if (const char* photos = std::getenv("LAYOUT_PHOTOS")) {
            const std::vector<uint8_t> png = picture.EncodePng();
            Files::Write(std::filesystem::path(photos) / (screen + "_" + shape + ".png"),
                         {reinterpret_cast<const char*>(png.data()), png.size()});
        }

        // What lies under a popup's scrim is dimmed and out of reach, and no part of what shows.
        const auto shown = std::find_if(screens.rbegin(), screens.rend(), HasScrim);
        if (shown != screens.rend()) {
            screens.erase(screens.begin(), std::prev(shown.base()));
        }
        // The texts that were still fading in or out as they were drawn, to be judged once they have settled.
        std::vector<Element> fading;
        for (const Ref<AView>& view : screens) {
            const bool isTop = view == screens.back();
            std::vector<Element> texts;
            std::vector<Element> icons;
            for (const Ref<TextGraphic>& text :
                 view->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                if (Strings::Trim(text->PlainText()).empty() || ShownAlpha(text) <= 0.05f) {
                    continue;
                }
                const Rect bounds = GlyphBounds(text);
                if (Unmasked(text, bounds).width <= TOLERANCE || Unmasked(text, bounds).height <= TOLERANCE) {
                    continue;
                }
                const std::string name = NameOf(view, text);
                if (text->CurrentLayout().IsOverflowing()) {
                    Note("overflows", screen, shape, name, NameOf(view, text->GetTransform()->Parent()));
                }
                if (!IsMasked(text, bounds)) {
                    texts.push_back({text, name, bounds});
                }
            }
            for (const Ref<Image>& image : view->GetSceneObject()->GetComponentsInChildren<Image>()) {
                if (image->PreservesAspect() && ShownAlpha(image) > 0.05f) {
                    const Rect bounds = OnScreen(image);
                    if (!IsMasked(image, bounds) && bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
                        icons.push_back({image, NameOf(view, image), bounds});
                    }
                }
            }
            const auto checkOverlaps = [&](std::string_view kind, const Element& one, const Element& other) {
                if (Overlap(one.bounds, other.bounds) && !AreNested(one.component, other.component) &&
                    !OverlapAllowance::AllowOverlap(*one.component->GetTransform(),
                                                    *other.component->GetTransform())) {
                    Note(kind, screen, shape, one.name, other.name);
                }
            };
            for (size_t index = 0; index < texts.size(); ++index) {
                for (size_t other = index + 1; other < texts.size(); ++other) {
                    checkOverlaps("texts overlap", texts[index], texts[other]);
                }
                for (const Element& icon : icons) {
                    checkOverlaps("text overlaps icon", texts[index], icon);
                }
            }

            std::vector<Element> placed = texts;
            Lists::Append(placed, icons);
            for (const Ref<Selectable>& control :
                 view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
                if (!control->IsInteractable() || ShownAlpha(control) <= 0.05f ||
                    !(Is<Button>(control) || Is<Toggle>(control))) {
                    continue;
                }
                const Rect bounds = OnScreen(control);
                if (bounds.width >= Screen::Size().x && bounds.height >= Screen::Size().y) {
                    // A scrim, which a tap beside a popup closes.
                    continue;
                }
                if (IsMasked(control, bounds) || (!isTop && !UiDriver::IsReachable(control))) {
                    continue;
                }
                placed.push_back({control, NameOf(view, control), bounds});
                const Ref<SceneObject> hit = GraphicRaycaster::Raycast(bounds.Center());
                if (hit && !AreNested(hit->GetTransform(), control)) {
                    const auto owner = std::ranges::find_if(views, [&](const Ref<AView>& each) {
                        return hit->GetTransform()->IsChildOf(*each->GetSceneObject()->GetTransform());
                    });
                    const std::string covering = owner != views.end() ? NameOf(*owner, hit->GetTransform())
                                                                      : PathOf(hit->GetTransform());
                    if (owner == views.end() ||
                        !OverlapAllowance::AllowOverlap(*hit->GetTransform(), *control->GetTransform())) {
                        Note("covered", screen, shape, NameOf(view, control), covering);
                    }
                }
            }
            for (const Element& element : placed) {
                if (!isOnScreen(element.bounds)) {
                    Note("off the screen", screen, shape, element.name, "the screen");
                }
                for (size_t bar = 0; bar < bars.size(); ++bar) {
                    if (!Overlap(element.bounds, bars[bar])) {
                        continue;
                    }
                    // Which of the two a tap where they meet reaches says which is drawn over the other. A
                    // popup with a scrim means to lie over the bars.
                    const Ref<SceneObject> hit =
                        GraphicRaycaster::Raycast(element.bounds.Intersection(bars[bar]).Center());
                    const bool isUnder =
                        hit && !hit->GetTransform()->IsChildOf(*view->GetSceneObject()->GetTransform());
                    if (isUnder || !HasScrim(view)) {
                        Note(isUnder ? "under a bar" : "over a bar", screen, shape, element.name,
                             barNames[bar]);
                    }
                }
            }

            for (const Element& text : texts) {
                const Ref<SceneObject> hit = GraphicRaycaster::Raycast(text.bounds.Center());
                if (hit && !hit->GetTransform()->IsChildOf(*view->GetSceneObject()->GetTransform())) {
                    continue;
                }
                const std::optional<float> now = ContrastOf(picture, text.bounds, toPixels);
                const std::optional<float> before = ContrastOf(earlier, text.bounds, toPixels);
                const std::optional<float> quick = now && before ? std::max(*now, *before) : now;
                if (!quick || *quick >= MIN_CONTRAST) {
                    continue;
                }
                const Ref<TextGraphic> label = Cast<TextGraphic>(text.component);
                const float contrast = CloseContrastOf(label, picture, toPixels);
                if (contrast >= MIN_CONTRAST) {
                    continue;
                }
                if (std::abs(alphaBefore[label.Get()] - ShownAlpha(label)) > FADING) {
                    fading.push_back(text);
                } else {
                    NoteLowContrast(screen, shape, text.name, contrast);
                }
            }
        }
        if (fading.empty()) {
            return;
        }
        Wait(FADE_S);
        const Bitmap settled = TakeScreenshot();
        for (const Element& text : fading) {
            const Ref<TextGraphic> label = Cast<TextGraphic>(text.component);
            if (label && label->IsActiveAndEnabled() && ShownAlpha(label) > 0.05f) {
                const float contrast = CloseContrastOf(label, settled, toPixels);
                if (contrast < MIN_CONTRAST) {
                    NoteLowContrast(screen, shape, text.name, contrast);
                }
            }
        }
    }

    void NoteLowContrast(std::string_view screen, std::string_view shape, const std::string& name,
                         float contrast) {
        Note("low contrast", screen, shape, name, "what lies under it");
        ratios[name + " at " + std::string(shape)] = contrast;
    }

    /// The text's contrast, from the screen as it is drawn now with the text, and drawn again without it.
    static float CloseContrastOf(const Ref<TextGraphic>& text, const Bitmap& with, float toPixels) {
        const Color color = text->GetColor();
        text->SetColor(color.WithAlpha(0));
        const Bitmap without = TakeScreenshot();
        text->SetColor(color);
        return ContrastUnder(with, without, GlyphBounds(text), toPixels);
    }

    void ExpectNoNewFindings() {
        std::vector<std::string> unknown;
        for (const std::string& finding : findings) {
            if (std::getenv("LAYOUT_PRINT") != nullptr) {
                std::cout << "    \"" << finding << "\",\n";
            }
            if (!KNOWN_FINDINGS.contains(finding)) {
                unknown.push_back(finding);
            }
        }
        std::map<std::string, int> byKind;
        for (const std::string& finding : findings) {
            ++byKind[finding.substr(0, finding.find(':'))];
        }
        for (const auto& [kind, count] : byKind) {
            std::cout << "Layout findings, " << kind << ": " << count << "\n";
        }
        for (const auto& [text, ratio] : ratios) {
            std::cout << "Contrast of " << text << ": " << fmt::format("{:.2f}", ratio) << ":1\n";
        }
        EXPECT_THAT(unknown, testing::IsEmpty());
    }
};

TEST_F(Layout, EveryScreenOfTheTourLooksFinishedAtEveryShape) {
    // Screens still to come are refused with an error.
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    CheckEveryShape();
    PlayRound([&](const std::string&) { CheckEveryShape(); });
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoNewFindings();
}

/// Strokes of a text's face, each with an outline of its own, on a plain ground, as a label draws them.
Bitmap PictureOfStrokes(Color32 ground, Color32 face, std::optional<Color32> outline, int stroke) {
    constexpr int PITCH = 14;
    constexpr int OUTLINE = 2;
    Bitmap picture(200, 100, ground);
    for (int y = 30; y < 70; ++y) {
        for (int x = 40; x < 160; ++x) {
            const int along = (x - 40) % PITCH;
            if (along >= OUTLINE && along < OUTLINE + stroke) {
                picture.SetPixel(x, y, face);
            } else if (outline && along < 2 * OUTLINE + stroke) {
                picture.SetPixel(x, y, *outline);
            }
        }
    }
    return picture;
}

TEST(LayoutContrast, JudgesATextByTheInkThatStandsOutMostFromItsGround) {
    const Color32 white{255, 255, 255, 255};
    const Color32 ink{11, 13, 31, 255};
    const Color32 gold{238, 138, 18, 255};
    const Color32 night{17, 20, 43, 255};
    const Color32 muted{169, 177, 222, 255};
    const Color32 edge{93, 105, 184, 255};
    const Rect text{40, 30, 120, 40};
    struct Case {
        std::string_view what;
        Color32 ground;
        Color32 face;
        std::optional<Color32> outline;
        int stroke;
        /// Whether the quick reading, and the close one, find it clear.
        bool isQuicklyClear;
        bool isClear;
    };
    const Case cases[] = {
        {"white on gold", gold, white, std::nullopt, 6, false, false},
        // The outline lies nearer the gold in luminance than the white does, but further from it in contrast.
        {"white outlined in ink on gold", gold, white, ink, 6, true, true},
        {"ink on gold", gold, ink, std::nullopt, 6, true, true},
        {"white on night", night, white, std::nullopt, 6, true, true},
        {"white outlined in night on night", night, white, night, 6, true, true},
        {"night outlined in ink on night", night, night, ink, 6, false, false},
        {"muted on edge", edge, muted, std::nullopt, 6, false, false},
        // Hairlines cover too little of the line box for the quick reading, not for the close one.
        {"white hairlines on night", night, white, std::nullopt, 1, false, true},
        {"night on night", night, night, std::nullopt, 6, false, false},
    };
    for (const Case& each : cases) {
        const Bitmap picture = PictureOfStrokes(each.ground, each.face, each.outline, each.stroke);
        const std::optional<float> quick = ContrastOf(picture, text, 1);
        ASSERT_TRUE(quick) << each.what;
        EXPECT_EQ(*quick >= MIN_CONTRAST, each.isQuicklyClear) << each.what << ": " << *quick;
        const float close = ContrastUnder(picture, Bitmap(200, 100, each.ground), text, 1);
        EXPECT_EQ(close >= MIN_CONTRAST, each.isClear) << each.what << ": " << close;
    }
    // A text whose ground cannot be read all round is not read quickly.
    EXPECT_FALSE(ContrastOf(PictureOfStrokes(gold, white, ink, 6), {1, 30, 120, 40}, 1));
    EXPECT_FALSE(ContrastOf(PictureOfStrokes(gold, white, ink, 6), text, 2));
    // One that draws nothing has none; one that stands at the picture's edge is read where it shows.
    EXPECT_EQ(ContrastUnder(Bitmap(200, 100, gold), Bitmap(200, 100, gold), text, 1), 1);
    EXPECT_GE(ContrastUnder(PictureOfStrokes(night, white, std::nullopt, 6), Bitmap(200, 100, night),
                            {40, 30, 200, 100}, 1),
              MIN_CONTRAST);
}

}  // namespace
}  // namespace Taviolo
