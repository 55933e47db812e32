#include "engine/text/shaped_text.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "engine/text/emoji.h"
#include "engine/text/font.h"
#include "engine/text/font_library.h"

namespace Engine {
namespace {

constexpr char32_t FIRST_COMBINING_MARK = 0x300;
constexpr char32_t ZERO_WIDTH_JOINER = 0x200D;
constexpr float SPACES_PER_TAB = 4;

bool Has(char32_t code, UProperty property) {
    return u_hasBinaryProperty(static_cast<UChar32>(code), property) != 0;
}

bool ExtendsCluster(char32_t code) {
    return code >= FIRST_COMBINING_MARK &&
           (code == ZERO_WIDTH_JOINER || Has(code, UCHAR_GRAPHEME_EXTEND) || Has(code, UCHAR_EMOJI_MODIFIER));
}

// Control characters have no glyphs of their own.
char32_t Printable(char32_t code) {
    return code < ' ' ? ' ' : code;
}

icu::BreakIterator* LineBreaker() {
    static const std::unique_ptr<icu::BreakIterator> BREAKER = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<icu::BreakIterator>(
            icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    }();
    return BREAKER.get();
}

icu::BreakIterator* WordBreaker() {
    static const std::unique_ptr<icu::BreakIterator> BREAKER = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<icu::BreakIterator>(
            icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    }();
    return BREAKER.get();
}

constexpr std::string_view JAPANESE = "ja";
constexpr std::string_view JAPANESE_REGION = "ja-";
constexpr char32_t PROLONGED_SOUND_MARK = U'\u30FC';
constexpr char32_t HALFWIDTH_PROLONGED_SOUND_MARK = U'\uFF70';

bool IsHiragana(char32_t code) {
    return ublock_getCode(static_cast<UChar32>(code)) == UBLOCK_HIRAGANA;
}

UScriptCode ScriptOf(char32_t code) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(code), &status);
    return U_SUCCESS(status) ? script : USCRIPT_INVALID_CODE;
}

bool IsKana(char32_t code) {
    const UScriptCode script = ScriptOf(code);
    return script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA;
}

// The run of one script that Japanese writes a compound in: kanji, as "受信箱" (inbox), or katakana, as
// "ワンタップ" (one tap), whose long vowel mark belongs to it. Anything else stands in no such run.
UScriptCode CompoundRunOf(char32_t code) {
    if (code == PROLONGED_SOUND_MARK || code == HALFWIDTH_PROLONGED_SOUND_MARK) {
        return USCRIPT_KATAKANA;
    }
    const UScriptCode script = ScriptOf(code);
    return script == USCRIPT_HAN || script == USCRIPT_KATAKANA ? script : USCRIPT_INVALID_CODE;
}

// The particles of one kana that end a phrase, which the dictionary may keep in the word before them, as
// "上の" (of the top): a word that ends in one is not the first part of a compound.
bool EndsAPhrase(char32_t code) {
    return std::u32string_view(U"のはがをにへとでもやかねよ").find(code) != std::u32string_view::npos;
}

// Whether the Unicode rules let a text break inside a word around the character: between any two ideographs
// or kana, which are written without spaces, and between any two Hangul syllables, though Korean sets
// spaces between its words.
bool BreaksInsideWords(char32_t code) {
    const auto kind =
        static_cast<ULineBreak>(u_getIntPropertyValue(static_cast<UChar32>(code), UCHAR_LINE_BREAK));
    return kind == U_LB_IDEOGRAPHIC || kind == U_LB_CONDITIONAL_JAPANESE_STARTER || kind == U_LB_H2 ||
           kind == U_LB_H3;
}

}  // namespace

ShapedText::ShapedText(std::string_view source, const TextStyle& style) {
    Reshape(source, style);
}

