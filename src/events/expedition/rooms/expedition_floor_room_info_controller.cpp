/*
 * Fills a popup that tallies a floor's completed rooms. The controller unpacks the transition
 * context and hands the floor progress to the view once its asset has loaded. The view groups the
 * rooms by kind and then by requirement, and adds a collapsible section for each kind that it
 * shows. A toggled section comes back as a layout index, which the view turns into a room type and
 * dispatches for others to act on. The index map and the layout must therefore be filled and
 * cleared together.
 */
#include "events/expedition/rooms/expedition_floor_room_info_controller.h"

#include "engine/core/strings.h"
#include "events/expedition/rooms/expedition_floor_room_info_view.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(ExpeditionFloorRoomInfoController);
REGISTER_VIEW(ExpeditionFloorRoomInfoView);

using RoomType = Serverproto::ExpRoomTypes;
using Visibility = Serverproto::ExpRoomVisibility;

void ExpeditionFloorRoomInfoController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // Empty when the context is of another type. Completion is still reported then, so that
    // whoever waits on it goes on without a view.
    _currentContext = Cast<Context>(context);
    if (!_currentContext) {
        completed();
        return;
    }
    LoadView<ExpeditionFloorRoomInfoView>(
        {this, [this, completed](const Ref<ExpeditionFloorRoomInfoView>& view) {
             // The sections are in place before completion is reported.
             view->SetData(_currentContext->FloorProgress, _currentContext->ExpandedRoomTypes);
             completed();
         }});
}

// --- View

void ExpeditionFloorRoomInfoView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    // Hidden until SetData has added the sections. Without floor progress SetData returns early,
    // and the container stays hidden.
    fields.RoomInfoWidgeContainer->GetSceneObject()->SetActive(false);
    fields.RoomInfoWidget->GetSceneObject()->SetActive(false);
    // SetData and AddRoomInfo dereference the layout without a test, so neither may run before
    // this point.
    _collapsableWidgetLayout.emplace();
    _collapsableWidgetLayout->Initialize(WidgetDependencies(), fields.RoomInfoWidget,
                                         fields.RoomInfoWidgeContainer->GetSceneObject());
    _dispatchSystem->Register(this);
}

void ExpeditionFloorRoomInfoView::ViewShuttingDown() {
    // The layout is empty if the view shuts down before its asset has loaded.
    if (_collapsableWidgetLayout) {
        _collapsableWidgetLayout->Shutdown();
    }
    _dispatchSystem->Unregister(this);
    APopupView::ViewShuttingDown();
}

void ExpeditionFloorRoomInfoView::SetData(const Message<Serverproto::ExpFloorProgress>& floorProgress,
                                          const Ref<ExpandedRoomTypes>& expandedRoomTypes) {
    if (!floorProgress) {
        return;
    }
    // The map is keyed by position in the layout, so an entry that outlived its widget would name
    // the wrong kind.
    _collapsableWidgetLayout->ClearData();
    _widgetIndexToRoomType.clear();

    // Kinds in the order they first appear, and within a kind its requirements likewise.
    std::vector<std::pair<RoomType, Requirements>> kinds;
    for (const Serverproto::ExpRoomProgress& room : floorProgress->rooms()) {
        // A linear search over a vector keeps the order of first appearance, which a map would
        // lose. Rooms A/7 completed, B/0 open, A/7 open and A/0 open give A with 7 at 1 of 2 and 0
        // at 0 of 1, then B with 0 at 0 of 1.
        auto kind = std::ranges::find(kinds, room.room_type(), &std::pair<RoomType, Requirements>::first);
        if (kind == kinds.end()) {
            // Insertion may move the vector's storage, so the iterator is taken afresh from its
            // result.
            kind = kinds.insert(kinds.end(), {room.room_type(), {}});
        }
        auto& requirements = kind->second;
        auto requirement =
            std::ranges::find(requirements, room.requirement(), &std::pair<uint64_t, RoomInfo>::first);
        if (requirement == requirements.end()) {
            requirement = requirements.insert(requirements.end(), {room.requirement(), {}});
        }
        ++requirement->second.TotalRooms;
        requirement->second.CompletedRooms += room.visibility() == Visibility::Completed ? 1 : 0;
    }
    for (const auto& [type, requirements] : kinds) {
        // Kinds numbered at or below Empty are counted above but get no section. Without a set of
        // expanded types, the sections start collapsed.
        if (type > RoomType::Empty) {
            AddRoomInfo(type, requirements, expandedRoomTypes && expandedRoomTypes->Types.contains(type));
        }
    }
    Fields().RoomInfoWidgeContainer->GetSceneObject()->SetActive(true);
}

