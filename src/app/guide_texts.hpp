// The texts the audio guide reads, taken from the program's own Johab records and decoded
// to UTF-8 (kiosk/hangul/johab_decoding.hpp): what is said is what is drawn.
#pragma once

#include "hosts/common/audio_guide.hpp"

namespace app {

hosts::GuideTexts ProgramGuideTexts();

}  // namespace app
