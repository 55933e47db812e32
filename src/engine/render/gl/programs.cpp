/*
 * Keeps the GLSL text of the renderer's shaders and joins it into the program for each kind.
 * ProgramOf looks a kind up in a map that lives as long as the process, and on a miss calls Build,
 * which picks the pieces and puts `#define` lines ahead of them to choose a variant and to size
 * the uniform arrays from C++ constants. The shared pieces rely on being joined in order, since
 * each uses names that the ones before it declare. Batched variants also take their array size
 * from PartsPerBatchedDraw, which asks the driver once, so a GL context must be current at the
 * first use.
 */
#include "engine/render/gl/programs.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/render/draw_list.h"
#include "engine/render/moving_sprites.h"
#include "engine/render/render_pipeline.h"

namespace Engine::Gl {
namespace {

// A batched draw's parts each take a matrix, two colours and a width of the vertex shader's uniforms, which
// also holds a few of its own. More parts than this to a draw save nothing that can be measured.
constexpr int VECTORS_PER_PART = 7;
// The surface vertex shader needs at most ten of these beside its part arrays: four for
// `uWorldToClip`, three for its colours and texture vectors, and one for each of three floats.
// Uniforms added to that shader must fit in what is left, or batched programs may fail to link on
// drivers with few vectors.
constexpr int VECTORS_BESIDE_PARTS = 32;
constexpr int MAX_PARTS_PER_DRAW = 64;

// `MAX_GROUPS` comes from the line that Build puts ahead. A group number past the end is held to
// the last group, so it never reads outside the arrays. Scales are packed four to a vector: group
// 6 reads component 2 of vector 1. The array's size is a whole-number division, so `MAX_GROUPS`
// has to be a multiple of four, or the last groups would have no scale. `vPosition` is taken
// before `uToClip`, so the fragment shader's clip rectangle is in the space of the placed
// vertices.
constexpr const char* CANVAS_VERTEX = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aUv1;
layout(location = 4) in uint aGroup;
uniform mat4 uToClip;
// For each group of the list: its offset, and its alpha; and its scale, four groups to a vector.
uniform vec4 uGroups[MAX_GROUPS];
uniform vec4 uGroupScales[MAX_GROUPS / 4];
out vec2 vPosition, vUv, vUv1;
out vec4 vColor;

void main() {
    uint index = min(aGroup, uint(MAX_GROUPS - 1));
    vec4 group = uGroups[index];
    vec3 position = aPosition * uGroupScales[index / 4u][index % 4u] + group.xyz;
    vPosition = position.xy;
    vColor = vec4(aColor.rgb, aColor.a * group.w);
    vUv = aUv;
    vUv1 = aUv1;
    gl_Position = uToClip * vec4(position, 1.0);
}
)glsl";

// An effect other than the four named draws the plain texture. `vUv1` changes meaning with the
// effect: for a distance field it holds the edge's value and extra blur, for a sweep the place
// along the gradient. In grayscale the vertex's red is the saturation, and its green then stands
// in for red. With a field step of 0.1 and one texel to a pixel, `pixel` is 0.1, so the edge moves
// out by 0.025 and blurs by 0.05 to each side. The output has alpha multiplied in; a `uCoverage`
// of 0 keeps the colour but puts out no alpha, so premultiplied blending adds it to what lies
// behind.
constexpr const char* CANVAS_FRAGMENT = R"glsl(
const int DISTANCE_FIELD = 1, GRAYSCALE = 2, SWEEP = 3, MASK = 4;
uniform sampler2D uTexture;
uniform int uEffect;
uniform vec4 uClip;
uniform float uCoverage;
// How much a distance field's value changes from one of its texels to the next.
uniform float uFieldStep;
uniform vec4 _Color, _TintColor, _GradientStartColor, _GradientEndColor;
uniform float _Offset;
in vec2 vPosition, vUv, vUv1;
in vec4 vColor;
out vec4 oColor;

void main() {
    // Biased towards the larger picture, which keeps shrunken icons crisp.
    vec4 texel = texture(uTexture, vUv, -0.6);
    vec4 tint = vColor;
    if (any(lessThan(vPosition, uClip.xy)) || any(greaterThan(vPosition, uClip.zw))) {
        discard;
    }
    if (uEffect == DISTANCE_FIELD) {
        // The edge is smoothed over one pixel, by how fast the field's texels pass under the pixels. The
        // change in the field's value between neighbours would not do: along the middle of a stroke as thin
        // as a pixel it vanishes, and the whole stroke would drop out where it falls between two columns.
        // Each edge also stands a quarter of a pixel out, so that such a stroke, shared by two columns, keeps
        // enough ink in each to read; on larger text that is too little to see.
        vec2 texels = vUv * vec2(textureSize(uTexture, 0));
        float pixel = length(vec2(length(dFdx(texels)), length(dFdy(texels)))) * 0.7071 * uFieldStep;
        float blur = max(pixel * 0.5, 0.002) + vUv1.y;
        float edge = vUv1.x - pixel * 0.25;
        texel = vec4(smoothstep(edge - blur, edge + blur, texel.a));
    } else if (uEffect == GRAYSCALE) {
        texel.rgb = mix(vec3(dot(texel.rgb, vec3(0.3, 0.59, 0.11))), texel.rgb, tint.r);
        tint.r = tint.g;
    } else if (uEffect == SWEEP) {
        vec4 sheen = mix(_GradientStartColor, _GradientEndColor, clamp(vUv1.x - _Offset, 0.0, 1.0));
        texel.rgb = texel.rgb * tint.rgb + sheen.rgb * sheen.a * texel.a;
        tint.rgb = vec3(1.0);
    } else if (uEffect == MASK && texel.a < 0.5) {
        discard;
    }
    tint *= _Color * _TintColor;
    oColor = texel * vec4(tint.rgb, uCoverage) * tint.a;
}
)glsl";

