/*
 * Walks a tree of interface nodes and collects a finding for each drawn value that is not a usable
 * number. A node's transform is checked first, then whichever of the looked-for components it
 * carries, then its children, so findings come parent before child. The walk holds no state but
 * the caller's list, to which it appends.
 */
#include "support/drawn_numbers.h"

#include <cctype>
#include <cmath>

#include "engine/core/strings.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"
#include "framework/widgets/double_filled_image.h"

namespace Taviolo {

namespace {

// NaN fails both comparisons, so it is refused here along with values outside the range; 0 and 1
// themselves pass.
bool IsShare(float value) {
    return value >= 0.0f && value <= 1.0f;
}

bool IsShare(Color color) {
    return IsShare(color.r) && IsShare(color.g) && IsShare(color.b) && IsShare(color.a);
}

bool IsFinite(Vector2 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y);
}

/// "NaN", "nan", "inf" or "infinity" as a word of their own, as a formatter writes them, or the sign of
/// infinity.
bool ShowsNoNumber(std::string_view text) {
    if (text.find("\u221e") != std::string_view::npos) {
        return true;
    }
    const std::string lower = Strings::ToLower(text);
    // The cast keeps bytes above 127, as in UTF-8 text, from reaching isalpha as negative values,
    // for which its behaviour is undefined.
    const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    size_t start = 0;
    while (start < lower.size()) {
        while (start < lower.size() && !isLetter(lower[start])) {
            ++start;
        }
        size_t end = start;
        while (end < lower.size() && isLetter(lower[end])) {
            ++end;
        }
        // Only whole runs of letters are compared: "-inf%" yields the word "inf" and is found,
        // while "information" is not. After trailing non-letters the word is empty and matches
        // nothing.
        const std::string_view word = std::string_view(lower).substr(start, end - start);
        if (word == "nan" || word == "inf" || word == "infinity") {
            return true;
        }
        start = end;
    }
    return false;
}

class Look {
public:
    explicit Look(std::vector<std::string>& found) : _found(found) {}

    // Recurses through the children whether or not they are active. Components are optional, and
    // one that is absent adds no finding.
    void At(const Transform& node) {
        const Ref<SceneObject> object = node.GetSceneObject();
        const std::string path = object->Path();
        const auto tell = [&](std::string_view what, bool isSound) {
            if (!isSound) {
                _found.push_back(path + ": " + std::string(what));
            }
        };
        tell("place", Engine::IsFinite(node.LocalPosition()));
        tell("scale", Engine::IsFinite(node.LocalScale()));
        if (const auto rect = object->GetComponent<RectTransform>()) {
            tell("anchored place", IsFinite(rect->AnchoredPosition()));
            tell("size", IsFinite(rect->SizeDelta()));
            tell("anchors", IsFinite(rect->AnchorMin()) && IsFinite(rect->AnchorMax()));
        }
        if (const auto group = object->GetComponent<CanvasGroup>()) {
            tell("group alpha", IsShare(group->Alpha()));
        }
        if (const auto graphic = object->GetComponent<Graphic>()) {
            tell("colour", IsShare(graphic->GetColor()));
            tell("tint", IsShare(graphic->Tint()));
        }
        if (const auto image = object->GetComponent<Image>()) {
            tell("fill", IsShare(image->FillAmount()));
        }
        if (const auto twice = object->GetComponent<DoubleFilledImage>()) {
            tell("second fill", IsShare(twice->ReverseFillAmount()));
        }
        if (const auto text = object->GetComponent<TextGraphic>()) {
            // The finding quotes Text, but the test reads PlainText.
            tell("text \"" + text->Text() + "\"", !ShowsNoNumber(text->PlainText()));
        }
        for (int index = 0; index < node.ChildCount(); ++index) {
            At(*node.GetChild(index));
        }
    }

private:
    std::vector<std::string>& _found;
};

}  // namespace

// A null root gives an empty list, the same as a tree with nothing to report.
std::vector<std::string> DrawnFromNoNumber(const Ref<Transform>& root) {
    std::vector<std::string> found;
    if (root) {
        Look{found}.At(*root);
    }
    return found;
}

}  // namespace Taviolo
