#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/content/ContentError.h"
#include "host/content/Template.h"

namespace host {

class LayerRules;
struct ObjectDesc;
class StructInfo;

/// A scene file read into memory: its objects, ready to be built into a world.
struct SceneData {
    /// Path relative to the content folder ("scenes/arena1.json").
    std::string path;
    /// Its "name", or the file name without extension ("arena1").
    std::string name;
    std::vector<ObjectDesc> roots;
    ~SceneData();
};

/// One content folder (`content/`): the scene list of game.json, scenes, templates and shared
/// records, each file read once and kept. Loading reports every error of a file (and of the
/// files it refers to) and never hands out a half-read scene.
///
/// File shapes:
///  - game.json: {"scenes": ["scenes/boot.json", ...]} in scene-number order, optionally with
///    "layers": {"8": "Player", ...} (names of layers 0-31; layer 0 is "Default" unless named)
///    and "ignore": [["Bullet", "Bullet"], ...] (layer pairs that never touch, by name or number);
///  - a scene: {"name": "Level 1", "objects": [object, ...]} ("name" optional: the file name);
///  - a template: one object;
///  - a record: {"type": "GunItem", field: value, ...}.
/// An object: "name", "id", "tag", "layer" (0-31 or a layer name), "active", "position", "rotation" (Euler
/// degrees), "scale", "components" ([{"type": "Body", "enabled": true, field: value, ...}]),
/// "children"; or "template": "templates/x.json" to place a template, where the other keys
/// override its root (a component of a type the root has overrides that component's fields,
/// other components and children are added); a component entry with "object": "Child/Grandchild"
/// does the same on that part of the placed template.
/// Values: numbers, strings and booleans as such; enums by value name; layer masks as a whole
/// number or a list of layers (["Player", 12]); Vector2/Vector3 as
/// [x, y(, z)]; rotations as [x, y, z] Euler degrees; colours as [r, g, b(, a)]; templates and
/// records by path relative to the content folder (records may also be written inline); lists
/// as arrays; null for an empty reference. A reference to an object, transform or component of
/// the same file is "/Root/Child" (from the file's roots), "Child/Grandchild", "." or "../Sibling"
/// (from the object holding the field), or "#id" (the object whose "id" it is); a component
/// reference takes the first component of the field's type on that object.
/// A field declared to hold scene numbers (HoldsSceneNumbers) must name scenes of game.json's
/// list, and one read by wrapping positions needs an entry for every scene number. A component
/// type may require a companion on its object (RequireComponent), and a tag may require a
/// component on every object authored with it (CarriedByTag: "SquadMember" objects carry one).
class ContentLibrary {
public:
    explicit ContentLibrary(std::filesystem::path dir);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    const std::filesystem::path& Dir() const;

    /// Reads game.json; the scene list stays empty and the layer rules stay the defaults when
    /// it has errors.
    std::vector<ContentError> LoadGame();
    /// game.json's layer names and ignored pairs (after LoadGame); files read later may name
    /// layers by these names.
    const LayerRules& Layers() const;
    /// Scene paths relative to the folder, in scene-number order (after LoadGame).
    const std::vector<std::string>& SceneList() const;

    /// The scene at `path` (relative to the folder), or nullptr with `errors` filled in.
    std::shared_ptr<const SceneData> LoadScene(const std::string& path, std::vector<ContentError>& errors);
    /// The template at `path`, or an empty one with `errors` filled in.
    Template LoadTemplate(const std::string& path, std::vector<ContentError>& errors);
    /// The shared record at `path` (of `type`, or of any type when nullptr), or nullptr.
    std::shared_ptr<void> LoadRecord(const std::string& path, const StructInfo* type, std::vector<ContentError>& errors);

    /// Reads game.json and every other .json file below the folder by its shape (scene,
    /// template or record) without starting anything; every error found.
    std::vector<ContentError> CheckAll();

    /// The loaded files (defined with the reader, which works on it directly).
    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

/// The content folder `dir` with its scene list read; `errors` gets game.json's problems.
std::shared_ptr<ContentLibrary> LoadContent(const std::filesystem::path& dir, std::vector<ContentError>* errors = nullptr);
/// Every error of every file of the content folder `dir` (empty: all good).
std::vector<ContentError> CheckContent(const std::filesystem::path& dir);

}  // namespace host
