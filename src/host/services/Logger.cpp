#include "host/services/Logger.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "host/core/GameObject.h"

namespace host {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Walks `text`, handing colour openings (with their RGB) and closings to the callbacks and plain
// runs to `plain`. Anything that is not a well-formed colour tag is plain text.
template <class Open, class Close, class Plain>
void ScanColorTags(std::string_view text, Open open, Close close, Plain plain) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 8, "<color=#") == 0) {
            const std::size_t end = text.find('>', i);
            const std::size_t digits = end == std::string_view::npos ? 0 : end - (i + 8);
            bool ok = digits == 6 || digits == 8;
            int rgb[3] = {0, 0, 0};
            for (std::size_t k = 0; ok && k < 6; ++k) {
                const int d = HexDigit(text[i + 8 + k]);
                ok = d >= 0;
                rgb[k / 2] = rgb[k / 2] * 16 + d;
            }
            if (ok) {
                open(rgb[0], rgb[1], rgb[2]);
                i = end + 1;
                continue;
            }
        }
        if (text.compare(i, 8, "</color>") == 0) {
            close();
            i += 8;
            continue;
        }
        plain(text[i]);
        ++i;
    }
}

}  // namespace

void StreamLogSink::Write(const LogEntry& entry) {
    if (entry.kind == LogKind::Warning) _out << "warning: ";
    if (entry.kind == LogKind::Error) _out << "error: ";
    // Tags mean nothing in a file or a pipe; there the text reads as written.
    _out << (_ansi ? Logger::RichTextToAnsi(entry.text) : Logger::StripRichText(entry.text)) << '\n';
}

void Logger::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    _sinks.erase(std::remove(_sinks.begin(), _sinks.end(), sink), _sinks.end());
}

void Logger::Write(LogKind kind, std::string_view text, GameObject* context) {
    const LogEntry entry{kind, std::string(text), Ref<GameObject>(context), _frame};
    for (const auto& sink : _sinks) sink->Write(entry);
}

void Logger::LogWarningOnce(std::string_view text, GameObject* context) {
    if (_saidOnce.emplace(text).second) LogWarning(text, context);
}

std::string Logger::StripRichText(std::string_view text) {
    std::string out;
    ScanColorTags(text, [](int, int, int) {}, [] {}, [&](char c) { out += c; });
    return out;
}

std::string Logger::RichTextToAnsi(std::string_view text) {
    std::string out;
    ScanColorTags(
        text,
        [&](int r, int g, int b) {
            // Black text vanishes on a dark terminal: it takes the terminal's own colour.
            if (r == 0 && g == 0 && b == 0) {
                out += "\x1b[39m";
                return;
            }
            out += "\x1b[38;2;" + std::to_string(r) + ';' + std::to_string(g) + ';' + std::to_string(b) + 'm';
        },
        [&] { out += "\x1b[0m"; }, [&](char c) { out += c; });
    return out;
}

}  // namespace host
