/*
 * Turns one-line descriptions into engine assets: a Description takes the line apart, a maker
 * reads the options it knows, and Finish rejects what is left over. Sprites and meshes go through
 * Cached, keyed by the exact text, so two spellings of the same picture are made twice. Materials,
 * fonts and render targets are made anew on each call. Lines can nest, since a material's texture
 * option is itself handed to TextureOf. An option has to be read before Finish runs, or it counts
 * as unknown.
 */
#include "engine/render/art/art.h"

#include <map>

#include "engine/core/app_static.h"
#include "engine/render/art/description.h"
#include "engine/render/art/painter.h"
#include "engine/render/art/picture.h"
#include "engine/render/art/primitive.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/text/font.h"

namespace Engine::Art {
namespace {

// The transparent std::less<> lets find take a std::string_view without building a std::string
// first.
template <class T>
using Cache = std::map<std::string, Ref<T>, std::less<>>;

constexpr std::pair<std::string_view, std::string_view> SHADERS[] = {
    {"lit", Shader::LIT},         {"unit", Shader::UNIT},        {"unlit", Shader::UNLIT},
    {"ui", Shader::UI},           {"text", Shader::TEXT},        {"grayscale", Shader::UI_GRAYSCALE},
    {"grid", Shader::GRID_PLANE}, {"sweep", Shader::UI_GRADIENT}};

// Short names for the properties that most materials set.
constexpr std::pair<std::string_view, std::string_view> PROPERTIES[] = {
    {"color", "_Color"},          {"emissive", "_EmissiveColor"}, {"rim", "_RimColor"},
    {"gloss", "_Gloss"},          {"reflect", "_Reflectivity"},   {"outline", "_OutlineColor"},
    {"shadow", "_UnderlayColor"}, {"glow", "_GlowColor"},         {"scroll", "_Scroll"}};

AppStatic<Cache<Sprite>> s_sprites;
AppStatic<Cache<Mesh>> s_meshes;

// An asset that has been destroyed is made again.
template <class T, class Make>
Ref<T> Cached(Cache<T>& cache, std::string_view text, Make make) {
    if (const auto found = cache.find(text); found != cache.end() && found->second) {
        return found->second;
    }
    // The asset is stored only after Finish has passed, so a faulty description throws without
    // leaving an entry behind.
    Description description(text);
    const Ref<T> asset = make(description);
    description.Finish();
    asset->SetName(std::string(text));
    // Assigning through the index also replaces an entry whose asset is gone, which emplace would
    // leave as it was.
    return cache[std::string(text)] = asset;
}

Ref<Sprite> MakeSprite(Description& description) {
    const Picture picture = Picture::Parse(description);
    // The lambda keeps its own copy of the picture, because the pixels may be asked for after this
    // function has returned.
    const auto texture =
        New<Texture>(picture.PixelWidth(), picture.PixelHeight(), [picture] { return Paint(picture); });
    const bool isTiling = picture.pattern == Picture::Pattern::Stripes ||
                          picture.pattern == Picture::Pattern::Checker ||
                          picture.pattern == Picture::Pattern::Noise;
    texture->SetWrap(
        description.Take("wrap", isTiling ? Texture::WrapMode::Repeat : Texture::WrapMode::Clamp));
    return New<Sprite>(texture, picture.Size(), picture.slices, picture.Outset());
}

Ref<Sprite> SharedSprite(std::string_view text) {
    // A sprite can outlive its texture, and Cached looks only at the sprite. Dropping the entry
    // here makes it build both again.
    if (const auto found = s_sprites->find(text); found != s_sprites->end() && !found->second->GetTexture()) {
        s_sprites->erase(found);
    }
    return Cached(*s_sprites, text, &MakeSprite);
}

Ref<Texture> MakeTarget(Description& description) {
    const Vector2 size = description.Take("size", Vector2{256, 256});
    // The range is checked on the float, before the cast, so a length that does not fit an int is
    // never converted. The fraction is dropped: size=300.7,200 gives 300 by 200.
    const auto side = [&](float length) {
        return static_cast<int>(description.InRange(length, "size", 1, Bitmap::MAX_SIDE));
    };
    const auto samples = static_cast<int>(description.TakeNumber("samples", 1, 1, 16));
    description.Finish();
    return New<RenderTexture>(side(size.x), side(size.y), samples);
}

void SetProperty(Material& material, const Description& description, std::string_view name,
                 std::string_view value) {
    // Numbers are tried first, and the array starts at zero for those not given: gloss=0.5 sets
    // (0.5, 0, 0, 0). Text that yields no number, such as #f80, is read as a color, and throws if
    // it is not one.
    std::array<float, 4> numbers{};
    if (Math::ParseFloats(value, numbers).value_or(0) > 0) {
        material.SetVector(name, {numbers[0], numbers[1], numbers[2], numbers[3]});
    } else {
        material.SetColor(name, description.Parse<Color>(value));
    }
}

std::string_view ShaderOf(const Description& description) {
    for (const auto& [kind, shader] : SHADERS) {
        if (kind == description.Kind()) {
            return shader;
        }
    }
    description.Fail("there is no material of the kind \"" + description.Kind() + "\"");
}

}  // namespace

// The sprite is the caller's own, so renaming it leaves the cached one alone. A change to its
// texture shows in the other sprites of the same description.
Ref<Sprite> SpriteOf(std::string_view description) {
    const Ref<Sprite> shared = SharedSprite(description);
    const auto sprite = New<Sprite>(shared->GetTexture(), shared->Size(), shared->Border(), shared->Outset());
    sprite->SetName(shared->Name());
    return sprite;
}

Ref<Texture> TextureOf(std::string_view description) {
    if (description.starts_with("target")) {
        Description target(description);
        return MakeTarget(target);
    }
    return SharedSprite(description)->GetTexture();
}

// Unlike SpriteOf, this hands out the cached object itself, so editing the mesh edits it for
// everyone who used the same text.
Ref<Mesh> MeshOf(std::string_view description) {
    return Cached(*s_meshes, description, [](Description& it) { return New<Mesh>(ParsePrimitive(it)); });
}

Ref<Material> MaterialOf(std::string_view text) {
    Description description(text);
    const auto material = New<Material>(ShaderOf(description));
    // The new material's own blend and queue are the fallbacks, so leaving an option out keeps
    // them.
    material->SetBlend(description.Take("blend", material->Blend()));
    material->SetRenderQueue(description.Take("queue", material->RenderQueue()));
    if (const std::optional<std::string> texture = description.TakeText("texture")) {
        material->SetMainTexture(TextureOf(*texture));
    }
    material->SetTextureScale(Material::MAIN_TEXTURE, description.Take("tile", Vector2::One()));
    for (const auto& [key, property] : PROPERTIES) {
        if (const std::optional<std::string> value = description.TakeText(key)) {
            SetProperty(*material, description, property, *value);
        }
    }
    // Raw property names are applied after the short ones and therefore win: "color=#f00
    // _Color=#00f" ends up blue, in whichever order the two are written.
    for (const Description::Option& option : description.TakeAll("_")) {
        SetProperty(*material, description, option.key, option.value);
    }
    description.Finish();
    return material;
}

Ref<Font> FontOf(std::string_view text) {
    Description description(text);
    const std::string family = description.TakeWords();
    if (description.Kind() != "font" || family.empty()) {
        description.Fail("a font is written as \"font\" and a family");
    }
    const std::string language = description.TakeText("language").value_or("en");
    description.Finish();
    return New<Font>(family, language);
}

}  // namespace Engine::Art
