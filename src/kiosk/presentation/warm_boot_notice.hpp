// What a visitor gets for Ctrl+Alt+Del: a notice over the snow box while the main menu waits
// for its key, two beeps at any other moment.
#pragma once

#include <cstdint>

namespace presentation {

// The notice's hold in 18-tick units, and its beeps.
inline constexpr std::uint8_t NoticeHoldUnits = 1;
inline constexpr unsigned NoticeFirstToneHz = 3000;
inline constexpr unsigned NoticeSecondToneHz = 5000;
inline constexpr std::uint16_t NoticeToneMs = 100;
inline constexpr std::uint16_t NoticeGapMs = 100;

// Installed as the keyboard guard's WarmBootHandler; runs inside the keyboard interrupt.
void WarmBootNotice();

// Program start: no notice under way.
void ResetWarmBootNotice();

// 1 while a notice (message or beeps) is under way.
std::uint8_t NoticeActive();

}  // namespace presentation
