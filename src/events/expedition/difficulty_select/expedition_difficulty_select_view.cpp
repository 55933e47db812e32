/*
 * Shows an expedition's difficulties as rows of a scroll list that calls back for its contents.
 * SetData copies the levels and tells the list their count; the list has its rows prepared through
 * InitData and filled through BindData, which looks the level up in the copy.
 */
#include "events/expedition/difficulty_select/expedition_difficulty_select_view.h"

#include "engine/core/lists.h"
#include "events/expedition/difficulty_select/difficulty_select_list_item.h"

namespace Taviolo {

REGISTER_VIEW(ExpeditionDifficultySelectView);

void ExpeditionDifficultySelectView::ViewAssetLoaded() {
    Fields().ScrollRect->Initialize({this, &ExpeditionDifficultySelectView::BindData},
                                    {this, &ExpeditionDifficultySelectView::InitData}, -1);
    AStandardView::ViewAssetLoaded();
}

void ExpeditionDifficultySelectView::ViewShuttingDown() {
    // The fields are missing when the view is shut down before its asset has loaded.
    if (HasFields()) {
        Fields().ScrollRect->Shutdown();
    }
    AStandardView::ViewShuttingDown();
}

void ExpeditionDifficultySelectView::SetData(const Serverproto::ExpeditionDefinition& definition) {
    _content.assign(definition.difficulty_levels().begin(), definition.difficulty_levels().end());
    // The copy is filled first, because BindData reads it by the index the list passes.
    Fields().ScrollRect->SetDataCount(static_cast<int>(_content.size()));
}

void ExpeditionDifficultySelectView::TickUpdate() {
    if (HasFields()) {
        Fields().ScrollRect->TickUpdate();
    }
}

void ExpeditionDifficultySelectView::InitData(const Ref<WrappedScrollRectListItem>& row) {
    if (const auto item = Cast<DifficultySelectListItem>(row)) {
        item->Initialize(WidgetDependencies());
    }
}

void ExpeditionDifficultySelectView::BindData(const Ref<WrappedScrollRectListItem>& row, int index) {
    const auto item = Cast<DifficultySelectListItem>(row);
    // A row of another type or an index outside the copy is left as it is.
    if (item && IsValidIndex(_content, index)) {
        item->SetData(_content[index]);
    }
}

}  // namespace Taviolo