void ShapedText::Reshape(std::string_view source, const TextStyle& style) {
    RichText::ParseInto(source, style, _text);
    _clusters.clear();
    _glyphs.clear();
    _breaks.clear();
    _lineStarts.clear();
    const Ref<Font> font = style.font ? style.font : Font::Default();
    _language = font->Language();
    const std::vector<RichText::Character>& characters = _text.characters;
    _clusters.reserve(characters.size());

    size_t runBegin = 0;
    FontFace* runFace = nullptr;
    for (size_t index = 0; index < characters.size(); ++index) {
        FontFace& face = ChooseFace(*font, index, runFace);
        if (index > 0 && (&face != runFace || characters[index].style != characters[runBegin].style)) {
            ShapeRun(runBegin, index, *runFace);
            runBegin = index;
        }
        runFace = &face;
    }
    if (runFace != nullptr) {
        ShapeRun(runBegin, characters.size(), *runFace);
    }
}

std::span<const FontFace::Glyph> ShapedText::GlyphsOf(const Cluster& cluster) const {
    return std::span(_glyphs).subspan(cluster.firstGlyph, cluster.glyphCount);
}

bool ShapedText::CanBreakBefore(size_t cluster) const {
    if (_breaks.empty()) {
        FindBreaks();
    }
    return _breaks[cluster];
}

ShapedText::LineStart ShapedText::LineStartAt(size_t cluster) const {
    if (_breaks.empty()) {
        FindBreaks();
    }
    return _lineStarts.empty() ? LineStart::BetweenPhrases : _lineStarts[cluster];
}

FontFace& ShapedText::ChooseFace(const Font& font, size_t index, FontFace* previous) const {
    const std::vector<RichText::Character>& characters = _text.characters;
    const char32_t code = characters[index].code;
    if (previous != nullptr && (ExtendsCluster(code) || characters[index - 1].code == ZERO_WIDTH_JOINER)) {
        return *previous;
    }
    const bool asksForEmoji = index + 1 < characters.size() && characters[index + 1].code == EMOJI_SELECTOR;
    if (asksForEmoji || (code >= FIRST_COMBINING_MARK && Has(code, UCHAR_EMOJI_PRESENTATION))) {
        FontFace& emoji = FontLibrary::Instance().EmojiFace();
        if (emoji.HasGlyph(code)) {
            return emoji;
        }
    }
    const CharacterStyle& style = _text.styles[characters[index].style];
    return font.FaceFor(Printable(code), style.bold, style.italic);
}

void ShapedText::ShapeRun(size_t begin, size_t end, FontFace& face) {
    _run.clear();
    for (size_t index = begin; index < end; ++index) {
        _run.push_back(Printable(_text.characters[index].code));
    }
    face.Shape(_run, _language, _runGlyphs);
    for (const FontFace::Glyph& glyph : _runGlyphs) {
        const RichText::Character& character = _text.characters[begin + glyph.character];
        const bool startsCluster = _glyphs.empty() || _clusters.back().face != &face ||
                                   _clusters.back().sourceOffset != character.sourceOffset;
        if (startsCluster) {
            _clusters.push_back({character.code, character.sourceOffset, &_text.styles[character.style],
                                 &face, 0, _glyphs.size(), 0});
        }
        Cluster& cluster = _clusters.back();
        cluster.advance += glyph.advance * cluster.style->size * (cluster.code == '\t' ? SPACES_PER_TAB : 1);
        ++cluster.glyphCount;
        _glyphs.push_back(glyph);
    }
}

