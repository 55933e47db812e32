/*
 * Shows the possible drops of a chest or of a club war reward tier in one popup. Initialize picks
 * the path by the context's type: the club war path builds a title from a rank and a tier key, the
 * plain chest path takes a finished title and an optional texture. Both end in the two-argument
 * SetData, which fills the list and adjusts the window. An action with a Detail leads to a request
 * for that item's details.
 */
#include "player/item_details/loot_table_info_popup_controller.h"

#include "app/kit/tween_util.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/util/engine_util.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/item_details/loot_table_info_popup_view.h"
#include "player/widgets/loot_table_info_list_item.h"

namespace Taviolo {

REGISTER_TYPE(LootTableInfoPopupController);
REGISTER_VIEW(LootTableInfoPopupView);

namespace {
constexpr int32_t FIRST_PLACE = 1;
constexpr int32_t SECOND_PLACE = 2;
}  // namespace

void LootTableInfoPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // Stored before its type is known, so GetCurrentContext returns whatever was passed in.
    _context = context;
    // The callback captures the typed Ref, so it needs no second cast and the data stays alive
    // until the view has loaded.
    if (const auto clubWar = Cast<ClubWarChestInfoContext>(context)) {
        LoadView<LootTableInfoPopupView>(
            {this, [clubWar, completed](const Ref<LootTableInfoPopupView>& view) {
                 view->SetData(clubWar->ItemList, clubWar->CurrentRankReward, clubWar->TierNameLocKey);
                 completed();
             }});
    } else if (const auto chest = Cast<ChestInfoContext>(context)) {
        LoadView<LootTableInfoPopupView>({this, [chest, completed](const Ref<LootTableInfoPopupView>& view) {
                                              view->SetData(chest->ItemList, chest->Title);
                                              // With no asset SetImage is not called at all, and
                                              // CustomImage keeps the state it has in the loaded
                                              // view.
                                              if (!chest->OpenChestAsset.empty()) {
                                                  view->SetImage(chest->OpenChestAsset);
                                              }
                                              completed();
                                          }});
    } else {
        LogError("Invalid context for ClubWar Rewards Chest info");
        completed();
        Close();
    }
}

void LootTableInfoPopupController::HandleDispatchAction(
    DClubRewardChestInfoItemDetailsDropListItemAction action) {
    if (action.Detail) {
        _dispatchSystem->Dispatch(
            InventoryItemDetailsController::Request(action.Detail->item_id(), true, false));
    }
}

void LootTableInfoPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    LootTableInfoListItem::InitializeList(Fields().ChanceDropsScrollRect, this, _details);
}

void LootTableInfoPopupView::SetData(std::vector<Message<Serverproto::ItemCountRange>> details,
                                     int32_t currentRank, std::string_view tierNameLocKey) {
    // Every rank other than 1 and 2 counts as third place, so 3 does, and so would 0 or 7.
    const char* placeKey = currentRank == FIRST_PLACE    ? "CLUB_WAR_REWARD_TIER_1ST_PLACE"
                           : currentRank == SECOND_PLACE ? "CLUB_WAR_REWARD_TIER_2ND_PLACE"
                                                         : "CLUB_WAR_REWARD_TIER_3RD_PLACE";
    // The three texts are joined with nothing between them, so any spacing has to come from the
    // localized strings.
    const std::string title = _lm->Localize(placeKey) +
                              _lm->Localize("CLUB_WAR_REWARD_TIER_CHEST_INFO_HEADER") +
                              _lm->Localize(tierNameLocKey);
    SerializedFields& fields = Fields();
    // The same fallback as for the title. Only the chosen image is switched on; the other two are
    // not touched, so they have to start inactive for a single chest to show.
    const Ref<SceneObject>& image = currentRank == FIRST_PLACE    ? fields.ChestImageRank1
                                    : currentRank == SECOND_PLACE ? fields.ChestImageRank2
                                                                  : fields.ChestImageRank3;
    EngineUtil::SetActive(image, true);
    // The details are moved on and title is a local string, which outlives this call, so passing
    // it as a view is fine.
    SetData(std::move(details), title);
}

void LootTableInfoPopupView::SetData(std::vector<Message<Serverproto::ItemCountRange>> details,
                                     std::string_view title) {
    SerializedFields& fields = Fields();
    _details = std::move(details);
    // An empty list hides the whole drops section, while its row count is still set to 0.
    EngineUtil::SetActive(fields.ChanceDropsRoot, !_details.empty());
    fields.ChanceDropsScrollRect->SetDataCount(static_cast<int>(_details.size()));
    // Both roots are needed, as the popup and its window are shifted against each other; a layout
    // without either one keeps its positions.
    if (fields.PopupRoot && fields.ResizingWindowRoot) {
        // Taken from the label before its new text is set. With a height of 40 the popup moves up
        // by 20, the window moves down by 20 and becomes 40 shorter. These are changes to the
        // current values, not absolute ones, so each call to SetData applies them again.
        const float height = Cast<RectTransform>(fields.TitleLabel->GetTransform())->SizeDelta().y;
        Vector2 popup = fields.PopupRoot->AnchoredPosition();
        popup.y += height / 2.0f;
        fields.PopupRoot->SetAnchoredPosition(popup);
        Vector2 window = fields.ResizingWindowRoot->AnchoredPosition();
        window.y -= height / 2.0f;
        fields.ResizingWindowRoot->SetAnchoredPosition(window);
        Vector2 size = fields.ResizingWindowRoot->SizeDelta();
        size.y -= height;
        fields.ResizingWindowRoot->SetSizeDelta(size);
    }
    fields.TitleLabel->SetText(title);
}

void LootTableInfoPopupView::SetImage(std::string_view assetPath) {
    const Ref<RawImage>& image = Fields().CustomImage;
    // An empty path hides the image and loads nothing, so no earlier texture stays visible.
    EngineUtil::SetActive(image, !assetPath.empty());
    if (!assetPath.empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(assetPath, _assetRegistry.Get(), image);
    }
}

void LootTableInfoPopupView::ViewShown() {
    APopupView::ViewShown();
    if (const Ref<CanvasGroup>& root = Fields().TweenRoot) {
        if (_popIn) {
            // Ends the sequence of an earlier showing before a new one takes over the same root.
            _popIn->Kill();
        }
        _popIn = TweenUtil::CreatePopInSequence(root);
        _popIn->Restart();
    }
}

void LootTableInfoPopupView::ViewShuttingDown() {
    Fields().ChanceDropsScrollRect->Shutdown();
    // Releases what was loaded through the registry, such as the texture from SetImage.
    _assetRegistry->Unload();
    APopupView::ViewShuttingDown();
}

}  // namespace Taviolo
