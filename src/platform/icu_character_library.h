#pragma once
// ICU's character properties (its common library), loaded on first use: only quoting an argument
// in a message needs them (whether a name is Chinese is read from platform/han_ranges.h). The
// window toolkit loads the same library at start anyway; a short command such as one chart does
// not.
#include <unicode/uchar.h>

namespace tovi {

struct IcuCharacterLibrary {
    decltype(&::u_charType) charType;
    decltype(&::u_hasBinaryProperty) hasBinaryProperty;
};

// The library's functions. The library comes with every installation, as the toolkit needs it
// too: when it cannot be loaded, the process ends with the loader's message on stderr, as it did
// when the programs were linked against it.
const IcuCharacterLibrary& icuCharacterLibrary();

}  // namespace tovi
