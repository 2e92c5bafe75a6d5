#pragma once

#include <string>

namespace host {

class GameObject;
class World;

/// Built-in shapes made in code.
enum class PrimitiveType { Cube };

/// A new active root object in the active scene: a unit cube with a box collider of size 1 and a
/// renderer holding a fresh default material.
GameObject& CreatePrimitive(World& world, PrimitiveType type, std::string name = "Cube");

}  // namespace host
