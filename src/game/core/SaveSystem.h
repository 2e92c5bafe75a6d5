#pragma once

#include <cstdint>
#include <string>

#include "host/storage/RecordJson.h"

namespace game {

/// A stored whole number: coins, level position, tutorial flag.
struct SerializableInt {
    std::int32_t value = 0;

    template <class Visit>
    static void Fields(Visit& visit, SerializableInt& r) {
        visit("value", r.value);
    }
};

/// One upgrade's stored state: next price (-1 once maxed), current stat value, level.
struct PriceValueLevel {
    std::int32_t price = 0;
    float value = 0;
    std::int32_t level = 0;

    template <class Visit>
    static void Fields(Visit& visit, PriceValueLevel& r) {
        visit("price", r.price);
        visit("value", r.value);
        visit("level", r.level);
    }
};

/// Reads and writes records as tiny JSON files in the private data folder of the active world.
/// A file that exists but cannot be read or parsed gives the caller's default, is reported once
/// in the host log, and is set aside as "<file>.corrupt" before anything writes the file again.
class SaveSystem {
public:
    static std::string MoneySavePath();
    static std::string LevelSavePath();
    static std::string TutorPath();
    /// The private data folder + `fileName` (which starts with "/").
    static std::string PathOf(const std::string& fileName);

    /// Replaces the whole file at `path` with `value` in the stored form.
    template <class T>
    static void Save(const T& value, const std::string& path) {
        host::RecordWriter writer;
        Writer visit{writer};
        T copy = value;
        T::Fields(visit, copy);
        Write(path, writer.Text());
    }

    /// The record stored at `path`, or `defaultValue` when the file is missing or unusable.
    template <class T>
    static T Load(const std::string& path, T defaultValue) {
        T loaded{};
        return LoadInto(path, loaded) == Stored::Read ? loaded : defaultValue;
    }

    /// What LoadInto found.
    enum class Stored { Missing, Unusable, Read };

    /// Reads the record stored at `path` into `out` (left as it is unless Read); an unusable
    /// file has been set aside when this returns.
    template <class T>
    static Stored LoadInto(const std::string& path, T& out) {
        std::string text;
        if (const Stored read = Read(path, text); read != Stored::Read) return read;
        std::string error;
        if (auto reader = host::RecordReader::Parse(text, error)) {
            T loaded{};
            Reader visit{*reader, error};
            T::Fields(visit, loaded);
            if (error.empty()) {
                out = loaded;
                return Stored::Read;
            }
        }
        SetAside(path, error);
        return Stored::Unusable;
    }

    /// Moves the file at `path` to "<path>.corrupt" and says so once in the host log; also for a
    /// file that parses but holds a value its owner cannot use.
    static void SetAside(const std::string& path, const std::string& why);

private:
    struct Writer {
        host::RecordWriter& w;
        void operator()(const char* key, std::int32_t v) { w.Int(key, v); }
        void operator()(const char* key, float v) { w.Float(key, v); }
    };
    struct Reader {
        const host::RecordReader& r;
        std::string& error;
        void operator()(const char* key, std::int32_t& v) {
            if (error.empty()) r.Int(key, v, error);
        }
        void operator()(const char* key, float& v) {
            if (error.empty()) r.Float(key, v, error);
        }
    };

    static void Write(const std::string& path, const std::string& text);
    /// The whole text of the file; an unreadable file is set aside.
    static Stored Read(const std::string& path, std::string& text);
};

}  // namespace game
