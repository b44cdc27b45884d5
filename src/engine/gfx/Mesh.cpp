/*
 * Edits a mesh's vertex lists and per-sub-mesh index lists in memory, with one revision counter
 * tying each edit to the answers derived from it. `Bounds` and `Problem` store their last answer
 * with the revision it was made at, and rework it only when the counter has moved on. The setters
 * take lists of any length, so the lists may disagree while a mesh is being filled. `Cube` is six
 * `Quad` meshes joined through `Append`.
 */
#include "engine/gfx/Mesh.h"

#include <fmt/format.h>

#include <utility>

void Mesh::SetPositions(std::vector<Vec3> values) {
  positions = std::move(values);
  ++revision;
}

void Mesh::SetNormals(std::vector<Vec3> values) {
  normals = std::move(values);
  ++revision;
}

void Mesh::SetUvs(std::vector<Vec2> values) {
  uvs = std::move(values);
  ++revision;
}

void Mesh::SetColors(std::vector<Color> values) {
  colors = std::move(values);
  ++revision;
}

std::optional<std::pair<Vec3, Vec3>> Mesh::Bounds() const {
  // The stored revision starts at -1 and the counter at 0, so the first call does the work.
  if (boundsRevision != revision) {
    // A mesh that has lost its positions must lose its old box too; having none is then remembered
    // like any other answer.
    bounds.reset();
    if (!positions.empty()) {
      Vec3 low = positions[0], high = positions[0];
      for (const Vec3& position : positions) {
        low = glm::min(low, position);
        high = glm::max(high, position);
      }
      bounds.emplace(low, high);
    }
    boundsRevision = revision;
  }
  return bounds;
}

const std::vector<uint32_t>& Mesh::Indices(int submesh) const {
  static const std::vector<uint32_t> none;
  return submesh >= 0 && submesh < SubmeshCount() ? submeshes[submesh] : none;
}

void Mesh::SetIndices(std::vector<uint32_t> values, int submesh) {
  if (submesh < 0) throw std::out_of_range("negative sub-mesh");
  // Setting sub-mesh 2 of an empty mesh also makes 0 and 1, both empty.
  if (submesh >= SubmeshCount()) submeshes.resize(submesh + 1);
  submeshes[submesh] = std::move(values);
  ++revision;
}

int Mesh::IndexCount() const {
  size_t count = 0;
  for (const auto& indices : submeshes) count += indices.size();
  return static_cast<int>(count);
}

void Mesh::SetIndexFormat(IndexFormat format) {
  indexFormat = format;
  ++revision;
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
  // Taken before the positions grow: with 4 positions here, index 2 of `other` becomes 6.
  const auto base = static_cast<uint32_t>(positions.size());
  const size_t total = positions.size() + other.positions.size();
  // A list that only one side has is filled with defaults, so that every list keeps one entry per position.
  auto join = [&](auto& mine, const auto& theirs, auto fallback) {
    if (mine.empty() && theirs.empty()) return;
    // This relies on `positions` still having its old size, so every `join` must come before the
    // positions are added.
    mine.resize(positions.size(), fallback);
    if (theirs.empty()) {
      mine.resize(total, fallback);
    } else {
      mine.insert(mine.end(), theirs.begin(), theirs.end());
    }
  };
  // The inverse transpose keeps normals square to their surfaces under uneven scaling: when x is
  // stretched by 2, a normal along (1, 1, 0) turns to (0.5, 1, 0) before it is normalised.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  std::vector<Vec3> movedNormals;
  movedNormals.reserve(other.normals.size());
  for (const Vec3& n : other.normals) movedNormals.push_back(glm::normalize(normalMatrix * n));
  join(normals, movedNormals, Vec3(0, 0, -1));
  join(uvs, other.uvs, Vec2(0));
  join(colors, other.colors, Color::White);
  for (const Vec3& p : other.positions) positions.push_back(Vec3(transform * Vec4(p, 1)));
  if (submeshes.size() < other.submeshes.size()) submeshes.resize(other.submeshes.size());
  for (size_t s = 0; s < other.submeshes.size(); ++s) {
    for (const uint32_t index : other.submeshes[s]) submeshes[s].push_back(base + index);
  }
  if (positions.size() > 65535) indexFormat = IndexFormat::UInt32;
  ++revision;
}

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  submeshes.clear();
  closed = false;
  ++revision;
}

std::optional<std::string> Mesh::Problem() const {
  // Asked of every mesh each frame it is drawn: walked again only after a change.
  if (problemRevision != revision) {
    problem = FindProblem();
    problemRevision = revision;
  }
  return problem;
}

std::optional<std::string> Mesh::FindProblem() const {
  const size_t count = positions.size();
  auto wrongLength = [count](size_t length) { return length != 0 && length != count; };
  if (wrongLength(normals.size()) || wrongLength(uvs.size()) || wrongLength(colors.size())) {
    return fmt::format("{} positions but {} normals, {} uvs and {} colours", count, normals.size(), uvs.size(),
                       colors.size());
  }
  // 16 bits hold 0 to 65535. With 70,000 positions, index 65536 exists but cannot be reached,
  // which the message's ending tells apart from an index past the last vertex.
  const size_t limit = indexFormat == IndexFormat::UInt16 ? std::min<size_t>(count, 65536) : count;
  for (size_t s = 0; s < submeshes.size(); ++s) {
    if (submeshes[s].size() % 3 != 0) return fmt::format("sub-mesh {} has {} indices", s, submeshes[s].size());
    for (const uint32_t index : submeshes[s]) {
      if (index >= limit) {
        return fmt::format("sub-mesh {} uses vertex {} of {}{}", s, index, count,
                           index < count ? " beyond the reach of 16-bit indices" : "");
      }
    }
  }
  return std::nullopt;
}

Mesh Mesh::Cube(float side) {
  // A quad faces -z, so each rotation takes -z to the normal beside it.
  const std::pair<Vec3, Quat> faces[] = {
      {{0, 0, -1}, Quat(1, 0, 0, 0)},
      {{0, 0, 1}, glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0))},
      {{1, 0, 0}, glm::angleAxis(-glm::half_pi<float>(), Vec3(0, 1, 0))},
      {{-1, 0, 0}, glm::angleAxis(glm::half_pi<float>(), Vec3(0, 1, 0))},
      {{0, 1, 0}, glm::angleAxis(glm::half_pi<float>(), Vec3(1, 0, 0))},
      {{0, -1, 0}, glm::angleAxis(-glm::half_pi<float>(), Vec3(1, 0, 0))},
  };
  Mesh cube;
  for (const auto& [normal, turn] : faces) {
    // The turn applies first, then the shift of half a side outwards. Faces share no vertices,
    // which gives 24 positions and 36 indices.
    cube.Append(Quad(Vec2(side)), glm::translate(Mat4(1), normal * (side / 2)) * glm::mat4_cast(turn));
  }
  return cube;
}

Mesh Mesh::Quad(Vec2 size) {
  const Vec2 half = size / 2.0f;
  Mesh quad;
  quad.SetPositions({{-half.x, -half.y, 0}, {half.x, -half.y, 0}, {half.x, half.y, 0}, {-half.x, half.y, 0}});
  quad.SetNormals(std::vector<Vec3>(4, Vec3(0, 0, -1)));
  quad.SetUvs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Both triangles wind counter-clockwise seen from -z, the side the normals point to.
  quad.SetIndices({0, 2, 1, 0, 3, 2});
  return quad;
}
