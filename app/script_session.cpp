/*
 * Runs a script file on a game session and reports the outcome as an exit status: 0 with the frame
 * count and a state hash, or 1 with the error on stderr. The script is parsed in full before the
 * host creates a session, so a faulty one starts no game.
 */
#include "script_session.hpp"

#include "script_state_hash.hpp"
#include "script_vocabulary.hpp"

#include "platform/headless_driver.hpp"

#include <cstdio>

namespace tavi::app {

// The host keeps its share of the store and hands it to each session, which is how stored keys
// survive a restart.
SessionScriptHost::SessionScriptHost(const Options& options, std::shared_ptr<KeyValueStore> store)
    : options_(options), store_(std::move(store)) {
    renew();
}

void SessionScriptHost::frame() {
    session_->frame(HeadlessDriver::kFrameSeconds);
}

void SessionScriptHost::screenshotNextFrame(std::filesystem::path file) {
    session_->screenshotNextFrame(std::move(file));
}

void SessionScriptHost::renew() {
    // The old session goes first: its engine and devices are the process's current ones.
    session_.reset();
    session_ = std::make_unique<GameSession>(options_, store_);
}

int playScript(const Options& options) {
    try {
        const ScriptVocabulary vocabulary = ScriptVocabulary::standard();
        const Script script = readScriptFile(*options.script, vocabulary);
        SessionScriptHost host(options, openStore(options));
        // Declared after the host, so it is destroyed first; it holds a reference to it.
        ScriptRunner runner(host);
        runner.play(script, firstScene(options));
        std::printf("%s: played to the end in %lld frames\n", script.file.c_str(),
                    static_cast<long long>(runner.framesPlayed()));
        std::printf(
            "state hash: %s\n",
            formatStateHash(stateHash(host.engine().store(), host.engine().activeScene())).c_str());
        return 0;
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

} // namespace tavi::app
