#pragma once
// Short, readable names for parameterised cases: CTest shows them in place
// of a case's index or bytes.

#include <cctype>
#include <string>
#include <string_view>

namespace tavi::test {

// Letters and digits kept, comparisons and quotes spelt out ("==" is "eq",
// '"' is "q", '/' is "sl"), every other run of characters one '_'; never empty.
inline std::string caseName(std::string_view text) {
    std::string out;
    auto word = [&](const char* w) {
        if (!out.empty() && out.back() != '_') out += '_';
        out += w;
        out += '_';
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (text.substr(i, 2) == "==") {
            word("eq");
            ++i;
        } else if (c == '>' || c == '<' || c == '"' || c == '/') {
            word(c == '>' ? "gt" : c == '<' ? "lt" : c == '"' ? "q" : "sl");
        } else if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "none" : out;
}

} // namespace tavi::test
