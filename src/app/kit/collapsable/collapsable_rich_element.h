#pragma once

#include <string>
#include <string_view>

#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

/// What a rich entry tells of.
class IRichDescriptionModel {
public:
    virtual ~IRichDescriptionModel() = default;

    virtual std::string TitleKey() const = 0;
    virtual std::string DescriptionKey() const = 0;
    virtual std::string IconPath() const = 0;
};

/// An entry of a section with an icon, a title and a description, as high as the description needs.
class CollapsableRichElement final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();
    void SetContent(std::string_view title, std::string_view description, std::string_view iconPath);

private:
    SERIALIZED(float, _heightPadding);
    SERIALIZED(int, _minimumHeight);
    SERIALIZED(Ref<Label>, _title);
    SERIALIZED(Ref<Label>, _description);
    SERIALIZED(Ref<RawImage>, _itemIcon);

    Ref<SingleAssetRegistry> _assetRegistry;
};

}  // namespace Taviolo
