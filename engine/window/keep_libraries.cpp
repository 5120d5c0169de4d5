#include "engine/window/keep_libraries.h"

#include <dlfcn.h>
#include <link.h>

namespace hm {

void keepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // The main program has no name and the vDSO is no file; dlopen answers none for both.
            if (info->dlpi_name && info->dlpi_name[0] == '/') {
                // RTLD_NOLOAD only adds the no-delete mark to a library that is already there; the
                // handle is never closed, on purpose.
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace hm
