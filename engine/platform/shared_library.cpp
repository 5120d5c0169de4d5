/*
 * Tries library names in order until one loads, then looks up symbols in it, keeping the loader's
 * error text for the caller.
 */
#include "engine/platform/shared_library.h"

#include <dlfcn.h>

namespace hm::platform {

SharedLibrary SharedLibrary::open(std::initializer_list<const char*> names) {
    SharedLibrary library;
    for (const char* name : names) {
        library.handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (library.handle_) return library;
        const char* why = dlerror();
        library.error_ = why ? why : std::string(name) + " could not be opened";
    }
    return library;
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    // Clears any older error, so that the text read after a failed lookup belongs to this name.
    dlerror();
    void* found = dlsym(handle_, name);
    if (!found) {
        const char* why = dlerror();
        error_ = why ? why : std::string(name) + " is missing";
    }
    return found;
}

}  // namespace hm::platform
