#pragma once

#include <string>
#include <string_view>

namespace engine {

// A made-up language for finding texts that do not fit or are not translated: every letter takes
// an accent, every vowel is doubled (about 40 % longer, as German or Russian often are) and the
// text is bracketed, so a cut end shows. Arguments ({0}), colour tags and line breaks are kept.
std::string PseudoTranslate(std::string_view english);

}  // namespace engine
