/*
 * Keeps save files in one folder on a WebDAV server. `signIn`, `read` and `write` each describe
 * their HTTP requests as a Request, and `perform` runs one at a time on a fresh curl handle and
 * collects a Response. `success` accepts 2xx answers and `failure` turns the rest into a
 * CloudStatus, after the caller has dealt with the codes it expects, such as 404. Entity tags tie
 * reads to writes: the tag from one is handed to the next write, which goes through only if the
 * file still matches it.
 */
#include "game/persistence/cloud/webdav_backend.h"

#include <algorithm>
#include <memory>

#include "game/persistence/cloud/curl_calls.h"

namespace game {

namespace {

// `code` stays 0 when no HTTP answer came, so it means something only if `error` is CURLE_OK.
struct Response {
    CURLcode error = CURLE_OK;
    std::string unavailable;  // why libcurl could not be used at all
    long code = 0;
    std::string body;
    std::string etag;
};

// `upload` is borrowed and must outlive `perform`. If it is set, `textBody` is ignored.
struct Request {
    const char* method = "GET";
    std::string url;
    std::vector<std::string> headers;
    const std::vector<uint8_t>* upload = nullptr;
    std::string textBody;
    bool noBody = false;
};

// libcurl may deliver a body in several pieces, so each is appended. Returning a count other than
// the one received would abort the transfer.
size_t collectBody(char* data, size_t size, size_t count, void* user) {
    static_cast<Response*>(user)->body.append(data, size * count);
    return size * count;
}

// Called once per header line, which is not null-terminated. The name is compared in lower case
// because header names ignore case. For `ETag: "a1"` followed by CR LF the stored value is `"a1"`,
// quotes included, ready to be sent back in If-Match.
size_t collectHeader(char* data, size_t size, size_t count, void* user) {
    std::string_view line(data, size * count);
    constexpr std::string_view kName = "etag:";
    if (line.size() > kName.size()) {
        std::string lower(line.substr(0, kName.size()));
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == kName) {
            std::string_view value = line.substr(kName.size());
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.remove_suffix(1);
            static_cast<Response*>(user)->etag = std::string(value);
        }
    }
    return size * count;
}

// The smaller of the time to the deadline and the limit of a single request: 3000 ms left with a
// limit of 8000 gives 3000. It is zero or negative once the deadline has passed.
long millisecondsLeft(CloudDeadline deadline, std::chrono::milliseconds limit) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<long>(std::min(left, limit).count());
}

// A nonzero return makes libcurl abort the transfer, which is how a cancel reaches a request
// already running.
int abortWhenCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
}

// Holds references only, so it must not outlive the backend whose members it points at.
struct Session {
    const std::string& user;
    const std::string& password;
    std::chrono::milliseconds limit;
    const std::atomic<bool>& cancelled;
};

