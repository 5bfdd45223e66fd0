#include "engine/services/CurlHttpClient.h"

// Design notes
// - libcurl is not linked: it brings a dozen libraries with it (two TLS stacks, Kerberos, LDAP,
//   SSH, ...) that would all load before main() and take milliseconds and megabytes from every
//   start, most of which make no request at all. The worker, created by the first request, loads
//   it with dlopen and reaches it through a table of its functions (CurlApi).
// - One worker thread drives a curl multi handle; get() hands requests over through a locked list
//   and wakes the worker with curl_multi_wakeup, and so does the destructor, so nothing waits for a
//   poll time-out or a progress callback to notice a stop. Requests made while the worker is still
//   loading libcurl wait in the list; when it cannot be loaded, they and every later one fail.
// - Each transfer owns its easy handle, its header list and the response being filled in. The
//   callbacks of libcurl write only into that transfer, on the worker thread.
// - The pending count is shared with the posted tasks, which may outlive the client.

#include "engine/core/Log.h"

#include <atomic>
#include <curl/curl.h>
#include <deque>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t maxBodyBytes = 16u << 20;

// The address as it may appear in the log: without query, fragment or user information.
std::string loggableUrl(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    std::size_t scheme = url.find("://");
    std::size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    std::size_t at = url.find('@', hostStart);
    if (at != std::string_view::npos && at < url.find('/', hostStart))
        return std::string(url.substr(0, hostStart)) + std::string(url.substr(at + 1));
    return std::string(url);
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The libcurl functions the client calls, looked up in the library loaded at run time.
struct CurlApi {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

struct Transfer {
    const CurlApi* api = nullptr;  // set when the worker starts the transfer
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::vector<std::string> headerLines;  // "Name: value", checked
    HttpClient::Callback onDone;
    std::string url;
    HttpResponse response;
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (!api) return;
        api->slist_free_all(headerList);
        api->easy_cleanup(easy);
    }
};

// One header line; a status line starts a new answer (after a redirect or a 100 Continue).
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        transfer->response.headers.clear();
        std::size_t code = line.find(' ');
        std::size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
        transfer->response.reason =
            reason == std::string_view::npos ? "" : std::string(trim(line.substr(reason + 1)));
    } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        transfer->response.headers.add(std::string(trim(line.substr(0, colon))),
                                       std::string(trim(line.substr(colon + 1))));
    }
    return size * count;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->response.body.size() + size * count > maxBodyBytes) {
        transfer->bodyTooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer->response.body.append(data, size * count);
    return size * count;
}

// Loads libcurl from `library` (it stays loaded); false, with the reason in `error`, when the library
// or one of the functions is missing.
bool loadCurl(const std::string& library, CurlApi& api, std::string& error) {
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = why ? why : library + " cannot be opened";
        return false;
    }
    auto bind = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
        if (!function && error.empty()) error = library + " has no " + name;
    };
    bind(api.global_init, "curl_global_init");
    bind(api.easy_init, "curl_easy_init");
    bind(api.easy_setopt, "curl_easy_setopt");
    bind(api.easy_getinfo, "curl_easy_getinfo");
    bind(api.easy_strerror, "curl_easy_strerror");
    bind(api.easy_cleanup, "curl_easy_cleanup");
    bind(api.multi_init, "curl_multi_init");
    bind(api.multi_add_handle, "curl_multi_add_handle");
    bind(api.multi_remove_handle, "curl_multi_remove_handle");
    bind(api.multi_perform, "curl_multi_perform");
    bind(api.multi_info_read, "curl_multi_info_read");
    bind(api.multi_poll, "curl_multi_poll");
    bind(api.multi_wakeup, "curl_multi_wakeup");
    bind(api.multi_cleanup, "curl_multi_cleanup");
    bind(api.slist_append, "curl_slist_append");
    bind(api.slist_free_all, "curl_slist_free_all");
    if (!error.empty()) return false;
    static std::once_flag once;
    std::call_once(once, [&] { api.global_init(CURL_GLOBAL_DEFAULT); });
    return true;
}

}  // namespace

struct CurlHttpClient::Worker {
    MainThreadQueue& queue;
    HttpOptions options;
    std::shared_ptr<std::atomic<int>> pending;
    CurlApi api{};
    std::mutex mutex;
    CURLM* multi = nullptr;                              // guarded by mutex; null until libcurl is loaded
    std::string unavailable;                             // guarded by mutex; why libcurl could not be loaded
    std::deque<std::unique_ptr<Transfer>> incoming;      // guarded by mutex
    bool stopping = false;                               // guarded by mutex
    std::map<CURL*, std::unique_ptr<Transfer>> running;  // worker thread only
    std::thread thread;

    Worker(MainThreadQueue& q, HttpOptions o, std::shared_ptr<std::atomic<int>> count, std::string library)
        : queue(q), options(std::move(o)), pending(std::move(count)) {
        thread = std::thread([this, library = std::move(library)] {
            if (open(library)) run();
        });
    }

