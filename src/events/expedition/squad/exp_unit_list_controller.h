#pragma once

#include <set>

#include "battle/squad/pickers/unit_list_controller.h"
#include "battle/squad/pickers/unit_list_view.h"

namespace Taviolo {

/// Nothing sends it yet; the picker answers it all the same.
struct DExpUnitListViewAction {
    enum class Type : int32_t {};

    Type ActionType{};
};

/// The expedition's unit picker list: a resting unit shows its countdown in place of its eligibility.
class ExpUnitListView final : public UnitListView {
public:
    using ExpUnitListViewSerializedFields = SerializedFields;

    void SetData(const Message<Serverproto::ExpeditionStatus>& status);
    void TickUpdate();

protected:
    void BindListItem(const Ref<UnitListItem>& listItem, int index) override;

private:
    Message<Serverproto::ExpeditionStatus> _expStatus;
    std::set<uint64_t> _consumedUnits;
};

/// The unit picker of the expedition's squad screen.
class ExpUnitListController final : public UnitListController, public Handles<DExpUnitListViewAction> {
public:
    struct Context : UnitListController::Context {
        Message<Serverproto::ExpeditionStatus> ExpStatus;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _expContext; }

protected:
    void LoadUnitListView(Callback<void(Ref<UnitListView>)> viewLoaded) override;

private:
    void HandleDispatchAction(DExpUnitListViewAction action) override;
    using UnitListController::HandleDispatchAction;

    Ref<ExpUnitListView> _expUnitListView;
    Ref<Context> _expContext;
};

}  // namespace Taviolo
