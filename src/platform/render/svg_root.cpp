/*
 * Reads the size an SVG gives itself and rewrites its root tag so that the image fills another
 * size. Both work on the text alone: rootTag finds the attributes, svgAttribute picks one out, and
 * pixels turns it into a number. The results of the first two are views into the caller's text,
 * which must outlive them; svgStretchedTo also uses them to find where to edit.
 */
#include "platform/render/svg_root.hpp"

#include <charconv>

namespace tavi {

bool svgBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::optional<std::string_view> svgAttribute(std::string_view tag, std::string_view name) {
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && svgBlank(tag[i]))
            ++i;
        const std::size_t nameStart = i;
        while (i < tag.size() && !svgBlank(tag[i]) && tag[i] != '=')
            ++i;
        const std::string_view found = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && svgBlank(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] != '=') {
            ++i;
            continue;
        }
        ++i;
        while (i < tag.size() && svgBlank(tag[i]))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const char quote = tag[i++];
        // The value runs to the same kind of quote that opened it, so the other kind may stand
        // inside.
        const std::size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        // Compared only once the value is passed over, and by the whole name: stroke-width does
        // not answer for width, nor does text inside another value.
        if (found == name) return tag.substr(i, end - i);
        i = end + 1;
    }
    return std::nullopt;
}

namespace {

// The root tag's attributes: the text between "<svg" and its ">".
std::optional<std::string_view> rootTag(std::string_view svg) {
    for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
        if (svg.substr(at, 4) == "<!--") {
            // Skips the comment whole, so that an "<svg" inside it is not taken for the root.
            at = svg.find("-->", at);
            if (at == std::string_view::npos) return std::nullopt;
            continue;
        }
        if (svg.substr(at, 4) != "<svg") continue;
        const std::size_t after = at + 4;
        // The name must end here, or a longer one that starts with svg would match.
        if (after < svg.size() && !svgBlank(svg[after]) && svg[after] != '>') continue;
        const std::size_t close = svg.find('>', after);
        if (close == std::string_view::npos) return std::nullopt;
        return svg.substr(after, close - after);
    }
    return std::nullopt;
}

std::optional<float> pixels(std::string_view text) {
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the text: "120px" has lost its suffix and gives 120, while "50%"
    // stops at the percent sign and gives nothing. Zero and negative sizes are refused too.
    if (ec != std::errc{} || end != text.data() + text.size() || !(value > 0)) return std::nullopt;
    return value;
}

} // namespace

std::optional<Vec2> svgOwnSize(std::string_view svg) {
    const auto tag = rootTag(svg);
    if (!tag) return std::nullopt;
    const auto w = svgAttribute(*tag, "width"), h = svgAttribute(*tag, "height");
    if (!w || !h) return std::nullopt;
    const auto width = pixels(*w), height = pixels(*h);
    if (!width || !height) return std::nullopt;
    return Vec2{*width, *height};
}

std::optional<std::string> svgStretchedTo(std::string_view svg, int width, int height) {
    const auto own = svgOwnSize(svg);
    const auto tag = rootTag(svg);
    if (!own || !tag || svgAttribute(*tag, "preserveAspectRatio")) return std::nullopt;
    // The views point into svg, and out starts as a copy of it, so a distance from the start of
    // svg is a position in out.
    const auto offset = [&](std::string_view part) {
        return static_cast<std::size_t>(part.data() - svg.data());
    };
    std::string out{svg};
    // Later attributes first, so earlier positions stay valid.
    const std::string_view w = *svgAttribute(*tag, "width"), h = *svgAttribute(*tag, "height");
    const auto replace = [&](std::string_view at, int value) {
        out.replace(offset(at), at.size(), std::to_string(value));
    };
    if (offset(w) < offset(h)) {
        replace(h, height);
        replace(w, width);
    } else {
        replace(w, width);
        replace(h, height);
    }
    std::string extra = " preserveAspectRatio=\"none\"";
    // Without a view box the drawing would keep its old scale, so its own size becomes one: 100 by
    // 50 gives "0 0 100.000000 50.000000".
    if (!svgAttribute(*tag, "viewBox"))
        extra += " viewBox=\"0 0 " + std::to_string(own->x) + " " + std::to_string(own->y) + "\"";
    // Goes in right after "<svg", ahead of both sizes, so it comes last; done earlier it would
    // shift their positions.
    out.insert(offset(*tag), extra);
    return out;
}

} // namespace tavi
