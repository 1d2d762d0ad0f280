// kiosk in a browser: the presentation on the web host. The page picks the pictures and the
// settings (see hosts/web/web_host.hpp).
#include "app/booth_texts.hpp"
#include "app/guide_texts.hpp"
#include "hosts/web/web_host.hpp"
#include "kiosk/presentation/booth_file.hpp"
#include "kiosk/presentation/main_menu.hpp"
#include "pc/board.hpp"
#include "pc/dos/dos.hpp"

int main() {
  static hosts::WebHost host(app::ProgramGuideTexts());
  pc::PowerOn(host);
  // The page fetches files as they are opened: the texts file, looked for here in the folder,
  // is made to be there first (and the folder chosen).
  host.Opening(presentation::BoothFileName);
  app::PassBoothFile(pc::dos::CurrentDirectory());
  pc::dos::Terminate(presentation::RunKiosk());
}
