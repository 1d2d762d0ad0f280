// kiosk-preview: what the editor page (editor.html) asks of the kiosk's own code, built for
// the browser. It checks a texts file as the kiosk reads it, writes the built-in texts as
// one, and shows a screen: the kiosk runs on the headless host in virtual time, typed to
// that screen, and the frame it shows at its first wait there goes to the page.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>

#include "app/booth_texts.hpp"
#include "events/events.hpp"
#include "hosts/headless/headless_host.hpp"
#include "kiosk/keyboard/keyboard_guard.hpp"
#include "kiosk/presentation/booth.hpp"
#include "kiosk/presentation/booth_file.hpp"
#include "kiosk/presentation/main_menu.hpp"
#include "kiosk/presentation/snowfall.hpp"
#include "kiosk/presentation/warm_boot_notice.hpp"
#include "pc/board.hpp"

EM_JS(void, kiosk_preview_frame, (const std::uint32_t* pixels, int width, int height), {
  Module.onFrame(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width, height);
});

namespace {

// Far more virtual time than the way to any screen takes.
constexpr double kLimitSeconds = 600;

void AppendJson(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static const char* kHex = "0123456789abcdef";
      out += "\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

// A copy the page reads and frees.
char* Handed(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

}  // namespace

extern "C" {

// {"faults":[{"line":L,"column":C,"message":"..."}...],"screens":["MainMenu",...]}, with or
// without the special characters' glyph file.
EMSCRIPTEN_KEEPALIVE char* booth_check(const char* text, int specials) {
  const presentation::BoothReading reading = presentation::ReadBoothFile(text, specials != 0);
  std::string out = "{\"faults\":[";
  for (std::size_t i = 0; i < reading.faults.size(); ++i) {
    const presentation::BoothFault& fault = reading.faults[i];
    if (i > 0) out += ',';
    out += "{\"line\":" + std::to_string(fault.line) +
           ",\"column\":" + std::to_string(fault.column) + ",\"message\":";
    AppendJson(out, fault.message);
    out += '}';
  }
  out += "],\"screens\":[";
  for (std::size_t i = 0; i < reading.booth.screens.size(); ++i) {
    if (i > 0) out += ',';
    AppendJson(out, reading.booth.screens[i].name);
  }
  out += "]}";
  return Handed(out);
}

EMSCRIPTEN_KEEPALIVE char* booth_export() {
  return Handed(presentation::WriteBoothFile(presentation::BuiltInBooth()));
}

// The kiosk on the files of folder, at that time of day, typed to the screen of that name
// (the main menu when there is none); 1 once its frame has gone to the page.
EMSCRIPTEN_KEEPALIVE int booth_preview(const char* folder, const char* screen, int hour, int minute,
                                       int second) {
  // The keys as the kiosk will take them: the file's tree when it reads without a fault.
  const auto reading = app::ReadBoothFileIn(folder);
  presentation::UseBuiltInBooth();
  if (reading && reading->faults.empty()) presentation::UseBooth(reading->booth);
  const presentation::Booth& booth = presentation::CurrentBooth();
  const int target = presentation::FindScreen(booth, screen);
  const std::string name = target < 0 ? booth.screens[0].name : std::string(screen);

  hosts::HeadlessOptions options;
  options.directory = folder;
  options.startTime = {static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute),
                       static_cast<std::uint8_t>(second), 0};
  options.script = target < 0 ? std::vector<std::string>{} : presentation::KeysTo(booth, target);
  // Then back to the main menu and out: a page's hold cut short, a menu left, Esc.
  options.script.insert(options.script.end(), {"Esc", "Esc"});
  options.limitSeconds = kLimitSeconds;
  options.keepRecords = false;
  hosts::HeadlessHost host(options);
  std::string onView;
  bool shown = false;
  host.onEvent = [&](const events::Event& event) {
    if (const auto* s = std::get_if<events::ScreenShown>(&event)) onView = s->name;
    if (shown || onView != name || !std::holds_alternative<events::KeyWaitBegins>(event)) return;
    const hosts::Frame frame = host.Capture();
    kiosk_preview_frame(frame.pixels.data(), frame.width, frame.height);
    shown = true;
  };
  pc::PowerOn(host);
  app::PassBoothFile(folder);
  presentation::RunKiosk();
  // What the program's end would give back, so that the next preview starts afresh.
  keyboard::SetAllowPause(1);
  keyboard::SetAllowCtrlAltDel(1);
  presentation::ReleaseFlakes();
  presentation::ResetWarmBootNotice();
  return shown ? 1 : 0;
}

}  // extern "C"
