#include "code_page_437.hpp"

namespace glyph_tools {

const std::array<char32_t, 256> kCodePage437 = {
    0x0000,  // 00h blank
    0x263A,  // 01h white smiling face
    0x263B,  // 02h black smiling face
    0x2665,  // 03h black heart suit
    0x2666,  // 04h black diamond suit
    0x2663,  // 05h black club suit
    0x2660,  // 06h black spade suit
    0x2022,  // 07h bullet
    0x25D8,  // 08h inverse bullet
    0x25CB,  // 09h white circle
    0x25D9,  // 0Ah inverse white circle
    0x2642,  // 0Bh male sign
    0x2640,  // 0Ch female sign
    0x266A,  // 0Dh eighth note
    0x266B,  // 0Eh beamed eighth notes
    0x263C,  // 0Fh white sun with rays
    0x25BA,  // 10h black right-pointing pointer
    0x25C4,  // 11h black left-pointing pointer
    0x2195,  // 12h up down arrow
    0x203C,  // 13h double exclamation mark
    0x00B6,  // 14h pilcrow sign
    0x00A7,  // 15h section sign
    0x25AC,  // 16h black rectangle
    0x21A8,  // 17h up down arrow with base
    0x2191,  // 18h upwards arrow
    0x2193,  // 19h downwards arrow
    0x2192,  // 1Ah rightwards arrow
    0x2190,  // 1Bh leftwards arrow
    0x221F,  // 1Ch right angle
    0x2194,  // 1Dh left right arrow
    0x25B2,  // 1Eh black up-pointing triangle
    0x25BC,  // 1Fh black down-pointing triangle
    0x0020,  // 20h space
    0x0021,  // 21h exclamation mark
    0x0022,  // 22h quotation mark
    0x0023,  // 23h number sign
    0x0024,  // 24h dollar sign
    0x0025,  // 25h percent sign
    0x0026,  // 26h ampersand
    0x0027,  // 27h apostrophe
    0x0028,  // 28h left parenthesis
    0x0029,  // 29h right parenthesis
    0x002A,  // 2Ah asterisk
    0x002B,  // 2Bh plus sign
    0x002C,  // 2Ch comma
    0x002D,  // 2Dh hyphen-minus
    0x002E,  // 2Eh full stop
    0x002F,  // 2Fh solidus
    0x0030,  // 30h digit zero
    0x0031,  // 31h digit one
    0x0032,  // 32h digit two
    0x0033,  // 33h digit three
    0x0034,  // 34h digit four
    0x0035,  // 35h digit five
    0x0036,  // 36h digit six
    0x0037,  // 37h digit seven
    0x0038,  // 38h digit eight
    0x0039,  // 39h digit nine
    0x003A,  // 3Ah colon
    0x003B,  // 3Bh semicolon
    0x003C,  // 3Ch less-than sign
    0x003D,  // 3Dh equals sign
    0x003E,  // 3Eh greater-than sign
    0x003F,  // 3Fh question mark
    0x0040,  // 40h commercial at
    0x0041,  // 41h latin capital letter a
    0x0042,  // 42h latin capital letter b
    0x0043,  // 43h latin capital letter c
    0x0044,  // 44h latin capital letter d
    0x0045,  // 45h latin capital letter e
    0x0046,  // 46h latin capital letter f
    0x0047,  // 47h latin capital letter g
    0x0048,  // 48h latin capital letter h
    0x0049,  // 49h latin capital letter i
    0x004A,  // 4Ah latin capital letter j
    0x004B,  // 4Bh latin capital letter k
    0x004C,  // 4Ch latin capital letter l
    0x004D,  // 4Dh latin capital letter m
    0x004E,  // 4Eh latin capital letter n
    0x004F,  // 4Fh latin capital letter o
    0x0050,  // 50h latin capital letter p
    0x0051,  // 51h latin capital letter q
    0x0052,  // 52h latin capital letter r
    0x0053,  // 53h latin capital letter s
    0x0054,  // 54h latin capital letter t
    0x0055,  // 55h latin capital letter u
    0x0056,  // 56h latin capital letter v
    0x0057,  // 57h latin capital letter w
    0x0058,  // 58h latin capital letter x
    0x0059,  // 59h latin capital letter y
    0x005A,  // 5Ah latin capital letter z
    0x005B,  // 5Bh left square bracket
    0x005C,  // 5Ch reverse solidus
    0x005D,  // 5Dh right square bracket
    0x005E,  // 5Eh circumflex accent
    0x005F,  // 5Fh low line
    0x0060,  // 60h grave accent
    0x0061,  // 61h latin small letter a
    0x0062,  // 62h latin small letter b
    0x0063,  // 63h latin small letter c
    0x0064,  // 64h latin small letter d
    0x0065,  // 65h latin small letter e
    0x0066,  // 66h latin small letter f
    0x0067,  // 67h latin small letter g
    0x0068,  // 68h latin small letter h
    0x0069,  // 69h latin small letter i
    0x006A,  // 6Ah latin small letter j
    0x006B,  // 6Bh latin small letter k
    0x006C,  // 6Ch latin small letter l
    0x006D,  // 6Dh latin small letter m
    0x006E,  // 6Eh latin small letter n
    0x006F,  // 6Fh latin small letter o
    0x0070,  // 70h latin small letter p
    0x0071,  // 71h latin small letter q
    0x0072,  // 72h latin small letter r
    0x0073,  // 73h latin small letter s
    0x0074,  // 74h latin small letter t
    0x0075,  // 75h latin small letter u
    0x0076,  // 76h latin small letter v
    0x0077,  // 77h latin small letter w
    0x0078,  // 78h latin small letter x
    0x0079,  // 79h latin small letter y
    0x007A,  // 7Ah latin small letter z
    0x007B,  // 7Bh left curly bracket
    0x007C,  // 7Ch vertical line
    0x007D,  // 7Dh right curly bracket
    0x007E,  // 7Eh tilde
    0x2302,  // 7Fh house
    0x00C7,  // 80h latin capital letter c with cedilla
    0x00FC,  // 81h latin small letter u with diaeresis
    0x00E9,  // 82h latin small letter e with acute
    0x00E2,  // 83h latin small letter a with circumflex
    0x00E4,  // 84h latin small letter a with diaeresis
    0x00E0,  // 85h latin small letter a with grave
    0x00E5,  // 86h latin small letter a with ring above
    0x00E7,  // 87h latin small letter c with cedilla
    0x00EA,  // 88h latin small letter e with circumflex
    0x00EB,  // 89h latin small letter e with diaeresis
    0x00E8,  // 8Ah latin small letter e with grave
    0x00EF,  // 8Bh latin small letter i with diaeresis
    0x00EE,  // 8Ch latin small letter i with circumflex
    0x00EC,  // 8Dh latin small letter i with grave
    0x00C4,  // 8Eh latin capital letter a with diaeresis
    0x00C5,  // 8Fh latin capital letter a with ring above
    0x00C9,  // 90h latin capital letter e with acute
    0x00E6,  // 91h latin small letter ae
    0x00C6,  // 92h latin capital letter ae
    0x00F4,  // 93h latin small letter o with circumflex
    0x00F6,  // 94h latin small letter o with diaeresis
    0x00F2,  // 95h latin small letter o with grave
    0x00FB,  // 96h latin small letter u with circumflex
    0x00F9,  // 97h latin small letter u with grave
    0x00FF,  // 98h latin small letter y with diaeresis
    0x00D6,  // 99h latin capital letter o with diaeresis
    0x00DC,  // 9Ah latin capital letter u with diaeresis
    0x00A2,  // 9Bh cent sign
    0x00A3,  // 9Ch pound sign
    0x00A5,  // 9Dh yen sign
    0x20A7,  // 9Eh peseta sign
    0x0192,  // 9Fh latin small letter f with hook
    0x00E1,  // A0h latin small letter a with acute
    0x00ED,  // A1h latin small letter i with acute
    0x00F3,  // A2h latin small letter o with acute
    0x00FA,  // A3h latin small letter u with acute
    0x00F1,  // A4h latin small letter n with tilde
    0x00D1,  // A5h latin capital letter n with tilde
    0x00AA,  // A6h feminine ordinal indicator
    0x00BA,  // A7h masculine ordinal indicator
    0x00BF,  // A8h inverted question mark
    0x2310,  // A9h reversed not sign
    0x00AC,  // AAh not sign
    0x00BD,  // ABh vulgar fraction one half
    0x00BC,  // ACh vulgar fraction one quarter
    0x00A1,  // ADh inverted exclamation mark
    0x00AB,  // AEh left-pointing double angle quotation mark
    0x00BB,  // AFh right-pointing double angle quotation mark
    0x2591,  // B0h light shade
    0x2592,  // B1h medium shade
    0x2593,  // B2h dark shade
    0x2502,  // B3h box drawings light vertical
    0x2524,  // B4h box drawings light vertical and left
    0x2561,  // B5h box drawings vertical single and left double
    0x2562,  // B6h box drawings vertical double and left single
    0x2556,  // B7h box drawings down double and left single
    0x2555,  // B8h box drawings down single and left double
    0x2563,  // B9h box drawings double vertical and left
    0x2551,  // BAh box drawings double vertical
    0x2557,  // BBh box drawings double down and left
    0x255D,  // BCh box drawings double up and left
    0x255C,  // BDh box drawings up double and left single
    0x255B,  // BEh box drawings up single and left double
    0x2510,  // BFh box drawings light down and left
    0x2514,  // C0h box drawings light up and right
    0x2534,  // C1h box drawings light up and horizontal
    0x252C,  // C2h box drawings light down and horizontal
    0x251C,  // C3h box drawings light vertical and right
    0x2500,  // C4h box drawings light horizontal
    0x253C,  // C5h box drawings light vertical and horizontal
    0x255E,  // C6h box drawings vertical single and right double
    0x255F,  // C7h box drawings vertical double and right single
    0x255A,  // C8h box drawings double up and right
    0x2554,  // C9h box drawings double down and right
    0x2569,  // CAh box drawings double up and horizontal
    0x2566,  // CBh box drawings double down and horizontal
    0x2560,  // CCh box drawings double vertical and right
    0x2550,  // CDh box drawings double horizontal
    0x256C,  // CEh box drawings double vertical and horizontal
    0x2567,  // CFh box drawings up single and horizontal double
    0x2568,  // D0h box drawings up double and horizontal single
    0x2564,  // D1h box drawings down single and horizontal double
    0x2565,  // D2h box drawings down double and horizontal single
    0x2559,  // D3h box drawings up double and right single
    0x2558,  // D4h box drawings up single and right double
    0x2552,  // D5h box drawings down single and right double
    0x2553,  // D6h box drawings down double and right single
    0x256B,  // D7h box drawings vertical double and horizontal single
    0x256A,  // D8h box drawings vertical single and horizontal double
    0x2518,  // D9h box drawings light up and left
    0x250C,  // DAh box drawings light down and right
    0x2588,  // DBh full block
    0x2584,  // DCh lower half block
    0x258C,  // DDh left half block
    0x2590,  // DEh right half block
    0x2580,  // DFh upper half block
    0x03B1,  // E0h greek small letter alpha
    0x00DF,  // E1h latin small letter sharp s
    0x0393,  // E2h greek capital letter gamma
    0x03C0,  // E3h greek small letter pi
    0x03A3,  // E4h greek capital letter sigma
    0x03C3,  // E5h greek small letter sigma
    0x00B5,  // E6h micro sign
    0x03C4,  // E7h greek small letter tau
    0x03A6,  // E8h greek capital letter phi
    0x0398,  // E9h greek capital letter theta
    0x03A9,  // EAh greek capital letter omega
    0x03B4,  // EBh greek small letter delta
    0x221E,  // ECh infinity
    0x03C6,  // EDh greek small letter phi
    0x03B5,  // EEh greek small letter epsilon
    0x2229,  // EFh intersection
    0x2261,  // F0h identical to
    0x00B1,  // F1h plus-minus sign
    0x2265,  // F2h greater-than or equal to
    0x2264,  // F3h less-than or equal to
    0x2320,  // F4h top half integral
    0x2321,  // F5h bottom half integral
    0x00F7,  // F6h division sign
    0x2248,  // F7h almost equal to
    0x00B0,  // F8h degree sign
    0x2219,  // F9h bullet operator
    0x00B7,  // FAh middle dot
    0x221A,  // FBh square root
    0x207F,  // FCh superscript latin small letter n
    0x00B2,  // FDh superscript two
    0x25A0,  // FEh black square
    0x00A0,  // FFh no-break space
};

}  // namespace glyph_tools