// Shared by everything that is drawn in the world.
constexpr const char* GRADING = R"glsl(
uniform vec4 uGradeTint;
// Saturation, vignette, and the size of the picture.
uniform vec4 uGrade;
out vec4 oColor;

vec3 Grade(vec3 color) {
    vec2 fromCenter = gl_FragCoord.xy / uGrade.zw * 2.0 - 1.0;
    color = mix(vec3(dot(color, vec3(0.3, 0.59, 0.11))), color, uGrade.x);
    return color * uGradeTint.rgb * (1.0 - uGrade.y * smoothstep(0.2, 2.0, dot(fromCenter, fromCenter)));
}
)glsl";

// Three vertices without any buffer make one triangle, with corners (-1, -1), (3, -1) and (-1, 3),
// which covers the whole view and has no diagonal seam. The direction is not of unit length after
// interpolation, so the fragment shader normalizes it.
constexpr const char* SKY_VERTEX = R"glsl(
uniform mat4 uClipToDirection;
out vec3 vDirection;

void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vDirection = (uClipToDirection * vec4(corner, 0.0, 1.0)).xyz;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)glsl";

// Needs GRADING ahead of it, for `Grade` and `oColor`. Directions at or below the horizon take the
// horizon's colour, and the top colour is reached where the direction's y is 0.625. The curve
// leaves the horizon quickly: a y of 0.25 gives a height of 0.4 and a share of 0.64 for the top.
constexpr const char* SKY_FRAGMENT = R"glsl(
uniform vec4 uSkyTop, uSkyHorizon, _ScrimColor;
in vec3 vDirection;

void main() {
    float height = clamp(normalize(vDirection).y * 1.6, 0.0, 1.0);
    vec3 color = mix(uSkyHorizon.rgb, uSkyTop.rgb, 1.0 - (1.0 - height) * (1.0 - height));
    oColor = vec4(Grade(color * _ScrimColor.rgb), 1.0);
}
)glsl";

