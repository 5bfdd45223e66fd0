// The libcurl client against a server of our own on 127.0.0.1.
#include "LoopbackHttpServer.h"
#include "engine/core/Log.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DateTimeText.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Route = test::LoopbackHttpServer::Route;

// A fixed moment, so the tests can compare both the header text and the parsed time with known
// values.
constexpr const char* serverDate = "Tue, 15 Nov 1994 08:12:31 GMT";

class CurlHttpClientTest : public ::testing::Test {
protected:
    CurlHttpClientTest() {
        // The six bytes of this body are the "(6 bytes)" that the log checks look for.
        server.route("/time", Route{200, "OK", {{"Date", serverDate}, {"X-Cat", "Tibble"}}, "tibble"});
        server.route("/old", Route{302, "Found", {{"Location", "/time"}}, ""});
        // Takes the request but never answers, so a request to it ends through a time-out or with
        // its client.
        server.route("/hang", Route{.hang = true});
    }

    // Runs frames (drain the queue, then a short sleep) until the predicate holds; returns the
    // number of frames. The limit only guards against a hang; the tests never rely on timings.
    template <class Predicate>
    int runFramesUntil(Predicate done) {
        int frames = 0;
        for (auto start = std::chrono::steady_clock::now();
             !done() && std::chrono::steady_clock::now() - start < 20s; ++frames) {
            // Callbacks run inside drain(), so without this loop no test would see an answer.
            queue.drain();
            std::this_thread::sleep_for(2ms);
        }
        return frames;
    }

    // Starts a request and runs frames until its callback has stored the answer. The result is
    // empty if the frame limit ran out first, so callers check has_value() before they read it.
    std::optional<HttpResponse> fetch(HttpClient& http, const std::string& url) {
        std::optional<HttpResponse> result;
        http.get({url, {}}, [&](const HttpResponse& r) { result = r; });
        runFramesUntil([&] { return result.has_value(); });
        return result;
    }

    test::LoopbackHttpServer server;
    // A fixture member, while the clients are locals of the tests: a client is gone before the
    // queue it posts to.
    MainThreadQueue queue;
    // Answers have ample time even on a loaded machine; a hanging server is given up on soon.
    HttpOptions ample{10s, 20s, "tibble-test"};
    // Differs from ample in the second limit alone, so that the hanging cases finish after half a
    // second.
    HttpOptions impatient{10s, 500ms, "tibble-test"};
};

TEST_F(CurlHttpClientTest, TheDateHeaderOfAnAnswerIsRead) {
    LogCapture log;
    CurlHttpClient http(queue, ample);
    auto response = fetch(http, server.url("/time"));
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->succeeded());
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->failureText(), "");
    EXPECT_EQ(response->body, "tibble");
    // Header names are found in any case: the server sends "Date", and "date" and "DATE" both find
    // it.
    EXPECT_EQ(response->headers.find("date"), serverDate);
    EXPECT_EQ(response->headers.find("DATE"), serverDate);
    EXPECT_EQ(response->headers.find("x-cat"), "Tibble");
    auto moment = parseHttpDate(response->headers.find("date").value_or(""));
    ASSERT_TRUE(moment.has_value());
    EXPECT_EQ(moment->toUniversalTime(), *DateTime::fromCivil(1994, 11, 15, 8, 12, 31, DateTimeKind::Utc));
    EXPECT_TRUE(log.contains("HTTP: GET " + server.url("/time") + " -> 200 (6 bytes)"));
    // A request stops counting as pending once its answer has been delivered.
    EXPECT_EQ(http.pending(), 0);
}

TEST_F(CurlHttpClientTest, RedirectsAreFollowedAndOnlyTheFinalHeadersKept) {
    CurlHttpClient http(queue, ample);
    auto response = fetch(http, server.url("/old"));
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->headers.find("Date"), serverDate);
    // Location was part of the 302 answer alone. Finding it here would mean that the headers of
    // both answers had been merged.
    EXPECT_FALSE(response->headers.find("Location").has_value());
}

struct Failure {
    const char* name;
    // A function and not a string, because the address depends on the server that the fixture
    // starts for the test.
    std::string (*url)(const test::LoopbackHttpServer&);
    // 0 means that no HTTP answer arrived. The reason is then in the response's error text.
    int status;
    // A fragment, because the full wording comes from libcurl and can differ between versions.
    // "onnect" matches both "Connect" and "connect".
    const char* textContains;
    bool hangs = false;  // the server never answers: the total time-out ends the request
};

