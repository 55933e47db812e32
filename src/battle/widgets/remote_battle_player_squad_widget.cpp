/*
 * Fills one player's panel and animates its cards. SetPlayerData has to come before Animate, since
 * it collects the unit cards to move and activates the spell container to turn. Animate builds the
 * sequences for one direction and keeps them in a list until PlayAfter starts them together. The
 * spells have no entry of their own there: their sequence is nested in the last unit card's on the
 * way in and in the first one's on the way out.
 */
#include "battle/widgets/remote_battle_player_squad_widget.h"

#include "engine/text/literal_text.h"
#include "engine/tween/tweens.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(RemoteBattlePlayerSquadWidget);

namespace {

// Added to the scale once a card has landed: a card at scale 1 swells to about 1.1 and settles
// back.
constexpr Vector3 CARD_PUNCH{0.1f, 0.1f, 0.1f};

}  // namespace

void RemoteBattlePlayerSquadWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _assetRegistry = dependencies->Resolve<AssetRegistry>();
    _lm = dependencies->LocManager();
    for (const Ref<UnitListItem>& unit : _units) {
        unit->Initialize(dependencies, this);
        unit->SetHasInput(false);
    }
    for (const Ref<SpellListItem>& spell : _spells) {
        spell->Initialize(dependencies, this);
    }
    _playerAvatar->Initialize(dependencies);
    ShowPvpStats(false);
    ShowKothStats(false);
}

void RemoteBattlePlayerSquadWidget::Shutdown() {
    // The sequences go first, as they still move the cards that are shut down next.
    KillSequences();
    for (const Ref<UnitListItem>& unit : _units) {
        unit->Shutdown();
    }
    for (const Ref<SpellListItem>& spell : _spells) {
        spell->Shutdown();
    }
    _playerAvatar->Shutdown();
    std::exchange(_assetRegistry, nullptr)->Unload();
    _lm = nullptr;
}

void RemoteBattlePlayerSquadWidget::ShowPvpStats(bool show) {
    EngineUtil::SetActive(_pvpStatsContainer, show);
}

void RemoteBattlePlayerSquadWidget::ShowKothStats(bool show) {
    EngineUtil::SetActive(_kothStatsContainer, show);
}

void RemoteBattlePlayerSquadWidget::SetPlayerData(const std::optional<Data>& data, ExtraCardDisplay display) {
    // A side without a player hides its whole panel, and Animate then passes over it.
    if (!data) {
        GetSceneObject()->SetActive(false);
        return;
    }
    _playerAvatar->SetData(*data->Player);
    _playerNameLabel->SetText(LiteralText(data->PlayerName()));
    _clubNameLabel->SetText(data->ClubName().empty() ? _lm->Localize("PVP_BATTLE_HUD_NO_CLUB")
                                                     : LiteralText(data->ClubName()));
    TextUtil::SetNumberInFormatString(_playerPowerLabel, _lm->Localize("SQUAD_SELECT_SQUAD_POWER"),
                                      data->SquadPower());
    ShowUnits(*data);
    ShowSpells(*data, display);
    ShowStats(*data);
}

void RemoteBattlePlayerSquadWidget::ShowUnits(const Data& data) {
    // A panel shown again animates each card once.
    _unitItemsToActivate.clear();
    for (size_t index = 0; index < _units.size(); ++index) {
        const Ref<UnitListItem>& card = _units[index];
        // Each card stays hidden until its slide begins, so filling the panel alone shows no unit
        // cards.
        EngineUtil::SetActive(card, false);
        // A squad short of five leaves its empty slots out, so that its row centres the cards it has, as the
        // spells' row does below it.
        if (const Ref<Transform> slot = card ? card->GetTransform()->Parent() : nullptr) {
            // With three units, slots 0 to 2 stay in the row and slots 3 and 4 drop out.
            slot->GetSceneObject()->SetActive(index < data.SquadUnits.size());
        }
        if (index < data.SquadUnits.size()) {
            _unitItemsToActivate.push_back(card);
            card->SetUnit(data.SquadUnits[index]);
            card->SetLeader(data.SquadUnits[index]->definition_id() == data.LeaderUnitId);
        }
    }
}

