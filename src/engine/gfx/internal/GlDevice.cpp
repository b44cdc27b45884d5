/*
 * Draws through OpenGL ES and keeps the card's copies of textures, meshes, targets and programs,
 * made on first use and looked up by the object's address or the shader's name. A draw goes in
 * order: a surface is bound, a material sets the program, blending and textures, a model matrix
 * may follow, and then a mesh or batch is drawn. GL's state is shared by all these steps, so a
 * method that changes the program behind the material's back clears `current`. Further down,
 * finished colours and depths are kept in textures and put back later, with a refusal where the
 * driver reports an error.
 */
#include "engine/gfx/internal/GlDevice.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/internal/GlShaders.h"

// A linked program with the places of its uniforms, -1 where the shader has none. GL stores
// uniform values in the program itself, so the record of them stays true while other programs are
// in use. It would go stale if a uniform of this program were set other than through the setters
// below.
struct GlDevice::Program {
  GLuint id = 0;
  const ShaderInfo* shader = nullptr;
  // Runs parallel to the shader's own property list: UseMaterial reads both with one index.
  std::vector<std::pair<std::string_view, GLint>> properties;
  GLint viewProjection = -1, model = -1, textureTransform = -1;
  GLint lightKind = -1, lightDirection = -1, lightPosition = -1, lightRange = -1, light = -1, ambient = -1;
  /// What each uniform was last given, by location. The driver takes any value sent as a change, which the software
  /// renderer copies out again for the next draw: the materials of a frame mostly send what their program holds.
  std::vector<std::array<float, 16>> values;
  // Tells a slot that was never sent from one that was sent zeros, since new slots start out as
  // zeros.
  std::vector<bool> known;

  /// Whether the uniform at `location` holds something other than `value`, which it is taken to hold from now on.
  template <size_t N>
  bool Changes(GLint location, const std::array<float, N>& value) {
    // A slot has room for one 4x4 matrix. Shorter values fill and compare only their first N
    // floats, so a location must be given the same kind of value each time.
    static_assert(N <= 16);
    const auto at = static_cast<size_t>(location);
    // Grows on demand: location 9 met first makes ten slots, the nine before it still unknown. A
    // location of -1 would become a huge index here, which is why the setters test it before
    // calling.
    if (at >= values.size()) {
      values.resize(at + 1);
      known.resize(at + 1, false);
    }
    // Bit for bit, so that a zero of the other sign still reaches the shader.
    if (known[at] && std::memcmp(value.data(), values[at].data(), sizeof value) == 0) return false;
    std::copy(value.begin(), value.end(), values[at].begin());
    known[at] = true;
    return true;
  }
  void Set(GLint location, float x) {
    if (location >= 0 && Changes(location, std::array{x})) glUniform1f(location, x);
  }
  void SetInt(GLint location, int x) {
    // The record holds floats, which are exact for whole numbers up to 16,777,216, far above the
    // texture units and light kinds sent this way.
    if (location >= 0 && Changes(location, std::array{static_cast<float>(x)})) glUniform1i(location, x);
  }
  void Set(GLint location, float x, float y, float z) {
    if (location >= 0 && Changes(location, std::array{x, y, z})) glUniform3f(location, x, y, z);
  }
  void Set(GLint location, float x, float y, float z, float w) {
    if (location >= 0 && Changes(location, std::array{x, y, z, w})) glUniform4f(location, x, y, z, w);
  }
  void Set(GLint location, const Mat4& matrix) {
    if (location < 0) return;
    std::array<float, 16> value;
    // The matrix lies in memory column by column, as GL expects it, so it is sent without
    // transposing.
    std::copy_n(&matrix[0][0], 16, value.begin());
    if (Changes(location, value)) glUniformMatrix4fv(location, 1, GL_FALSE, value.data());
  }
};

// The card's copy of one texture. The weak owner does not keep the texture alive; it only shows
// whether it still exists. Revision -1 means nothing was uploaded yet, and as a texture's
// revisions start at 0, the first use always uploads.
struct GlDevice::TextureEntry {
  std::weak_ptr<const Texture> owner;
  GLuint id = 0;
  int revision = -1;
};

// The card's copy of one mesh: a vertex array with its two buffers, made once and refilled when
// the mesh's revision moves.
struct GlDevice::MeshEntry {
  std::weak_ptr<const Mesh> owner;
  GLuint array = 0, vertices = 0, indices = 0;
  int revision = -1;
  // Whether the index buffer holds 32-bit indices; the draw call's type and byte offsets depend on
  // it.
  bool wide = false;
  // Set when the mesh reported a problem at this revision. It is then skipped without another log
  // line until its revision changes.
  bool broken = false;
  /// First index and count of each sub-mesh.
  std::vector<std::pair<size_t, size_t>> submeshes;
};

// The framebuffer of one render target. `depth` stays 0 for a target without depths, and GL
// ignores deleting 0. There is no revision, because the storage is made once at the target's size.
struct GlDevice::TargetEntry {
  std::weak_ptr<const RenderTarget> owner;
  GLuint framebuffer = 0, color = 0, depth = 0;
};

namespace {

/// What clearing the depths clears. Nothing draws with the stencil, but the window's depths may share their words with
/// it, and a clear of the depths alone then has the software renderer read and mask every word instead of filling them.
constexpr GLbitfield DEPTH_BITS = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    // The log is cut at 1,023 characters, which leaves room for the closing zero.
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(fmt::format("shader \"{}\" does not compile: {}", name, log));
  }
  return shader;
}

/// Compiles and links a program of the two stages of `source`, or throws saying why not.
GLuint Link(const ShaderSource& source, std::string_view name) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, source.vertex, name);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, source.fragment, name);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader only marks it: GL frees it together with the program, so the
  // program's deletion is all that is left to do later.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error(fmt::format("shader \"{}\" does not link: {}", name, log));
  }
  return program;
}

// Describes GpuVertex to the vertex array now bound, reading from the GL_ARRAY_BUFFER now bound;
// both must be bound before the call, as GL stores that buffer with each attribute. Slots 0 to 3
// are position, normal, uv and colour. The colour's bytes are normalised, so 255 reaches the
// shader as 1.0.
void SetUpVertexLayout() {
  constexpr auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
}

