#include "platform/render/svg_root.hpp"

#include <charconv>
#include <cctype>

namespace tavi {
namespace {

struct Root {
    // The root tag's text, from "<svg" to its ">".
    std::size_t begin = 0, end = 0;
};

std::optional<Root> findRoot(std::string_view svg) {
    for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
        if (svg.substr(at, 4) == "<!--") {
            at = svg.find("-->", at);
            if (at == std::string_view::npos) return std::nullopt;
            continue;
        }
        if (svg.substr(at, 4) != "<svg") continue;
        const std::size_t after = at + 4;
        if (after < svg.size() && !std::isspace(static_cast<unsigned char>(svg[after])) && svg[after] != '>') continue;
        const std::size_t close = svg.find('>', after);
        if (close == std::string_view::npos) return std::nullopt;
        return Root{at, close};
    }
    return std::nullopt;
}

// Where the value of an attribute of the root starts and ends, quotes excluded.
std::optional<std::pair<std::size_t, std::size_t>> attribute(std::string_view svg, const Root& root,
                                                             std::string_view name) {
    std::size_t at = root.begin + 4;
    while (at < root.end) {
        at = svg.find(name, at);
        if (at == std::string_view::npos || at >= root.end) return std::nullopt;
        const bool startsWord = std::isspace(static_cast<unsigned char>(svg[at - 1]));
        std::size_t i = at + name.size();
        while (i < root.end && std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
        if (!startsWord || i >= root.end || svg[i] != '=') {
            at += name.size();
            continue;
        }
        ++i;
        while (i < root.end && std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
        if (i >= root.end || (svg[i] != '"' && svg[i] != '\'')) return std::nullopt;
        const std::size_t close = svg.find(svg[i], i + 1);
        if (close == std::string_view::npos || close > root.end) return std::nullopt;
        return std::pair{i + 1, close};
    }
    return std::nullopt;
}

std::optional<float> pixels(std::string_view text) {
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || !(value > 0)) return std::nullopt;
    return value;
}

} // namespace

std::optional<Vec2> svgOwnSize(std::string_view svg) {
    const auto root = findRoot(svg);
    if (!root) return std::nullopt;
    const auto w = attribute(svg, *root, "width"), h = attribute(svg, *root, "height");
    if (!w || !h) return std::nullopt;
    const auto width = pixels(svg.substr(w->first, w->second - w->first));
    const auto height = pixels(svg.substr(h->first, h->second - h->first));
    if (!width || !height) return std::nullopt;
    return Vec2{*width, *height};
}

std::optional<std::string> svgStretchedTo(std::string_view svg, int width, int height) {
    const auto own = svgOwnSize(svg);
    const auto root = findRoot(svg);
    if (!own || !root || attribute(svg, *root, "preserveAspectRatio")) return std::nullopt;
    std::string out{svg};
    // Later attributes first, so earlier positions stay valid.
    auto w = *attribute(svg, *root, "width"), h = *attribute(svg, *root, "height");
    const bool widthFirst = w.first < h.first;
    const auto replace = [&](std::pair<std::size_t, std::size_t> at, int value) {
        out.replace(at.first, at.second - at.first, std::to_string(value));
    };
    if (widthFirst) {
        replace(h, height);
        replace(w, width);
    } else {
        replace(w, width);
        replace(h, height);
    }
    std::string extra = " preserveAspectRatio=\"none\"";
    if (!attribute(svg, *root, "viewBox"))
        extra += " viewBox=\"0 0 " + std::to_string(own->x) + " " + std::to_string(own->y) + "\"";
    out.insert(root->begin + 4, extra);
    return out;
}

} // namespace tavi