// Normals are divided by the squared lengths of the matrix's axes before it turns them, which does
// the work of the inverse transpose for a matrix of rotation and scale: stretched by 2 along x, a
// normal's x is divided by 4, then doubled, and ends at half. The tiny floor avoids dividing by
// zero for a flattened axis. The part number arrives as a float, so half is added before it is cut
// to a whole number; it must be below `MAX_PARTS`. Outlines are pushed out after the move to world
// space, so their width does not grow with the part's scale.
constexpr const char* SURFACE_VERTEX = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aNormal;
uniform mat4 uWorldToClip;
uniform float uTime;
uniform vec4 _MainTex, _Scroll, _OutlineColor;
uniform float _OutlineWidth, _UnscaledTime;
out vec3 vPosition, vLocalPosition, vNormal;
out vec4 vColor;
out vec2 vUv;
#ifdef BATCHED
// Which of the draw's parts the vertex belongs to.
layout(location = 4) in float aPart;
uniform mat4 uPartToWorld[MAX_PARTS];
uniform vec4 uPartColor[MAX_PARTS], uPartEmission[MAX_PARTS];
uniform float uPartOutline[MAX_PARTS];
flat out vec4 vPartColor, vPartEmission;
#else
uniform mat4 uToWorld;
#endif

// A bright outline marks a unit out, so it is wider than the dark one that all have.
vec3 Outlined(vec3 position, float width) {
    float brightness = max(_OutlineColor.r, max(_OutlineColor.g, _OutlineColor.b));
    return position + vNormal * width * mix(0.014, 0.06, brightness);
}

void main() {
#ifdef BATCHED
    int part = int(aPart + 0.5);
    mat4 toWorld = uPartToWorld[part];
    vPartColor = uPartColor[part];
    vPartEmission = uPartEmission[part];
#else
    mat4 toWorld = uToWorld;
#endif
    mat3 axes = mat3(toWorld);
    vec3 scales = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    vNormal = normalize(axes * (aNormal / max(scales, 1e-12)));
    vLocalPosition = aPosition;
    vPosition = (toWorld * vec4(aPosition, 1.0)).xyz;
#if defined(OUTLINE) && defined(BATCHED)
    vPosition = Outlined(vPosition, uPartOutline[part]);
#elif defined(OUTLINE)
    vPosition = Outlined(vPosition, _OutlineWidth);
#endif
    vColor = aColor;
    vUv = aUv * _MainTex.xy + _MainTex.zw + _Scroll.xy * (_UnscaledTime > 0.0 ? _UnscaledTime : uTime);
    gl_Position = uWorldToClip * vec4(vPosition, 1.0);
}
)glsl";

// Where a sprite's corner is now, and how large and of what colour it is, worked out from how it set out:
// with drag k its speed tends to gravity / k. False when it shows nothing now.
constexpr const char* SPRITE_FLIGHT = R"glsl(
layout(location = 5) in vec4 aStart;
layout(location = 6) in vec4 aVelocity;
layout(location = 7) in vec4 aStartColor;
layout(location = 8) in vec3 aShape;
uniform float uNow;
// Gravity and drag.
uniform vec4 uFall;
uniform float uSizeOverLife[LIFE_SAMPLES];
uniform vec4 uColorOverLife[LIFE_SAMPLES];

const vec2 CORNERS[6] = vec2[6](vec2(0.0, 0.0), vec2(0.0, 1.0), vec2(1.0, 1.0), vec2(1.0, 1.0), vec2(1.0, 0.0),
                                vec2(0.0, 0.0));

// The corner's offset from the middle, turned, lies in the sprite's own plane.
bool Fly(vec2 corner, out vec3 position, out vec3 across, out vec4 color) {
    float age = uNow - aStart.w;
    float lifetime = aVelocity.w;
    position = across = vec3(0.0);
    color = vec4(0.0);
    if (lifetime <= 0.0 || age < 0.0 || age >= lifetime) {
        return false;
    }
    vec3 gravity = uFall.xyz;
    float drag = uFall.w;
    position = drag > 0.0 ? aStart.xyz + gravity * (age / drag) +
                                (aVelocity.xyz - gravity / drag) * ((1.0 - exp(-drag * age)) / drag)
                          : aStart.xyz + aVelocity.xyz * age + gravity * (0.5 * age * age);
    float at = age / lifetime * float(LIFE_SAMPLES - 1);
    int below = min(int(at), LIFE_SAMPLES - 1);
    int above = min(below + 1, LIFE_SAMPLES - 1);
    float share = at - float(below);
    float size = aShape.x * mix(uSizeOverLife[below], uSizeOverLife[above], share);
    color = aStartColor * mix(uColorOverLife[below], uColorOverLife[above], share);
    float turn = radians(aShape.y + aShape.z * age);
    vec2 offset = (corner - 0.5) * size;
    across = vec3(offset.x * cos(turn) - offset.y * sin(turn), offset.x * sin(turn) + offset.y * cos(turn), 0.0);
    return true;
}
)glsl";