GLint FilterOf(Texture::Filter filter) { return filter == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR; }

// Acts on the texture bound to the active unit. GL's default minifying filter wants levels of
// detail, and a texture with a single level would count as incomplete and sample as black, so new
// textures must pass through here.
void SetSampling(Texture::Filter filter, GLint wrap) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

/// The triangles of a closed mesh less its inner walls: where two quads (a pair of triangles that share an edge)
/// stand on the same four corners facing each other, as the touching sides of two boxes of a slab do, both lie
/// inside the solid and can never be seen. A slab of pixel boxes loses more than half its triangles so, which the
/// software renderer would otherwise transform, clip and cull every frame.
std::vector<uint32_t> WithoutInnerWalls(const Mesh& mesh, const std::vector<uint32_t>& indices) {
  const std::vector<Vec3>& positions = mesh.Positions();
  // Corners meet where they are equal to a fine grid over the mesh: two boxes work out their shared side apart, so
  // its corners may differ in the last bit.
  float extent = 1e-6f;
  // Starting above zero keeps the division by the cell finite for a mesh whose vertices all lie at
  // the origin.
  for (const Vec3& position : positions) {
    extent = std::max({extent, std::abs(position.x), std::abs(position.y), std::abs(position.z)});
  }
  // A mesh that reaches 16 units gets cells of 16 / 4096 = 1/256. Corners a millionth apart then
  // fall together almost always, while the corners of a box one unit wide stay 256 cells apart.
  const float cell = extent / 4096;
  using Corners = std::array<std::array<long, 3>, 4>;
  struct Quad {
    size_t first;
    // Not of unit length: only the sign of its product with another normal is used.
    Vec3 normal;
    bool hidden = false;
  };
  std::vector<Quad> quads;
  std::map<Corners, std::vector<size_t>> byCorners;
  // Takes the indices six at a time, as two triangles in a row. A remainder shorter than six is
  // not looked at and so is kept.
  for (size_t t = 0; t + 6 <= indices.size(); t += 6) {
    std::array<uint32_t, 6> corner;
    std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(t), 6, corner.begin());
    std::array<uint32_t, 6> sorted = corner;
    std::sort(sorted.begin(), sorted.end());
    const auto end = std::unique(sorted.begin(), sorted.end());
    // Two triangles that share an edge use four different vertices: 3, 1, 0, 3, 2, 1 sorts to 0,
    // 1, 1, 2, 3, 3 and leaves 0, 1, 2, 3. Six indices of another shape, or with one past the last
    // vertex, stay in the result untouched.
    if (end - sorted.begin() != 4 ||
        std::any_of(corner.begin(), corner.end(), [&](uint32_t i) { return i >= positions.size(); })) {
      continue;
    }
    Corners key;
    for (int c = 0; c < 4; ++c) {
      const Vec3 at = positions[sorted[c]] / cell;
      key[c] = {std::lround(at.x), std::lround(at.y), std::lround(at.z)};
    }
    // Two facing quads list the same corners in different orders, and sorting gives both the same
    // key.
    std::sort(key.begin(), key.end());
    const Vec3 a = positions[corner[0]], b = positions[corner[1]], c = positions[corner[2]];
    byCorners[key].push_back(quads.size());
    quads.push_back({t, glm::cross(b - a, c - a)});
  }
  for (const auto& [key, sharing] : byCorners) {
    // Both conditions guard against dropping a visible face: two quads that face the same way are
    // kept, and so is a group of one or of three or more, where it is not clear which two belong
    // together.
    if (sharing.size() == 2 && glm::dot(quads[sharing[0]].normal, quads[sharing[1]].normal) < 0) {
      quads[sharing[0]].hidden = quads[sharing[1]].hidden = true;
    }
  }
  std::vector<bool> drop(indices.size(), false);
  for (const Quad& quad : quads) {
    if (quad.hidden) std::fill_n(drop.begin() + static_cast<std::ptrdiff_t>(quad.first), 6, true);
  }
  // The indices left over keep their order, so what is drawn first stays first.
  std::vector<uint32_t> kept;
  kept.reserve(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) {
    if (!drop[i]) kept.push_back(indices[i]);
  }
  return kept;
}

/// Whether the holder of a cache entry is still the object at that address.
template <class Entry, class T>
bool IsCurrent(const Entry& entry, const T* object) {
  // A new object may be created at the address of one that has died, and the map would then find
  // the dead one's entry. The weak pointer tells them apart, as it no longer locks once its own
  // object is gone.
  const auto owner = entry.owner.lock();
  return owner && owner.get() == object;
}

}  // namespace

std::string GlDevice::DeviceName() {
  // glGetString gives null when no context is current, and a string cannot be built from that.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

// Needs a current GL context, as do the other methods. The objects made here are those that
// ordinary drawing uses; the ones for copies, kept batches and pictures are made when first asked
// for.
GlDevice::GlDevice(RenderStats& stats) : stats(stats) {
  // The software renderer takes large buffers for each draw and frees them again. The allocator would hand the freed
  // memory back to the system at once and then fault every page of it in anew for the next draw, which costs the
  // drawing thread more than the draw itself: the memory is kept for the next instead, and what is freed at the top
  // of the heap goes back only past this much.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  // 64 << 20 is 64 MiB, and the threshold above is 32 MiB. Setting them also stops glibc from
  // adjusting the mapping threshold by itself.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // One white texel stands in for a missing texture. UseMaterial compares against this id to
  // choose the plain program, so TextureFor must give back this very texture and not another white
  // one.
  const Pixel opaqueWhite{255, 255, 255, 255};
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &opaqueWhite);
  SetSampling(Texture::Filter::Nearest, GL_CLAMP_TO_EDGE);

  glGenVertexArrays(1, &batchArray);
  glGenBuffers(1, &batchVertices);
  glGenBuffers(1, &batchIndices);
  glBindVertexArray(batchArray);
  glBindBuffer(GL_ARRAY_BUFFER, batchVertices);
  // The vertex array remembers the index buffer bound while it is bound itself, so later draws get
  // this buffer back by binding the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIndices);
  SetUpVertexLayout();
  // Has no attributes: it serves the draws that pass nothing but a number of vertices.
  glGenVertexArrays(1, &emptyArray);
  glBindVertexArray(0);
  // Culling is off between draws. The closed meshes and batches turn it on for themselves and off
  // again.
  glDisable(GL_CULL_FACE);
}

