/*
 * Declares the view that shows floor progress as collapsible sections. SetData rebuilds the
 * sections from a progress message, and the dispatch handler uses the index map filled on the way
 * to tell which kind a toggled section stands for.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "app/kit/collapsable/collapsable_widget.h"
#include "events/expedition/board/expedition_board_actions.h"
#include "framework/popups/popup_view.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;

/// One section for each kind of room on the floor, with a line for each restriction that its rooms require.
class ExpeditionFloorRoomInfoView final : public APopupView, public Handles<DCollapsableWidgetAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<CollapsableWidget>, RoomInfoWidget);
        SERIALIZED(Ref<RectTransform>, RoomInfoWidgeContainer);
    };

    /// The rooms of one requirement within one kind.
    struct RoomInfo {
        int32_t TotalRooms = 0;
        int32_t CompletedRooms = 0;
    };

    void SetData(const Message<Serverproto::ExpFloorProgress>& floorProgress,
                 const Ref<ExpandedRoomTypes>& expandedRoomTypes);

    // Reads 0 until the asset has loaded, since the layout does not exist before then.
    int SectionCount() const {
        return _collapsableWidgetLayout ? _collapsableWidgetLayout->WidgetCount() : 0;
    }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    using Requirements = std::vector<std::pair<uint64_t, RoomInfo>>;

    void HandleDispatchAction(DCollapsableWidgetAction action) override;
    void AddRoomInfo(Serverproto::ExpRoomTypes type, const Requirements& requirements, bool expanded);
    std::string RequirementText(uint64_t requirement) const;

    Inject<GamedataDomainController> _gamedataDC{this};
    // Created in ViewAssetLoaded rather than with the view, because it needs the serialized
    // fields.
    std::optional<CollapsableWidgetLayout> _collapsableWidgetLayout;
    // Keyed by the position a section had when it was added.
    std::map<uint32_t, Serverproto::ExpRoomTypes> _widgetIndexToRoomType;
};

}  // namespace Taviolo