// Names the case in test output.
void PrintTo(const Failure& c, std::ostream* out) {
    *out << c.name;
}

const Failure failures[] = {
    {"not_found", [](const auto& s) { return s.url("/missing"); }, 404, "HTTP 404 Not Found"},
    {"refused",
     [](const auto&) {
         // Nothing listens on this port, so the connection itself is refused.
         return "http://127.0.0.1:" + std::to_string(test::LoopbackHttpServer::closedPort()) + "/";
     },
     0, "onnect"},
    {"hanging_server", [](const auto& s) { return s.url("/hang"); }, 0, "timed out", true},
    {"other_protocol", [](const auto&) { return std::string("ftp://127.0.0.1/"); }, 0, "ftp"},
    {"malformed_address", [](const auto&) { return std::string("http://[::1"); }, 0, "URL"},
};

class CurlHttpClientFailureTest : public CurlHttpClientTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(CurlHttpClientFailureTest, EndsWithOneLogLineAndAFailureText) {
    const Failure& f = GetParam();
    LogCapture log;
    // The hanging case gets the short limit. The others keep the long one, so that a slow machine
    // does not turn them into time-outs.
    CurlHttpClient http(queue, f.hangs ? impatient : ample);
    const std::string url = f.url(server);
    auto response = fetch(http, url);
    ASSERT_TRUE(response.has_value());
    // Holds for the 404 as well: an answer did arrive, but its status makes it a failure.
    EXPECT_FALSE(response->succeeded());
    EXPECT_EQ(response->status, f.status);
    EXPECT_NE(response->failureText().find(f.textContains), std::string::npos) << response->failureText();
    // The log line has two forms: without an answer it gives the error text, and with one it gives
    // the status, as in "-> 404".
    std::string expectedLine = f.status == 0 ? "HTTP: GET " + url + " failed: " + response->error
                                             : "HTTP: GET " + url + " -> " + std::to_string(f.status);
    EXPECT_TRUE(log.contains(expectedLine)) << expectedLine;
    // One line per request, so a failure is not reported a second time by another part of the
    // client.
    EXPECT_EQ(log.lines().size(), 1u);
}

// The generator puts the case name into the test name, so a failing case shows up as "refused" and
// not as an index.
INSTANTIATE_TEST_SUITE_P(Failures, CurlHttpClientFailureTest, ::testing::ValuesIn(failures),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CurlHttpClientTest, WithoutLibcurlEveryRequestFailsWithAClearLogLine) {
    LogCapture log;
    // The last argument names the library to load. No such file exists, so loading fails as on a
    // machine without libcurl.
    CurlHttpClient http(queue, ample, "libcurl-not-installed.so.4");
    // Two requests, because the reason must be logged once in all, while each request still fails
    // with a line of its own.
    for (const char* path : {"/time", "/old"}) {
        auto response = fetch(http, server.url(path));
        ASSERT_TRUE(response.has_value());
        EXPECT_FALSE(response->succeeded());
        EXPECT_EQ(response->status, 0);
        EXPECT_NE(response->error.find("libcurl cannot be loaded (libcurl-not-installed.so.4"),
                  std::string::npos)
            << response->error;
        EXPECT_TRUE(log.contains("HTTP: GET " + server.url(path) + " failed: libcurl cannot be loaded"));
    }
    const auto lines = log.lines();
    // The line with the reason starts with "HTTP: libcurl", whereas the line of a request starts
    // with "HTTP: GET" and has the same words later on. Matching the start tells them apart.
    const auto saidWhy = [](const std::string& l) { return l.starts_with("HTTP: libcurl cannot be loaded ("); };
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), saidWhy), 1)
        << "said once, when the first request tried to load it";
    EXPECT_EQ(http.pending(), 0);
}

