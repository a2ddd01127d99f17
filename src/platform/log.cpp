/*
 * Passes each line from the three level functions through one shared, replaceable sink, whose
 * default filters by level and prints to stderr. Sink and level are function-local statics, built
 * on first use, so logging already works while other globals are being constructed.
 */
#include "platform/log.hpp"

#include <cstdio>

namespace tavi::Log {
namespace {

Level& stderrLevel() {
    static Level lowest = Level::Warning;
    return lowest;
}

void writeToStderr(Level level, std::string_view line) {
    if (level < stderrLevel()) return;
    const char* prefix = level == Level::Info ? "" : level == Level::Warning ? "warning: " : "error: ";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Sink& sink() {
    static Sink current = writeToStderr;
    return current;
}

void write(Level level, std::string_view line) {
    // An empty sink silently drops the line.
    if (sink()) sink()(level, line);
}

} // namespace

void info(std::string_view line) { write(Level::Info, line); }
void warning(std::string_view line) { write(Level::Warning, line); }
void error(std::string_view line) { write(Level::Error, line); }

void setStderrLevel(Level lowest) { stderrLevel() = lowest; }

Sink setSink(Sink next) {
    Sink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

} // namespace tavi::Log
