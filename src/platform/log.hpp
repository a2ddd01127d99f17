#pragma once
// The diagnostic log: a few components write lines here; nothing reads them
// except tests, which may capture it. On stderr only warnings and errors show
// unless the shown level is lowered (tavi --verbose).

#include <functional>
#include <string>
#include <string_view>

namespace tavi::Log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);

// The lowest level written to stderr (Warning by default); a sink set with
// setSink gets every line.
void setStderrLevel(Level lowest);

// Replaces where lines go (stderr by default); returns the previous sink.
Sink setSink(Sink sink);

// For as long as it lives, lines go to keep first; those it does not keep
// (it returns false) go on to the sink that was there before, which comes
// back after.
class ScopedSink {
public:
    explicit ScopedSink(std::function<bool(Level, std::string_view)> keep)
        : previous_(setSink([this, keep = std::move(keep)](Level level, std::string_view line) {
              if (!keep(level, line) && previous_) previous_(level, line);
          })) {}
    ~ScopedSink() { setSink(std::move(previous_)); }
    ScopedSink(const ScopedSink&) = delete;
    ScopedSink& operator=(const ScopedSink&) = delete;

private:
    Sink previous_;
};

} // namespace tavi::Log
