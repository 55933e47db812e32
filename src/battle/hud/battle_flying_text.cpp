#include "battle/hud/battle_flying_text.h"

#include "battle/stage/battle_unit.h"
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_painter.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(BattleFlyingText);

namespace {

/// The longest that a hit's amount reads.
constexpr std::string_view LONGEST_NUMBER = "2,147,483,648";
/// Every glyph that an amount may have.
constexpr std::string_view NUMBER_GLYPHS = "0123456789,.";
constexpr float START_SCALE = 0.2f;
constexpr float END_SCALE = 0.7f;
constexpr float GROW_DURATION_S = 0.2f;
constexpr float PUNCH_DURATION_S = 0.1f;
constexpr float FADE_OUT_DURATION_S = 0.3f;
constexpr float TEXT_FADE_OUT_S = 0.7f;
constexpr float DAMAGE_FADE_OUT_S = 0.9f;
constexpr float CRIT_FADE_OUT_S = 1.6f;
constexpr float DAMAGE_VELOCITY = 65.0f;
constexpr float CRIT_VELOCITY = 40.0f;
/// The most that a text's growth overshoots its settled scale, with the back ease.
constexpr float MOST_OVERSHOOT = 1.1f;

}  // namespace

void BattleFlyingText::Initialize() {
    // Each number is shaped once: the room of the one before serves the next. The room of the longest is
    // made with the copy, hidden, so that a copy's first number in a fight allocates nothing either.
    _label->SetRemembersTexts(false);
    _label->SetText(LONGEST_NUMBER);
    _label->TextBounds();
    _labelsGroup = _tweenRoot->GetSceneObject()->GetOrAddComponent<CanvasGroup>();
    CreateMotions();
}

void BattleFlyingText::CreateMotions() {
    const Motion damage{CreateSequence(_damageScale, DAMAGE_FADE_OUT_S), DAMAGE_VELOCITY, _damageScale};
    _motions = {
        {AnimType::Text, {CreateSequence(_generalTextScale, TEXT_FADE_OUT_S), 0.0f, _generalTextScale}},
        {AnimType::Damage, damage},
        {AnimType::StrongDamage, damage},
        {AnimType::WeakDamage, damage},
        {AnimType::CritDamage,
         {CreateSequence(_critScale, CRIT_FADE_OUT_S, _critPunchScale), CRIT_VELOCITY, _critScale}},
        {AnimType::Proc, {CreateSequence(_procScale, TEXT_FADE_OUT_S), 0.0f, _procScale}},
    };
}

DrawRoom BattleFlyingText::MakeReady(std::span<const std::string> headers, std::span<const Word> words) {
    // The copy with both its labels as they are now, and on top the room of the longest text of each. A
    // label faded out draws nothing, so both are measured opaque.
    const float labelAlpha = _label->Alpha();
    const float headerAlpha = _headerLabel->Alpha();
    _label->SetAlpha(1.0f);
    _headerLabel->SetAlpha(1.0f);
    DrawRoom room = RoomToPaint(*GetComponent<RectTransform>());
    DrawRoom longestHeader;
    DrawRoom longestText;
    const auto makeReady = [](Label& label, DrawRoom& longest) {
        label.MakeReady();
        longest.AtLeast(RoomToPaint(*label.GetComponent<RectTransform>()));
    };
    // The looks differ in their colours only, so the room made in one serves them all.
    SetFontType(FlyingTextType::Default);
    for (const std::string& header : headers) {
        _headerLabel->SetText(header);
        makeReady(*_headerLabel, longestHeader);
    }
    for (const std::string_view number : {NUMBER_GLYPHS, LONGEST_NUMBER}) {
        _label->SetText(number);
        makeReady(*_label, longestText);
    }
    for (const Word& word : words) {
        SetFontType(word.Look);
        _label->SetText(word.Text);
        makeReady(*_label, longestText);
    }
    // The blank header is shaped too, so that it stays with the three words among the texts that the header
    // label remembers.
    _label->SetText(LONGEST_NUMBER);
    _headerLabel->SetText(EMPTY_HEADER);
    _headerLabel->MakeReady();
    SetFontType(FlyingTextType::Default);
    _label->SetAlpha(labelAlpha);
    _headerLabel->SetAlpha(headerAlpha);
    return room + longestHeader + longestText;
}

