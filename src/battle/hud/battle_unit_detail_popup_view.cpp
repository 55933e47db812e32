/*
 * Fills and sizes the popup window that lists a unit's effects. ShowForUnit places the window on
 * the chosen side, has one row cloned from a hidden template for each effect with icon data, then
 * shrinks the window to those rows and plays the pop-in. ViewAssetLoaded has to run first, since
 * it builds the pop-in sequence and hides the template.
 */
#include "battle/hud/battle_unit_detail_popup_view.h"

#include <algorithm>

#include "app/kit/tween_util.h"
#include "battle/stage/battle_unit.h"
#include "engine/ui/layout.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(BattleUnitDetailPopupEffectListItem);
REGISTER_VIEW(BattleUnitDetailPopupView);

void BattleUnitDetailPopupEffectListItem::SetIconData(const BattleBuffIconUiDatum& datum, bool isPermanent,
                                                      uint32_t durationTurns, uint32_t stackCount) {
    _icon->SetSprite(datum.Image);
    _icon->SetColor(datum.Color);
    _label->SetText(_lm->Localize("BATTLE_UNIT_DETAILS_EFFECT_NAME_DESC_FORMAT",
                                  _lm->Localize(datum.LocKeyName), _lm->Localize(datum.LocKeyDescription)));

    _durationLabel->SetColor(datum.Color);
    _durationLabel->SetText(isPermanent ? "" : TextUtil::FormatNumber(durationTurns));
    _countLabel->SetColor(datum.Color);
    // A count of 0 or 1 leaves the label blank; 2 is the first that is written out.
    _countLabel->SetText(
        stackCount < 2 ? "" : _lm->Localize("BATTLE_EFFECT_STACK_COUNT", TextUtil::FormatNumber(stackCount)));
}

bool BattleUnitDetailPopupView::ShowForUnit(const BattleUnit& unit,
                                            BattleUnitDetailPopupController::AnchorPos anchorPos) {
    const bool isRight = anchorPos == BattleUnitDetailPopupController::AnchorPos::Right;
    const RectTransform& placement = isRight ? *Fields().RightSidePlacement : *Fields().LeftSidePlacement;
    Fields().WindowRoot->SetPosition(placement.Position());
    Fields().WindowRoot->SetSize(placement.Size());
    Fields().UnitNameLabel->SetText(_lm->Localize(unit.UnitData()->name_key()));

    // With three effects and icon data for two, this warns and still shows two rows; with data for
    // none, it returns false before the pop-in. A unit without effects gives 0 == 0 and passes as
    // true.
    if (const size_t rows = AddEffectRows(unit); rows != unit.Effects().size()) {
        LogWarning("Some Effect Icons missing in asset");
        if (rows == 0) {
            LogError("No icons available for effects ");
            return false;
        }
    }
    FitWindowToRows(placement);
    _popInSequence->Restart();
    return true;
}

void BattleUnitDetailPopupView::FitWindowToRows(const RectTransform& placement) {
    // The window is as tall as its rows need, up to its placement's height: past that they scroll. A unit
    // under one effect is not shown in a window of room for five.
    const Ref<RectTransform> list = Fields().EffectScroll->GetRectTransform();
    const Ref<RectTransform>& rows = Fields().EffectScroll->Content();
    // The rows were cloned just now, so the layout is rebuilt before their preferred height is
    // read.
    Layout::RebuildTree(*rows);
    // The part of the window's height outside the list. With a window of 600 and a list of 480 it
    // is 120: rows of 200 give a height of 320, while rows of 700 would need 820 and are capped at
    // 600.
    const float chrome = Fields().WindowRoot->Size().y - list->Size().y;
    const float height = std::min(placement.Size().y, chrome + Layout::PreferredHeight(*rows));
    Fields().WindowRoot->SetSize({placement.Size().x, height});
}

void BattleUnitDetailPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    _popInSequence = TweenUtil::CreatePopInSequence(Fields().TweenRoot);
    EngineUtil::SetActive(Fields().EffectListItem, false);
}

void BattleUnitDetailPopupView::ViewShuttingDown() {
    // Stopped before the base class shuts down, as the sequence animates this view's TweenRoot.
    KillTween(_popInSequence);
    APopupView::ViewShuttingDown();
}

size_t BattleUnitDetailPopupView::AddEffectRows(const BattleUnit& unit) {
    size_t rows = 0;
    for (const auto& effect : unit.Effects()) {
        const BattleBuffIconUiDatum* datum = Fields().BuffIconData->Get(effect->icon_type());
        if (datum == nullptr) {
            continue;
        }
        const auto row = Clone(Fields().EffectListItem, Fields().EffectListItem->GetTransform()->Parent());
        // Must precede SetIconData, which localizes through this manager.
        row->Initialize(_lm);
        row->SetIconData(*datum, effect->is_permanent(), effect->duration_turns(), effect->stack_count());
        // The template is inactive, so its clone is switched on explicitly.
        EngineUtil::SetActive(row, true);
        ++rows;
    }
    return rows;
}

}  // namespace Taviolo
