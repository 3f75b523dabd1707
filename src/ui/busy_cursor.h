#pragma once

namespace quillfen {

// Shows the busy cursor over the program's windows until the event loop
// next runs: while the command at hand works, but no longer than until a
// window it opens starts waiting for the user, nor after it has finished.
// Calls before the loop runs again add nothing.
void BusyUntilIdle();

}  // namespace quillfen