Response perform(const Request& request, const Session& session, CloudDeadline deadline) {
    const std::string& user = session.user;
    const std::string& password = session.password;
    const std::atomic<bool>& cancelled = session.cancelled;
    Response response;
    long timeout = millisecondsLeft(deadline, session.limit);
    // This check must come before the timeout is set, because libcurl reads a timeout of 0 as no
    // limit at all.
    if (timeout <= 0) {
        response.error = CURLE_OPERATION_TIMEDOUT;
        return response;
    }
    const CurlCalls* calls = curlCalls(&response.unavailable);
    if (!calls) {
        response.error = CURLE_FAILED_INIT;
        return response;
    }
    const CurlCalls& lib = *calls;
    std::unique_ptr<CURL, decltype(lib.easy_cleanup)> curl(lib.easy_init(), lib.easy_cleanup);
    if (!curl) {
        response.error = CURLE_FAILED_INIT;
        return response;
    }
    CURL* c = curl.get();
    lib.easy_setopt(c, CURLOPT_URL, request.url.c_str());
    // Replaces only the method word. The body options below would otherwise make the request a
    // POST; this way the same path serves PUT and PROPFIND.
    lib.easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method);
    lib.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed; its 3xx code fails `success` and is reported as a server error.
    lib.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    lib.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which do not suit a program with several
    // threads.
    lib.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                     std::min(timeout, static_cast<long>(WebDavBackend::kConnectTimeout.count())));
    lib.easy_setopt(c, CURLOPT_TIMEOUT_MS, timeout);
    lib.easy_setopt(c, CURLOPT_USERNAME, user.c_str());
    lib.easy_setopt(c, CURLOPT_PASSWORD, password.c_str());
    lib.easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST));
    lib.easy_setopt(c, CURLOPT_WRITEFUNCTION, collectBody);
    lib.easy_setopt(c, CURLOPT_WRITEDATA, &response);
    lib.easy_setopt(c, CURLOPT_HEADERFUNCTION, collectHeader);
    lib.easy_setopt(c, CURLOPT_HEADERDATA, &response);
    if (request.noBody) lib.easy_setopt(c, CURLOPT_NOBODY, 1L);
    // libcurl calls the progress function only while NOPROGRESS is 0, so cancelling depends on
    // this line.
    lib.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, abortWhenCancelled);
    lib.easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancelled));

    std::unique_ptr<curl_slist, decltype(lib.slist_free_all)> headers(nullptr, lib.slist_free_all);
    // A header with nothing after the colon removes the one libcurl would add itself. Without
    // "Expect: 100-continue" an upload does not pause for the server's consent.
    curl_slist* list = lib.slist_append(nullptr, "Expect:");
    for (const std::string& header : request.headers) list = lib.slist_append(list, header.c_str());
    // libcurl does not copy the list, so `headers` must own it until the transfer is over.
    headers.reset(list);
    lib.easy_setopt(c, CURLOPT_HTTPHEADER, list);

    if (request.upload) {
        // The size is given because save bytes may contain zeros, at which libcurl would otherwise
        // stop. An empty vector may have a null `data()`, so "" stands in for it and the request
        // still carries an empty body.
        lib.easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.upload->size()));
        lib.easy_setopt(c, CURLOPT_POSTFIELDS, request.upload->empty() ? "" : reinterpret_cast<const char*>(request.upload->data()));
    } else if (!request.textBody.empty()) {
        lib.easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.textBody.size()));
        lib.easy_setopt(c, CURLOPT_POSTFIELDS, request.textBody.c_str());
    }
    response.error = lib.easy_perform(c);
    lib.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.code);
    return response;
}

// A transport failure or an answer that is not one of `expected`.
CloudResult failure(const Response& response, const char* what) {
    CloudResult result;
    std::string where = std::string(what) + ": ";
    // Checked first because `error` then holds only a general CURLE_FAILED_INIT, which says less
    // than the loader's own message.
    if (!response.unavailable.empty()) return {CloudStatus::Unreachable, where + response.unavailable};
    auto text = [&](CURLcode error) -> std::string {
        const CurlCalls* lib = curlCalls();
        return lib ? lib->easy_strerror(error) : "libcurl error " + std::to_string(error);
    };
    switch (response.error) {
        case CURLE_OK:
            break;
        case CURLE_OPERATION_TIMEDOUT:
            return {CloudStatus::TimedOut, where + "no answer in time"};
        // TLS, certificate and protocol problems get their own status, apart from a server that
        // could not be reached.
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return {CloudStatus::Refused, where + text(response.error)};
        default:
            return {CloudStatus::Unreachable, where + text(response.error)};
    }
    if (response.code == 401 || response.code == 403) return {CloudStatus::Unauthorized, where + "wrong user or password (" + std::to_string(response.code) + ")"};
    // 412 is the server's answer when the If-Match or If-None-Match condition sent by `write` does
    // not hold.
    if (response.code == 412) return {CloudStatus::Conflict, where + "changed since it was read"};
    return {CloudStatus::ServerError, where + "server answered " + std::to_string(response.code)};
}

bool success(const Response& response) {
    return response.error == CURLE_OK && response.code >= 200 && response.code < 300;
}

constexpr const char* kPropfindBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><propfind xmlns=\"DAV:\"><prop><resourcetype/></prop></propfind>";

}  // namespace

const char* cloudStatusName(CloudStatus status) {
    switch (status) {
        case CloudStatus::Ok: return "ok";
        case CloudStatus::Unauthorized: return "unauthorized";
        case CloudStatus::Conflict: return "conflict";
        case CloudStatus::Unreachable: return "unreachable";
        case CloudStatus::TimedOut: return "timed-out";
        case CloudStatus::Refused: return "refused";
        case CloudStatus::ServerError: return "server-error";
    }
    // Reached only by a value outside the enumerators.
    return "server-error";
}

