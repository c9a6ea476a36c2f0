// The graphics driver's figure for video memory, asked of the current GL context.
#pragma once

namespace engine {

// MB of video memory from the first driver query that answers (the renderer query of Mesa's
// GLX_MESA_query_renderer, then the NVX and ATI memory-info extensions); -1 when none does.
int QueryVideoMemoryMB();

}  // namespace engine
