/*
 * Opens the bonus loot popup and feeds its list. The controller takes the entries from its
 * context, loads the view as a job, hands it the entries and then shows it. The view keeps only
 * the entries that have both texts, and the list fetches them by index through the callbacks set
 * in ViewAssetLoaded.
 */
#include "player/item_details/bonus_loot_details_popup_controller.h"

#include "framework/jobs/job_executor.h"
#include "player/item_details/bonus_loot_details_list_item.h"
#include "player/item_details/bonus_loot_details_popup_view.h"

namespace Taviolo {

REGISTER_TYPE(BonusLootDetailsPopupController);
REGISTER_VIEW(BonusLootDetailsPopupView);
REGISTER_TYPE(BonusLootDetailsListItem);

void BonusLootDetailsPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // Without a fitting context the data stays as it is and the popup still opens, with no rows if
    // nothing was set.
    if (_context) {
        _bonusLootData = _context->BonusLootDetailsData;
    }
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action loaded) {
                   LoadView<BonusLootDetailsPopupView>({this, [loaded](const auto&) { loaded(); }}, false);
               }});
    jobs->Execute({this, [this, completed] {
                       const auto view = GetView<BonusLootDetailsPopupView>();
                       // The job reports itself done whatever the load brought, so the view is
                       // checked here before use.
                       if (!view) {
                           LogError("unable to initialize BonusLootDetailsPopupController");
                           completed();
                           Close();
                           return;
                       }
                       view->SetData(_bonusLootData);
                       // Shown only after SetData, so the rows are in place when the popup
                       // appears.
                       view->Show(true);
                       completed();
                   }});
}

void BonusLootDetailsPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().BonusLootRect->Initialize<BonusLootDetailsListItem>(
        {this,
         [this](const Ref<BonusLootDetailsListItem>& row, int index) {
             // The list asks by index, so one that no longer fits _rows is skipped rather than
             // read out of range.
             if (row && IsValidIndex(_rows, index)) {
                 row->SetData(_rows[index]);
             }
         }},
        {this, [this](const Ref<BonusLootDetailsListItem>& row) {
             if (row) {
                 row->Initialize(WidgetDependencies());
             }
         }});
}

void BonusLootDetailsPopupView::SetData(
    const std::vector<Message<Serverproto::BonusLootData>>& bonusLootData) {
    _rows.clear();
    for (const auto& data : bonusLootData) {
        // An entry lacking either key gets no row: of three entries, one without a description,
        // two rows remain.
        if (!data->title_loc_key().empty() && !data->description_loc_key().empty()) {
            _rows.push_back({data->title_loc_key(), data->description_loc_key()});
        }
    }
    // Comes after _rows is complete, since the list may ask for rows as soon as it knows their
    // number.
    Fields().BonusLootRect->SetDataCount(static_cast<int>(_rows.size()));
}

void BonusLootDetailsPopupView::ViewShuttingDown() {
    Fields().BonusLootRect->Shutdown();
    APopupView::ViewShuttingDown();
}

void BonusLootDetailsListItem::SetData(const BonusLootDetailsItemData& data) {
    _titleLabel->SetText(_lm->Localize(data.Title));
    _descriptionLabel->SetText(_lm->Localize(data.Description));
}

}  // namespace Taviolo
