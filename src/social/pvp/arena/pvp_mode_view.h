#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"
#include "social/chat/widgets/chat_preview_icon_widget.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class DailyPvpRewardWidget;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;
class PvpModeListItem;

/// The arena hub's screen: a row per mode, the ranked arena's league and its daily star reward, and the
/// club's chat icon.
class PvpModeView final : public AStandardView, public Handles<DChatPreviewIconWidgetAction> {
public:
    /// What one row shows.
    struct PvpModeData {
        enum class DataType { PvpArena = 0, Lta = 1 };

        DataType ModeDataType = DataType::PvpArena;
        /// Only on the ranked arena's row; either may be null.
        Message<Serverproto::HomePvpResponse> HomePvpResponse{};
        Message<Serverproto::HomeBattleSelectResponse> HomeBattleSelectResponse{};
        /// Only on a limited-time arena's row.
        Message<Serverproto::LimitedTimeArena> LimitedTimeArena{};
    };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, PvpModeScrollRect);
        SERIALIZED(Ref<Taviolo::DailyPvpRewardWidget>, DailyPvpRewardWidget);
        SERIALIZED(Ref<RawImage>, RankIcon);
        SERIALIZED(Ref<SceneObject>, PvpRankPlaceholder);
        /// The name of the league that the icon shows.
        SERIALIZED_OPTIONAL(Ref<Label>, RankNameLabel);
        SERIALIZED(Ref<SceneObject>, PvpNode);
        SERIALIZED(Ref<Taviolo::ChatPreviewIconWidget>, ChatPreviewIconWidget);
        SERIALIZED(Ref<Button>, EmotesButton);
    };

    using Arenas = std::vector<Message<Serverproto::LimitedTimeArena>>;

    void SetData(const Arenas& active, const Arenas& celebration, const Arenas& preview,
                 const Message<Serverproto::HomePvpResponse>& homePvpResponse,
                 const Message<Serverproto::HomeBattleSelectResponse>& homeBattleSelectResponse);
    void TickUpdate();
    /// Null before the template has loaded.
    Ref<Taviolo::DailyPvpRewardWidget> PvpRewardWidget() const;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

    const std::vector<PvpModeData>& Rows() const { return _modeData; }

    /// Ended arenas after the others, and then by the arena's sort order.
    static void SortRows(std::vector<PvpModeData>& rows, DateTime now);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DChatPreviewIconWidgetAction action) override;
    void SetPvpArenaData(const Message<Serverproto::HomePvpResponse>& homePvpResponse);
    void InitializeRow(const Ref<PvpModeListItem>& row);
    void BindRow(const Ref<PvpModeListItem>& row, int index);

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<SingleAssetRegistry> _rankIconRegistry{this};
    std::vector<PvpModeData> _modeData;
    Ref<PvpModeListItem> _pvpArenaRow;
    bool _isPvpUnlocked = false;
};

}  // namespace Taviolo