// A sprite in the world faces the viewer.
constexpr const char* SPRITE_VERTEX = R"glsl(
uniform mat4 uWorldToClip, uToWorld;
uniform float uTime;
// The viewer's rotation in the sprites' space.
uniform vec4 uFacing;
uniform vec4 _MainTex, _Scroll;
uniform float _UnscaledTime;
out vec3 vPosition, vLocalPosition, vNormal;
out vec4 vColor;
out vec2 vUv;

vec3 Turned(vec4 rotation, vec3 v) {
    return v + 2.0 * cross(rotation.xyz, cross(rotation.xyz, v) + rotation.w * v);
}

void main() {
    vec2 corner = CORNERS[gl_VertexID];
    vUv = corner;
    vNormal = vec3(0.0, 0.0, -1.0);
    vec3 position, across;
    if (!Fly(corner, position, across, vColor)) {
        // Outside the view, where its triangles are dropped.
        vPosition = vLocalPosition = vec3(0.0);
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    vLocalPosition = position + Turned(uFacing, across);
    mat3 axes = mat3(uToWorld);
    vec3 scales = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    vNormal = normalize(axes * (Turned(uFacing, vec3(0.0, 0.0, -1.0)) / max(scales, 1e-12)));
    vPosition = (uToWorld * vec4(vLocalPosition, 1.0)).xyz;
    vUv = corner * _MainTex.xy + _MainTex.zw + _Scroll.xy * (_UnscaledTime > 0.0 ? _UnscaledTime : uTime);
    gl_Position = uWorldToClip * vec4(vPosition, 1.0);
}
)glsl";

// A sprite on a canvas lies in the canvas's plane, drawn as the canvas's own triangles are.
constexpr const char* CANVAS_SPRITE_VERTEX = R"glsl(
uniform mat4 uToClip, uToCanvas;
uniform vec4 uTint;
out vec2 vPosition, vUv, vUv1;
out vec4 vColor;

void main() {
    vec2 corner = CORNERS[gl_VertexID];
    vUv = corner;
    vUv1 = vec2(0.0);
    vec3 position, across;
    if (!Fly(corner, position, across, vColor)) {
        vPosition = vec2(0.0);
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    vColor *= uTint;
    vec4 placed = uToCanvas * vec4(position + across, 1.0);
    vPosition = placed.xy;
    gl_Position = uToClip * placed;
}
)glsl";

// What both SURFACE_VERTEX and SPRITE_VERTEX put out. A name or type changed here must change in
// both, or their programs no longer link. It stands before LIGHTING, whose `Shade` reads
// `vPosition`.
constexpr const char* SURFACE_INPUTS = R"glsl(
uniform vec3 uEye;
in vec3 vPosition, vLocalPosition, vNormal;
in vec4 vColor;
in vec2 vUv;
)glsl";

// An inverse range of 0 marks a directional light, which has a fixed strength and no cone.
// Otherwise strength falls with the square of what is left of the range: at 5 units from a light
// that reaches 10, it is 0.25 before the cone is applied. `Ramp` keeps its end past its start,
// because `smoothstep` is undefined when the two are equal. Light above 1 is squeezed towards a
// limit of 1.4, so that a sum of 2 counts as about 1.29. The cube map is read only when both the
// surface and the draw have a reflection.
constexpr const char* LIGHTING = R"glsl(
uniform vec4 uAmbientSky, uAmbientGround;
uniform int uLightCount;
// The position with the inverse range (0 for a directional light); the direction with the cosine of the
// cone's edge; the colour with the cosine of the cone's core.
uniform vec4 uLightPlace[MAX_LIGHTS], uLightAim[MAX_LIGHTS], uLightColor[MAX_LIGHTS];
uniform samplerCube uReflection;
uniform float uHasReflection;
uniform float _Gloss, _Reflectivity, _RimMin, _RimMax, _GlobalUnitRimMin, _GlobalUnitRimMax;
uniform vec4 _RimColor, RimColor, _GlobalUnitRimColor, _GlobalUnitRimDir;

