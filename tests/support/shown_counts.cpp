#include "support/shown_counts.h"

#include <algorithm>

#include "engine/core/format.h"
#include "framework/views/view.h"
#include "framework/widgets/tally_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/widgets/hud_item_component.h"
#include "player/model/player_actions.h"
#include "support/allocation_count.h"

namespace Taviolo {
namespace {

/// What tells the client that a count changes, as it is told. What it keeps is not the frame's own doing, so
/// it is kept outside the allocations that a frame is held to.
class ToldLog final : public Object,
                      public Handles<DInventoryDeltaProcessedAction, DEnergyGeneratedAction,
                                     DPlayerEnergyUpdateProcessedAction, DPlayerChangeAction> {
public:
    /// Each change told of an item, in order.
    std::vector<std::pair<uint64_t, int64_t>> Changes;
    /// The energies told whole.
    std::vector<uint64_t> ToldWhole;
    bool IsRecordReadAgain = false;

    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override {
        if (!action.Delta) {
            return;
        }
        const Engine::UncountedAllocations uncounted;
        for (const Serverproto::InventoryItem& item : action.Delta->items()) {
            if (item.count() != 0) {
                Changes.emplace_back(item.id(), item.count());
            }
        }
    }
    void HandleDispatchAction(DEnergyGeneratedAction action) override {
        if (action.GeneratedAmount != 0) {
            const Engine::UncountedAllocations uncounted;
            Changes.emplace_back(action.EnergyItemId, action.GeneratedAmount);
        }
    }
    void HandleDispatchAction(DPlayerEnergyUpdateProcessedAction action) override {
        const Engine::UncountedAllocations uncounted;
        ToldWhole.push_back(action.EnergyItemId);
    }
    void HandleDispatchAction(DPlayerChangeAction /*action*/) override { IsRecordReadAgain = true; }

    void Clear() {
        Changes.clear();
        ToldWhole.clear();
        IsRecordReadAgain = false;
    }
};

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
    const Engine::UncountedAllocations uncounted;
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
    const bool viewsChanged = !std::ranges::equal(
        views, _searchedViews, [](const Ref<UI::AView>& view, const Weak<UI::AView>& searched) {
            return view.Get() == searched.Get();
        });
    if (viewsChanged || ++_looksSinceSearch >= LOOKS_BETWEEN_SEARCHES) {
        FindTheBarsOf(views);
    }
    for (const Slot& slot : _slots) {
        const Ref<HudItemComponent> item = slot.Item.Lock();
        const Ref<UI::TallyLabelSigned> label = slot.Label.Lock();
        if (item && label) {
            LookAt(*item, *label, *gamedata, server, where);
        }
    }
}

void ShownCounts::FindTheBarsOf(const std::vector<Ref<UI::AView>>& views) {
    _searchedViews.assign(views.begin(), views.end());
    _looksSinceSearch = 0;
    _slots.clear();
    for (const Ref<UI::AView>& view : views) {
        if (!view || !view->HasFields() || !view->IsShowing()) {
            continue;
        }
        // Slots hidden now are kept too, to be looked at from the moment that they show.
        for (const Ref<HudItemComponent>& item :
             view->GetSceneObject()->GetComponentsInChildren<HudItemComponent>(Search::IncludeInactive)) {
            if (const auto label =
                    item->GetComponentInChildren<UI::TallyLabelSigned>(Search::IncludeInactive)) {
                _slots.push_back({item, label});
            }
        }
    }
}

void ShownCounts::LookAt(const HudItemComponent& slot, const UI::TallyLabelSigned& label,
                         const GamedataDomainController& gamedata, Sandbox::Server& server,
                         const Where& where) {
    const uint64_t itemId = slot.ItemContentId();
    // A count that the bar is counting out is judged where it stops.
    if (itemId == 0 || !slot.GetSceneObject()->IsActiveInHierarchy() || label.IsTallying() ||
        !IsWatched(gamedata, itemId)) {
        return;
    }
    const int64_t count = label.GetCurrentValue();
    const auto last = _shown.find(itemId);
    if (last == _shown.end()) {
        const int64_t held = ServerCount(server, itemId);
        _shown[itemId] = {count, held};
        KeepWhatIsYetToShow(_told[itemId], count, held);
        return;
    }
    if (last->second.Count == count) {
        return;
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

void ShownCounts::KeepWhatIsYetToShow(Told& told, int64_t count, int64_t held) {
    // The changes that the count leaves out are the last ones told, those that take it to what the server
    // holds: a pack's bar shows the count before its grants and counts them out one after the other.
    int64_t yetToShow = 0;
    for (const int64_t change : told.Changes) {
        yetToShow += change;
    }
    for (size_t shown = 0; shown <= told.Changes.size(); ++shown) {
        if (count + yetToShow == held) {
            told.Changes.erase(told.Changes.begin(), told.Changes.begin() + static_cast<ptrdiff_t>(shown));
            told.Whole = false;
            told.ReadAgain = false;
            return;
        }
        if (shown < told.Changes.size()) {
            yetToShow -= told.Changes[shown];
        }
    }
    // Otherwise what was told before the count first showed is in it.
    told = {};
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
    for (const auto& [itemId, change] : log->Changes) {
        _told[itemId].Changes.push_back(change);
    }
    for (const uint64_t energyId : log->ToldWhole) {
        _told[energyId].Whole = true;
    }
    if (log->IsRecordReadAgain) {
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
