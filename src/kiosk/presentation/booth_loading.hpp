// The booth's own texts, read at start through DOS as the glyph files are. Whoever starts
// the program names the file when the folder holds one (as a batch file would pass it on the
// command line), so that a folder without one costs the kiosk no file access at all.
#pragma once

#include <string>

namespace presentation {

// The file to read; empty (the default) keeps the built-in texts.
void SetBoothFile(std::string name);

// Reads the named file and uses it, or refuses it as a whole and keeps the built-in texts;
// either way says so in a TextsRead event. A file that cannot be opened counts as one fault.
// Runs after the glyph store's start, which says whether the special characters can be drawn.
void LoadBoothFile();

}  // namespace presentation
