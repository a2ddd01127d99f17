/*
 * Turns each callback into a "label:step" string appended to a vector the caller owns, so
 * recorders sharing one log also show their order relative to each other. The filters at the end
 * rely on that format to pick entries out.
 */
#pragma once
// A component that writes every step it receives into a shared log.

#include "platform/component.hpp"
#include "platform/scene_object.hpp"

#include <string>
#include <vector>

namespace tavi::test {

struct Recorder : Component {
    // Only a reference to the log is kept, so the vector must outlive the component.
    explicit Recorder(std::vector<std::string>& log, std::string label = "r") : log_(log), label_(std::move(label)) {}

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void fixedUpdate() override { note("fixed"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { note("quit"); }
    void onPointerDown() override { note("down"); }
    void onPointerDrag() override { note("drag"); }
    void onPointerUp() override { note("up"); }
    void onPointerExit() override { note("exit"); }

    void note(const std::string& what) { log_.push_back(label_ + ":" + what); }

    std::vector<std::string>& log_;
    std::string label_;
};

// The entries of log that start with prefix, in order.
inline std::vector<std::string> only(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    // A search limited to position 0 matches only at the start. Prefix "r" also takes in
    // "r2:start"; pass "r:" to get a single label.
    for (const auto& l : log)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// The log without the steps every frame repeats (fixed, per-frame, after-frame).
inline std::vector<std::string> events(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : only(log, prefix)) {
        // Cuts after the first colon, "r:late" giving "late", so a label that itself contains a
        // colon would defeat the filter.
        const std::string step = l.substr(l.find(':') + 1);
        if (step != "update" && step != "late" && step != "fixed") out.push_back(l);
    }
    return out;
}

} // namespace tavi::test