    ~Worker() {
        CURLM* wake = nullptr;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            wake = multi;
        }
        if (wake) api.multi_wakeup(wake);
        thread.join();
        for (auto& [easy, transfer] : running)
            api.multi_remove_handle(multi, easy);
        running.clear();
        incoming.clear();
        if (multi) api.multi_cleanup(multi);
    }

    // Loads libcurl and makes the multi handle; without libcurl, fails what is waiting.
    bool open(const std::string& library) {
        std::string error;
        const bool loaded = loadCurl(library, api, error);
        std::deque<std::unique_ptr<Transfer>> waiting;
        {
            std::lock_guard lock(mutex);
            if (loaded) {
                multi = api.multi_init();
                return true;
            }
            unavailable = "libcurl cannot be loaded (" + error + ")";
            waiting.swap(incoming);
        }
        log("HTTP: ", unavailable, "; requests fail");
        for (auto& t : waiting)
            fail(std::move(t));
        return false;
    }

    // Main thread or worker: ends a request that never reached libcurl.
    void fail(std::unique_ptr<Transfer> t) {
        t->response.error = unavailable;
        deliver(*t);
    }

    void deliver(Transfer& t) {
        HttpResponse& response = t.response;
        if (!response.error.empty()) {
            response.status = 0;
            log("HTTP: GET ", loggableUrl(t.url), " failed: ", response.error);
        } else {
            log("HTTP: GET ", loggableUrl(t.url), " -> ", response.status, " (", response.body.size(),
                " bytes)");
        }
        queue.post([onDone = std::move(t.onDone), answer = std::move(response), count = pending] {
            count->fetch_sub(1);
            if (onDone) onDone(answer);
        });
    }

    // Hands a request to the worker (or fails it at once when libcurl could not be loaded).
    void add(std::unique_ptr<Transfer> t) {
        CURLM* wake = nullptr;
        {
            std::lock_guard lock(mutex);
            if (unavailable.empty()) {
                incoming.push_back(std::move(t));
                wake = multi;
            }
        }
        if (t)
            fail(std::move(t));
        else if (wake)
            api.multi_wakeup(wake);
    }

    void configure(Transfer& t) const {
        CURL* e = t.easy;
        auto set = api.easy_setopt;
        set(e, CURLOPT_URL, t.url.c_str());
        set(e, CURLOPT_PROTOCOLS_STR, "http,https");
        set(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(e, CURLOPT_FOLLOWLOCATION, 1L);
        set(e, CURLOPT_MAXREDIRS, 10L);
        set(e, CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeout.count()));
        set(e, CURLOPT_TIMEOUT_MS, long(options.totalTimeout.count()));
        set(e, CURLOPT_NOSIGNAL, 1L);
        set(e, CURLOPT_USERAGENT, options.userAgent.c_str());
        set(e, CURLOPT_ACCEPT_ENCODING, "");
        set(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        set(e, CURLOPT_HEADERFUNCTION, onHeader);
        set(e, CURLOPT_HEADERDATA, &t);
        set(e, CURLOPT_WRITEFUNCTION, onBody);
        set(e, CURLOPT_WRITEDATA, &t);
        set(e, CURLOPT_HTTPHEADER, t.headerList);
    }

    void start(std::unique_ptr<Transfer> t) {
        t->api = &api;
        t->easy = api.easy_init();
        for (const std::string& line : t->headerLines)
            t->headerList = api.slist_append(t->headerList, line.c_str());
        configure(*t);
        CURL* easy = t->easy;
        running.emplace(easy, std::move(t));
        api.multi_add_handle(multi, easy);
    }

    void finish(CURL* easy, CURLcode result) {
        auto node = running.extract(easy);
        api.multi_remove_handle(multi, easy);
        Transfer& t = *node.mapped();
        HttpResponse& response = t.response;
        long status = 0;
        api.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = int(status);
        if (t.bodyTooLarge)
            response.error = "the answer is larger than " + std::to_string(maxBodyBytes >> 20) + " MiB";
        else if (result != CURLE_OK)
            response.error = t.errorBuffer[0] ? t.errorBuffer : api.easy_strerror(result);
        deliver(t);
    }

    void run() {
        while (true) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) return;
                fresh.swap(incoming);
            }
            for (auto& t : fresh)
                start(std::move(t));
            int stillRunning = 0;
            api.multi_perform(multi, &stillRunning);
            int left = 0;
            while (CURLMsg* message = api.multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
            api.multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

CurlHttpClient::CurlHttpClient(MainThreadQueue& queue, HttpOptions options, std::string library)
    : queue_(queue), options_(std::move(options)), library_(std::move(library)) {}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::get(HttpRequest request, Callback onDone) {
    auto t = std::make_unique<Transfer>();
    t->url = std::move(request.url);
    t->onDone = std::move(onDone);
    for (const auto& header : request.headers) {
        if (hasLineBreak(header.name) || hasLineBreak(header.value) || header.name.empty() ||
            header.name.find(':') != std::string::npos) {
            log("HTTP: dropped a malformed request header for ", loggableUrl(t->url));
            continue;
        }
        t->headerLines.push_back(header.name + ": " + header.value);
    }
    pending_->fetch_add(1);
    if (!worker_) worker_ = std::make_unique<Worker>(queue_, options_, pending_, library_);
    worker_->add(std::move(t));
}

int CurlHttpClient::pending() const {
    return pending_->load();
}

}  // namespace engine
