// The booth's own texts file, as the programs that start the kiosk find it: in the pictures
// folder, named BOOTH.TXT in any letter case. The kiosk reads it itself, through DOS; only
// whether it is there is looked up here, so that a folder without one costs the kiosk no
// file access.
#pragma once

#include <optional>
#include <string>

#include "kiosk/presentation/booth_file.hpp"

namespace app {

// The file's name as the folder spells it; empty when there is none.
std::string FindBoothFile(const std::string& folder);

// Whether the folder holds the special characters' glyph file (Special.Fnt, in any letter
// case); the kiosk itself also checks that the file is one it takes.
bool HasSpecialGlyphs(const std::string& folder);

// Names it to the kiosk (presentation::SetBoothFile) when the folder holds one.
void PassBoothFile(const std::string& folder);

// The file read and checked here as the kiosk will read it, with the folder's glyph files;
// none when the folder has none or it cannot be read.
std::optional<presentation::BoothReading> ReadBoothFileIn(const std::string& folder);

// The texts file at path, read and checked with the glyph files of glyphFolder (by default
// the file's own folder); none when it cannot be read. A file larger than the kiosk takes is
// one fault.
std::optional<presentation::BoothReading> ReadBoothFileAt(const std::string& path,
                                                          std::string glyphFolder = {});

}  // namespace app
