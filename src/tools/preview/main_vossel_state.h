#pragma once

#include "tools/preview/vossel_state.h"

namespace Tessark::Vossel {

class MainController;

/// The tool at work: its main controller, with the menu bar and every browser.
class MainVosselState final : public AVosselState {
public:
    void Entering(const Ref<ITransitionContext>& context) override;
    void Exiting() override;
    void TickUpdate() override;

    const Ref<MainController>& Controller() const { return _mainController; }

private:
    Inject<Container> _container{this};
    Ref<MainController> _mainController;
};

}  // namespace Tessark::Vossel