float Ramp(float from, float to, float value) {
    return smoothstep(from, max(to, from + 0.001), value);
}

vec3 Shade(vec3 albedo, vec3 normal, vec3 toEye) {
    vec3 light = mix(uAmbientGround.rgb, uAmbientSky.rgb, normal.y * 0.5 + 0.5);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = -uLightAim[i].xyz;
        float strength = 0.62;
        if (uLightPlace[i].w > 0.0) {
            vec3 offset = uLightPlace[i].xyz - vPosition;
            float reach = max(1.0 - length(offset) * uLightPlace[i].w, 0.0);
            toLight = normalize(offset);
            strength = reach * reach * Ramp(uLightAim[i].w, uLightColor[i].w, dot(-toLight, uLightAim[i].xyz));
        }
        vec3 arriving = uLightColor[i].rgb * strength * smoothstep(-0.3, 0.85, dot(normal, toLight));
        light += arriving;
        shine += arriving * pow(max(dot(normal, normalize(toLight + toEye)), 0.0), 12.0 + 60.0 * _Gloss);
    }
    // Strong light is rolled off, so that colours do not burn out.
    vec3 excess = max(light - 1.0, 0.0);
    vec3 color = albedo * (min(light, 1.0) + excess / (1.0 + 2.5 * excess)) + shine * _Gloss * 1.5;

    float edge = 1.0 - max(dot(normal, toEye), 0.0);
    if (_Reflectivity * uHasReflection > 0.0) {
        color = mix(color, textureLod(uReflection, reflect(-toEye, normal), 0.0).rgb, _Reflectivity);
    }
    color = mix(color, _RimColor.rgb, _RimColor.a * Ramp(_RimMin, _RimMax, edge));
#ifdef UNIT
    color += RimColor.rgb * RimColor.a * Ramp(_RimMin, _RimMax, edge);
    color += _GlobalUnitRimColor.rgb * _GlobalUnitRimColor.a * Ramp(_GlobalUnitRimMin, _GlobalUnitRimMax, edge) *
             max(dot(normal, -_GlobalUnitRimDir.xyz), 0.0);
#endif
    return color;
}
)glsl";

// The texture's alpha is divided out first, so that tinting and lighting work on plain colours,
// and is multiplied back at the end. Opaque surfaces drop pixels below half alpha and write an
// alpha of 1; blended ones drop only those that are almost invisible. `Blotches` stays just inside
// 0 to 1, so a dissolve of 1 removes every pixel, and those within a twelfth of the burning edge
// glow. A plane whose normal is zero cuts nothing. Fog is scaled by `uCoverage`, so an additive
// surface fades to black and adds nothing in the distance, where fog colour would brighten the
// picture.
constexpr const char* SURFACE_FRAGMENT = R"glsl(
uniform sampler2D uTexture;
uniform vec4 uFogColor;
// The start and the inverse length of linear fog, then the two exponential densities.
uniform vec4 uFog;
// Whether the surface is blended, and whether it hides what is behind it.
uniform float uIsBlended, uCoverage;
uniform vec4 _Color, _BaseColor, _TintColor, _ColorTint, _ScrimColor, _OutlineColor;
uniform vec4 _EmissiveColor, _EmmisiveColor, _GlowColor, _EmissionWorldOrgin, _planeNorm, _planePos;
uniform float _Opacity, _Alpha, _DissolveAmount, _EmissionDistance;
uniform float _UseFallOffFade, _fallOffPosition, _fallOffMinHeight, _fallOffMaxHeight;
uniform float _SmallGridAlpha, _LargeGridAlpha, _GridLineWidth;
#ifdef BATCHED
// The colours that tell the parts of one draw apart come with each part.
flat in vec4 vPartColor, vPartEmission;
#define PART_COLOR vPartColor
#define PART_EMISSION vPartEmission
#else
#define PART_COLOR _Color
#define PART_EMISSION _EmissiveColor
#endif
#ifdef OUTLINE
#define IS_OUTLINE true
#else
#define IS_OUTLINE false
#endif

