#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Ref.h"

namespace host {

class GameObject;

enum class LogKind { Info, Warning, Error };

struct LogEntry {
    LogKind kind = LogKind::Info;
    /// As written, rich-text colour tags (`<color=#RRGGBB>…</color>`) included.
    std::string text;
    Ref<GameObject> context;
    std::int64_t frame = 0;
};

/// Where log entries go.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

/// Keeps every entry (tests read them back).
class MemoryLogSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override { _entries.push_back(entry); }
    const std::vector<LogEntry>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
};

/// Writes one line per entry. With `ansi`, colour tags become terminal colours; otherwise they are
/// kept as written. Warnings and errors are prefixed "warning: " / "error: ".
class StreamLogSink final : public LogSink {
public:
    StreamLogSink(std::ostream& out, bool ansi) : _out(out), _ansi(ansi) {}
    void Write(const LogEntry& entry) override;

private:
    std::ostream& _out;
    bool _ansi;
};

/// The host log: plain, rich-text coloured and warning entries, fanned out to the sinks.
class Logger {
public:
    void AddSink(std::shared_ptr<LogSink> sink) { _sinks.push_back(std::move(sink)); }
    void RemoveSink(const std::shared_ptr<LogSink>& sink);

    void Log(std::string_view text, GameObject* context = nullptr) { Write(LogKind::Info, text, context); }
    void LogWarning(std::string_view text, GameObject* context = nullptr) { Write(LogKind::Warning, text, context); }
    void LogError(std::string_view text, GameObject* context = nullptr) { Write(LogKind::Error, text, context); }
    /// A warning said only the first time this logger sees `text` (a content fault met every frame).
    void LogWarningOnce(std::string_view text, GameObject* context = nullptr);
    void Write(LogKind kind, std::string_view text, GameObject* context);

    /// Frame stamped on new entries (the world keeps it current).
    void SetFrame(std::int64_t frame) { _frame = frame; }

    /// `text` without rich-text tags.
    static std::string StripRichText(std::string_view text);
    /// `text` with `<color=#RRGGBB>` / `</color>` turned into 24-bit ANSI colour escapes.
    static std::string RichTextToAnsi(std::string_view text);

private:
    std::vector<std::shared_ptr<LogSink>> _sinks;
    std::set<std::string, std::less<>> _saidOnce;
    std::int64_t _frame = 0;
};

}  // namespace host
