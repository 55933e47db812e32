#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/text/literal_text.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"
#include "fuzz/targets/fuzz_targets.h"

namespace Taviolo::Fuzz {

using namespace Engine;

namespace {

/// The labels that show what another player wrote: a rich label with the text in a verbatim span, as the
/// screens show a name among their own words, a one-line label that cuts it with an ellipsis, a shrinking
/// one, and a plain one that wraps, as a chat line or a club's description.
struct Shown {
    bool isVerbatimSpan;
    TextStyle style;
    Rect box;
};

const Shown SHOWN[] = {
    {true, {.size = 28, .wrap = false, .overflow = TextOverflow::Ellipsis}, {0, 0, 320, 40}},
    {true, {.size = 32, .wrap = true, .minSize = 12}, {0, 0, 240, 120}},
    {false, {.size = 24, .richText = false, .wrap = true}, {0, 0, 600, 400}},
};

}  // namespace

// What another player wrote, laid out as the labels that show it lay it out: shaped with the fonts of every
// script, broken into lines, fitted, cut and placed, and its mesh built. Its plain text keeps every character
// of a verbatim span, and a label of one line stays on one.
namespace {

void LayOut(std::string_view input, TextLayout& layout) {
    std::vector<TextMeshPart> parts;
    for (const Shown& shown : SHOWN) {
        const std::string text =
            shown.isVerbatimSpan ? "<b>Lv 3</b> " + LiteralText(input) : std::string(input);
        layout.SetText(text);
        layout.SetStyle(shown.style);
        layout.SetBox(shown.box);
        const Rect bounds = layout.TextBounds();
        if (!(bounds.width >= 0 && bounds.height >= 0) || layout.LineCount() < 0) {
            __builtin_trap();
        }
        if (!shown.style.wrap && layout.LineCount() > 1) {
            __builtin_trap();  // a line break of what was typed started a second line in a label of one
        }
        (void)layout.PreferredHeight(shown.box.width);
        (void)layout.OffsetAt({shown.box.width / 2, shown.box.height / 2});
        layout.BuildMesh({}, parts);
    }
}

}  // namespace

void OutsideTextLayout(std::string_view input) {
    const LogHook quiet([](LogSeverity, std::string_view) {});
#ifdef TAVIOLO_FUZZING
    // Made once, as the game makes them once: the runtime loads the fonts.
    static const Runtime& s_runtime = *new Runtime;
    (void)s_runtime;
    static TextLayout& s_layout = *new TextLayout;
    LayOut(input, s_layout);
#else
    const Runtime runtime;
    TextLayout layout;
    LayOut(input, layout);
#endif
}

}  // namespace Taviolo::Fuzz
