/*
 * Declares the base card for spells, which is meant to be extended through its virtual members.
 * The public setters take an owned spell or a bare definition and pass both through the same
 * protected pair, so subclasses need not care which one was called. Services are held from
 * Initialize to Shutdown.
 */
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "units/model/card_list_actions.h"

namespace Taviolo {

class GamedataDomainController;

/// The card of a spell wherever spells are listed.
class SpellListItem : public WrappedScrollRectListItem {
public:
    // The owner is sent back unchanged with each tap on the card.
    virtual void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier);
    void Shutdown() override;

    void SetSpell(const Serverproto::Spell& spell);
    // Unwraps the message and forwards to the overload above, so the message must hold a spell.
    void SetSpell(const Message<Serverproto::Spell>& spell) { SetSpell(*spell); }
    /// A spell that is not owned.
    void SetSpell(const Gamedata::Spell* spellDef);

    void SetSelected(bool selected);
    void SetEligible(bool eligible);
    void SetSpellIsNoLongerEligible(bool noLongerEligible);
    void SetActiveBonusEnabled(bool enabled);
    // The second argument picks the color of the mark and has no effect when the spell is not
    // required.
    void SetRestrictionState(bool isRequired, bool passesRestrictions);
    void ShowBottomPartFill(bool show);
    // The amount is a fraction, so 0.75 stands for three quarters. It does nothing on a card
    // without a fill image.
    void SetBottomPartFillAmount(float amount);

    uint64_t SpellDefinitionId() const { return _spellDefinitionId; }

protected:
    /// `spell` is null for one that is not owned.
    virtual void SetSpellInstanceData(const Serverproto::Spell* spell, const Gamedata::Spell& spellDef);
    // Runs after SetSpellInstanceData, so an override may rely on what that one has set.
    virtual void SetSpellDefinitionData(const Gamedata::Spell& spellDef);

    // Protected because subclasses look up items and texts with these; both are null outside
    // Initialize and Shutdown.
    Ref<GamedataDomainController> _gamedataDC;
    Ref<LocalizationManager> _lm;

private:
    void ListItemClicked();

    Ref<DispatchSystem> _dispatchSystem;
    Ref<SingleAssetRegistry> _assetRegistry;
    // Zero until a spell is set, and kept through Shutdown.
    uint64_t _spellDefinitionId = 0;
    Ref<Object> _ownerIdentifier;

    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _clickAudioClipGroup);
    SERIALIZED(Ref<Button>, _clickHandler);
    SERIALIZED(Ref<RawImage>, _spellImage);
    SERIALIZED(Ref<Label>, _levelPrefixLabel);
    SERIALIZED(Ref<Label>, _levelLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _selectedState);
    SERIALIZED_OPTIONAL(Ref<Image>, _bottomPartFill);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _activeBonusContainer);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _ineligibleContainer);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _noLongerEligibleContainer);
    SERIALIZED_OPTIONAL(Ref<Label>, _noLongerEligibleLabel);
    SERIALIZED(Color, _restrictionsMetColor);
    SERIALIZED(Color, _restrictionsNotMetColor);
    // The indicator and label below are touched only when this container exists and the spell is
    // required.
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _requiredContainer);
    SERIALIZED(Ref<Graphic>, _requiredIndicator);
    SERIALIZED(Ref<Label>, _requiredLabel);
};

}  // namespace Taviolo