void RemoteBattlePlayerSquadWidget::ShowSpells(const Data& data, ExtraCardDisplay display) {
    EngineUtil::SetActive(_cardBacksContainer, display == ExtraCardDisplay::CardBacks);
    EngineUtil::SetActive(_cardFrontsContainer, display == ExtraCardDisplay::CardFronts);
    const size_t count = data.SquadSpells.size();
    if (display == ExtraCardDisplay::CardBacks) {
        // The backs give away only how many spells there are, up to two; the spells themselves are
        // not handed to the fronts.
        EngineUtil::SetActive(_spellCardBack1, count >= 1);
        EngineUtil::SetActive(_spellCardBack2, count >= 2);
    } else if (display == ExtraCardDisplay::CardFronts) {
        for (size_t index = 0; index < _spells.size(); ++index) {
            EngineUtil::SetActive(_spells[index], index < count);
            if (index < count) {
                _spells[index]->SetSpell(data.SquadSpells[index]);
            }
        }
    }
}

void RemoteBattlePlayerSquadWidget::ShowStats(const Data& data) {
    // Only the rank may be absent. The score and the place are written in any case, and
    // ShowPvpStats and ShowKothStats decide whether their containers are seen.
    if (data.PvpRank != nullptr) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(data.PvpRank->Icon()), _assetRegistry, _pvpRankIcon);
        _pvpRankLabel->SetText(_lm->Localize(Str(data.PvpRank->RankNameKey())));
    }
    TextUtil::SetNumber(_pvpScoreLabel, data.PvpScore);
    TextUtil::SetNumberInFormatString(_kothRankLabel, _lm->Localize("KOTH_LOBBY_OPPONENT_RANK"),
                                      data.KothRank);
}

// --- The cards' animation

void RemoteBattlePlayerSquadWidget::Animate(CardsTransition transition, float waitingS) {
    if (!GetSceneObject()->IsActiveSelf()) {
        return;
    }
    const bool isIn = transition == CardsTransition::TransIn;
    // The builders only append to the list, so the sequences of an earlier call are killed first.
    // Otherwise two sets would pull at the same cards.
    KillSequences();
    BuildUnitCardSequences(BuildSpellSequence(isIn), isIn);
    BuildAvatarSequence(isIn);
    StartRoutine(PlayAfter(waitingS));
}

Ref<TweenSequence> RemoteBattlePlayerSquadWidget::BuildSpellSequence(bool isIn) {
    // Up is the angle `to`, turned away is `from`. Coming in, the container turns from `from` to
    // `to`, and going out it turns back.
    const auto angle = [this](bool isUp) {
        return Quaternion::Euler(0, 0, isUp ? _spellCardRotation.to : _spellCardRotation.from);
    };
    const Ref<TweenSequence> sequence = NewSequence();
    for (const Ref<SceneObject>& container : {_cardBacksContainer, _cardFrontsContainer}) {
        // ShowSpells activates at most one of the two containers. With neither active the sequence
        // stays empty and adds no turn.
        if (!container || !container->IsActiveSelf()) {
            continue;
        }
        // Coming in, the container is hidden and already turned away until the sequence starts.
        // Going out, it stays visible until the sequence completes.
        container->SetActive(!isIn);
        container->GetTransform()->SetLocalRotation(angle(!isIn));
        sequence->Append(
            Tweens::LocalRotate(container->GetTransform(), angle(isIn), _tweenTime.SpellCardRotation));
        const Action show{container, [container, isIn] { container->SetActive(isIn); }};
        if (isIn) {
            sequence->OnStart(show);
        } else {
            sequence->OnComplete(show);
        }
    }
    return sequence;
}

