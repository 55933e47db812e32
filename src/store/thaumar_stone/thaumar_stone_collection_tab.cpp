#include "store/thaumar_stone/thaumar_stone_collection_tab.h"

#include "framework/dispatch/dispatch_system.h"
#include "framework/text/text_util.h"
#include "store/thaumar_stone/thaumar_stone_actions.h"

namespace Taviolo {

REGISTER_TYPE(ThaumarStoneCollectionTab);

void ThaumarStoneCollectionTab::Initialize(const Ref<WidgetDependencyContainer>& dependencies, int index) {
    _dispatchSystem = dependencies->DispatchSystem();
    _index = index;
    _button->Clicked.Add({this, [this] {
                              if (_dispatchSystem) {
                                  _dispatchSystem->Dispatch(DThaumarStoneCollectionTabAction{_index});
                              }
                          }});
    SetSelected(false);
    // Its icon is loaded once the tabs stand: the sign holds its place meanwhile.
    _icon->AwaitPicture();
}

void ThaumarStoneCollectionTab::Shutdown() {
    _button->Clicked.Clear();
    _dispatchSystem = nullptr;
}

void ThaumarStoneCollectionTab::SetSelected(bool selected) {
    // The collection on show takes no tap, as a chosen tab: it would show the same stones again.
    _button->SetEnabled(!selected);
    if (_selectedIndicator) {
        _selectedIndicator->SetActive(selected);
    }
    if (_selectionContainer) {
        _selectionContainer->SetLocalScale(Vector3::One() * (selected ? _selectedScale : 1.0f));
        _selectionContainer->SetLocalPosition(selected ? _selectedOffset : Vector3{});
    }
}

void ThaumarStoneCollectionTab::SetIcon(const Ref<Texture>& texture) {
    _icon->ShowPicture(texture);
}

void ThaumarStoneCollectionTab::SetOwnedCount(int64_t count) {
    if (!_countLabel) {
        return;
    }
    TextUtil::SetNumber(_countLabel, count);
    _countLabel->GetSceneObject()->SetActive(count > 0);
}

}  // namespace Taviolo
