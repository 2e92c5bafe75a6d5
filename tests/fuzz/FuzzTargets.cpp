/*
 * Runs arbitrary bytes through the content loader, the input timeline and the save reader. Each
 * target returns 0 for rejected and accepted input alike, so a fault shows only as a crash, an
 * escaping exception or a sanitizer report. Content passes through real files in a temporary
 * folder, while the other two targets hand their bytes over in memory. The content and timeline
 * targets build a new world for each input that parses; the stored record target keeps one world
 * for the whole process.
 */
#include "fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/InputTimeline.h"
#include "app/UsageError.h"
#include "game/core/SaveSystem.h"
#include "host/content/ContentLibrary.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "host/storage/MemoryStorage.h"
#include "host/ui/Button.h"
#include "host/ui/Joystick.h"
#include "host/ui/Slider.h"

namespace rotwave::fuzz {

namespace {

constexpr int kFrames = 5;
// Counts over the whole process and is never reset, so a caller can tell whether any input got
// past the loader.
int worldsBuilt = 0;

// Copies nothing: the view is valid only as long as data is. The explicit size keeps zero bytes
// inside the text.
std::string_view Text(const std::uint8_t* data, std::size_t size) { return {reinterpret_cast<const char*>(data), size}; }

void UseMemoryStorage(host::World& world) {
    world.SetModule(host::ModuleSlot::Storage, std::make_unique<host::MemoryStorage>(world));
}

// The bundled game.json (its layer names and collision rules) with the one fuzzed scene as its list.
const std::string& GameJson() {
    // Built on the first call and reused, as it does not depend on the input.
    static const std::string text = [] {
        std::ifstream in(std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content" / "game.json");
        // With exceptions off, a missing or malformed file gives a discarded value, which is not
        // an object, so the text falls back to one holding just the scene list.
        nlohmann::ordered_json game = nlohmann::ordered_json::parse(in, nullptr, false);
        if (!game.is_object()) game = nlohmann::ordered_json::object();
        game["scenes"] = {"scenes/s.json"};
        return game.dump();
    }();
    return text;
}

// A fresh content folder for one input, removed again when the input is done.
class ContentFolder {
public:
    ContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rotwave-fuzz-XXXXXX").string();
        // mkdtemp fills in the X's in place, hence the writable string, and creates a folder of a
        // new name, so processes running side by side do not share one.
        if (!::mkdtemp(pattern.data())) std::abort();
        _dir = pattern;
        std::filesystem::create_directories(_dir / "scenes");
        std::filesystem::create_directories(_dir / "templates");
        std::ofstream(_dir / "game.json") << GameJson();
        // The bundled templates stand beside the fuzzed ones, so a scene can place real zombies.
        const std::filesystem::path bundled = std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content" / "templates";
        // With an error code, a missing template folder makes the loop empty and a link that
        // cannot be made is passed over, where the other overloads would throw.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(bundled, ec)) {
            std::filesystem::create_symlink(entry.path(), _dir / "templates" / entry.path().filename(), ec);
        }
    }
    // Removes the links themselves, not the bundled templates they point to. The error code keeps
    // a failed removal from throwing out of the destructor.
    ~ContentFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the first is still in use.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;
    const std::filesystem::path& Dir() const { return _dir; }

private:
    std::filesystem::path _dir;
};

}  // namespace

// Zero bytes split the input into the four files in order: S, zero, A puts S in the scene and A in
// a.json and leaves b.json and c.json empty. Whatever follows a fourth zero byte is dropped.
int FuzzContent(const std::uint8_t* data, std::size_t size) {
    static const char* const kFiles[] = {"scenes/s.json", "templates/a.json", "templates/b.json", "templates/c.json"};
    const ContentFolder folder;
    const std::filesystem::path& dir = folder.Dir();
    std::string_view rest = Text(data, size);
    for (const char* file : kFiles) {
        const std::size_t cut = rest.find('\0');
        std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    const std::shared_ptr<host::ContentLibrary> content = host::LoadContent(dir);
    std::vector<host::ContentError> errors;
    // Most inputs stop at the loader; a world (costly to make) is built only for those that pass.
    if (!content->LoadScene("scenes/s.json", errors)) return 0;
    ++worldsBuilt;
    host::World world;
    UseMemoryStorage(world);
    auto& scenes = world.Get<host::SceneManager>();
    scenes.SetContent(content);
    scenes.LoadScene("scenes/s.json");
    world.StepFrames(kFrames);
    return 0;
}

int ContentWorldsBuilt() { return worldsBuilt; }

int FuzzTimeline(const std::uint8_t* data, std::size_t size) {
    // Parsed before a world exists, so rejected input costs little. UsageError is the one accepted
    // way to refuse; another exception escapes and counts as a fault.
    std::optional<app::InputTimeline> parsed;
    try {
        parsed = app::InputTimeline::Parse(Text(data, size), "in.json");
    } catch (const app::UsageError&) {
        return 0;
    }
    host::World world;
    // Owned after the world, so it detaches before the world goes.
    std::optional<app::InputTimeline> timeline = std::move(parsed);
    UseMemoryStorage(world);
    // One widget of each kind under a fixed name, in place before Attach, so that events can find
    // a target.
    auto& canvas = world.CreateGameObject("Canvas");
    world.CreateGameObject("Start", &canvas.GetTransform()).AddComponent<host::Button>();
    world.CreateGameObject("Aim", &canvas.GetTransform()).AddComponent<host::Slider>();
    world.CreateGameObject("Stick", &canvas.GetTransform()).AddComponent<host::Joystick>();
    timeline->Attach(world);
    // Stops at the first error the timeline reports, or after kFrames steps.
    for (int frame = 0; frame < kFrames && timeline->Error().empty(); ++frame) world.Step();
    return 0;
}

int FuzzStoredRecord(const std::uint8_t* data, std::size_t size) {
    // Reading touches only the storage and the log: one world serves every input.
    static host::World world;
    // The lambda runs once. It takes the reference before the pointer is moved into the world,
    // which owns the storage from then on.
    static host::MemoryStorage& storage = [] () -> host::MemoryStorage& {
        auto memory = std::make_unique<host::MemoryStorage>(world, "/data");
        host::MemoryStorage& made = *memory;
        world.SetModule(host::ModuleSlot::Storage, std::move(memory));
        return made;
    }();
    // The storage outlives each input, so a file left under these names by an earlier one would
    // make the result depend on the order of inputs.
    storage.Remove("/data/money.json.corrupt");
    storage.Remove("/data/HP.json.corrupt");
    const std::string text(Text(data, size));
    // The same bytes are read as two record types. The paths written here must be the ones
    // SaveSystem builds, or Load would never see the text.
    storage.WriteAll("/data/money.json", text);
    game::SaveSystem::Load(game::SaveSystem::MoneySavePath(), game::SerializableInt{});
    storage.WriteAll("/data/HP.json", text);
    game::SaveSystem::Load(game::SaveSystem::PathOf("/HP.json"), game::PriceValueLevel{});
    return 0;
}

}  // namespace rotwave::fuzz
