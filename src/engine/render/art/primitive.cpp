#include "engine/render/art/primitive.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <span>

#include "engine/render/art/description.h"

namespace Engine::Art {
namespace {

constexpr float MIN_LENGTH = 0.001f;
constexpr float MAX_LENGTH = 10000;
constexpr float DEFAULT_SIDES = 32;
constexpr float MAX_SIDES = 128;
constexpr int CORNER_STEPS = 3;

// Coarser levels halve the sides and the steps of the arcs, down to this many sides.
constexpr int FEWEST_LEVEL_SIDES = 6;
constexpr int KEPT_AT_ALL_LEVELS = std::numeric_limits<int>::max();

// A point of the outline that is spun about the y axis; x is the distance from the axis.
struct ProfilePoint {
    Vector2 position;
    Vector2 normal;
    /// The last level that still has it: the ends of an arc and the points of lines are kept at all.
    int keptThrough = KEPT_AT_ALL_LEVELS;
    /// Of its arc: the radius, the angle of one step, and how often its steps can be halved.
    float arcRadius = 0;
    float stepDegrees = 0;
    int halvings = 0;
};
using Profile = std::vector<ProfilePoint>;

// How often a count can be halved evenly.
int Halvings(int count) {
    return count > 0 ? std::countr_zero(static_cast<unsigned>(count)) : KEPT_AT_ALL_LEVELS;
}

bool Agree(const std::vector<MeshVertex>& at, uint32_t a, uint32_t b, uint32_t c, float& agreement) {
    const Vector3 front = Cross(at[b].position - at[a].position, at[c].position - at[a].position);
    agreement = Dot(front, at[a].normal + at[b].normal + at[c].normal);
    return agreement != 0;
}

// Joins the chosen rows and columns of a grid of vertices that starts at `first` into a sheet whose front is
// where their normals point.
void StitchGrid(const std::vector<MeshVertex>& at, std::vector<uint32_t>& indices, uint32_t first,
                uint32_t columns, std::span<const uint32_t> keptRows, std::span<const uint32_t> keptColumns) {
    const auto addTriangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (float agreement = 0; Agree(at, a, b, c, agreement)) {
            indices.insert(indices.end(), {a, agreement > 0 ? b : c, agreement > 0 ? c : b});
        }
    };
    for (size_t row = 0; row + 1 < keptRows.size(); ++row) {
        for (size_t column = 0; column + 1 < keptColumns.size(); ++column) {
            const uint32_t corner = first + keptRows[row] * columns + keptColumns[column];
            const uint32_t below = first + keptRows[row + 1] * columns + keptColumns[column];
            const uint32_t across = keptColumns[column + 1] - keptColumns[column];
            addTriangle(corner, below, below + across);
            addTriangle(corner, below + across, corner + across);
        }
    }
}

std::vector<uint32_t> Count(uint32_t count) {
    std::vector<uint32_t> all(count);
    for (uint32_t index = 0; index < count; ++index) {
        all[index] = index;
    }
    return all;
}

// Joins the last columns * rows vertices into a sheet whose front is where their normals point.
void StitchGrid(MeshData& mesh, uint32_t columns, uint32_t rows) {
    const auto first = static_cast<uint32_t>(mesh.vertices.size()) - columns * rows;
    StitchGrid(mesh.vertices, mesh.indices, first, columns, Count(rows), Count(columns));
}

void AddArc(Profile& profile, Vector2 center, float radius, float fromDegrees, float toDegrees, int steps) {
    const int halvings = Halvings(steps);
    for (int step = 0; step <= steps; ++step) {
        const float angle =
            Math::Lerp(fromDegrees, toDegrees, static_cast<float>(step) / steps) * Math::DEG_TO_RAD;
        const Vector2 normal{std::cos(angle), std::sin(angle)};
        const int evenness = Halvings(step);
        profile.push_back({.position = center + normal * radius,
                           .normal = normal,
                           .keptThrough = evenness >= halvings ? KEPT_AT_ALL_LEVELS : evenness,
                           .arcRadius = radius,
                           .stepDegrees = std::abs(toDegrees - fromDegrees) / steps,
                           .halvings = halvings});
    }
}

// Its outside is on the right, going from one end to the other.
void AddLine(Profile& profile, Vector2 from, Vector2 to) {
    const Vector2 normal = Vector2{to.y - from.y, from.x - to.x}.Normalized();
    profile.push_back({.position = from, .normal = normal});
    profile.push_back({.position = to, .normal = normal});
}

// How far a chord strays from the arc that it cuts short.
float Sagitta(float radius, float degrees) {
    return radius * (1 - std::cos(degrees / 2 * Math::DEG_TO_RAD));
}

// How far the shape strays where its sides have been halved `sideHalvings` times and the steps of its arcs
// `rowHalvings` times, as far as each arc can: what a side's chord does across the widest circle, and a
// step's across the roundest arc.
float SpunError(const Profile& profile, int sides, float widest, int sideHalvings, int rowHalvings) {
    float rowError = 0;
    for (const ProfilePoint& point : profile) {
        rowError = std::max(
            rowError,
            Sagitta(point.arcRadius,
                    point.stepDegrees * static_cast<float>(1 << std::min(rowHalvings, point.halvings))));
    }
    return Sagitta(widest, 360.0f / static_cast<float>(sides >> sideHalvings)) + rowError;
}

// Each level halves either the sides or the steps of the arcs that can still be halved, whichever strays
// less, so that its vertices are among those of the finer ones; every second one is the shape of half as many
// sides. Neither is halved more often than the sides can be, down to six.
void AddLevels(MeshData& mesh, const Profile& profile, int sides, float widest) {
    const auto columns = static_cast<uint32_t>(sides + 1);
    int mostHalvings = 0;
    while (mostHalvings < Halvings(sides) && (sides >> (mostHalvings + 1)) >= FEWEST_LEVEL_SIDES) {
        ++mostHalvings;
    }
    const auto rowsAt = [&](int rowHalvings) {
        std::vector<uint32_t> rows;
        for (uint32_t row = 0; row < profile.size(); ++row) {
            if (profile[row].keptThrough >= rowHalvings) {
                rows.push_back(row);
            }
        }
        return rows;
    };
    int sideHalvings = 0;
    int rowHalvings = 0;
    while (true) {
        const bool canHalveSides = sideHalvings < mostHalvings;
        const bool canHalveRows =
            rowHalvings < mostHalvings && rowsAt(rowHalvings + 1) != rowsAt(rowHalvings);
        if (!canHalveSides && !canHalveRows) {
            break;
        }
        const float sidesError = canHalveSides
                                     ? SpunError(profile, sides, widest, sideHalvings + 1, rowHalvings)
                                     : std::numeric_limits<float>::max();
        const float rowsError = canHalveRows
                                    ? SpunError(profile, sides, widest, sideHalvings, rowHalvings + 1)
                                    : std::numeric_limits<float>::max();
        ++(sidesError <= rowsError ? sideHalvings : rowHalvings);
        std::vector<uint32_t> kept;
        for (uint32_t column = 0; column < columns; column += 1U << sideHalvings) {
            kept.push_back(column);
        }
        MeshLevel& coarser = mesh.levels.emplace_back();
        StitchGrid(mesh.vertices, coarser.indices, 0, columns, rowsAt(rowHalvings), kept);
        coarser.error = std::min(sidesError, rowsError);
    }
}

MeshData Spin(const Profile& profile, int sides) {
    float widest = MIN_LENGTH;
    for (const ProfilePoint& point : profile) {
        widest = std::max(widest, point.position.x);
    }
    MeshData mesh;
    for (size_t row = 0; row < profile.size(); ++row) {
        const ProfilePoint& point = profile[row];
        const Vector2 position = point.position;
        const Vector2 normal = point.normal;
        for (int side = 0; side <= sides; ++side) {
            const float turn = static_cast<float>(side) / sides;
            const Vector3 out{std::sin(2 * Math::PI * turn), 0, std::cos(2 * Math::PI * turn)};
            // Level faces show a texture as seen from above; the others have it wrapped round.
            const Vector2 uv = normal.x == 0
                                   ? (Vector2{out.x, out.z} * (position.x / widest) + Vector2::One()) / 2
                                   : Vector2{1 - turn, static_cast<float>(row) / (profile.size() - 1)};
            mesh.vertices.push_back({out * position.x + Vector3::Up() * position.y,
                                     out * normal.x + Vector3::Up() * normal.y, uv});
        }
    }
    StitchGrid(mesh, sides + 1, static_cast<uint32_t>(profile.size()));
    AddLevels(mesh, profile, sides, widest);
    return mesh;
}

// The places across one side of a box: its two ends, with more between them where it is rounded.
std::vector<float> BoxStops(float half, float radius) {
    const int steps = radius > 0 ? CORNER_STEPS : 0;
    std::vector<float> stops;
    for (int step = 0; step <= steps; ++step) {
        stops.push_back(half - radius * static_cast<float>(step) / CORNER_STEPS);
        stops.push_back(-stops.back());
    }
    std::ranges::sort(stops);
    return stops;
}

void AddBoxFace(MeshData& mesh, Vector3 half, float radius, Vector3 normal) {
    const Vector3 up = normal.y == 0 ? Vector3::Up() : Vector3::Forward();
    const Vector3 right = Cross(normal, up);
    const Vector3 core = half - Vector3::One() * radius;
    const std::vector<float> columns = BoxStops((right * half).Length(), radius);
    const std::vector<float> rows = BoxStops((up * half).Length(), radius);
    for (const float y : rows) {
        for (const float x : columns) {
            const Vector3 onFace = normal * half + right * x + up * y;
            const Vector3 onCore = Max(-core, Min(core, onFace));
            const Vector3 outwards = radius > 0 ? (onFace - onCore).Normalized() : normal;
            const Vector2 uv = (Vector2{x / columns.back(), y / rows.back()} + Vector2::One()) / 2;
            mesh.vertices.push_back({onCore + outwards * radius, outwards, uv});
        }
    }
    StitchGrid(mesh, static_cast<uint32_t>(columns.size()), static_cast<uint32_t>(rows.size()));
}

Mesh::Builder BoxFaces(Vector3 size, float radius, std::vector<Vector3> normals) {
    return [=] {
        MeshData mesh;
        std::vector<uint32_t> faceStarts;
        for (const Vector3 normal : normals) {
            faceStarts.push_back(static_cast<uint32_t>(mesh.vertices.size()));
            AddBoxFace(mesh, size / 2, radius, normal);
        }
        if (radius > 0) {
            // A coarser level rounds each edge and corner in one step, from the flat of a face to halfway
            // round: the chords of an eighth of a turn, which across a corner stray in two directions.
            const std::vector<uint32_t> kept = {0, CORNER_STEPS, CORNER_STEPS + 1, 2 * CORNER_STEPS + 1};
            const uint32_t stops = 2 * (CORNER_STEPS + 1);
            MeshLevel& coarser = mesh.levels.emplace_back();
            for (const uint32_t first : faceStarts) {
                StitchGrid(mesh.vertices, coarser.indices, first, stops, kept, kept);
            }
            constexpr float EIGHTH_DEGREES = 45;
            coarser.error = 2 * Sagitta(radius, EIGHTH_DEGREES);
        }
        return mesh;
    };
}

// Gives every triangle its own normal, for a cut look.
MeshData Faceted(const MeshData& smooth) {
    MeshData mesh;
    for (const uint32_t index : smooth.indices) {
        mesh.indices.push_back(static_cast<uint32_t>(mesh.vertices.size()));
        mesh.vertices.push_back(smooth.vertices[index]);
    }
    for (size_t first = 0; first < mesh.vertices.size(); first += 3) {
        MeshVertex* corners = &mesh.vertices[first];
        const Vector3 normal = Cross((corners[1].position - corners[0].position).Normalized(),
                                     (corners[2].position - corners[0].position).Normalized());
        corners[0].normal = corners[1].normal = corners[2].normal = normal.Normalized();
    }
    return mesh;
}

void StandOnOrigin(MeshData& mesh) {
    const float bottom =
        std::ranges::min(mesh.vertices, {}, [](const MeshVertex& it) { return it.position.y; }).position.y;
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.position.y -= bottom;
    }
}