void BattleFlyingText::Reinitialize() {
    _offset = {};
    SetFontType(FlyingTextType::Default);
    if (const Ref<TweenSequence> sequence = std::exchange(_currentSequence, nullptr)) {
        sequence->Rewind();
    }
    EngineUtil::ResetLocalTransform(_tweenRoot);
    _targetUnit = nullptr;
}

void BattleFlyingText::Shutdown() {
    for (const auto& [animType, motion] : std::exchange(_motions, {})) {
        motion.Sequence->Kill();
    }
}

void BattleFlyingText::InitWithDamage(int32_t amount, std::string_view header, const BattleUnit& targetUnit,
                                      AnimType animType) {
    _offset = {OwnRandom().Range(-_horizontalOffsetRange, _horizontalOffsetRange), 0.0f, 0.0f};
    _positioningMode = PositioningMode::WorldPosition;
    _position = targetUnit.GetHealthBarPosition();
    SetFontType(amount < 0 ? FlyingTextType::Heal : FlyingTextType::Default);
    StartAnim(TextUtil::FormatNumber(std::abs(int64_t{amount})), header, animType);
}

void BattleFlyingText::InitWithText(std::string_view text, const Ref<BattleUnit>& targetUnit,
                                    AnimType animType, FlyingTextType textType) {
    _positioningMode = PositioningMode::Unit;
    _targetUnit = targetUnit;
    SetFontType(textType);
    StartAnim(text, EMPTY_HEADER, animType);
}

void BattleFlyingText::InitWithTextAndWorldPosition(std::string_view text, Vector3 worldPosition,
                                                    AnimType animType, FlyingTextType textType) {
    _positioningMode = PositioningMode::WorldPosition;
    _position = worldPosition;
    SetFontType(textType);
    StartAnim(text, EMPTY_HEADER, animType);
}

void BattleFlyingText::InitWithTextAndScreenPosition(std::string_view text, Vector3 screenPosition,
                                                     AnimType animType) {
    _positioningMode = PositioningMode::ScreenPosition;
    _position = screenPosition;
    StartAnim(text, EMPTY_HEADER, animType);
}

Ref<TweenSequence> BattleFlyingText::CreateSequence(float scale, float fadeOutS,
                                                    std::optional<float> punchScale) {
    const Ref<TweenSequence> sequence = Tweens::Sequence(this)->Reusable();
    const auto scaleTo = [this](float end, float seconds, Ease ease) {
        return Tweens::Scale(_tweenRoot, end, seconds)->SetEase(ease);
    };
    const Vector3 start = Vector3::One() * (START_SCALE * scale);
    if (punchScale) {
        sequence->Insert(0.0f, scaleTo(*punchScale, PUNCH_DURATION_S, Ease::OutCubic)->From(start))
            ->Insert(PUNCH_DURATION_S, scaleTo(scale, PUNCH_DURATION_S, Ease::OutCubic));
    } else {
        sequence->Insert(0.0f, scaleTo(scale, GROW_DURATION_S, Ease::OutBack)->From(start));
    }
    sequence->Insert(fadeOutS, scaleTo(END_SCALE * scale, FADE_OUT_DURATION_S, Ease::InCubic));
    // Both labels fade in and out together: the group that holds them only, fading them as one.
    sequence
        ->Insert(0.0f, Tweens::Fade(_labelsGroup, 1.0f, GROW_DURATION_S)->From(0.0f)->SetEase(Ease::OutCubic))
        ->Insert(fadeOutS, Tweens::Fade(_labelsGroup, 0.0f, FADE_OUT_DURATION_S)->SetEase(Ease::Linear));
    return sequence;
}

void BattleFlyingText::SetFontType(FlyingTextType textType) {
    // In the order of the enumeration.
    const std::array materials{&_defaultTextMaterial, &_healTextMaterial,  &_critTextMaterial,
                               &_manaTextMaterial,    &_alertTextMaterial, &_strongDmgTextMaterial,
                               &_weakDmgTextMaterial, &_procTextMaterial};
    const auto index = static_cast<size_t>(textType);
    const Ref<Material>& material = index < materials.size() ? *materials[index] : _defaultTextMaterial;
    for (const Ref<Label>& label : {_label, _headerLabel}) {
        label->SetMaterial(material);
        label->SetTint(material->GetColor(Material::COLOR));
    }
}

