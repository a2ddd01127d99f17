#pragma once
// How a script stops short: a failure inside a line, and the same failure
// with the line it happened on.

#include <stdexcept>
#include <string>

namespace tavi::app {

// A mistake in a script or a failed expectation; the runner adds the place.
struct ScriptFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "FILE:LINE: <the line>" and, indented below it, what went wrong.
struct ScriptError : std::runtime_error {
    ScriptError(const std::string& file, int line, const std::string& text,
                const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + text + "\n  " + message) {}
    // Not about one line: the file itself, or the run's first scene.
    ScriptError(const std::string& file, const std::string& message)
        : std::runtime_error(file + ": " + message) {}
};

} // namespace tavi::app