float TakeLength(Description& description, std::string_view key, float fallback) {
    return description.TakeNumber(key, fallback, MIN_LENGTH, MAX_LENGTH);
}

Profile ParseProfile(Description& description, int sides) {
    const std::string& kind = description.Kind();
    const float radius = TakeLength(description, "radius", 0.5f);
    const int quarter = std::max(1, sides / 4);
    Profile profile;
    if (kind == "sphere") {
        AddArc(profile, {}, radius, -90, 90, 2 * quarter);
    } else if (kind == "dome") {
        AddLine(profile, {}, {radius, 0});
        AddArc(profile, {}, radius, 0, 90, quarter);
    } else if (kind == "capsule") {
        const float half = std::max(0.0f, TakeLength(description, "height", 2) / 2 - radius);
        AddArc(profile, {0, -half}, radius, -90, 0, quarter);
        AddArc(profile, {0, half}, radius, 0, 90, quarter);
    } else if (kind == "cylinder" || kind == "cone") {
        const float half = TakeLength(description, "height", 1) / 2;
        const float top = description.TakeNumber("top", kind == "cone" ? 0 : radius, 0, MAX_LENGTH);
        AddLine(profile, {0, -half}, {radius, -half});
        AddLine(profile, {radius, -half}, {top, half});
        AddLine(profile, {top, half}, {0, half});
    } else if (kind == "torus") {
        AddArc(profile, {radius, 0}, TakeLength(description, "thickness", radius / 2) / 2, -180, 180,
               2 * quarter + 1);
    } else if (kind == "disc") {
        AddLine(profile, {radius, 0}, {description.TakeNumber("hole", 0, 0, radius), 0});
    } else {
        description.Fail("there is no mesh of the kind \"" + kind + "\"");
    }
    return profile;
}

