#pragma once

#include "core/editor_buffer.h"

namespace quillfen {

// About how many more bytes this process can allocate now: the least of the
// memory the system says is available (free swap included) and what is left
// of the address space and data limits the process runs under
// (`ulimit -v`, `ulimit -d`).
Pos MemoryRoom();

}  // namespace quillfen
