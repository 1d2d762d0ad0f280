#include "kiosk/hangul/hangul_composer.hpp"

#include <cstring>

namespace hangul {

// The 5-bit codes of the Johab Hangul code, turned into glyph indices; the codes Johab
// leaves unassigned are fills.
const std::array<std::uint8_t, 32> InitialIndex = {
    0,   // code 00h: fill
    0,   // code 01h: fill
    1,   // code 02h: ㄱ
    2,   // code 03h: ㄲ
    3,   // code 04h: ㄴ
    4,   // code 05h: ㄷ
    5,   // code 06h: ㄸ
    6,   // code 07h: ㄹ
    7,   // code 08h: ㅁ
    8,   // code 09h: ㅂ
    9,   // code 0Ah: ㅃ
    10,  // code 0Bh: ㅅ
    11,  // code 0Ch: ㅆ
    12,  // code 0Dh: ㅇ
    13,  // code 0Eh: ㅈ
    14,  // code 0Fh: ㅉ
    15,  // code 10h: ㅊ
    16,  // code 11h: ㅋ
    17,  // code 12h: ㅌ
    18,  // code 13h: ㅍ
    19,  // code 14h: ㅎ
    0,   // code 15h: fill
    0,   // code 16h: fill
    0,   // code 17h: fill
    0,   // code 18h: fill
    0,   // code 19h: fill
    0,   // code 1Ah: fill
    0,   // code 1Bh: fill
    0,   // code 1Ch: fill
    0,   // code 1Dh: fill
    0,   // code 1Eh: fill
    0,   // code 1Fh: fill
};

const std::array<std::uint8_t, 32> MedialIndex = {
    0,   // code 00h: fill
    0,   // code 01h: fill
    0,   // code 02h: fill
    1,   // code 03h: ㅏ
    2,   // code 04h: ㅐ
    3,   // code 05h: ㅑ
    4,   // code 06h: ㅒ
    5,   // code 07h: ㅓ
    0,   // code 08h: fill
    0,   // code 09h: fill
    6,   // code 0Ah: ㅔ
    7,   // code 0Bh: ㅕ
    8,   // code 0Ch: ㅖ
    9,   // code 0Dh: ㅗ
    10,  // code 0Eh: ㅘ
    11,  // code 0Fh: ㅙ
    0,   // code 10h: fill
    0,   // code 11h: fill
    12,  // code 12h: ㅚ
    13,  // code 13h: ㅛ
    14,  // code 14h: ㅜ
    15,  // code 15h: ㅝ
    16,  // code 16h: ㅞ
    17,  // code 17h: ㅟ
    0,   // code 18h: fill
    0,   // code 19h: fill
    18,  // code 1Ah: ㅠ
    19,  // code 1Bh: ㅡ
    20,  // code 1Ch: ㅢ
    21,  // code 1Dh: ㅣ
    0,   // code 1Eh: fill
    0,   // code 1Fh: fill
};

const std::array<std::uint8_t, 32> FinalIndex = {
    0,   // code 00h: none
    0,   // code 01h: none
    1,   // code 02h: ㄱ
    2,   // code 03h: ㄲ
    3,   // code 04h: ㄳ
    4,   // code 05h: ㄴ
    5,   // code 06h: ㄵ
    6,   // code 07h: ㄶ
    7,   // code 08h: ㄷ
    8,   // code 09h: ㄹ
    9,   // code 0Ah: ㄺ
    10,  // code 0Bh: ㄻ
    11,  // code 0Ch: ㄼ
    12,  // code 0Dh: ㄽ
    13,  // code 0Eh: ㄾ
    14,  // code 0Fh: ㄿ
    15,  // code 10h: ㅀ
    16,  // code 11h: ㅁ
    0,   // code 12h: none
    17,  // code 13h: ㅂ
    18,  // code 14h: ㅄ
    19,  // code 15h: ㅅ
    20,  // code 16h: ㅆ
    21,  // code 17h: ㅇ
    22,  // code 18h: ㅈ
    23,  // code 19h: ㅊ
    24,  // code 1Ah: ㅋ
    25,  // code 1Bh: ㅌ
    26,  // code 1Ch: ㅍ
    27,  // code 1Dh: ㅎ
    0,   // code 1Eh: none
    0,   // code 1Fh: none
};

const std::array<std::uint8_t, 22> FinalVariantByMedial = {
    0,  // 0 fill
    0,  // 1 ㅏ
    2,  // 2 ㅐ
    0,  // 3 ㅑ
    2,  // 4 ㅒ
    1,  // 5 ㅓ
    2,  // 6 ㅔ
    1,  // 7 ㅕ
    2,  // 8 ㅖ
    3,  // 9 ㅗ
    0,  // 10 ㅘ
    2,  // 11 ㅙ
    1,  // 12 ㅚ
    3,  // 13 ㅛ
    3,  // 14 ㅜ
    1,  // 15 ㅝ
    2,  // 16 ㅞ
    1,  // 17 ㅟ
    3,  // 18 ㅠ
    3,  // 19 ㅡ
    1,  // 20 ㅢ
    1,  // 21 ㅣ
};

const std::array<std::array<std::uint8_t, 22>, 2> InitialVariantByMedial = {{
    {
        // without a final
        0,  // 0 fill
        0,  // 1 ㅏ
        0,  // 2 ㅐ
        0,  // 3 ㅑ
        0,  // 4 ㅒ
        0,  // 5 ㅓ
        0,  // 6 ㅔ
        0,  // 7 ㅕ
        0,  // 8 ㅖ
        1,  // 9 ㅗ
        3,  // 10 ㅘ
        3,  // 11 ㅙ
        3,  // 12 ㅚ
        1,  // 13 ㅛ
        2,  // 14 ㅜ
        4,  // 15 ㅝ
        4,  // 16 ㅞ
        4,  // 17 ㅟ
        2,  // 18 ㅠ
        1,  // 19 ㅡ
        3,  // 20 ㅢ
        0,  // 21 ㅣ
    },
    {
        // with a final
        0,  // 0 fill
        5,  // 1 ㅏ
        5,  // 2 ㅐ
        5,  // 3 ㅑ
        5,  // 4 ㅒ
        5,  // 5 ㅓ
        5,  // 6 ㅔ
        5,  // 7 ㅕ
        5,  // 8 ㅖ
        6,  // 9 ㅗ
        7,  // 10 ㅘ
        7,  // 11 ㅙ
        7,  // 12 ㅚ
        6,  // 13 ㅛ
        6,  // 14 ㅜ
        7,  // 15 ㅝ
        7,  // 16 ㅞ
        7,  // 17 ㅟ
        6,  // 18 ㅠ
        6,  // 19 ㅡ
        7,  // 20 ㅢ
        5,  // 21 ㅣ
    },
}};

const std::array<std::array<std::uint8_t, 20>, 2> MedialVariantByInitial = {{
    {
        // without a final
        0,  // 0 fill
        0,  // 1 ㄱ
        1,  // 2 ㄲ
        1,  // 3 ㄴ
        1,  // 4 ㄷ
        1,  // 5 ㄸ
        1,  // 6 ㄹ
        1,  // 7 ㅁ
        1,  // 8 ㅂ
        1,  // 9 ㅃ
        1,  // 10 ㅅ
        1,  // 11 ㅆ
        1,  // 12 ㅇ
        1,  // 13 ㅈ
        1,  // 14 ㅉ
        1,  // 15 ㅊ
        0,  // 16 ㅋ
        1,  // 17 ㅌ
        1,  // 18 ㅍ
        1,  // 19 ㅎ
    },
    {
        // with a final
        0,  // 0 fill
        2,  // 1 ㄱ
        3,  // 2 ㄲ
        3,  // 3 ㄴ
        3,  // 4 ㄷ
        3,  // 5 ㄸ
        3,  // 6 ㄹ
        3,  // 7 ㅁ
        3,  // 8 ㅂ
        3,  // 9 ㅃ
        3,  // 10 ㅅ
        3,  // 11 ㅆ
        3,  // 12 ㅇ
        3,  // 13 ㅈ
        3,  // 14 ㅉ
        3,  // 15 ㅊ
        2,  // 16 ㅋ
        3,  // 17 ㅌ
        3,  // 18 ㅍ
        3,  // 19 ㅎ
    },
}};

JamoChoice ChooseJamo(std::uint8_t lead, std::uint8_t second) {
  const int initialCode = (lead >> 2) & 0x1F;
  const int medialCode = ((lead & 0x03) << 3) | (second >> 5);
  const int finalCode = second & 0x1F;
  JamoChoice choice{};
  choice.initial = InitialIndex[initialCode];
  choice.medial = MedialIndex[medialCode];
  choice.final = FinalIndex[finalCode];
  // An unassigned final code counts as no final at all.
  const int withFinal = choice.final != 0 ? 1 : 0;
  choice.finalVariant = FinalVariantByMedial[choice.medial];
  choice.medialVariant = MedialVariantByInitial[withFinal][choice.initial];
  choice.initialVariant = InitialVariantByMedial[withFinal][choice.medial];
  return choice;
}

void ComposeJamo(const JamoChoice& choice, const std::uint8_t* initials,
                 const std::uint8_t* medials, const std::uint8_t* finals, std::uint8_t* glyph) {
  const std::uint8_t* initial =
      initials + InitialGlyphOffset(choice.initialVariant, choice.initial);
  const std::uint8_t* medial = medials + MedialGlyphOffset(choice.medialVariant, choice.medial);
  const std::uint8_t* final = finals + FinalGlyphOffset(choice.finalVariant, choice.final);
  std::memcpy(glyph, initial, JamoGlyphBytes);
  for (int b = 0; b < JamoGlyphBytes; ++b) glyph[b] |= medial[b];
  // The final is ORed also when there is none: its fill glyph is blank.
  for (int b = 0; b < JamoGlyphBytes; ++b) glyph[b] |= final[b];
}

}  // namespace hangul
