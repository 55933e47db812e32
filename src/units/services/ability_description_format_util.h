#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
namespace UI {
class Label;
}
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

/// Fills the balance variables of an ability or a spell into its description. Each user has its own, which
/// remembers the descriptions of units and spells by their key and the unit or spell they describe.
class AbilityDescriptionFormatUtil final : public Object {
public:
    static constexpr int MAX_BALANCE_VAR_TOKENS = 20;

    void SetUnitAbilityDescription(const Ref<Label>& label, std::string_view descriptionKey, uint64_t unitId,
                                   int abilityId);
    void SetSpellDescription(const Ref<Label>& label, std::string_view descriptionKey, uint64_t spellId);
    /// `ability` may be null.
    void SetBattleAbilityDescription(const Ref<Label>& label,
                                     const Serverproto::BattleLib_Bootstrap::Ability* ability);
    /// The localized preview of an upgrade level with its values in order: the plain text without values,
    /// empty for an empty key, and none when the text names a value that is not given.
    std::optional<std::string> FormatPreviewUpgradeDescription(std::string_view previewKey,
                                                               std::span<const float> previewVars) const;
    /// For after an upgrade, which changes the numbers.
    void ClearCachedDescriptions() { _cachedDescriptions.clear(); }

private:
    bool ShowCached(Label& label, std::string_view descriptionKey) const;
    std::string Describe(std::string_view descriptionKey, const std::vector<float>& values,
                         const std::string& subject, std::string_view kindOfText);

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<LocalizationManager> _lm{this};
    std::map<std::string, std::string, std::less<>> _cachedDescriptions;
};

}  // namespace Taviolo
