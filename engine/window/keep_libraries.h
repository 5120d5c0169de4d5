#pragma once

namespace hm {

// Keeps every shared library that is loaded now in memory until the process ends.
//
// SDL loads the GL driver (libEGL, Mesa's driver and LLVM) when a window opens and unloads it when
// the last window closes. The driver keeps a few blocks until exit; once its code is unloaded,
// LeakSanitizer can no longer name the module those blocks came from, so the suppressions for system
// libraries stop matching. Pinned libraries stay mapped and their frames keep their names, whatever
// the unwinder records.
void keepLoadedLibraries();

}  // namespace hm
