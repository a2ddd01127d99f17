/*
 * Turns the program's arguments into an Options value, or into one message saying what is wrong
 * with them. parseCommandLine walks the words once from left to right; an option with a value
 * takes the word after it through a shared lambda, and the small helpers check numbers, sizes and
 * what counts as an option. The first bad word ends the parse, so nothing after it is looked at.
 * An option given twice keeps its last value, except content folders, which add up. The usage text
 * is written by hand, so a new option or a changed default has to be entered there too.
 */
#include "command_line.hpp"

#include <cctype>
#include <charconv>

namespace tavi::app {
namespace {

// from_chars takes neither leading blanks nor a plus sign and stops at the first character that
// does not fit, so the check of end is what refuses "12x". Empty text and values too large for T
// give nullopt as well.
template <class T> std::optional<T> parseNumber(const std::string& text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. Each side must lie from 16 to 16384. width and height are written only when
// both sides pass.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto w = parseNumber<int>(text.substr(0, x));
    const auto h = parseNumber<int>(text.substr(x + 1));
    if (!w || !h || *w < 16 || *h < 16 || *w > 16384 || *h > 16384) return false;
    width = *w;
    height = *h;
    return true;
}

// "-h", "--store"; not "-1" nor "-".
bool isOption(const std::string& word) {
    // A negative number passes as a value, so "--scene -1" is answered with the message about the
    // range and not as a missing value. The cast is needed because isalpha is undefined for
    // negative values, which a plain char can hold.
    return word.size() > 1 && word[0] == '-' &&
           (word[1] == '-' || std::isalpha(static_cast<unsigned char>(word[1])));
}

} // namespace

std::string usage() {
    return "usage: tavi [OPTION...]\n"
           "  --headless                 no window: offscreen video, silent; stops after --frames\n"
           "  --draw-every-frame         headless: draw and present every frame, as a window does\n"
           "  --fullscreen               start fullscreen (default: a window)\n"
           "  --captions                 captions for sounds on, whatever the settings say\n"
           "  --colour-vision deuteranopia|protanopia\n"
           "                             screenshots as seen with that colour vision\n"
           "  --screen WxH               window or offscreen size (default 1280x720)\n"
           "  --scene N                  start in build index N (default: 0, the title menu)\n"
           "  --frames N                 frames a headless run without a script plays (default 60)\n"
           "  --screenshot FILE          write the last headless frame (or a window's first) as PNG\n"
           "  --script FILE              play a walkthrough script, headless (docs/scripts.md)\n"
           "  --store PATH               the progress file (default: progress.db in the user data\n"
           "                             folder; headless runs keep nothing unless given one)\n"
           "  --seed N                   seed of the random source (default 1)\n"
           "  --system-language en|de|cs the language the system reports (default: the system's)\n"
           "  --content DIR              a content folder searched before the game's (repeatable)\n"
           "  --dump-scene N             print what scene file N builds and end\n"
           "  --list-components          print every component type with its fields and end\n"
           "  --verbose                  also print the log's info lines on stderr (default: only\n"
           "                             warnings and errors)\n"
           "  --version                  print the version and end\n"
           "  --help, -h                 print this and end\n"
           "keys: F11 fullscreen on and off, Escape closes a close-up (the back button on a phone)\n";
}

std::string versionLine() { return std::string("tavi ") + TAVI_VERSION + "\n"; }

std::variant<Options, std::string> parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option in the value's place means the value was left out.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size() || isOption(args[i + 1])) return std::nullopt;
            // Moving i on here makes the loop skip the value, which would otherwise be read as an
            // argument of its own.
            return args[++i];
        };
        auto missing = [&] {
            return arg + " needs a value" +
                   (i + 1 < args.size() ? ", got the option '" + args[i + 1] + "'" : "");
        };

        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--captions") {
            o.captions = true;
        } else if (arg == "--list-components") {
            o.listComponents = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only noted here: the parse goes on, so "--help --bogus" is still refused for its
            // second word.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--screen") {
            const auto v = value();
            if (!v) return missing();
            if (!parseSize(*v, o.screenWidth, o.screenHeight))
                return "--screen wants WIDTHxHEIGHT, got '" + *v + "'";
        } else if (arg == "--scene" || arg == "--frames" || arg == "--dump-scene") {
            const auto v = value();
            if (!v) return missing();
            const auto n = parseNumber<int>(*v);
            // Text that is no number and a negative number share this message. 0 passes for all
            // three options, so "--frames 0" gets as far as the check after the loop.
            if (!n || *n < 0) return arg + " wants a number of 0 or more, got '" + *v + "'";
            if (arg == "--scene")
                o.scene = *n;
            else if (arg == "--frames")
                o.frames = *n;
            else
                o.dumpScene = *n;
        } else if (arg == "--seed") {
            const auto v = value();
            if (!v) return missing();
            // Read as unsigned 64 bits, so the whole range of the seed can be given and "-1" is
            // refused: from_chars knows no minus sign for unsigned types.
            const auto n = parseNumber<std::uint64_t>(*v);
            if (!n) return "--seed wants a whole number, got '" + *v + "'";
            o.seed = *n;
        } else if (arg == "--screenshot" || arg == "--script" || arg == "--store") {
            const auto v = value();
            if (!v || v->empty()) return missing();
            (arg == "--screenshot" ? o.screenshot : arg == "--script" ? o.script : o.store) = *v;
            // With this set, main chooses between a window and none by the headless flag alone.
            if (arg == "--script") o.headless = true;
        } else if (arg == "--colour-vision") {
            const auto v = value();
            if (!v) return missing();
            // GameSession::frame dereferences what colourVisionNamed returns for this name without
            // a test, so a name let through here must be known there too.
            if (*v != "deuteranopia" && *v != "protanopia")
                return "--colour-vision wants deuteranopia or protanopia, got '" + *v + "'";
            o.colourVision = *v;
        } else if (arg == "--system-language") {
            const auto v = value();
            if (!v) return missing();
            if (*v != "en" && *v != "de" && *v != "cs")
                return "--system-language wants en, de or cs, got '" + *v + "'";
            o.systemLanguage = *v;
        } else if (arg == "--content") {
            const auto v = value();
            if (!v || v->empty()) return missing();
            // Only the text is kept. Whether the folder exists is checked in applyToProcess, which
            // appends the folders in this order.
            o.contentRoots.push_back(*v);
        } else {
            // A bare word that no option took ends here too, such as the "5" in "--headless 5".
            return "unknown argument '" + arg + "'";
        }
    }
    // Only a windowed run draws without a count of frames.
    if (o.screenshot && o.headless && !o.script && o.frames == 0)
        return "--screenshot needs at least one frame to draw, and --frames is 0";
    return o;
}

} // namespace tavi::app
