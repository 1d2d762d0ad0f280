// The audio guide: every screen read aloud from the program's own texts, for a visitor who
// cannot see it. It follows the guest's events: a new screen stops what was said; each text
// line is said as it is drawn (the heading, the items with their keys, a page's lines), then
// how to go on (the screen's bottom prompt, and for a sub-menu that other keys go back); the
// warm-boot notice's line when it shows. A chosen item's blink is not said again.
//
// While it is on and speaking, the guest's waits stand still (TickHold), so that no menu
// times out and no hold ends before the screen has been read and its usual time has passed.
// Its controls (GuideControl) are taken from the keyboard only while it is on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "events/events.hpp"

namespace hosts {

// The texts the guide reads, as UTF-8: each text record of the program by its number, the
// warm-boot notice's line and the bottom prompts of menus and pages. The app decodes them
// from the program's own Johab.
struct GuideTexts {
  std::vector<std::string> records;
  std::string notice;
  std::string menuPrompt;
  std::string pageEnd;
};

// What the guide speaks through: a queue of utterances said one after another.
class Voice {
 public:
  virtual ~Voice() = default;
  virtual void Say(const std::string& text) = 0;
  virtual void Hush() = 0;            // stops at once and drops what is queued
  virtual bool Speaking() const = 0;  // saying or with something queued
  virtual void SetRate(int wordsPerMinute) = 0;
  virtual void SetVolume(int percent) = 0;
};

// Repeat the screen, stop, the next speed (one step faster, after the fastest the slowest),
// softer, louder.
enum class GuideControl { Repeat, Stop, NextRate, Softer, Louder };

inline constexpr int kGuideRates[] = {110, 140, 175, 210, 260};  // words a minute
inline constexpr int kGuideDefaultRate = 2;
inline constexpr int kGuideVolumes[] = {25, 50, 75, 100};  // percent
inline constexpr int kGuideDefaultVolume = 3;

class AudioGuide {
 public:
  AudioGuide(GuideTexts texts, Voice& voice);

  void Observe(const events::Event& event);

  // Switches it on or off, saying so (and, switched on, its keys, then the screen again);
  // true when it changed.
  bool Switch(bool on);
  // On from the start, as the operator asks, with nothing said until the first screen.
  void StartOn() { on_ = true; }
  bool On() const { return on_; }
  void Control(GuideControl control);

  // On and still reading: the guest's waits are held.
  bool HoldsTime() const { return on_ && voice_.Speaking(); }

  // What the current screen has said so far, in order (repeated by GuideControl::Repeat).
  const std::vector<std::string>& Script() const { return script_; }

  // Told each switch on or off by a visitor (for the host's log).
  std::function<void(const events::GuideSwitched&)> onSwitch;

 private:
  void Add(std::string_view text);

  GuideTexts texts_;
  Voice& voice_;
  bool on_ = false;
  bool page_ = false;      // the screen shown is a page, not a menu
  bool notice_ = false;    // the warm-boot notice is up
  bool prompted_ = false;  // the screen's bottom prompt is drawn and not yet said
  std::string prompt_;     // that prompt's words, when the event carries them
  int rate_ = kGuideDefaultRate;
  int volume_ = kGuideDefaultVolume;
  std::vector<std::string> script_;
};

// The guide's own sentences (Korean, UTF-8).
namespace guide_phrases {
inline constexpr std::string_view kOn =
    "음성 안내를 켭니다. 별표 키는 다시 듣기, 빗금 키는 멈춤, 더하기와 빼기 키는 크게와 "
    "작게, 점 키는 빠르기를 바꿉니다. 엔터 키를 2초 동안 누르면 음성 안내를 끕니다.";
inline constexpr std::string_view kOff = "음성 안내를 끕니다.";
inline constexpr std::string_view kOtherKeysGoBack = "다른 키를 누르면 앞 메뉴로 돌아갑니다.";
}  // namespace guide_phrases

// A record's text as it is said: without the padding spaces, runs of spaces as one.
std::string SpokenText(std::string_view text);

}  // namespace hosts
