// The headless host: a virtual clock (nothing sleeps; the guest's spending moves it on), a
// fixed time of day unless told otherwise, keys typed from a script, frames captured as
// images, tones and guest events recorded and logged.
//
// Script entries: a key name (see common/pc_keys.hpp), typed as soon as the kiosk waits for
// a key (a KeyWaitBegins event) and the key before it has been taken (read, flushed or swallowed,
// so that the BIOS buffer is empty again); or "wait=SECONDS", after which the next key is typed
// that much virtual time after the previous one (or after power-on), wherever the kiosk is; or
// "tap=X,Y", a tap at screen pixel (X, Y), typed under the same rules as a key: it becomes the
// key of the menu item there, Esc off the items of a sub-menu, Space during a hold, and
// nothing otherwise (common/tap_keys.hpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/audio_guide.hpp"
#include "hosts/common/event_log.hpp"
#include "hosts/common/frame.hpp"
#include "hosts/common/tap_keys.hpp"
#include "hosts/common/tick_hold.hpp"
#include "hosts/headless/timed_voice.hpp"
#include "pc/host_view.hpp"

namespace hosts {

struct HeadlessOptions {
  pc::TimeOfDay startTime{10, 0, 0, 0};
  bool vesa = true;
  std::string directory = ".";
  std::vector<std::string> script;
  std::string logPath;      // JSON Lines event log; none when empty
  double limitSeconds = 0;  // ends a run whose virtual time passes it; 0: no limit
  bool echoEvents = false;  // also print each event on standard error
  bool keepRecords = true;  // keep every event and tone for Events() and Tones()
  // The audio guide, on from the start: each utterance is a Spoken event, and the waits
  // stand still while it reads (common/tick_hold.hpp).
  bool guide = false;
  GuideTexts guideTexts;
};

// A script's "tap=X,Y" entry: true with its place, false for any other entry or a malformed one.
bool ParseTapEntry(std::string_view entry, int& x, int& y);

struct ToneRecord {
  pc::Nanoseconds start;
  pc::Nanoseconds end;  // -1 while sounding
  unsigned hz;
};

class HeadlessHost final : public pc::Host {
 public:
  explicit HeadlessHost(HeadlessOptions options);
  ~HeadlessHost() override;

  pc::TimeOfDay StartTime() override { return options_.startTime; }
  bool HasVesaBios() override { return options_.vesa; }
  pc::Nanoseconds Advance(pc::Nanoseconds now) override;
  void AtPollPoint(pc::Nanoseconds now) override;
  pc::Nanoseconds NextEventAt(pc::Nanoseconds now) override;
  void Tone(unsigned hz) override;
  void Silence() override;
  void Publish(const events::Event& event) override;
  void PowerOff(int status) override;

  // The screen as the monitor shows it now.
  Frame Capture() const;

  // The audio guide, when the options ask for it.
  AudioGuide* Guide() { return guide_.get(); }

  const std::vector<ToneRecord>& Tones() const { return tones_; }
  // Every event of the run, guest's and host's, with its virtual time in milliseconds.
  const std::vector<event_log::TimedEvent>& Events() const { return events_; }

  // Called for every event after it is logged (the tour takes screenshots from it).
  std::function<void(const events::Event& event)> onEvent;
  // Called when virtual time passes each multiple of periodNs (0: never).
  std::function<void(pc::Nanoseconds now)> onPeriod;
  pc::Nanoseconds periodNs = 0;
  // Called when the script is used up; what it returns is typed next (nothing: the end).
  std::function<std::vector<std::string>()> moreScript;
  // Called before the process ends with the machine's status.
  std::function<void(int status)> onPowerOff;

 private:
  // A script entry as parsed once at the start: a wait's length, a tap's place, or a key and
  // its bytes.
  struct ScriptEntry {
    bool wait = false;
    pc::Nanoseconds waitNs = 0;
    bool tap = false;
    int tapX = 0;
    int tapY = 0;
    std::string key;
    std::optional<std::vector<std::uint8_t>> bytes;  // none for an unknown key
  };

  void TypeNextIfDue(pc::Nanoseconds now);

  void ParseScript();
  void RefillScript();

  HeadlessOptions options_;
  std::vector<ScriptEntry> script_;
  TapKeys tapKeys_;
  std::size_t nextEntry_ = 0;
  int keyWaitDepth_ = 0;
  bool keyInFlight_ = false;
  pc::Nanoseconds lastTyped_ = 0;
  pc::Nanoseconds nextPeriod_ = 0;
  std::vector<ToneRecord> tones_;
  std::vector<event_log::TimedEvent> events_;
  event_log::LogFile log_;
  std::unique_ptr<TimedVoice> voice_;
  std::unique_ptr<AudioGuide> guide_;
  TickHold tickHold_;
};

}  // namespace hosts
