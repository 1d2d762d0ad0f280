// kiosk in a browser: the presentation on the web host. The page picks the pictures and the
// settings (see hosts/web/web_host.hpp).
#include "hosts/web/web_host.hpp"
#include "kiosk/presentation/main_menu.hpp"
#include "pc/board.hpp"
#include "pc/dos/dos.hpp"

int main() {
  static hosts::WebHost host;
  pc::PowerOn(host);
  pc::dos::Terminate(presentation::RunKiosk());
}