float Blotches(vec3 point) {
    point = point * 9.0 + sin(point.yzx * 13.0);
    return 0.5 + (sin(point.x) + sin(point.y) + sin(point.z)) / 6.01;
}

float GridLines(float spacing) {
    vec2 away = abs(fract(vPosition.xz / spacing + 0.5) - 0.5) * spacing;
    vec2 line = 1.0 - smoothstep(vec2(0.0), fwidth(vPosition.xz) + _GridLineWidth * 0.5, away);
    return max(line.x, line.y);
}

float Visibility(float range) {
    float squared = range * uFog.w;
    return clamp(1.0 - (range - uFog.x) * uFog.y, 0.0, 1.0) * exp(-range * uFog.z - squared * squared);
}

void main() {
    vec4 texel = texture(uTexture, vUv);
    vec4 color = vec4(texel.rgb / max(texel.a, 0.001), texel.a) * vColor * PART_COLOR * _BaseColor * _TintColor;
    float unburnt = _DissolveAmount > 0.0 ? Blotches(vLocalPosition) - _DissolveAmount : 1.0;
    if (_UseFallOffFade > 0.0) {
        color.a *= clamp((_fallOffPosition + _fallOffMinHeight - vPosition.y) /
                         max(_fallOffMinHeight - _fallOffMaxHeight, 0.001), 0.0, 1.0);
    }
#ifdef GRID
    color.a *= max(GridLines(1.0) * _SmallGridAlpha, GridLines(10.0) * _LargeGridAlpha);
#endif
    if (unburnt < 0.0 || color.a < mix(0.5, 0.002, uIsBlended) ||
        dot(vPosition - _planePos.xyz, _planeNorm.xyz) > 0.0) {
        discard;
    }

    if (IS_OUTLINE) {
        color.rgb = _OutlineColor.rgb;
    } else {
#if defined(LIT) || defined(UNIT)
        color.rgb = Shade(color.rgb, normalize(vNormal), normalize(uEye - vPosition));
#endif
        float glow = clamp(_EmissionDistance - distance(vPosition, _EmissionWorldOrgin.xyz), 0.0, 1.0);
        color.rgb += PART_EMISSION.rgb * PART_EMISSION.a + _EmmisiveColor.rgb * _EmmisiveColor.a +
                     _GlowColor.rgb * max(glow, 1.0 - unburnt * 12.0);
        color.rgb *= _ColorTint.rgb;
    }
    color.rgb = mix(uFogColor.rgb * uCoverage, color.rgb, Visibility(distance(uEye, vPosition)));
#ifdef LIT
    color.rgb *= _ScrimColor.rgb;
#endif
    float alpha = mix(1.0, color.a * _Opacity * _Alpha, uIsBlended);
    oColor = vec4(Grade(color.rgb), uCoverage) * alpha;
}
)glsl";

// Joins a surface program. Both shaders get the same head, so that their `#ifdef` branches agree
// on what passes between them; BATCHED in one alone would leave the part's colours unmatched.
Program SurfaceProgram(std::string_view variant, bool isBatched = false) {
    // The variant's name becomes a macro. LIT and UNIT call `Shade`, while UNLIT is tested nowhere
    // and so simply leaves lighting out. `MAX_LIGHTS` is needed even then, since LIGHTING is part
    // of every surface program.
    std::string head =
        fmt::format("#define {}\n#define MAX_LIGHTS {}\n", variant, RenderPipeline::MAX_LIGHTS);
    if (isBatched) {
        // The arrays are as long as the limit that PartsPerBatchedDraw gives to callers, so a draw
        // that keeps to it never indexes past them.
        head += fmt::format("#define BATCHED\n#define MAX_PARTS {}\n", PartsPerBatchedDraw());
    }
    // GRADING declares `oColor` and `Grade`, SURFACE_INPUTS the varyings and LIGHTING `Shade`, all
    // of which the last piece uses, so it has to come last.
    return {head + SURFACE_VERTEX, head + GRADING + SURFACE_INPUTS + LIGHTING + SURFACE_FRAGMENT};
}

