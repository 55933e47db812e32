#pragma once

#include <string>

#include "battle/model/battle_actions.h"
#include "battle/model/battle_bar_actions.h"
#include "framework/util/component_archetype_pool.h"
#include "framework/views/view.h"

namespace Tessark {
class SharedPrefs;
}

namespace Taviolo {

class BattleFlyingText;

/// The numbers and words that pop up over units and float away.
class BattleFlyingTextView final
    : public AStandardView,
      public Handles<DBattleDamageAction, DBattleFlyingTextAction, DBattleDamageNumbersSettingChangedAction> {
public:
    VIEW_FIELDS(AStandardView) { SERIALIZED(Ref<BattleFlyingText>, FlyingTextArchetype); };

    /// Also the most that show at once: one more takes the place of the oldest.
    static constexpr int INITIAL_FLYING_TEXT_POOL_SIZE = 20;

    void TickUpdate();
    /// Keeps every newer text from being drawn over an older one. Run once the frame's tweens have scaled
    /// the texts, so that it sees them as they are drawn.
    void MakeRoomForNewerTexts();
    void Clear();
    void SetEnabled(bool enabled);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void HandleDispatchAction(DBattleDamageAction action) override;
    void HandleDispatchAction(DBattleFlyingTextAction action) override;
    void HandleDispatchAction(DBattleDamageNumbersSettingChangedAction action) override;

    Ref<BattleFlyingText> SpawnFlyingText();
    void MakeTextsReady();
    void ReadDamageNumbersSetting();

    Inject<SharedPrefs> _sharedPrefs{this};
    Ref<ComponentArchetypePool<BattleFlyingText>> _flyingTextPool;
    std::string _localizedCrit;
    std::string _localizedStrong;
    std::string _localizedWeak;
    bool _showDamageNumbers = true;
    bool _enabled = true;
};

/// Stacks the view's texts late in each frame, after the tweens.
class BattleFlyingTextStacking final : public Component {
public:
    void SetView(const Ref<BattleFlyingTextView>& view) { _view = view; }

private:
    void OnLateUpdate() override;

    Weak<BattleFlyingTextView> _view;
};

}  // namespace Taviolo
