// The kiosk's pictures as a folder, looked at before anything runs: a folder that is not there
// or cannot be read is one line and an end (a unit's restarts then show in the journal), and
// at the kiosk's start every picture the presentation opens is looked at once, so that the
// operator reads what is wrong before any visitor comes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// EX_NOINPUT: the pictures' folder is not there or cannot be read.
inline constexpr int kNoFolderStatus = 66;

// False after one line on standard error, begun with program.
bool PictureFolderReadable(const std::string& folder, std::string_view program);

// The bytes of the file name in folder, found as the kiosk finds its files (whatever the
// letter case); nothing when there is no such regular file or it cannot be read, and no more
// than limit + 1 bytes.
std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& folder,
                                                         std::string_view name, std::size_t limit);

// Larger than any 640 x 480 PCX can be (every pixel a run of one, and the palette).
inline constexpr std::size_t kLargestPicture = 1u << 20;

// One line on standard error for each picture of the presentation that is missing from folder
// or that the kiosk cannot show as it is; returns how many.
int ReportPictureProblems(const std::string& folder);

}  // namespace app