void BattleFlyingText::StartAnim(std::string_view text, std::string_view header, AnimType animType) {
    // The motions are gone once the view has cleared its texts, as at the end of a wave. They are made again
    // without the room that the copy's first making shapes, which would leave the longest number in its
    // label.
    if (_motions.empty()) {
        CreateMotions();
    }
    _label->SetText(text);
    _headerLabel->SetText(header);
    _velocity = {};
    UpdatePosition();
    GetTransform()->SetAsLastSibling();
    if (const Motion* motion = Lists::ValueOrNull(_motions, animType)) {
        _currentSequence = motion->Sequence;
        _currentSequence->Restart();
        _velocity.y = motion->VerticalVelocity;
        _settledScale = motion->Scale;
    }
}

void BattleFlyingText::UpdatePosition() {
    std::optional<Vector3> point = ScreenPoint();
    // A point that the engine set at no place of the stage shows nowhere.
    if (point && !IsFinite(*point)) {
        point.reset();
    }
    _rootCanvasGroup->SetAlpha(point && point->z >= 0.0f ? 1.0f : 0.0f);
    _offset += _velocity * Chronos::DeltaTimeS();
    Place(point);
}

void BattleFlyingText::Place(std::optional<Vector3> point) {
    Vector3 position = Vector3(point.value_or(Vector3()).XY()) + _globalOffset + _offset;
    const Vector2 screen = Screen::Size();
    const float halfWidth = _label->TextBounds().width * _label->GetTransform()->WorldScale().x / 2.0f;
    position.x = std::min(std::max(position.x, halfWidth), screen.x - halfWidth);
    position.y = std::min(position.y, screen.y - _minDistanceToTopOfScreen * _tweenRoot->LocalScale().y);
    if (IsFinite(position)) {
        GetTransform()->SetPosition(position);
    }
}

std::optional<Rect> BattleFlyingText::SettledBox() const {
    if (_rootCanvasGroup->Alpha() == 0.0f) {
        return std::nullopt;
    }
    std::optional<Rect> box;
    for (const Ref<Label>& label : {_label, _headerLabel}) {
        const Rect glyphs = label->TextBounds();
        if (glyphs.IsEmpty()) {
            continue;
        }
        const RectTransform& rect = *label->GetComponent<RectTransform>();
        const Vector2 one = rect.LocalToScreen(glyphs.Min());
        const Vector2 other = rect.LocalToScreen(glyphs.Max());
        const Rect drawn = Rect::FromMinMax(Min(one, other), Max(one, other));
        box = box ? box->Union(drawn) : drawn;
    }
    // The texts grow from the tween root's place, so what they settle to shrinks towards it.
    const float scale = _tweenRoot->LocalScale().y;
    const float most = _settledScale * MOST_OVERSHOOT;
    if (box && scale > most) {
        const Vector2 origin = _tweenRoot->Position().XY();
        const float shrink = most / scale;
        box = Rect::FromMinMax(origin + (box->Min() - origin) * shrink,
                               origin + (box->Max() - origin) * shrink);
    }
    return box;
}

float BattleFlyingText::Lift(float pixels) {
    const float before = GetTransform()->Position().y;
    _offset.y += pixels;
    Place(ScreenPoint());
    return GetTransform()->Position().y - before;
}

std::optional<Vector3> BattleFlyingText::ScreenPoint() const {
    if (_positioningMode == PositioningMode::ScreenPosition) {
        return _position;
    }
    const Ref<Camera> camera = Camera::Main();
    const bool followsUnit = _positioningMode == PositioningMode::Unit;
    if (!camera || (followsUnit && !(_targetUnit && _targetUnit->GetSceneObject()))) {
        return std::nullopt;
    }
    return camera->WorldToScreenPoint(followsUnit ? _targetUnit->GetHealthBarPosition() : _position);
}

}  // namespace Taviolo
