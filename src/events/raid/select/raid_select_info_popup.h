#pragma once

#include <string>
#include <vector>

#include "framework/controls/label.h"
#include "framework/popups/popup_controller.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

/// The rules of the co-op hub, one paragraph a line.
class RaidSelectInfoView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, RulesLabel);
        SERIALIZED(std::vector<std::string>, RulesLocKeys);
    };

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
};

/// Opens the co-op hub's rules.
class RaidSelectInfoController final : public APopupController {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    Ref<RaidSelectInfoView> _view;
};

}  // namespace Taviolo
