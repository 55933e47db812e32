#pragma once

#include <vector>

#include "framework/views/view.h"

namespace Tessark::UI {

struct PopupViewSerializedFields : ViewSerializedFields {
    /// The buttons that close the popup.
    SERIALIZED_OPTIONAL(std::vector<Ref<Button>>, CloseHandlers);
};

/// The view of a popup. An override of `ViewAssetLoaded` calls this one, which hooks the close buttons.
class APopupView : public AView {
public:
    using SerializedFields = PopupViewSerializedFields;
    SerializedFields& Fields() const { return FieldsAs<SerializedFields>(); }

    ViewDepth Depth() const final { return ViewDepth::Popup; }
    bool CoversTheScene() const override { return true; }

    /// Asks the controller to close.
    virtual void ClosePopupView();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
};

}  // namespace Tessark::UI
