#pragma once
#include <curl/curl.h>

#include <string>

namespace game {

// libcurl's functions, opened on the first cloud request rather than at start-up (libcurl and the TLS,
// HTTP/2, SSH and LDAP libraries it brings are most of what the loader would map before `main`).
struct CurlCalls {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_url) url;
    decltype(&::curl_url_set) url_set;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_free) free;
};

// The table, loaded and initialised once; nullptr when libcurl cannot be opened, and `why` says why.
const CurlCalls* curlCalls(std::string* why = nullptr);

}  // namespace game
