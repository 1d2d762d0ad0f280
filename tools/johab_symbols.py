#!/usr/bin/env python3
"""Writes src/kiosk/hangul/johab_symbols.cpp: the Unicode characters that have a Johab code
under the special characters' lead bytes D9h..DEh (the symbols of KS X 1001), each with its
code, sorted by character, from Python's own Johab codec. The tests hold the table against
glibc's iconv.

    python3 tools/johab_symbols.py > src/kiosk/hangul/johab_symbols.cpp
    clang-format -i src/kiosk/hangul/johab_symbols.cpp
"""
import sys

rows = []
for code_point in range(0x80, 0x10000):
    try:
        encoded = chr(code_point).encode('johab')
    except UnicodeEncodeError:
        continue
    if len(encoded) == 2 and 0xD9 <= encoded[0] <= 0xDE:
        rows.append((code_point, encoded[0] << 8 | encoded[1]))
# KS X 1001:2002 added the circled ieung-u (U+327E) at D9E8h; Python's codec predates it.
if all(c != 0x327E for c, _ in rows):
    rows.append((0x327E, 0xD9E8))
rows.sort()

out = sys.stdout
out.write('// Made by tools/johab_symbols.py; do not edit.\n')
out.write('#include "kiosk/hangul/johab_symbols.hpp"\n\n')
out.write('#include <algorithm>\n#include <array>\n\n')
out.write('namespace hangul {\n\nnamespace {\n\n')
out.write('struct Symbol {\n  char32_t character;\n  std::uint16_t code;\n};\n\n')
out.write(f'constexpr std::array<Symbol, {len(rows)}> kSymbols = {{{{\n')
for i in range(0, len(rows), 4):
    cells = ', '.join(f'{{0x{c:04X}, 0x{j:04X}}}' for c, j in rows[i:i + 4])
    out.write(f'    {cells},\n')
out.write('}};\n\n}  // namespace\n\n')
out.write('std::uint16_t JohabSymbolCode(char32_t character) {\n')
out.write('  const auto* found = std::lower_bound(\n')
out.write('      kSymbols.begin(), kSymbols.end(), character,\n')
out.write('      [](const Symbol& s, char32_t c) { return s.character < c; });\n')
out.write('  return found != kSymbols.end() && found->character == character ? found->code : 0;\n')
out.write('}\n\n')
out.write('std::size_t JohabSymbolCount() {\n  return kSymbols.size();\n}\n\n')
out.write('char32_t JohabSymbolCharacter(std::size_t index) {\n')
out.write('  return kSymbols[index].character;\n}\n\n')
out.write('}  // namespace hangul\n')