TEST_F(CurlHttpClientTest, TheMainLoopKeepsRunningWhileAServerHangs) {
    CurlHttpClient http(queue, impatient);
    std::optional<HttpResponse> result;
    std::thread::id callbackThread;
    http.get({server.url("/hang"), {}}, [&](const HttpResponse& r) {
        result = r;
        callbackThread = std::this_thread::get_id();
    });
    int framesTasksRan = 0;
    int frames = runFramesUntil([&] {
        // Posted each time the predicate is asked, which is before each drain, so the tasks that
        // ran keep pace with the frames.
        queue.post([&] { ++framesTasksRan; });  // other main-thread work of the frame
        return result.has_value();
    });
    ASSERT_TRUE(result.has_value());
    EXPECT_NE(result->error.find("timed out"), std::string::npos) << result->error;
    // The time-out is 500 ms and a frame sleeps for about 2 ms, so far more than 10 frames fit in.
    // A client that blocked the loop would leave only a few.
    EXPECT_GT(frames, 10) << "frames went on while the request was waiting";
    // One frame of slack between the two counts.
    EXPECT_GE(framesTasksRan, frames - 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id())
        << "callbacks run on the thread that drains the queue";
}

TEST_F(CurlHttpClientTest, ARequestDoesNotWaitForAHangingOne) {
    // The limit of 60 seconds is longer than the 20 seconds runFramesUntil allows, so the hanging
    // request cannot have timed out when the other one is answered.
    CurlHttpClient http(queue, {2000ms, 60s, "tibble-test"});
    bool hangAnswered = false;
    http.get({server.url("/hang"), {}}, [&](const HttpResponse&) { hangAnswered = true; });
    auto response = fetch(http, server.url("/time"));
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->status, 200);
    EXPECT_FALSE(hangAnswered);
    // The one still pending is the hanging request.
    EXPECT_EQ(http.pending(), 1);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientEndsAHangingRequestAtOnce) {
    // Declared outside the inner scope because the callback refers to it, and it is read after the
    // client is gone.
    bool answered = false;
    {
        CurlHttpClient http(queue, {60s, 60s, "tibble-test"});
        http.get({server.url("/hang"), {}}, [&](const HttpResponse&) { answered = true; });
        // Waits until the server has received the request, so the client is destroyed while a
        // transfer is under way and not before it began.
        runFramesUntil([&] { return !server.requests().empty(); });
        ASSERT_EQ(server.requests().size(), 1u);
    }  // must return although the server never answers and the time-outs are a minute
    // A callback that had been left in the queue would run here and set the flag.
    queue.drain();
    EXPECT_FALSE(answered) << "callbacks of aborted requests never run";
}

TEST_F(CurlHttpClientTest, RequestHeadersAreSentAndLineBreaksCannotInjectMore) {
    LogCapture log;
    CurlHttpClient http(queue, ample);
    std::optional<HttpResponse> result;
    http.get(
        {server.url("/time"), {{"X-Tibble", "cat"}, {"X-Bad", "a\r\nInjected: yes"}, {"Bad\nName", "b"}}},
        [&](const HttpResponse& r) { result = r; });
    runFramesUntil([&] { return result.has_value(); });
    ASSERT_EQ(server.requests().size(), 1u);
    // The raw text as the server received it, so the checks see what was really sent and not what
    // the client was given.
    const std::string request = server.requests()[0];
    EXPECT_NE(request.find("X-Tibble: cat\r\n"), std::string::npos) << request;
    EXPECT_NE(request.find("User-Agent: tibble-test\r\n"), std::string::npos) << request;
    // Sent as it stands, the value "a\r\nInjected: yes" would end its own line and become a second
    // header.
    EXPECT_EQ(request.find("Injected"), std::string::npos) << request;
    // Covers both malformed headers. They are dropped whole and not cut at the line break, so not
    // even "X-Bad: a" is sent.
    EXPECT_EQ(request.find("Bad"), std::string::npos) << request;
    // One message for the bad value and one for the bad name.
    EXPECT_EQ(log.count("HTTP: dropped a malformed request header for " + server.url("/time")), 2);
}

TEST_F(CurlHttpClientTest, TheLogLeavesOutQueriesAndUserNames) {
    LogCapture log;
    CurlHttpClient http(queue, ample);
    std::string withUser = server.url("/time").replace(7, 0, "player:hunter2@");
    ASSERT_TRUE(fetch(http, server.url("/time?token=secret#part")).has_value());
    ASSERT_TRUE(fetch(http, withUser).has_value());
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    }
    // Both requests are logged under the same bare address, so the same line appears twice.
    EXPECT_EQ(log.count("HTTP: GET " + server.url("/time") + " -> 200 (6 bytes)"), 2);
}

}  // namespace
}  // namespace engine
