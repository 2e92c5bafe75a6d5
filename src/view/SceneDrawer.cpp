#include "view/SceneDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "host/camera/Camera.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/CharacterController.h"
#include "host/physics/ParticleSystem.h"
#include "host/physics/SphereCollider.h"
#include "host/render/Material.h"

namespace view {
namespace {

using host::Vector3;

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uModel;
out vec3 vNormal;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vNormal = mat3(uModel) * aNormal;
    vColor = aColor;
}
)";

// One light from above, a little from the camera's side, so the faces a player sees are lit.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform int uLit;
out vec4 oColor;
void main() {
    vec4 c = uColor * vColor;
    if (uLit == 1) {
        float d = max(dot(normalize(vNormal), normalize(vec3(0.35, 0.85, -0.45))), 0.0);
        c.rgb *= 0.45 + 0.55 * d;
    }
    oColor = c;
}
)";

constexpr float kSky[4] = {0.56f, 0.68f, 0.78f, 1};
constexpr float kParticleSize = 0.25f;
constexpr int kGridReach = 30;

unsigned Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("the scene shader does not compile: ") + log);
    }
    return shader;
}

class Builder {
public:
    void Vertex(Vector3 p, Vector3 n) {
        vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {1, 1, 1, 1}});
    }
    unsigned Next() const { return static_cast<unsigned>(vertices.size()); }
    void Quad(unsigned a, unsigned b, unsigned c, unsigned d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }

    // A sphere of radius r whose upper half is lifted by `lift` and lower half lowered by it:
    // a capsule, or a sphere when `lift` is 0.
    void Capsule(float r, float lift) {
        constexpr int kRings = 12;  // even: the equator is a ring
        constexpr int kSides = 20;
        const unsigned first = Next();
        int rows = 0;
        for (int half = 0; half < 2; ++half) {
            for (int i = half ? kRings / 2 : 0; i <= (half ? kRings : kRings / 2); ++i, ++rows) {
                const float theta = 3.14159265f * static_cast<float>(i) / kRings;
                const float y = std::cos(theta), ring = std::sin(theta);
                for (int s = 0; s <= kSides; ++s) {
                    const float phi = 2 * 3.14159265f * static_cast<float>(s) / kSides;
                    const Vector3 n{ring * std::cos(phi), y, ring * std::sin(phi)};
                    Vertex({n.x * r, n.y * r + (half ? -lift : lift), n.z * r}, n);
                }
            }
        }
        for (int row = 0; row + 1 < rows; ++row) {
            for (int s = 0; s < kSides; ++s) {
                const unsigned a = first + static_cast<unsigned>(row * (kSides + 1) + s);
                const unsigned b = a + kSides + 1;
                Quad(a, a + 1, b + 1, b);
            }
        }
    }

    void Box() {
        const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const Vector3& n : normals) {
            // Two axes across the face.
            const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
            const Vector3 v = Vector3::Cross(n, u);
            const unsigned a = Next();
            const Vector3 c = n * 0.5f;
            Vertex(c - u * 0.5f - v * 0.5f, n);
            Vertex(c + u * 0.5f - v * 0.5f, n);
            Vertex(c + u * 0.5f + v * 0.5f, n);
            Vertex(c - u * 0.5f + v * 0.5f, n);
            Quad(a, a + 1, a + 2, a + 3);
        }
    }

    void Cylinder() {
        constexpr int kSides = 24;
        for (int cap = 0; cap < 2; ++cap) {
            const float y = cap ? 1.0f : -1.0f;
            const Vector3 n{0, y, 0};
            const unsigned centre = Next();
            Vertex({0, y, 0}, n);
            for (int s = 0; s <= kSides; ++s) {
                const float phi = 2 * 3.14159265f * static_cast<float>(s) / kSides;
                Vertex({0.5f * std::cos(phi), y, 0.5f * std::sin(phi)}, n);
            }
            for (int s = 0; s < kSides; ++s) {
                indices.insert(indices.end(), {centre, centre + 1 + static_cast<unsigned>(s), centre + 2 + static_cast<unsigned>(s)});
            }
        }
        const unsigned first = Next();
        for (int s = 0; s <= kSides; ++s) {
            const float phi = 2 * 3.14159265f * static_cast<float>(s) / kSides;
            const Vector3 n{std::cos(phi), 0, std::sin(phi)};
            Vertex({0.5f * n.x, -1, 0.5f * n.z}, n);
            Vertex({0.5f * n.x, 1, 0.5f * n.z}, n);
        }
        for (int s = 0; s < kSides; ++s) {
            const unsigned a = first + static_cast<unsigned>(2 * s);
            Quad(a, a + 2, a + 3, a + 1);
        }
    }

    void Plane() {
        const Vector3 up{0, 1, 0};
        Vertex({-5, 0, -5}, up);
        Vertex({5, 0, -5}, up);
        Vertex({5, 0, 5}, up);
        Vertex({-5, 0, 5}, up);
        Quad(0, 1, 2, 3);
    }

    std::vector<SceneDrawer::Vertex> vertices;
    std::vector<unsigned> indices;
};