// The context must still be current here. GL ignores the name 0, so objects that are made on
// demand and were never needed can be passed as they are.
GlDevice::~GlDevice() {
  for (auto& [name, program] : programs) glDeleteProgram(program->id);
  for (auto& [name, program] : plainPrograms) glDeleteProgram(program->id);
  for (auto& [texture, entry] : textures) glDeleteTextures(1, &entry->id);
  for (auto& [mesh, entry] : meshes) {
    glDeleteVertexArrays(1, &entry->array);
    glDeleteBuffers(1, &entry->vertices);
    glDeleteBuffers(1, &entry->indices);
  }
  for (auto& [target, entry] : targets) {
    glDeleteFramebuffers(1, &entry->framebuffer);
    glDeleteTextures(1, &entry->color);
    glDeleteRenderbuffers(1, &entry->depth);
  }
  glDeleteProgram(copyProgram);
  glDeleteSamplers(1, &copySampler);
  glDeleteTextures(1, &white);
  glDeleteVertexArrays(1, &batchArray);
  glDeleteVertexArrays(1, &emptyArray);
  glDeleteBuffers(1, &batchVertices);
  glDeleteBuffers(1, &batchIndices);
  for (const KeptBatch& kept : keptBatches) {
    glDeleteVertexArrays(1, &kept.array);
    glDeleteBuffers(1, &kept.vertices);
    glDeleteBuffers(1, &kept.indices);
  }
  glDeleteFramebuffers(1, &copyFramebuffer);
  glDeleteTextures(1, &copyColor);
  glDeleteRenderbuffers(1, &copyDepth);
  glDeleteFramebuffers(1, &windowDepthFramebuffer);
  glDeleteTextures(1, &windowDepths);
  glDeleteProgram(copyWithDepthsProgram);
  for (const Picture& picture : pictures) {
    glDeleteFramebuffers(1, &picture.framebuffer);
    glDeleteTextures(1, &picture.color);
    glDeleteTextures(1, &picture.depth);
  }
  glDeleteProgram(pictureProgram);
}

// Frees the card's copies of objects that no longer exist. Without it such a copy would stay until
// a new object took the same address or the device itself went away. Entries of living objects are
// left alone, however long they have not been drawn.
void GlDevice::Collect() {
  std::erase_if(textures, [](auto& item) {
    if (!item.second->owner.expired()) return false;
    glDeleteTextures(1, &item.second->id);
    return true;
  });
  std::erase_if(meshes, [](auto& item) {
    if (!item.second->owner.expired()) return false;
    glDeleteVertexArrays(1, &item.second->array);
    glDeleteBuffers(1, &item.second->vertices);
    glDeleteBuffers(1, &item.second->indices);
    return true;
  });
  std::erase_if(targets, [](auto& item) {
    if (!item.second->owner.expired()) return false;
    glDeleteFramebuffers(1, &item.second->framebuffer);
    glDeleteTextures(1, &item.second->color);
    glDeleteRenderbuffers(1, &item.second->depth);
    return true;
  });
}

// Finds or builds the program of a shader. The plain variant is kept in a map of its own under the
// same shader name, so the two never replace each other.
GlDevice::Program& GlDevice::ProgramFor(const ShaderInfo& shader, bool plain) {
  auto& kept = plain ? plainPrograms : programs;
  auto& slot = kept[shader.name];
  if (slot) return *slot;
  const ShaderSource source = SourceOf(plain ? PlainSourceName(shader.name) : std::string(shader.name));
  auto program = std::make_unique<Program>();
  program->id = Link(source, shader.name);
  program->shader = &shader;
  auto where = [&](const char* name) { return glGetUniformLocation(program->id, name); };
  for (const auto& [name, value] : shader.properties) {
    // A property's name is also its uniform's name. It is copied into a string because GL needs a
    // closing zero, which a string_view does not promise. A uniform that the program does not use
    // gives -1 and is passed over later.
    program->properties.emplace_back(name, where(std::string(name).c_str()));
  }
  program->viewProjection = where("uViewProjection");
  program->model = where("uModel");
  program->textureTransform = where("textureTransform");
  program->lightKind = where("uLightKind");
  program->lightDirection = where("uLightDirection");
  program->lightPosition = where("uLightPosition");
  program->lightRange = where("uLightRange");
  program->light = where("uLight");
  program->ambient = where("uAmbient");
  slot = std::move(program);
  return *slot;
}

// Gives the texture's id with its pixels up to date on the card. Only a real texture is left
// bound, to the active unit; for a target or the white texture nothing is bound here, so a caller
// binds the result itself.
uint32_t GlDevice::TextureFor(const TextureSource& source) {
  if (const auto* target = std::get_if<RenderTargetPtr>(&source); target && *target) {
    return TargetFor(**target).color;
  }
  const auto* held = std::get_if<TexturePtr>(&source);
  if (!held || !*held) return white;
  const Texture& texture = **held;
  auto& entry = textures[&texture];
  if (entry && !IsCurrent(*entry, &texture)) {
    // The entry belonged to a texture that has died and whose address this one has taken. Its
    // revision says nothing about the new pixels, so it is replaced and not updated.
    glDeleteTextures(1, &entry->id);
    entry.reset();
  }
  if (!entry) {
    entry = std::make_unique<TextureEntry>();
    entry->owner = *held;
    glGenTextures(1, &entry->id);
  }
  glBindTexture(GL_TEXTURE_2D, entry->id);
  if (entry->revision != texture.Revision()) {
    // GL's rows go up from the bottom, so that uv (0, 0) is the picture's bottom left.
    const Bitmap& pixels = texture.Pixels();
    const int width = pixels.Width(), height = pixels.Height();
    // A texture already on the card takes only the rows changed since: a page of pictures gains a few at a time.
    const std::optional<Texture::Rows> changed =
        entry->revision >= 0 ? texture.RowsChangedSince(entry->revision) : std::nullopt;
    // Of a picture 10 rows high with rows 2 to 4 changed, `rows` is 2 and 5. Three rows are sent,
    // picture row 4 first, to GL's row 10 - 5 = 5.
    const Texture::Rows rows = changed.value_or(Texture::Rows{0, height});
    std::vector<Pixel> flipped(static_cast<size_t>(width) * (rows.bottom - rows.top));
    for (int row = 0; row < rows.bottom - rows.top; ++row) {
      std::copy_n(&pixels.At(0, rows.bottom - 1 - row), width, &flipped[size_t(row) * width]);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!changed) {
      // A picture without pixels still gets storage of at least 1 by 1, with no data sent.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(width, 1), std::max(height, 1), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   flipped.empty() ? nullptr : flipped.data());
      // Set only with a whole upload, which is enough: a texture's filter and wrap are constant,
      // and its first upload is a whole one.
      SetSampling(texture.filter, texture.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    } else if (!flipped.empty()) {
      // Writes into storage that must already have the picture's size. Growing a texture forgets
      // its changes, so a resized one never comes this way but is uploaded whole above.
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, height - rows.bottom, width, rows.bottom - rows.top, GL_RGBA,
                      GL_UNSIGNED_BYTE, flipped.data());
    }
    entry->revision = texture.Revision();
    ++stats.textureUploads;
    stats.textureRowsUploaded += rows.bottom - rows.top;
  }
  return entry->id;
}

