#pragma once
// How a character is written by hand today (data/characters/writing.txt): its radical as a
// modern dictionary heads it and its stroke count in simplified script. Not the traditional
// counts of the name numerology (strokeCount): 涵 is 11 strokes written, 12 there.
#include <string_view>

namespace tovi {

// Strokes of one GBK character as written in simplified script; 0 when the table lacks it.
int writtenStrokes(std::string_view gbkChar);

// The radical of one GBK character (GBK, such as 水 for 涵 and 浩, 纟 for 纹, 艹 for 芳); the
// empty view when the table lacks it.
std::string_view radicalOf(std::string_view gbkChar);

}  // namespace tovi
