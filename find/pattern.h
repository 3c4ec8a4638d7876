// The name patterns of find: letters and digits that must be there, "?" for any one character
// and "*" for any run of characters.
#pragma once

#include <string_view>

// Whether the whole of `text` fits the whole of `pattern`, letters compared without regard to
// case: "?" takes exactly one character, "*" any number of them, none included. So "*12?" fits
// "abc123", "12x" and "x123" but not "xyz1234" or "123x5".
bool matchPattern(std::string_view text, std::string_view pattern);

// `character` in lower case when it is one of the letters A to Z; any other character as it is.
char lowerCase(char character);