// Finds or makes the framebuffer of a target. The framebuffer that was bound is put back, but the
// active unit's texture binding is left changed.
GlDevice::TargetEntry& GlDevice::TargetFor(const RenderTarget& target) {
  auto& entry = targets[&target];
  if (entry && IsCurrent(*entry, &target)) return *entry;
  if (entry) {
    glDeleteFramebuffers(1, &entry->framebuffer);
    glDeleteTextures(1, &entry->color);
    glDeleteRenderbuffers(1, &entry->depth);
  }
  // Making a target binds it; whatever was being drawn into must stay bound.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  entry = std::make_unique<TargetEntry>();
  // This needs the target to be held by a shared_ptr. Otherwise the owner would be empty, the
  // entry would never count as current, and the target would be made anew, without its picture, at
  // each call.
  entry->owner = target.weak_from_this();
  const Vec2i size = target.Size();
  glGenTextures(1, &entry->color);
  glBindTexture(GL_TEXTURE_2D, entry->color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetSampling(target.GetFilter(), GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &entry->framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, entry->framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry->color, 0);
  if (target.HasDepth()) {
    glGenRenderbuffers(1, &entry->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, entry->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, entry->depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error(fmt::format("cannot draw into a target of {}x{}", size.x, size.y));
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  return *entry;
}

// Brings the card's copy up to date and leaves its vertex array bound, so the caller can draw at
// once. Gives null for a mesh that cannot be drawn.
GlDevice::MeshEntry* GlDevice::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  auto& entry = meshes[mesh.get()];
  if (entry && !IsCurrent(*entry, mesh.get())) {
    glDeleteVertexArrays(1, &entry->array);
    glDeleteBuffers(1, &entry->vertices);
    glDeleteBuffers(1, &entry->indices);
    entry.reset();
  }
  if (!entry) {
    entry = std::make_unique<MeshEntry>();
    entry->owner = mesh;
    glGenVertexArrays(1, &entry->array);
    glGenBuffers(1, &entry->vertices);
    glGenBuffers(1, &entry->indices);
    glBindVertexArray(entry->array);
    glBindBuffer(GL_ARRAY_BUFFER, entry->vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry->indices);
    SetUpVertexLayout();
  }
  // Bound before the early return below, since an unchanged mesh needs its array for the draw too.
  // It also brings back the index buffer that is refilled further down.
  glBindVertexArray(entry->array);
  if (entry->revision == mesh->Revision()) return entry->broken ? nullptr : entry.get();

  glBindBuffer(GL_ARRAY_BUFFER, entry->vertices);
  // Recorded before the check, so that a faulty mesh is examined and logged once for each revision
  // and not at every draw.
  entry->revision = mesh->Revision();
  entry->broken = false;
  if (const auto problem = mesh->Problem()) {
    Log::Error("a mesh cannot be drawn: {}", *problem);
    entry->broken = true;
    return nullptr;
  }
  std::vector<GpuVertex> vertices(mesh->Positions().size());
  for (size_t v = 0; v < vertices.size(); ++v) {
    vertices[v].position = mesh->Positions()[v];
    // Normals, uvs and colours are optional; where the mesh has none, the vertex keeps what
    // GpuVertex starts with.
    if (!mesh->Normals().empty()) vertices[v].normal = mesh->Normals()[v];
    if (!mesh->Uvs().empty()) vertices[v].uv = mesh->Uvs()[v];
    if (!mesh->Colors().empty()) vertices[v].color = mesh->Colors()[v].ToPixel();
  }
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GpuVertex)), vertices.data(), GL_STATIC_DRAW);

  entry->wide = mesh->GetIndexFormat() == Mesh::IndexFormat::UInt32;
  entry->submeshes.clear();
  std::vector<uint32_t> wide;
  for (int s = 0; s < mesh->SubmeshCount(); ++s) {
    // Walls are looked for within one sub-mesh at a time, so two that touch across sub-meshes are
    // both kept.
    const std::vector<uint32_t> indices =
        mesh->IsClosed() ? WithoutInnerWalls(*mesh, mesh->Indices(s)) : mesh->Indices(s);
    // The sub-meshes lie one after the other in a single buffer: 36 and 72 indices give (0, 36)
    // and (36, 72). An empty one still takes its place, so that the numbers callers use go on
    // matching.
    entry->submeshes.emplace_back(wide.size(), indices.size());
    wide.insert(wide.end(), indices.begin(), indices.end());
  }
  if (entry->wide) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(wide.size() * 4), wide.data(), GL_STATIC_DRAW);
  } else {
    // Cuts each index to 16 bits, so a mesh in the narrow format must not use an index above
    // 65,535.
    const std::vector<uint16_t> narrow(wide.begin(), wide.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(narrow.size() * 2), narrow.data(), GL_STATIC_DRAW);
  }
  ++stats.meshUploads;
  return entry.get();
}

