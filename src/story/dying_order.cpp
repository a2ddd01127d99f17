/*
 * Turns each death letter into one for the other grandparent by swapping fixed words in three
 * languages, one pass per language over the whole text.
 */
#include "story/dying_order.hpp"

#include <string_view>

namespace tavi::DyingOrder {
namespace {

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement holding its own search word
    // cannot loop.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

std::string RewriteForGrandpa(std::string grandmaDeadText) {
    std::string text = replaceAll(std::move(grandmaDeadText), "Grandma", "Grandpa");
    text = replaceAll(std::move(text), "Großmutter", "Großvater");
    return replaceAll(std::move(text), "Babička", "Děda");
}

std::string RewriteForGrandma(std::string grandpaDeadText) {
    std::string text = replaceAll(std::move(grandpaDeadText), "Grandpa", "Grandma");
    text = replaceAll(std::move(text), "Großvater", "Großmutter");
    // The Czech verb agrees with the noun, zemřel or zemřela, so the sentence is swapped whole.
    return replaceAll(std::move(text), "Děda včera zemřel.", "Babička včera zemřela.");
}

} // namespace tavi::DyingOrder
