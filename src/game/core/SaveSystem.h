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
        std::string text;
        if (!Read(path, text)) return defaultValue;
        std::string error;
        auto reader = host::RecordReader::Parse(text, error);
        T loaded{};
        if (reader) {
            Reader visit{*reader, error};
            T::Fields(visit, loaded);
            if (error.empty()) return loaded;
        }
        SetAside(path, error);
        return defaultValue;
    }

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
    /// False when there is no file; an unreadable file is set aside and also gives false.
    static bool Read(const std::string& path, std::string& text);
    static void SetAside(const std::string& path, const std::string& why);
};

}  // namespace game