void SetAttributes() {
    constexpr GLsizei stride = sizeof(float) * 10;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 6));
}

// The collider's extent in its object's space (before the object's scale): centre and size.
bool LocalBox(const host::Collider& collider, Vector3& centre, Vector3& size) {
    centre = collider.Center();
    if (const auto* box = dynamic_cast<const host::BoxCollider*>(&collider)) {
        size = box->Size();
    } else if (const auto* sphere = dynamic_cast<const host::SphereCollider*>(&collider)) {
        size = Vector3::One() * (2 * sphere->Radius());
    } else if (const auto* capsule = dynamic_cast<const host::CapsuleCollider*>(&collider)) {
        size = {2 * capsule->Radius(), std::max(capsule->Height(), 2 * capsule->Radius()), 2 * capsule->Radius()};
    } else if (const auto* mover = dynamic_cast<const host::CharacterController*>(&collider)) {
        size = {2 * mover->Radius(), std::max(mover->Height(), 2 * mover->Radius()), 2 * mover->Radius()};
    } else {
        return false;
    }
    return true;
}

}  // namespace

SceneDrawer::SceneDrawer() {
    const unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("the scene shader does not link");
    _mvpLocation = glGetUniformLocation(_program, "uMvp");
    _modelLocation = glGetUniformLocation(_program, "uModel");
    _colorLocation = glGetUniformLocation(_program, "uColor");
    _litLocation = glGetUniformLocation(_program, "uLit");

    auto make = [this](void (Builder::*shape)()) {
        Builder b;
        (b.*shape)();
        return Upload(b.vertices, b.indices);
    };
    _cube = make(&Builder::Box);
    _cylinder = make(&Builder::Cylinder);
    _plane = make(&Builder::Plane);
    Builder sphere;
    sphere.Capsule(0.5f, 0);
    _sphere = Upload(sphere.vertices, sphere.indices);
    Builder capsule;
    capsule.Capsule(0.5f, 0.5f);
    _capsule = Upload(capsule.vertices, capsule.indices);

    glGenVertexArrays(1, &_streamVao);
    glGenBuffers(1, &_streamVbo);
    glBindVertexArray(_streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, _streamVbo);
    SetAttributes();
    glBindVertexArray(0);
}

SceneDrawer::~SceneDrawer() {
    for (Mesh* m : {&_cube, &_sphere, &_capsule, &_cylinder, &_plane}) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ebo);
    }
    glDeleteVertexArrays(1, &_streamVao);
    glDeleteBuffers(1, &_streamVbo);
    glDeleteProgram(_program);
}

SceneDrawer::Mesh SceneDrawer::Upload(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices) {
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    SetAttributes();
    glBindVertexArray(0);
    m.indexCount = static_cast<int>(indices.size());
    return m;
}

