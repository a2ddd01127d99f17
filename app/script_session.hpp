#pragma once
// A script run of tavi: the script played on game sessions, headless.

#include "command_line.hpp"
#include "game_session.hpp"
#include "script_runner.hpp"

#include <memory>

namespace tavi::app {

// Game sessions one after another over one store, as restarts make them.
class SessionScriptHost : public ScriptHost {
public:
    SessionScriptHost(const Options& options, std::shared_ptr<KeyValueStore> store);

    Engine& engine() override { return session_->engine(); }
    void frame() override;
    void screenshotNextFrame(std::filesystem::path file) override;
    void renew() override;

private:
    const Options options_;
    std::shared_ptr<KeyValueStore> store_;
    std::unique_ptr<GameSession> session_;
};

// Plays options.script from its first scene; the exit status: 0 when the
// script ends, 1 at the first failure, which is printed with its line.
int playScript(const Options& options);

} // namespace tavi::app
