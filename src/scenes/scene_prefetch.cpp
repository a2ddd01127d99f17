#include "scenes/scene_prefetch.hpp"

#include "platform/asset_paths.hpp"
#include "platform/assets.hpp"
#include "platform/log.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/ui/ui_renderer.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tavi {
namespace {
// Prefabs nest a few deep; a cycle is the loader's to report.
constexpr int kDeepest = 16;
} // namespace

ScenePrefetch::ScenePrefetch(int buildIndex) {
    const auto files = SceneFiles::sceneFiles();
    if (const auto found = files.find(buildIndex); found != files.end()) {
        file_ = found->second;
        collect(file_, 0);
    }
}

void ScenePrefetch::buildCopy() {
    built_ = true;
    if (file_.empty()) return;
    // What is wrong with the file is told when the scene itself loads.
    const Log::ScopedSink quiet([](Log::Level, std::string_view) { return true; });
    auto copy = std::make_unique<Scene>(-1);
    try {
        SceneFiles::load(file_, *copy);
    } catch (const std::exception&) {
        return;
    }
    copy_ = std::move(copy);
    items_ = UiDrawList::collect(*copy_);
}

void ScenePrefetch::collect(const std::filesystem::path& file, int depth) {
    if (depth > kDeepest) return;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A broken file is the scene loader's to report, naming the field.
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (root.is_discarded()) return;
    std::vector<const nlohmann::json*> open{&root};
    while (!open.empty()) {
        const nlohmann::json& j = *open.back();
        open.pop_back();
        if (j.is_object() || j.is_array()) {
            for (const auto& child : j)
                open.push_back(&child);
            if (j.is_object() && j.contains("prefab") && j["prefab"].is_string())
                if (const auto prefab = AssetPaths::find("prefabs/" + j["prefab"].get<std::string>() + ".json"))
                    collect(*prefab, depth + 1);
            continue;
        }
        if (!j.is_string() || !seen_.insert(j.get<std::string>()).second) continue;
        const std::string& name = j.get_ref<const std::string&>();
        if (Assets::sprites().has(name))
            sprites_.push_back(name);
        else if (name.find('/') == std::string::npos && AssetPaths::find("sounds/" + name + ".wav"))
            clips_.push_back(name);
    }
}

bool ScenePrefetch::step(double budgetMs) {
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    const std::size_t total = sprites_.size() + clips_.size();
    for (bool first = true; next_ < total || !built_ || nextItem_ < items_.size(); first = false) {
        // The copy and each element may take a few milliseconds (the title's
        // pentagon about 4): they start only in the first third of a step.
        if (!first && next_ >= total && spent() >= budgetMs / 3) break;
        if (next_ < total) {
            const std::size_t i = next_++;
            try {
                if (i < sprites_.size())
                    heldSprites_.push_back(Assets::sprites().get(sprites_[i]));
                else
                    heldClips_.push_back(Assets::clip(clips_[i - sprites_.size()]));
            } catch (const std::runtime_error&) {
                // Loaded again by the scene, which says what is wrong.
            }
        } else if (!built_) {
            buildCopy();
        } else {
            try {
                UiRenderer::drawAhead(items_[nextItem_++], Assets::sprites());
            } catch (const std::runtime_error&) {
                // Made again when drawn, which says what is wrong.
            }
        }
        if (spent() >= budgetMs) break;
    }
    const bool done = next_ >= total && built_ && nextItem_ >= items_.size();
    // The copy's sprites are held above; its objects are not needed.
    if (done) {
        items_.clear();
        copy_.reset();
    }
    return done;
}

} // namespace tavi
