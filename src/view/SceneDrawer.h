#pragma once

#include <cstddef>
#include <vector>

#include "host/math/Color.h"
#include "host/render/Renderer.h"
#include "view/ViewMath.h"

namespace host {
class World;
}

namespace view {

/// Draws a world's scene through its main camera with OpenGL 3.3: every shown renderer as its
/// mesh in its main colour and alpha under one directional light, models as the boxes of their
/// colliders (their own, else those below them, else those of the body they belong to), a ground grid, and particles as camera-facing squares. Needs a current OpenGL
/// context for its whole life. Reads the world only.
class SceneDrawer {
public:
    SceneDrawer();
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    struct Stats {
        int shapes = 0;
        int particles = 0;
    };

    /// Draws into the current viewport, whose width over height should be the game screen's.
    /// Without a main camera only the background is drawn.
    Stats Draw(const host::World& world);

    /// A vertex as the shader takes it.
    struct Vertex {
        float position[3];
        float normal[3];
        float color[4];
    };

private:
    struct Mesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ebo = 0;
        int indexCount = 0;
    };
    struct Item {
        const Mesh* mesh;
        Mat4 model;
        host::Color color;
        float depth;
    };

    Mesh Upload(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices);
    const Mesh* MeshFor(host::Renderer::Mesh mesh) const;
    void Collect(const host::World& world, const host::Vector3& eye, const host::Vector3& forward);
    void DrawItem(const Item& item, const Mat4& viewProjection);
    /// Lines and squares made this frame, drawn unlit from one streaming buffer.
    void DrawStream(const std::vector<Vertex>& vertices, unsigned mode, const Mat4& viewProjection);

    unsigned _program = 0;
    int _mvpLocation = -1;
    int _modelLocation = -1;
    int _colorLocation = -1;
    int _litLocation = -1;
    Mesh _cube, _sphere, _capsule, _cylinder, _plane;
    unsigned _streamVao = 0;
    unsigned _streamVbo = 0;
    std::vector<Item> _opaque;
    std::vector<Item> _transparent;
    std::vector<Vertex> _particles;
    std::vector<Vertex> _grid;
};

}  // namespace view
