#pragma once
#include <libsecret/secret.h>

namespace game {

// libsecret's functions (and the two of GLib it needs), opened the first time the credential store
// looks for the Secret Service rather than at start-up.
struct SecretCalls {
    decltype(&::secret_service_get_sync) service_get_sync;
    decltype(&::secret_service_load_collections_sync) service_load_collections_sync;
    decltype(&::secret_password_store_sync) password_store_sync;
    decltype(&::secret_password_lookup_sync) password_lookup_sync;
    decltype(&::secret_password_clear_sync) password_clear_sync;
    decltype(&::secret_password_free) password_free;
    decltype(&::g_error_free) error_free;
    decltype(&::g_object_unref) object_unref;
};

// The table, loaded once; nullptr when libsecret cannot be opened (the password then goes to the
// owner-only file, as it does on a desktop without the Secret Service).
const SecretCalls* secretCalls();

}  // namespace game