// Makes a target, or the window when there is none, the surface of the draws that follow, over its
// whole area. `windowSize` counts only for the window.
void GlDevice::UseSurface(const RenderTarget* target, Vec2i windowSize) {
  glBindFramebuffer(GL_FRAMEBUFFER, target ? TargetFor(*target).framebuffer : 0);
  const Vec2i size = target ? target->Size() : windowSize;
  SetViewport({0, 0, size.x, size.y});
}

void GlDevice::SetViewport(PixelRect area) {
  glViewport(area.x, area.y, area.width, area.height);
  // glClear ignores the viewport and obeys the scissor, so both are set to the same area; the
  // scissor test itself is switched on only where it is needed.
  glScissor(area.x, area.y, area.width, area.height);
}

// Clears within the last scissor area, not the whole surface. Both write masks are left open
// afterwards, so whoever clears between choosing a material and drawing must put the depth mask
// back.
void GlDevice::Clear(bool color, Color value, bool depth) {
  if (!color && !depth) return;
  glEnable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // GL's clears obey the write masks, and a blended material leaves the depth mask shut: without
  // this the old depths would stay.
  glDepthMask(GL_TRUE);
  glClearColor(value.r, value.g, value.b, value.a);
  glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? DEPTH_BITS : 0));
  glDisable(GL_SCISSOR_TEST);
}

// Prepares the state for the draws that follow. `mainTexture`, when given, replaces the material's
// own texture of that name, and `source` is the picture a filter reads as its "source" property.
// It also resets the model matrix, so SetModel has to come after it.
void GlDevice::UseMaterial(const Material& material, const Mat4& viewProjection, const Lighting& lighting,
                           const TextureSource* mainTexture, const RenderTarget* source) {
  const ShaderInfo& shader = material.Shader();
  // Over a white texture (or none) the shader need not read one at every pixel.
  const bool plain = !source && !PlainSourceName(shader.name).empty() &&
                     TextureFor(mainTexture ? *mainTexture : material.GetTexture("mainTexture")) == white;
  Program& program = ProgramFor(shader, plain);
  // Binding is skipped when the program is still in use, which holds only as long as other code
  // that binds a program clears `current`.
  if (current != &program) glUseProgram(program.id);
  current = &program;

  switch (shader.blend) {
    case Blend::Opaque:
      glDisable(GL_BLEND);
      break;
    case Blend::Alpha:
      // Alpha gathers as a + d * (1 - a): a half-clear pixel drawn over a half-clear one gives 0.5
      // + 0.5 * 0.5 = 0.75.
      glEnable(GL_BLEND);
      // The target's alpha gathers coverage, so that a picture drawn into a target can itself be blended later.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Additive:
      glEnable(GL_BLEND);
      // Adds light to the colour and leaves the surface's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
  if (shader.isFilter || !depthTesting) {
    glDisable(GL_DEPTH_TEST);
  } else {
    glEnable(GL_DEPTH_TEST);
    // Equal depths pass, so the same surface drawn again shows the later draw.
    glDepthFunc(GL_LEQUAL);
  }
  // Blended surfaces are tested against the depths but do not write them, so they do not hide what
  // is drawn behind them later. With the depth test off GL writes no depths, whatever this mask
  // says.
  glDepthMask(shader.blend == Blend::Opaque && !shader.isFilter ? GL_TRUE : GL_FALSE);

  int unit = 0;
  bool hasTransform = false;
  for (size_t p = 0; p < shader.properties.size(); ++p) {
    const auto& [name, fallback] = shader.properties[p];
    const GLint location = program.properties[p].second;
    // Noted before the location is checked: a shader that declares the property counts as having
    // it even when its program does not use it.
    hasTransform |= name == "textureTransform";
    if (location < 0) continue;
    // The type of the property's default value decides which getter is asked and how the value is
    // sent.
    if (std::holds_alternative<float>(fallback)) {
      program.Set(location, material.GetFloat(name));
    } else if (std::holds_alternative<Color>(fallback)) {
      const Color value = material.GetColor(name);
      program.Set(location, value.r, value.g, value.b, value.a);
    } else if (std::holds_alternative<Vec4>(fallback)) {
      const Vec4 value = material.GetVector(name);
      program.Set(location, value.x, value.y, value.z, value.w);
    } else {
      // The unit first: a texture met for the first time is uploaded through the active unit, which would otherwise
      // be the one an earlier property of this material was just bound to.
      glActiveTexture(GL_TEXTURE0 + unit);
      GLuint texture = 0;
      if (source && name == "source") {
        texture = TargetFor(*source).color;
      } else if (mainTexture && name == "mainTexture") {
        texture = TextureFor(*mainTexture);
      } else {
        texture = TextureFor(material.GetTexture(name));
      }
      glBindTexture(GL_TEXTURE_2D, texture);
      // Only textures the program really reads take a unit, so the units run from 0 without gaps.
      program.SetInt(location, unit++);
    }
  }
  // The other methods bind and upload through the active unit and expect it to be the first.
  glActiveTexture(GL_TEXTURE0);
  if (!hasTransform) program.Set(program.textureTransform, 0, 0, 1, 1);
  program.Set(program.viewProjection, viewProjection);
  // Draws whose vertices are already in world space need no call to SetModel. This also forgets a
  // mirroring left from the previous object.
  SetModel(Mat4(1));
  // A program without this uniform is taken as unlit, and the light is not worked out for it.
  if (program.lightKind >= 0) {
    program.SetInt(program.lightKind, static_cast<int>(lighting.kind));
    // Normalising a vector of length zero would divide by zero, so a light without a direction
    // gets a fixed one.
    const Vec3 direction = glm::length(lighting.direction) > 0 ? glm::normalize(lighting.direction) : Vec3(0, 0, 1);
    program.Set(program.lightDirection, direction.x, direction.y, direction.z);
    program.Set(program.lightPosition, lighting.position.x, lighting.position.y, lighting.position.z);
    program.Set(program.lightRange, std::max(lighting.range, 1e-4f));
    const Color light = lighting.color * lighting.intensity;
    program.Set(program.light, light.r, light.g, light.b);
    program.Set(program.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
  }
}

// Covers colour and alpha but not depth, so with it off a draw can still fill in depths. Clear and
// the copies open the mask again, so it must be set after them.
void GlDevice::SetColorWrites(bool on) {
  const GLboolean write = on ? GL_TRUE : GL_FALSE;
  glColorMask(write, write, write, write);
}

void GlDevice::SetModel(const Mat4& model) {
  // A negative determinant means the model turns shapes inside out: a scale of (-1, 1, 1) gives
  // -1, while (-1, -1, 1) gives 1 and is only a half turn. Culling needs to know, since mirroring
  // reverses the winding of the triangles.
  mirrored = glm::determinant(glm::mat3(model)) < 0;
  // After a copy there is no current material, and the matrix goes nowhere until UseMaterial is
  // called.
  if (current) current->Set(current->model, model);
}

void GlDevice::CountDraw(size_t indices) {
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(indices / 3);
}

// Draws one sub-mesh, or all of them when `submesh` is negative; a number past the last draws
// nothing. The material and model must be set before.
void GlDevice::DrawMesh(const std::shared_ptr<Mesh>& mesh, int submesh) {
  MeshEntry* entry = MeshFor(mesh);
  if (!entry) return;
  const GLenum type = entry->wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
  const size_t indexSize = entry->wide ? 4 : 2;
  // Only a closed mesh may lose its back faces, as its front always covers them. An open one can
  // be seen from both sides.
  if (mesh->IsClosed()) {
    glEnable(GL_CULL_FACE);
    glFrontFace(mirrored ? GL_CCW : GL_CW);
  }
  for (int s = 0; s < static_cast<int>(entry->submeshes.size()); ++s) {
    if (submesh >= 0 && s != submesh) continue;
    const auto [first, count] = entry->submeshes[s];
    if (count == 0) continue;
    // GL wants the start in bytes: index 36 lies at byte 72 in the narrow format and at 144 in the
    // wide one.
    glDrawElements(GL_TRIANGLES, GLsizei(count), type, reinterpret_cast<void*>(first * indexSize));
    CountDraw(count);
  }
  if (mesh->IsClosed()) glDisable(GL_CULL_FACE);
}

// Draws vertices that are good for this one call, with 32-bit indices. An empty batch returns
// before any state is touched.
void GlDevice::DrawBatch(std::span<const GpuVertex> vertices, std::span<const uint32_t> indices) {
  if (indices.empty()) return;
  glBindVertexArray(batchArray);
  // The vertex buffer's binding is not part of the vertex array's state, so it is bound anew.
  glBindBuffer(GL_ARRAY_BUFFER, batchVertices);
  // Fresh storage each time, so that the card need not wait for the previous batch to finish with it.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
  CountDraw(indices.size());
}

// Draws a batch whose buffers stay on the card from one call to the next. With `reuse` the spans
// are ignored and the slot's last upload is drawn again, so the caller must know that nothing in
// it has changed. `mirrored` is here the caller's word for the whole batch and hides the member
// that SetModel sets.
void GlDevice::DrawKeptBatch(size_t slot, bool reuse, std::span<const GpuVertex> vertices,
                             std::span<const uint32_t> indices, bool closed, bool mirrored) {
  // Makes the slots up to the one asked for: slot 3 of an empty list creates four.
  while (keptBatches.size() <= slot) {
    KeptBatch& kept = keptBatches.emplace_back();
    glGenVertexArrays(1, &kept.array);
    glGenBuffers(1, &kept.vertices);
    glGenBuffers(1, &kept.indices);
    glBindVertexArray(kept.array);
    glBindBuffer(GL_ARRAY_BUFFER, kept.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, kept.indices);
    SetUpVertexLayout();
  }
  KeptBatch& kept = keptBatches[slot];
  glBindVertexArray(kept.array);
  if (!reuse) {
    glBindBuffer(GL_ARRAY_BUFFER, kept.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size_bytes()), vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), GL_STATIC_DRAW);
    // Remembered because a later call that reuses the slot need not pass the indices again.
    kept.count = indices.size();
  }
  if (kept.count == 0) return;
  if (closed) {
    glEnable(GL_CULL_FACE);
    glFrontFace(mirrored ? GL_CCW : GL_CW);
  }
  glDrawElements(GL_TRIANGLES, GLsizei(kept.count), GL_UNSIGNED_INT, nullptr);
  CountDraw(kept.count);
  if (closed) glDisable(GL_CULL_FACE);
}

