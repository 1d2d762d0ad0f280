// Writing a file so that no reader ever finds half of it: the bytes go to a new file beside
// it, which is renamed over the name only once it is complete and on disk; the folder is
// flushed after, so that a power cut leaves the old file or the new one.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace authoring {

// False with the reason in error; the file of that name is then as it was.
bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string& error);

}  // namespace authoring
