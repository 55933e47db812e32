#include "support/shown_counts.h"

#include "engine/core/format.h"
#include "framework/views/view.h"
#include "framework/widgets/tally_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/widgets/hud_item_component.h"
#include "player/model/player_actions.h"
#include "support/action_log.h"

namespace Taviolo {
namespace {

/// What tells the client that a count changes.
using ToldLog = ActionLog<DInventoryDeltaProcessedAction, DEnergyGeneratedAction,
                          DPlayerEnergyUpdateProcessedAction, DPlayerChangeAction>;

/// The player's own currencies and energies, which the bar counts from the player's record.
bool IsWatched(const GamedataDomainController& gamedata, uint64_t itemId) {
    const Gamedata::InventoryItem* item = gamedata.GetInventoryItem(itemId);
    return item != nullptr && !item->IsClubInventoryExclusive() &&
           (item->Type() == Gamedata::InventoryItemType::Currency ||
            item->Type() == Gamedata::InventoryItemType::Energy);
}

std::string Signed(int64_t change) {
    return (change >= 0 ? "+" : "") + std::to_string(change);
}

}  // namespace

ShownCounts::ShownCounts() = default;

ShownCounts::~ShownCounts() {
    if (_dispatch && _log) {
        _dispatch->Unregister(_log.Get());
    }
}

void ShownCounts::Look(const Ref<DispatchSystem>& dispatch, const std::vector<Ref<UI::AView>>& views,
                       const Ref<GamedataDomainController>& gamedata, Sandbox::Server& server,
                       const Where& where) {
    if (dispatch != _dispatch) {
        // Another start of the app: its counts are shown afresh from the record that it reads.
        if (_dispatch && _log) {
            _dispatch->Unregister(_log.Get());
        }
        _dispatch = dispatch;
        _log = nullptr;
        _shown.clear();
        _told.clear();
        if (_dispatch) {
            const auto log = New<ToldLog>();
            _dispatch->Register(log.Get());
            _log = log;
        }
    }
    TakeWhatWasTold();
    if (!gamedata) {
        return;
    }
    for (const Ref<UI::AView>& view : views) {
        if (view && view->HasFields() && view->IsShowing()) {
            LookAtTheBarsOf(*view, *gamedata, server, where);
        }
    }
}

void ShownCounts::LookAtTheBarsOf(const UI::AView& view, const GamedataDomainController& gamedata,
                                  Sandbox::Server& server, const Where& where) {
    for (const Ref<HudItemComponent>& slot :
         view.GetSceneObject()->GetComponentsInChildren<HudItemComponent>()) {
        const uint64_t itemId = slot->ItemContentId();
        const auto label = slot->GetComponentInChildren<UI::TallyLabelSigned>();
        // A count that the bar is counting out is judged where it stops.
        if (itemId == 0 || !label || !slot->GetSceneObject()->IsActiveInHierarchy() || label->IsTallying() ||
            !IsWatched(gamedata, itemId)) {
            continue;
        }
        const int64_t count = label->GetCurrentValue();
        const auto last = _shown.find(itemId);
        if (last == _shown.end()) {
            _shown[itemId] = {count, ServerCount(server, itemId)};
            _told.erase(itemId);
            continue;
        }
        if (last->second.Count == count) {
            continue;
        }
        ++_judged;
        const int64_t held = ServerCount(server, itemId);
        Told& told = _told[itemId];
        std::string toldText;
        for (const int64_t change : told.Changes) {
            toldText += (toldText.empty() ? "" : ", ") + Signed(change);
        }
        const bool explained = TakeTheExplanation(told, count - last->second.Count);
        // The whole record read again, as after an answer that was lost, shows what the server holds.
        const bool serverAgrees = held == count && (last->second.ServerHeld != count || told.ReadAgain);
        told.ReadAgain = false;
        if (!explained && !serverAgrees) {
            _findings.push_back(
                Format("item {0}: {1} shown after {2} at {3}; told {4}; the server held {5} then "
                       "and {6} now",
                       itemId, count, last->second.Count, where(), toldText.empty() ? "nothing" : toldText,
                       last->second.ServerHeld, held));
        }
        last->second = {count, held};
    }
}

bool ShownCounts::TakeTheExplanation(Told& told, int64_t change) {
    if (told.Whole) {
        told = {};
        return true;
    }
    int64_t sum = 0;
    for (size_t taken = 0; taken < told.Changes.size(); ++taken) {
        sum += told.Changes[taken];
        if (sum == change) {
            told.Changes.erase(told.Changes.begin(),
                               told.Changes.begin() + static_cast<ptrdiff_t>(taken) + 1);
            return true;
        }
    }
    return false;
}

void ShownCounts::TakeWhatWasTold() {
    const auto log = Cast<ToldLog>(_log);
    if (!log) {
        return;
    }
    for (const DInventoryDeltaProcessedAction& delta : log->All<DInventoryDeltaProcessedAction>()) {
        if (!delta.Delta) {
            continue;
        }
        for (const Serverproto::InventoryItem& item : delta.Delta->items()) {
            if (item.count() != 0) {
                _told[item.id()].Changes.push_back(item.count());
            }
        }
    }
    for (const DEnergyGeneratedAction& generated : log->All<DEnergyGeneratedAction>()) {
        if (generated.GeneratedAmount != 0) {
            _told[generated.EnergyItemId].Changes.push_back(generated.GeneratedAmount);
        }
    }
    for (const DPlayerEnergyUpdateProcessedAction& update : log->All<DPlayerEnergyUpdateProcessedAction>()) {
        _told[update.EnergyItemId].Whole = true;
    }
    if (!log->All<DPlayerChangeAction>().empty()) {
        for (auto& [itemId, shown] : _shown) {
            _told[itemId].ReadAgain = true;
        }
    }
    log->Clear();
}

int64_t ShownCounts::ServerCount(Sandbox::Server& server, uint64_t itemId) {
    const serverproto::Player player = server.Player();
    for (const Serverproto::InventoryItem& item : player.item_inventory()) {
        if (item.id() == itemId) {
            return item.count();
        }
    }
    return 0;
}

}  // namespace Taviolo
