/*
 * Fills a table of libcurl function pointers from the shared library and starts libcurl, once per
 * process. The outcome, good or bad, is kept in a static, so later calls to `curlCalls` only read
 * it.
 */
#include "game/persistence/cloud/curl_calls.h"

#include "engine/platform/shared_library.h"

namespace game {

namespace {

struct Loaded {
    CurlCalls calls{};
    bool ok = false;
    std::string why;
};

Loaded load() {
    Loaded loaded;
    auto library = hm::platform::SharedLibrary::open({"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"});
    CurlCalls& c = loaded.calls;
    // The chain stops at the first function that cannot be bound, so `ok` means the whole table is
    // filled.
    loaded.ok = library.valid() && library.bind(c.global_init, "curl_global_init") &&
                library.bind(c.easy_init, "curl_easy_init") && library.bind(c.easy_setopt, "curl_easy_setopt") &&
                library.bind(c.easy_perform, "curl_easy_perform") &&
                library.bind(c.easy_getinfo, "curl_easy_getinfo") &&
                library.bind(c.easy_cleanup, "curl_easy_cleanup") &&
                library.bind(c.easy_strerror, "curl_easy_strerror") &&
                library.bind(c.slist_append, "curl_slist_append") &&
                library.bind(c.slist_free_all, "curl_slist_free_all") && library.bind(c.url, "curl_url") &&
                library.bind(c.url_set, "curl_url_set") && library.bind(c.url_get, "curl_url_get") &&
                library.bind(c.url_cleanup, "curl_url_cleanup") && library.bind(c.free, "curl_free");
    if (!loaded.ok) {
        loaded.why = "libcurl could not be loaded (" + library.error() + ")";
        return loaded;
    }
    // libcurl's global start has to come before the first easy handle; doing it here ties it to
    // getting the table.
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.ok = false;
        loaded.why = "libcurl did not start";
    }
    return loaded;
}

}  // namespace

const CurlCalls* curlCalls(std::string* why) {
    // The language runs this initialiser once even if several threads arrive together. A failure
    // is remembered too and is not tried again.
    static const Loaded loaded = load();
    if (!loaded.ok && why) *why = loaded.why;
    return loaded.ok ? &loaded.calls : nullptr;
}

}  // namespace game
