#include "engine/services/CurlHttpClient.h"

// Design notes
// - One worker thread drives a curl multi handle; get() hands requests over through a locked list
//   and wakes the worker with curl_multi_wakeup, and so does the destructor, so nothing waits for a
//   poll time-out or a progress callback to notice a stop.
// - Each transfer owns its easy handle, its header list and the response being filled in. The
//   callbacks of libcurl write only into that transfer, on the worker thread.
// - The pending count is shared with the posted tasks, which may outlive the client.

#include "engine/core/Log.h"

#include <atomic>
#include <curl/curl.h>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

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

struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpClient::Callback onDone;
    std::string url;
    HttpResponse response;
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        curl_slist_free_all(headerList);
        curl_easy_cleanup(easy);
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

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlHttpClient::Worker {
    MainThreadQueue& queue;
    HttpOptions options;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;  // guarded by mutex
    bool stopping = false;                           // guarded by mutex
    std::shared_ptr<std::atomic<int>> pending = std::make_shared<std::atomic<int>>(0);
    std::map<CURL*, std::unique_ptr<Transfer>> running;  // worker thread only
    std::thread thread;

    Worker(MainThreadQueue& q, HttpOptions o) : queue(q), options(std::move(o)) {
        initCurlOnce();
        multi = curl_multi_init();
        thread = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& [easy, transfer] : running)
            curl_multi_remove_handle(multi, easy);
        running.clear();
        curl_multi_cleanup(multi);
    }

    void configure(Transfer& t) const {
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeout.count()));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(options.totalTimeout.count()));
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_USERAGENT, options.userAgent.c_str());
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    }

    void start(std::unique_ptr<Transfer> t) {
        t->easy = curl_easy_init();
        configure(*t);
        CURL* easy = t->easy;
        running.emplace(easy, std::move(t));
        curl_multi_add_handle(multi, easy);
    }

    void finish(CURL* easy, CURLcode result) {
        auto node = running.extract(easy);
        curl_multi_remove_handle(multi, easy);
        Transfer& t = *node.mapped();
        HttpResponse& response = t.response;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = int(status);
        if (t.bodyTooLarge)
            response.error = "the answer is larger than " + std::to_string(maxBodyBytes >> 20) + " MiB";
        else if (result != CURLE_OK)
            response.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(result);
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
            curl_multi_perform(multi, &stillRunning);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

CurlHttpClient::CurlHttpClient(MainThreadQueue& queue, HttpOptions options)
    : worker_(std::make_unique<Worker>(queue, std::move(options))) {}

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
        t->headerList = curl_slist_append(t->headerList, (header.name + ": " + header.value).c_str());
    }
    worker_->pending->fetch_add(1);
    {
        std::lock_guard lock(worker_->mutex);
        worker_->incoming.push_back(std::move(t));
    }
    curl_multi_wakeup(worker_->multi);
}

int CurlHttpClient::pending() const {
    return worker_->pending->load();
}

}  // namespace engine
