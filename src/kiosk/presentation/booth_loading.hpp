// The booth's own texts, read at start through DOS as the glyph files are. Whoever starts
// the program names the file when the folder holds one (as a batch file would pass it on the
// command line), so that a folder without one costs the kiosk no file access at all.
#pragma once

#include <cstdint>
#include <string>

namespace presentation {

// A text file of the booth's few hundred lines is some tens of kilobytes; a larger one is
// not a texts file, and the heap of a DOS machine would not hold it.
inline constexpr std::uint64_t kMaxBoothFileSize = 256 * 1024;

// The fault of a file of that size: "is 300000 bytes; a texts file holds at most ...".
std::string TooLargeBoothFile(std::uint64_t size);

// The file to read; empty (the default) keeps the built-in texts.
void SetBoothFile(std::string name);

// Reads the named file and uses it, or refuses it as a whole and keeps the built-in texts;
// either way says so in a TextsRead event. A file that cannot be opened counts as one fault.
// Runs after the glyph store's start, which says whether the special characters can be drawn.
void LoadBoothFile();

}  // namespace presentation