const SceneDrawer::Mesh* SceneDrawer::MeshFor(host::Renderer::Mesh mesh) const {
    switch (mesh) {
        case host::Renderer::Mesh::Cube: return &_cube;
        case host::Renderer::Mesh::Sphere: return &_sphere;
        case host::Renderer::Mesh::Capsule: return &_capsule;
        case host::Renderer::Mesh::Cylinder: return &_cylinder;
        case host::Renderer::Mesh::Plane: return &_plane;
        case host::Renderer::Mesh::Model: break;
    }
    return &_cube;
}

void SceneDrawer::Collect(const host::World& world, const Vector3& eye, const Vector3& forward) {
    _opaque.clear();
    _transparent.clear();
    _particles.clear();
    auto add = [&](const Mesh* mesh, const Mat4& model, host::Color color, const Vector3& at) {
        if (color.a <= 0) return;
        Item item{mesh, model, color, Vector3::Dot(at - eye, forward)};
        (color.a < 0.999f ? _transparent : _opaque).push_back(item);
    };
    const Vector3 right = Vector3::Cross(Vector3::Up(), forward).Normalized();
    const Vector3 up = Vector3::Cross(forward, right).Normalized();
    for (const auto& object : world.Objects()) {
        if (!object->ActiveInHierarchy() || object->IsDestroying()) continue;
        const host::Transform& t = object->GetTransform();
        for (const host::Renderer* renderer : object->GetComponents<host::Renderer>()) {
            if (!renderer->IsActiveAndEnabled()) continue;
            const std::shared_ptr<host::Material> material = renderer->SharedMaterial();
            const host::Color color = material ? material->GetColor() : host::Color::White();
            if (renderer->GetMesh() != host::Renderer::Mesh::Model) {
                add(MeshFor(renderer->GetMesh()), Trs(t.Position(), t.Rotation(), t.LossyScale()), color, t.Position());
                continue;
            }
            // A model: the boxes of its own colliders, else one box around those below it.
            bool drawn = false;
            for (const host::Collider* collider : object->GetComponents<host::Collider>()) {
                Vector3 centre, size;
                if (!collider->Enabled() || !LocalBox(*collider, centre, size)) continue;
                const Vector3 at = t.TransformPoint(centre);
                const Vector3 scale = t.LossyScale();
                add(&_cube, Trs(at, t.Rotation(), {size.x * scale.x, size.y * scale.y, size.z * scale.z}), color, at);
                drawn = true;
            }
            if (drawn) continue;
            // Else one box round the colliders below it, or round those of the body it is part of
            // (a character's model under the object that carries its capsule).
            std::vector<host::Collider*> around = object->GetComponentsInChildren<host::Collider>();
            for (const host::Transform* up = t.Parent(); around.empty() && up; up = up->Parent()) {
                around = up->GetGameObject().GetComponents<host::Collider>();
            }
            if (std::any_of(around.begin(), around.end(), [](const host::Collider* c) { return !c->IsTrigger(); })) {
                std::erase_if(around, [](const host::Collider* c) { return c->IsTrigger(); });
            }
            Vector3 lo = Vector3::One() * 1e30f, hi = Vector3::One() * -1e30f;
            for (const host::Collider* collider : around) {
                Vector3 centre, size;
                if (!collider->Enabled() || !LocalBox(*collider, centre, size)) continue;
                const host::Transform& ct = collider->GetTransform();
                for (int i = 0; i < 8; ++i) {
                    const Vector3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
                    const Vector3 p = ct.TransformPoint(centre + Vector3(corner.x * size.x, corner.y * size.y, corner.z * size.z));
                    lo = Vector3::Min(lo, p);
                    hi = Vector3::Max(hi, p);
                }
                drawn = true;
            }
            if (drawn) add(&_cube, Trs((lo + hi) * 0.5f, host::Quaternion::Identity(), hi - lo), color, (lo + hi) * 0.5f);
        }
        for (const host::ParticleSystem* particles : object->GetComponents<host::ParticleSystem>()) {
            for (const host::ParticleSystem::Particle& p : particles->Particles()) {
                const Vector3 a = p.position - right * (kParticleSize / 2) - up * (kParticleSize / 2);
                const Vector3 corners[4] = {a, a + right * kParticleSize, a + (right + up) * kParticleSize, a + up * kParticleSize};
                for (int i : {0, 1, 2, 0, 2, 3}) {
                    const Vector3& c = corners[i];
                    _particles.push_back({{c.x, c.y, c.z}, {0, 0, 0}, {p.color.r, p.color.g, p.color.b, p.color.a}});
                }
            }
        }
    }
    std::stable_sort(_transparent.begin(), _transparent.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void SceneDrawer::DrawItem(const Item& item, const Mat4& viewProjection) {
    const Mat4 mvp = viewProjection * item.model;
    glUniformMatrix4fv(_mvpLocation, 1, GL_FALSE, mvp.m.data());
    glUniformMatrix4fv(_modelLocation, 1, GL_FALSE, item.model.m.data());
    glUniform4f(_colorLocation, item.color.r, item.color.g, item.color.b, item.color.a);
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

void SceneDrawer::DrawStream(const std::vector<Vertex>& vertices, unsigned mode, const Mat4& viewProjection) {
    if (vertices.empty()) return;
    const Mat4 identity = Mat4::Identity();
    glUniformMatrix4fv(_mvpLocation, 1, GL_FALSE, viewProjection.m.data());
    glUniformMatrix4fv(_modelLocation, 1, GL_FALSE, identity.m.data());
    glUniform4f(_colorLocation, 1, 1, 1, 1);
    glUniform1i(_litLocation, 0);
    glBindVertexArray(_streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, _streamVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    glUniform1i(_litLocation, 1);
}

SceneDrawer::Stats SceneDrawer::Draw(const host::World& world) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClearColor(kSky[0], kSky[1], kSky[2], kSky[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    Stats stats;
    const host::Camera* camera = host::Camera::Main(world);
    if (!camera || viewport[3] <= 0) return stats;

    const host::Transform& ct = camera->GetTransform();
    const Vector3 eye = ct.Position();
    const Vector3 forward = ct.Forward();
    const float aspect = static_cast<float>(viewport[2]) / static_cast<float>(viewport[3]);
    const Mat4 viewProjection = Perspective(camera->FieldOfView(), aspect, camera->NearClipPlane(), camera->FarClipPlane()) *
                                ViewMatrix(eye, ct.Rotation());
    Collect(world, eye, forward);

    glUseProgram(_program);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glUniform1i(_litLocation, 1);
    for (const Item& item : _opaque) DrawItem(item, viewProjection);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // The grid lies on the ground under the camera's gaze, one line a metre, darker every five.
    _grid.clear();
    Vector3 focus = eye;
    if (forward.y < -1e-3f) focus = eye + forward * (-eye.y / forward.y);
    const int fx = static_cast<int>(std::round(focus.x)), fz = static_cast<int>(std::round(focus.z));
    for (int i = -kGridReach; i <= kGridReach; ++i) {
        const float alpha = (fx + i) % 5 == 0 ? 0.32f : 0.14f;
        const float beta = (fz + i) % 5 == 0 ? 0.32f : 0.14f;
        const float x = static_cast<float>(fx + i), z = static_cast<float>(fz + i);
        const float lo = -kGridReach, hi = kGridReach;
        _grid.push_back({{x, 0.01f, fz + lo}, {0, 1, 0}, {0.1f, 0.12f, 0.1f, alpha}});
        _grid.push_back({{x, 0.01f, fz + hi}, {0, 1, 0}, {0.1f, 0.12f, 0.1f, alpha}});
        _grid.push_back({{fx + lo, 0.01f, z}, {0, 1, 0}, {0.1f, 0.12f, 0.1f, beta}});
        _grid.push_back({{fx + hi, 0.01f, z}, {0, 1, 0}, {0.1f, 0.12f, 0.1f, beta}});
    }
    DrawStream(_grid, GL_LINES, viewProjection);
    for (const Item& item : _transparent) DrawItem(item, viewProjection);
    DrawStream(_particles, GL_TRIANGLES, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);

    stats.shapes = static_cast<int>(_opaque.size() + _transparent.size());
    stats.particles = static_cast<int>(_particles.size() / 6);
    return stats;
}

}  // namespace view