std::string ExpeditionFloorRoomInfoView::RequirementText(uint64_t requirement) const {
    if (requirement == 0) {
        return _lm->Localize("EXPEDITION_NO_REQUIREMENT_ROOMS");
    }
    const Gamedata::BattleRestriction* restriction = _gamedataDC->GetBattleRestriction(requirement);
    // An unknown restriction costs the line its description, but the tally is still shown.
    if (restriction == nullptr) {
        LogWarning("Failed to get battle restriction for definition {0}", requirement);
        return {};
    }
    return _lm->Localize(Str(restriction->DescriptionKey()));
}

void ExpeditionFloorRoomInfoView::AddRoomInfo(RoomType type, const Requirements& requirements,
                                              bool expanded) {
    // Read before the widget is added, so the count equals the new widget's zero-based position:
    // with two sections present, the third gets index 2.
    const auto index = static_cast<uint32_t>(_collapsableWidgetLayout->WidgetCount());
    const Ref<CollapsableWidget> section = _collapsableWidgetLayout->AddWidget();
    _widgetIndexToRoomType[index] = type;
    int completed = 0;
    int total = 0;
    for (const auto& [requirement, info] : requirements) {
        section->AddTextElement(RequirementText(requirement) + " " +
                                _lm->Localize("EXPEDITION_ROOM_REQUIREMENT_COMPLETION_TALLY",
                                              info.CompletedRooms, info.TotalRooms));
        completed += info.CompletedRooms;
        total += info.TotalRooms;
    }
    // The key comes from the enum value's name, so a value named Foo needs the text
    // EXPEDITION_FOO_ROOMS_INFO_HEADER. Renaming a value or adding a kind calls for a matching
    // text.
    const std::string titleKey =
        Format("EXPEDITION_{0}_ROOMS_INFO_HEADER", Strings::ToUpper(Serverproto::ExpRoomTypes_Name(type)));
    // The tally over the kind's requirements is localized first and then passed into the header as
    // its argument.
    section->SetTitleText(
        _lm->Localize(titleKey, _lm->Localize("EXPEDITION_ROOM_COMPLETION_TALLY", completed, total)));
    section->SetContentCollapsedByDefault(!expanded);
}

void ExpeditionFloorRoomInfoView::HandleDispatchAction(DCollapsableWidgetAction action) {
    const auto found = _widgetIndexToRoomType.find(action.LayoutIndex);
    if (found == _widgetIndexToRoomType.end()) {
        LogWarning("Failed to get room type for layout index: {0}", action.LayoutIndex);
        return;
    }
    // An action type other than Expanded is reported as a collapse.
    _dispatchSystem->Dispatch(DExpeditionFloorRoomInfoViewAction{
        .ActionType = action.ActionType == DCollapsableWidgetAction::Type::Expanded
                          ? DExpeditionFloorRoomInfoViewAction::Type::RoomTypeExpanded
                          : DExpeditionFloorRoomInfoViewAction::Type::RoomTypeCollapsed,
        .ExpandedOrCollapsedRoomType = found->second});
}

}  // namespace Taviolo