bool cloudAddressAllowed(const std::string& address, std::string& why) {
    std::string unavailable;
    const CurlCalls* lib = curlCalls(&unavailable);
    if (!lib) {
        why = unavailable;
        return false;
    }
    std::unique_ptr<CURLU, decltype(lib->url_cleanup)> url(lib->url(), lib->url_cleanup);
    if (!url || lib->url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) {
        why = "not a web address";
        return false;
    }
    // A part the address lacks comes back as an empty string. The text belongs to libcurl and is
    // released with its own `free`, which accepts null.
    auto part = [&](CURLUPart which) {
        char* text = nullptr;
        std::string value;
        if (lib->url_get(url.get(), which, &text, 0) == CURLUE_OK && text) value = text;
        lib->free(text);
        return value;
    };
    if (!part(CURLUPART_USER).empty() || !part(CURLUPART_PASSWORD).empty()) {
        why = "the address must not hold a user or password";
        return false;
    }
    std::string scheme = part(CURLUPART_SCHEME);
    if (scheme == "https") return true;
    if (scheme != "http") {
        why = "only https (or http to this machine) is allowed";
        return false;
    }
    std::string host = part(CURLUPART_HOST);
    bool loopback = host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
    if (!loopback) why = "plain http is allowed only to this machine; use https";
    return loopback;
}

WebDavBackend::WebDavBackend(std::string address, std::string user, std::string password)
    : folder_(std::move(address)), user_(std::move(user)), password_(std::move(password)) {
    if (folder_.empty() || folder_.back() != '/') folder_ += '/';
    folder_ += kFolder;
}

// Looks for the folder and creates it when the server answers 404. The PROPFIND body is not
// parsed; its 2xx code is enough. Both requests share one deadline, so a slow first leaves less
// time for the second.
CloudResult WebDavBackend::signIn(CloudDeadline deadline) {
    Request find;
    find.method = "PROPFIND";
    find.url = folder_;
    find.headers = {"Depth: 0", "Content-Type: application/xml; charset=utf-8"};
    find.textBody = kPropfindBody;
    Response found = perform(find, Session{user_, password_, requestTimeout, cancelled_}, deadline);
    if (success(found)) return {};
    if (found.error != CURLE_OK || found.code != 404) return failure(found, "sign in");
    Request make;
    make.method = "MKCOL";
    make.url = folder_;
    Response made = perform(make, Session{user_, password_, requestTimeout, cancelled_}, deadline);
    // 405: someone made it between the two requests.
    if (success(made) || (made.error == CURLE_OK && made.code == 405)) return {};
    return failure(made, "make folder");
}

CloudResult WebDavBackend::read(const std::string& name, CloudFile& out, CloudDeadline deadline) {
    Request get;
    get.url = folder_ + name;
    Response got = perform(get, Session{user_, password_, requestTimeout, cancelled_}, deadline);
    // Reset before the checks, so a failed read leaves no older contents in `out`. A 404 is a
    // success with `exists` false, which is how a first sync looks.
    out = CloudFile{};
    if (got.error == CURLE_OK && got.code == 404) return {};
    if (!success(got)) return failure(got, "read");
    out.exists = true;
    out.bytes.assign(got.body.begin(), got.body.end());
    out.etag = got.etag;
    return {};
}

// `etag` says what the write expects to replace: empty for no file, "*" for any existing file,
// otherwise that exact version. `newEtag` stays empty on failure, or when the server's answer
// carries no tag.
CloudResult WebDavBackend::write(const std::string& name, const std::vector<uint8_t>& bytes, const std::string& etag,
                                 std::string& newEtag, CloudDeadline deadline) {
    newEtag.clear();
    // Some servers ignore If-Match; asking for the current tag first finds the conflict there too.
    Request head;
    head.method = "HEAD";
    head.url = folder_ + name;
    head.noBody = true;
    Response current = perform(head, Session{user_, password_, requestTimeout, cancelled_}, deadline);
    if (current.error != CURLE_OK || (current.code != 404 && !success(current))) return failure(current, "write");
    bool exists = current.code != 404;
    // The first test compares presence: an empty tag with a file there, or a tag with a 404, is a
    // conflict. The second compares versions: `"a1"` against `"b2"` conflicts, while "*" passes
    // for any file that exists.
    if (exists != !etag.empty() || (exists && etag != "*" && current.etag != etag))
        return {CloudStatus::Conflict, "write: changed since it was read"};

    Request put;
    put.method = "PUT";
    put.url = folder_ + name;
    // The condition is sent again with the PUT because the file can change after the HEAD; a
    // server that honours it then answers 412, which `failure` reports as a conflict.
    put.headers = {"Content-Type: application/octet-stream", etag.empty() ? "If-None-Match: *" : "If-Match: " + etag};
    put.upload = &bytes;
    Response written = perform(put, Session{user_, password_, requestTimeout, cancelled_}, deadline);
    if (!success(written)) return failure(written, "write");
    newEtag = written.etag;
    return {};
}

}  // namespace game