// Makes a new program at each call; ProgramOf is what keeps them.
Program Build(ProgramKind kind) {
    switch (kind) {
        case ProgramKind::Canvas:
            // Takes the group count from DrawList, so that the shader's arrays match the groups
            // that a list can hold.
            return {fmt::format("#define MAX_GROUPS {}\n", DrawList::MAX_GROUPS) + CANVAS_VERTEX,
                    CANVAS_FRAGMENT};
        case ProgramKind::Sky:
            return {SKY_VERTEX, std::string(GRADING) + SKY_FRAGMENT};
        case ProgramKind::Unit:
            return SurfaceProgram("UNIT");
        case ProgramKind::Outline:
            return SurfaceProgram("OUTLINE");
        case ProgramKind::Unlit:
            return SurfaceProgram("UNLIT");
        case ProgramKind::Grid:
            return SurfaceProgram("GRID");
        case ProgramKind::BatchedLit:
            return SurfaceProgram("LIT", true);
        case ProgramKind::BatchedUnit:
            return SurfaceProgram("UNIT", true);
        // Only the outline's push comes from a part here; its colour is the material's
        // `_OutlineColor`, one for the whole draw, so parts with different outline colours cannot
        // share one.
        case ProgramKind::BatchedOutline:
            return SurfaceProgram("OUTLINE", true);
        case ProgramKind::BatchedUnlit:
            return SurfaceProgram("UNLIT", true);
        // Pairs the sprites' own vertex shader with the ordinary surface fragment shader, so
        // sprites get the same fog, fading and grading as other surfaces. UNLIT keeps them from
        // calling `Shade`, but the lights' arrays still need their size.
        case ProgramKind::Sprites: {
            const std::string head =
                fmt::format("#define UNLIT\n#define MAX_LIGHTS {}\n#define LIFE_SAMPLES {}\n",
                            RenderPipeline::MAX_LIGHTS, MovingSprites::LIFE_SAMPLES);
            // SPRITE_FLIGHT goes first, because `main` uses its `CORNERS` and `Fly`.
            // `LIFE_SAMPLES` must equal the number of samples that MovingSprites gives for size
            // and colour over life.
            return {head + SPRITE_FLIGHT + SPRITE_VERTEX,
                    head + GRADING + SURFACE_INPUTS + LIGHTING + SURFACE_FRAGMENT};
        }
        // Shares the canvas's fragment shader, so its vertex shader has to put out the same four
        // varyings, with `vUv1` set to zero as sprites have no second coordinates.
        case ProgramKind::CanvasSprites:
            return {fmt::format("#define LIFE_SAMPLES {}\n", MovingSprites::LIFE_SAMPLES) + SPRITE_FLIGHT +
                        CANVAS_SPRITE_VERTEX,
                    CANVAS_FRAGMENT};
        // Serves `Lit`, the one kind without a case. A kind added to the enum without a case here
        // would also be drawn as lit, and the default keeps the compiler from warning of it.
        default:
            return SurfaceProgram("LIT");
    }
}

}  // namespace

int PartsPerBatchedDraw() {
    // Worked out once and then fixed, as programs already built have this number in their source;
    // a different answer later would no longer match their arrays.
    static const int parts = [] {
        // Starts at 0 so that a query that writes nothing falls to the lower bound of one part.
        GLint vectors = 0;
        glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vectors);
        // A driver with 256 vectors gives (256 - 32) / 7 = 32 parts, and the cap of 64 is reached
        // at 480. The lower bound keeps the array's size valid and lets a batch always move
        // forward.
        return std::clamp((vectors - VECTORS_BESIDE_PARTS) / VECTORS_PER_PART, 1, MAX_PARTS_PER_DRAW);
    }();
    return parts;
}

// The map is changed without a lock, so calls belong on the thread that owns the GL context. The
// reference stays good while other kinds are added, because a map does not move its elements.
Program& ProgramOf(ProgramKind kind) {
    static std::map<ProgramKind, Program> programs;
    const auto found = programs.find(kind);
    // Looks before it builds: `emplace` alone would have its argument, a whole new program, made
    // even for a kind that is already there.
    return found != programs.end() ? found->second : programs.emplace(kind, Build(kind)).first->second;
}

}  // namespace Engine::Gl
