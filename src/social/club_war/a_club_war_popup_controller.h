#pragma once

#include <string>

#include "framework/popups/popup_controller.h"

namespace Taviolo {

class DialogManager;
class UnansweredCallGuard;

/// What the war's node and squad roster popups share: each opens only once its server reply, its view and
/// the dialogs have all come, and keeps the dialogs running while it stands.
class AClubWarPopupController : public APopupController {
public:
    void Shutdown() override;
    void TickUpdate() override;

protected:
    /// Fetches, loads `TView` hidden and readies the dialogs side by side. When all three are done and
    /// `HasData` holds, fills the view and shows it; otherwise logs `failure` and closes. Calls `completed`
    /// either way, unless the view could not be loaded, which closes the popup by itself.
    template <class TView>
    void Open(Action completed, std::string failure) {
        Open(std::move(completed), std::move(failure),
             {Weak{this}, [this](Action done) {
                  LoadView<TView>({this, [done](const Ref<TView>&) { done(); }}, false);
              }});
    }

    /// Brings the popup's server data; `finished` runs whether or not it came.
    virtual void Fetch(Action finished) = 0;
    virtual bool HasData() const = 0;
    virtual void PopulateView() = 0;

    /// For the popup's changes: after one whose answer never came, the popup's data is fetched and shown
    /// again before the next goes out.
    UnansweredCallGuard& Guard();
    /// The guard's read: the popup's data fetched and shown again; `finished` says whether it came.
    virtual void FetchAgain(const Callback<void(bool)>& finished);

    Inject<DialogManager> _dialogManager{this};

private:
    void Open(Action completed, std::string failure, Callback<void(Action)> loadView);

    Ref<UnansweredCallGuard> _guard;
};

}  // namespace Taviolo