Mesh::Builder ParseSolid(Description& description) {
    const std::string& kind = description.Kind();
    const auto checked = [&](float side) {
        return description.InRange(side, "size", MIN_LENGTH, MAX_LENGTH);
    };
    if (kind == "box") {
        const Vector3 size = description.Take("size", Vector3::One());
        const float shortest = std::min({checked(size.x), checked(size.y), checked(size.z)});
        return BoxFaces(size, description.TakeNumber("radius", 0, 0, shortest / 2),
                        {Vector3::Up(), Vector3::Down(), Vector3::Left(), Vector3::Right(),
                         Vector3::Forward(), Vector3::Back()});
    }
    if (kind == "plane" || kind == "quad") {
        const Vector2 size = description.Take("size", Vector2::One());
        return kind == "plane" ? BoxFaces({checked(size.x), 0, checked(size.y)}, 0, {Vector3::Up()})
                               : BoxFaces({checked(size.x), checked(size.y), 0}, 0, {Vector3::Back()});
    }
    const auto sides = static_cast<int>(description.TakeNumber("sides", DEFAULT_SIDES, 3, MAX_SIDES));
    return [profile = ParseProfile(description, sides), sides] { return Spin(profile, sides); };
}

}  // namespace

Mesh::Builder ParsePrimitive(Description& description) {
    const bool isFaceted = description.TakeFlag("faceted");
    const bool isStanding = description.TakeFlag("standing");
    return [build = ParseSolid(description), isFaceted, isStanding] {
        MeshData mesh = build();
        if (isStanding) {
            StandOnOrigin(mesh);
        }
        return isFaceted ? Faceted(mesh) : mesh;
    };
}

}  // namespace Engine::Art
