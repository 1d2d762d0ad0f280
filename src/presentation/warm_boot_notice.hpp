// What a visitor gets for Ctrl+Alt+Del: a notice over the snow box while the main menu waits
// for its key, two beeps at any other moment.
#pragma once

namespace presentation {

void WarmBootNotice();

}  // namespace presentation
