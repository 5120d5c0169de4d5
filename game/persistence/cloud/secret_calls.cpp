/*
 * Binds the libsecret and GLib functions into one static table on the first call and hands out its
 * address, or nullptr if anything is missing.
 */
#include "game/persistence/cloud/secret_calls.h"

#include "engine/core/log.h"
#include "engine/platform/shared_library.h"

namespace game {

namespace {

const SecretCalls* load(SecretCalls& c) {
    auto library = hm::platform::SharedLibrary::open({"libsecret-1.so.0", "libsecret-1.so"});
    // GLib's two come through libsecret's handle, which reaches the libraries it depends on.
    bool ok = library.valid() && library.bind(c.service_get_sync, "secret_service_get_sync") &&
              library.bind(c.service_load_collections_sync, "secret_service_load_collections_sync") &&
              library.bind(c.password_store_sync, "secret_password_store_sync") &&
              library.bind(c.password_lookup_sync, "secret_password_lookup_sync") &&
              library.bind(c.password_clear_sync, "secret_password_clear_sync") &&
              library.bind(c.password_free, "secret_password_free") && library.bind(c.error_free, "g_error_free") &&
              library.bind(c.object_unref, "g_object_unref");
    // A partly filled table is never handed out: one missing function makes the result nullptr.
    if (ok) return &c;
    hm::log::warning("cloud: the Secret Service cannot be used, libsecret could not be loaded (" + library.error() + ")");
    return nullptr;
}

}  // namespace

const SecretCalls* secretCalls() {
    // `calls` is the storage that `load` fills, and `loaded` remembers the verdict, so a failed
    // load is neither repeated nor logged again.
    static SecretCalls calls{};
    static const SecretCalls* loaded = load(calls);
    return loaded;
}

}  // namespace game
