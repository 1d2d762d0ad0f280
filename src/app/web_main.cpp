// kiosk in a browser: the presentation on the web host. The page picks the pictures and the
// settings (see platform/host/web/web_host.hpp).
#include "platform/dos.hpp"
#include "platform/host/web/web_host.hpp"
#include "platform/machine.hpp"
#include "presentation/main_menu.hpp"

int main() {
  static platform::WebHost host;
  platform::PowerOn(host);
  platform::dos::Terminate(presentation::RunKiosk());
}