// One triangle of three vertices, with no vertex data, for a material that works out its corners
// itself. UseMaterial must have been called.
void GlDevice::DrawFullView() {
  glBindVertexArray(emptyArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  CountDraw(3);
}

void GlDevice::Copy(const RenderTarget* from, PixelRect fromArea, const RenderTarget* to, PixelRect toArea,
                    Texture::Filter filter) {
  // Going to the window at the same size, each pixel takes exactly one texel, so the filter makes
  // no difference and a draw does the job. Copies that scale, that read the window or that go into
  // a target are blitted.
  if (from && !to && fromArea.width == toArea.width && fromArea.height == toArea.height) {
    glBindFramebuffer(GL_FRAMEBUFFER, to ? TargetFor(*to).framebuffer : 0);
    CopyByDrawing(TargetFor(*from).color, fromArea, toArea, from->Size());
    return;
  }
  // TargetFor puts back whichever framebuffer it found, so the order of these two calls does not
  // matter even when a target is made here.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from ? TargetFor(*from).framebuffer : 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to ? TargetFor(*to).framebuffer : 0);
  // A blit takes corners and not sizes: an area at 10 that is 20 wide runs from 10 to 30. Only
  // colours are copied.
  glBlitFramebuffer(fromArea.x, fromArea.y, fromArea.x + fromArea.width, fromArea.y + fromArea.height, toArea.x,
                    toArea.y, toArea.x + toArea.width, toArea.y + toArea.height, GL_COLOR_BUFFER_BIT,
                    static_cast<GLenum>(FilterOf(filter)));
  // Leaves the destination bound for reading as well as drawing, as the other methods expect of a
  // bound surface.
  glBindFramebuffer(GL_FRAMEBUFFER, to ? TargetFor(*to).framebuffer : 0);
}

// Waits for the card to finish what was drawn, then gives the area as a bitmap. `area` counts from
// the surface's bottom left, and `from` stays bound.
Bitmap GlDevice::Read(const RenderTarget* from, PixelRect area) {
  glBindFramebuffer(GL_FRAMEBUFFER, from ? TargetFor(*from).framebuffer : 0);
  Bitmap upward(area.width, area.height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, upward.Data());
  Bitmap picture(area.width, area.height);
  for (int row = 0; row < area.height; ++row) {
    // GL's first row is the lowest: of 4 rows, row 0 goes to the bitmap's row 3.
    std::copy_n(&upward.At(0, row), area.width, &picture.At(0, area.height - 1 - row));
  }
  return picture;
}

// Copies by drawing into whatever framebuffer is bound, so the caller binds it first. It leaves
// the viewport on `toArea`, blending and depth testing off and the depth mask shut. The next
// material sets the last three again, but the viewport is the caller's to restore.
void GlDevice::CopyByDrawing(uint32_t texture, PixelRect fromArea, PixelRect toArea, Vec2i textureSize) {
  if (copyProgram == 0) {
    const ShaderSource source = CopySource();
    copyProgram = Link(source, "copy");
    copyArea = glGetUniformLocation(copyProgram, "area");
    glUseProgram(copyProgram);
    glUniform1i(glGetUniformLocation(copyProgram, "source"), 0);
    // Whatever the texture's own sampling, each pixel takes the one texel under its centre.
    glGenSamplers(1, &copySampler);
    glSamplerParameteri(copySampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(copySampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(copySampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(copySampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glUseProgram(copyProgram);
  // The program was changed without UseMaterial, which must therefore bind its own again.
  current = nullptr;
  const Vec2 size(glm::max(textureSize, Vec2i(1)));
  // The shader takes the area as shares of the texture: 64 texels of 256 become 0.25. The size is
  // held to at least 1 above, so nothing is divided by zero.
  glUniform4f(copyArea, static_cast<float>(fromArea.x) / size.x, static_cast<float>(fromArea.y) / size.y,
              static_cast<float>(fromArea.width) / size.x, static_cast<float>(fromArea.height) / size.y);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_FALSE);
  glEnable(GL_SCISSOR_TEST);
  SetViewport(toArea);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindSampler(0, copySampler);
  glBindVertexArray(emptyArray);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  CountDraw(6);
  // A bound sampler overrides the settings of any texture on its unit, so leaving it would make
  // later materials sample without their own filter and wrap.
  glBindSampler(0, 0);
  glDisable(GL_SCISSOR_TEST);
}

// Keeps the surface's colours, and a target's depths, for BringBackCopy. False means there is no
// copy and the caller has to draw in full. The surface is left bound.
bool GlDevice::KeepCopy(const RenderTarget* target, Vec2i windowSize) {
  // Both are withdrawn first, so that an early return leaves no older picture to be taken for this
  // one. Window depths belong to one copy and have to be drawn again after each new one.
  copyValid = windowDepthsValid = false;
  if (!canCopy) return false;
  const GLuint from = target ? TargetFor(*target).framebuffer : 0;
  const Vec2i size = target ? target->Size() : windowSize;
  // The window's depths cannot be copied into a picture of another kind.
  const bool depth = target && target->HasDepth();
  // Empties GL's list of errors, so that the checks below report only what happens here.
  while (glGetError() != GL_NO_ERROR) {
  }
  // The storage is made again only when the size or the need for depths changes; otherwise the
  // blit overwrites the old copy.
  if (copySize != size || copyHasDepth != depth || copyFramebuffer == 0) {
    // The very formats of a target's own, which lets the driver copy the memory as it stands.
    if (copyFramebuffer == 0) {
      glGenFramebuffers(1, &copyFramebuffer);
      glGenTextures(1, &copyColor);
      glGenRenderbuffers(1, &copyDepth);
    }
    glBindTexture(GL_TEXTURE_2D, copyColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Complete without levels of detail, so that it can be read from when put back.
    SetSampling(Texture::Filter::Nearest, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, copyFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copyColor, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, copyDepth);
    // Without depths the renderbuffer takes no memory.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, depth ? size.x : 1, depth ? size.y : 1);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth ? copyDepth : 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, from);
    if (!complete || glGetError() != GL_NO_ERROR) {
      // A driver that refuses once is not asked again for the life of this device.
      canCopy = false;
      return false;
    }
    copySize = size;
    copyHasDepth = depth;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffer);
  // The areas are of equal size, and GL allows depths to be blitted only with the nearest filter.
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y,
                    GL_COLOR_BUFFER_BIT | (copyHasDepth ? GL_DEPTH_BUFFER_BIT : 0), GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, from);
  copyValid = glGetError() == GL_NO_ERROR;
  canCopy = copyValid;
  return copyValid;
}

// Puts the kept picture back on a surface of the same size. With `depths` the depths come back
// too; without, they are cleared, ready for new meshes. False means the surface must be drawn from
// the start, as it may hold anything.
bool GlDevice::BringBackCopy(const RenderTarget* target, Vec2i windowSize, bool depths) {
  if (!copyValid || copySize != (target ? target->Size() : windowSize)) return false;
  // A target must match the copy in having depths or not. The window's own depths are never
  // copied, so they can come back only if they were drawn separately since the copy was taken.
  if (target ? copyHasDepth != target->HasDepth() : depths && !windowDepthsValid) return false;
  // The window takes colours and depths in one draw, from two textures: the colours from the copy,
  // the depths from the texture that BeginWindowDepths had filled.
  if (!target && depths) {
    while (glGetError() != GL_NO_ERROR) {
    }
    if (copyWithDepthsProgram == 0) {
      copyWithDepthsProgram = Link(CopyWithDepthsSource(), "copy with depths");
      glUseProgram(copyWithDepthsProgram);
      glUniform1i(glGetUniformLocation(copyWithDepthsProgram, "colors"), 0);
      glUniform1i(glGetUniformLocation(copyWithDepthsProgram, "depths"), 1);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The depths are all written by the draw. Nothing tests or writes the stencil, so it holds what the last clear of
    // the depths left in it: clearing it alone again would cost the drawing thread a pass over every tile of the window
    // for nothing.
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(copyWithDepthsProgram);
    current = nullptr;
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // GL writes depths only while the depth test is on, so it is switched on with a comparison
    // that always passes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glViewport(0, 0, copySize.x, copySize.y);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, windowDepths);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, copyColor);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(3);
    glDepthFunc(GL_LEQUAL);
    if (glGetError() == GL_NO_ERROR) return true;
    // Only the keeping of window depths is given up for good; KeepCopy may still succeed next
    // time, and the window can then be brought back without depths.
    copyValid = windowDepthsValid = canKeepWindowDepths = false;
    return false;
  }
  const GLuint to = target ? TargetFor(*target).framebuffer : 0;
  while (glGetError() != GL_NO_ERROR) {
  }
  const bool copyDepths = copyHasDepth && depths;
  if (target) {
    // A target has the copy's very formats, so the driver copies the memory as it stands.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, copySize.x, copySize.y, 0, 0, copySize.x, copySize.y,
                      GL_COLOR_BUFFER_BIT | (copyDepths ? GL_DEPTH_BUFFER_BIT : 0), GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, to);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, to);
    CopyByDrawing(copyColor, {0, 0, copySize.x, copySize.y}, {0, 0, copySize.x, copySize.y}, copySize);
  }
  // The old depths would hide new meshes behind things the restored picture does not hold depths
  // for. The scissor test is off here, so the whole surface is cleared.
  if ((copyHasDepth || !target) && !depths) {
    glDepthMask(GL_TRUE);
    glClear(DEPTH_BITS);
  }
  if (glGetError() == GL_NO_ERROR) return true;
  copyValid = canCopy = false;
  return false;
}

// Starts a drawing of the window's depths alone into a texture, and leaves that framebuffer bound.
// The caller then draws its meshes again and binds the window afterwards. It must follow a
// KeepCopy of the window at the same size, which these depths will go with.
bool GlDevice::BeginWindowDepths(Vec2i windowSize) {
  windowDepthsValid = false;
  if (!copyValid || !canKeepWindowDepths || copySize != windowSize) return false;
  while (glGetError() != GL_NO_ERROR) {
  }
  if (windowDepthFramebuffer == 0) {
    glGenFramebuffers(1, &windowDepthFramebuffer);
    glGenTextures(1, &windowDepths);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, windowDepthFramebuffer);
  if (windowDepthSize != windowSize) {
    // The material in use has its textures bound: the depths' own is made without disturbing them.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, windowDepths);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, windowSize.x, windowSize.y, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    SetSampling(Texture::Filter::Nearest, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, windowDepths, 0);
    const GLenum none = GL_NONE;
    // This framebuffer has no colours to draw into. The setting is stored with the framebuffer, so
    // it is made once for each new size.
    glDrawBuffers(1, &none);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    windowDepthSize = windowSize;
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE || glGetError() != GL_NO_ERROR) {
    canKeepWindowDepths = false;
    // The window is bound again, so a caller that is refused can go on drawing there.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  // Clearing leaves the masks open; the material's own depth writes are what the meshes are drawn with.
  GLboolean depthWrites = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  SetViewport({0, 0, windowSize.x, windowSize.y});
  Clear(false, Color::Black, true);
  glDepthMask(depthWrites);
  // Set when the surface is ready, before any mesh is in it: the caller must really draw the
  // meshes, or an empty set of depths would be brought back.
  windowDepthsValid = true;
  return true;
}

// Starts a separate picture in `slot`, with colours and depths of its own, and leaves it bound.
// The storage has the whole surface's size, so things keep the place they have on the surface.
// `area` is the viewport, and `reach` is the part that gets cleared.
void GlDevice::BeginPicture(size_t slot, Vec2i surfaceSize, PixelRect area, PixelRect reach) {
  // Slots may be asked for in any order; those skipped stay without GL objects until their turn.
  if (pictures.size() <= slot) pictures.resize(slot + 1);
  Picture& picture = pictures[slot];
  if (picture.framebuffer == 0) {
    glGenFramebuffers(1, &picture.framebuffer);
    glGenTextures(1, &picture.color);
    glGenTextures(1, &picture.depth);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
  if (picture.size != surfaceSize) {
    // The material in use has its textures bound: the picture's are made without disturbing them.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, picture.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, surfaceSize.x, surfaceSize.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetSampling(Texture::Filter::Nearest, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, picture.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, surfaceSize.x, surfaceSize.y, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    SetSampling(Texture::Filter::Nearest, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, picture.depth, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      throw std::runtime_error(fmt::format("cannot keep a picture of {}x{}", surfaceSize.x, surfaceSize.y));
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    picture.size = surfaceSize;
  }
  // Clearing leaves the masks open; the material's own depth writes are what the mesh is drawn with.
  GLboolean depthWrites = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  glViewport(area.x, area.y, area.width, area.height);
  // Clear keeps to the scissor, so a small object costs only a small clear. Outside `reach` the
  // picture still holds what an earlier use left there, so DrawPicture should be given no more
  // than was cleared.
  glScissor(reach.x, reach.y, reach.width, reach.height);
  Clear(true, Color(0, 0, 0, 0), true);
  glDepthMask(depthWrites);
  // Sets the scissor area back to the viewport's, which a later Clear would otherwise not cover.
  SetViewport(area);
}

// Draws a kept picture onto the bound surface, within `area`. The viewport is not set here: it
// must already be that of the surface the picture was made for. An unknown slot or an empty area
// draws nothing.
void GlDevice::DrawPicture(size_t slot, PixelRect area) {
  if (slot >= pictures.size() || area.width <= 0 || area.height <= 0) return;
  if (pictureProgram == 0) {
    const ShaderSource source = PictureSource();
    pictureProgram = Link(source, "picture");
    glUseProgram(pictureProgram);
    glUniform1i(glGetUniformLocation(pictureProgram, "colors"), 0);
    glUniform1i(glGetUniformLocation(pictureProgram, "depths"), 1);
  }
  glUseProgram(pictureProgram);
  current = nullptr;
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Follows the same switch as the materials, so a picture is tested against the surface's depths
  // just when a mesh would be.
  if (depthTesting) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, pictures[slot].depth);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, pictures[slot].color);
  glEnable(GL_SCISSOR_TEST);
  // The triangle spans the whole view, and the scissor holds it to the part that has something in
  // it, which spares the software renderer the rest.
  glScissor(area.x, area.y, area.width, area.height);
  glBindVertexArray(emptyArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  CountDraw(3);
  // Left on, the scissor would also cut the draws and blits that follow.
  glDisable(GL_SCISSOR_TEST);
}