void ShapedText::FindBreaks() const {
    icu::UnicodeString text;
    std::vector<int32_t>& starts = _breakStarts;
    starts.clear();
    for (const Cluster& cluster : _clusters) {
        starts.push_back(text.length());
        text.append(static_cast<UChar32>(cluster.code));
    }
    icu::BreakIterator* breaker = LineBreaker();
    _breaks.assign(_clusters.size(), false);
    if (breaker == nullptr) {
        return;
    }
    breaker->setText(text);
    for (size_t index = 1; index < _clusters.size(); ++index) {
        const bool isGlued = _clusters[index - 1].style->noBreak && _clusters[index].style->noBreak;
        _breaks[index] = !isGlued && breaker->isBoundary(starts[index]) != 0;
    }
    _lineStarts.clear();
    icu::BreakIterator* words = WordBreaker();
    const bool breaksInsideWords = std::ranges::any_of(
        _clusters, [](const Cluster& cluster) { return BreaksInsideWords(cluster.code); });
    if (words == nullptr || !breaksInsideWords) {
        return;
    }
    words->setText(text);
    _lineStarts.assign(_clusters.size(), LineStart::BetweenPhrases);
    // The dictionary knows few of the compounds that Japanese writes without a particle between their parts,
    // and parts one that it does not know into the words it does: a run of kanji or of katakana, as "受|信箱"
    // (inbox), or a word that writes its ending in kana, and ends in no particle, followed by one of kanji
    // or katakana, as "日替わり|セール" (daily sale). Such a compound reads as one phrase, and a line ends
    // inside it only where no phrase ends. A text is Japanese in a Japanese font or where it writes kana,
    // which no other language does; a Chinese text, all of it in one script, keeps the dictionary's words as
    // they are.
    const bool isJapanese =
        _language == JAPANESE || _language.starts_with(JAPANESE_REGION) ||
        std::ranges::any_of(_clusters, [](const Cluster& cluster) { return IsKana(cluster.code); });
    // Whether the word that the dictionary is in holds kanji or katakana, as a particle does not.
    bool wordHasCompoundRun =
        !_clusters.empty() && CompoundRunOf(_clusters.front().code) != USCRIPT_INVALID_CODE;
    for (size_t index = 1; index < _clusters.size(); ++index) {
        const char32_t before = _clusters[index - 1].code;
        const char32_t code = _clusters[index].code;
        const UScriptCode run = CompoundRunOf(code);
        if (words->isBoundary(starts[index]) == 0) {
            _lineStarts[index] = LineStart::InsideAWord;
        } else {
            if (IsHiragana(code) && !u_ispunct(static_cast<UChar32>(before))) {
                _lineStarts[index] = LineStart::BetweenWords;
            } else if (isJapanese && run != USCRIPT_INVALID_CODE && wordHasCompoundRun &&
                       !EndsAPhrase(before)) {
                _lineStarts[index] = LineStart::BetweenWords;
            }
            wordHasCompoundRun = false;
        }
        wordHasCompoundRun = wordHasCompoundRun || run != USCRIPT_INVALID_CODE;
    }
    // Where the dictionary knows no word, it takes each ideograph for a word of its own, as "俱|乐|部"
    // (club) or "特|惠" (special offer): two such words side by side are more likely a word that it does not
    // know than two that it does.
    size_t wordStart = 0;
    size_t lastLength = 0;
    for (size_t index = 1; index <= _clusters.size(); ++index) {
        if (index < _clusters.size() && _lineStarts[index] == LineStart::InsideAWord) {
            continue;
        }
        const size_t length = index - wordStart;
        if (length == 1 && lastLength == 1 && ScriptOf(_clusters[wordStart].code) == USCRIPT_HAN &&
            ScriptOf(_clusters[wordStart - 1].code) == USCRIPT_HAN &&
            _lineStarts[wordStart] == LineStart::BetweenPhrases) {
            _lineStarts[wordStart] = LineStart::BetweenWords;
        }
        lastLength = length;
        wordStart = index;
    }
}

size_t ShapedText::PhraseCount() const {
    if (_breaks.empty()) {
        FindBreaks();
    }
    size_t count = 0;
    bool hasBegun = false;
    for (size_t index = 0; index < _clusters.size(); ++index) {
        const Cluster& cluster = _clusters[index];
        if (cluster.IsSpace() || cluster.IsLineFeed()) {
            continue;
        }
        // A text with spaces starts its phrases after them; one without starts them where the dictionary
        // ends one, whatever stands before.
        const bool startsAPhrase =
            index > 0 && _breaks[index] && LineStartAt(index) == LineStart::BetweenPhrases &&
            (_clusters[index - 1].IsSpace() || _clusters[index - 1].IsLineFeed() || !_lineStarts.empty());
        if (!hasBegun || startsAPhrase) {
            ++count;
        }
        hasBegun = true;
    }
    return count;
}

}  // namespace Engine