void RemoteBattlePlayerSquadWidget::BuildUnitCardSequences(const Ref<TweenSequence>& spells, bool isIn) {
    if (_unitItemsToActivate.empty()) {
        // With no unit card to carry it, the spell sequence would be in no list, and nothing would
        // later play or kill it.
        spells->Kill();
        return;
    }
    // Both markers are needed for a path. Without one, the cards slide from zero to zero, which
    // means they appear in place and still get their punch.
    const bool hasPath = _cardsTweenStartPos && _cardsTweenEndPos;
    const Vector2 away = hasPath ? _cardsTweenStartPos->AnchoredPosition() : Vector2{};
    const Vector2 there = hasPath ? _cardsTweenEndPos->AnchoredPosition() : Vector2{};

    // The start of each card, counted from the common start of all sequences. With 0.1 s between
    // cards and 0.3 s for the spells' turn, cards come in at 0, 0.1 and 0.2 s; going out, the
    // first one slides at 0.3 s, after the spells, and the next ones at 0.4 and 0.5 s.
    float delayS = 0;
    for (const Ref<UnitListItem>& card : _unitItemsToActivate) {
        const auto rect = card->GetComponent<RectTransform>();
        const Ref<TweenSequence> sequence = NewSequence();
        if (!isIn && card == _unitItemsToActivate.front()) {
            sequence->Append(spells);
            delayS += _tweenTime.SpellCardRotation;
        } else {
            sequence->AppendInterval(delayS);
        }
        sequence->Append(Slide(rect, isIn ? away : there, isIn ? there : away, _tweenTime.CardTweenInOut))
            ->Append(Tweens::PunchScale(rect, CARD_PUNCH, _tweenTime.CardScalePunch));
        if (isIn && card == _unitItemsToActivate.back()) {
            // Placed after the slide and the punch, so the spells turn up only when the whole row
            // has landed.
            sequence->Append(spells);
        }
        _allTransInSeqs.push_back(sequence);
        delayS += _tweenTime.NextCardWaiting;
    }
}

void RemoteBattlePlayerSquadWidget::BuildAvatarSequence(bool isIn) {
    if (!_playerAvatarObject) {
        return;
    }
    // The avatar rests at its anchored zero and needs only the start marker. Without that marker
    // it does not travel.
    const Vector2 away = _cardsTweenStartPos ? _cardsTweenStartPos->AnchoredPosition() : Vector2{};
    _allTransInSeqs.push_back(
        NewSequence()->Append(Slide(_playerAvatarObject, isIn ? away : Vector2{}, isIn ? Vector2{} : away,
                                    _tweenTime.PlayerAvatarTransInOut)));
}

Ref<TweenSequence> RemoteBattlePlayerSquadWidget::NewSequence() {
    return Tweens::Sequence(this)->Reusable()->Unscaled();
}

/// The widget goes to its start at once, and appears when it begins to move.
Ref<Tween> RemoteBattlePlayerSquadWidget::Slide(const Ref<RectTransform>& rect, Vector2 from, Vector2 to,
                                                float seconds) {
    return Tweens::AnchorPos(rect, to, seconds)->From(from)->OnStart({rect, [rect] {
                                                                          EngineUtil::SetActive(rect, true);
                                                                      }});
}

Routine RemoteBattlePlayerSquadWidget::PlayAfter(float seconds) {
    co_await Wait::Seconds{seconds};
    // All start in the same pass; the stagger lies in the intervals inside the sequences.
    for (const Ref<TweenSequence>& sequence : _allTransInSeqs) {
        sequence->Play();
    }
}

void RemoteBattlePlayerSquadWidget::KillSequences() {
    // The list is emptied before the loop, which walks the part taken out, so nothing that a kill
    // sets off can change what is being walked.
    for (const Ref<TweenSequence>& sequence : std::exchange(_allTransInSeqs, {})) {
        sequence->Kill();
    }
}

}  // namespace Taviolo
