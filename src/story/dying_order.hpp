#pragma once
// The dying-order swap of the two death letters. The first death letter is
// written for grandpa and the second for grandma; when grandma dies first,
// each letter is rewritten for the other grandparent. The replacements are
// exact, case-sensitive and replace every occurrence, so the letters name the
// grandparent only in these words (and the Czech first letter only in the
// sentence "Děda včera zemřel."), everything else said without gender.

#include <string>

namespace tavi::DyingOrder {

// The second death letter (written for grandma) rewritten for grandpa.
std::string RewriteForGrandpa(std::string grandmaDeadText);
// The first death letter (written for grandpa) rewritten for grandma.
std::string RewriteForGrandma(std::string grandpaDeadText);

} // namespace tavi::DyingOrder
