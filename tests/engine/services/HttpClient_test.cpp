// Response helpers and the scripted client that game tests use in place of the network.
#include "engine/services/FakeHttpClient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Success needs a 2xx status in these cases, so a redirect such as 301 counts as a failure. The
// text is the transport error when there was no status, otherwise the status with its reason; an
// empty reason leaves no trailing space, as in "HTTP 503".
TEST(HttpResponse, FailureTextNamesTheErrorOrTheStatus) {
    struct Case {
        HttpResponse response;
        bool succeeded;
        const char* text;
    };
    const Case cases[] = {
        {{200, "OK", {}, "", ""}, true, ""},
        {{204, "", {}, "", ""}, true, ""},
        {{404, "Not Found", {}, "", ""}, false, "HTTP 404 Not Found"},
        {{503, "", {}, "", ""}, false, "HTTP 503"},
        {{301, "Moved", {}, "", ""}, false, "HTTP 301 Moved"},
        {{0, "", {}, "", "Couldn't connect to server"}, false, "Couldn't connect to server"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.response.succeeded(), c.succeeded) << c.text;
        EXPECT_EQ(c.response.failureText(), c.text);
    }
}

TEST(HttpHeaders, LookupIgnoresCaseAndTakesTheFirst) {
    HttpHeaders headers;
    headers.add("Date", "Tue, 15 Nov 1994 08:12:31 GMT");
    headers.add("Set-Cookie", "a=1");
    headers.add("set-cookie", "b=2");
    EXPECT_EQ(headers.find("date"), "Tue, 15 Nov 1994 08:12:31 GMT");
    EXPECT_EQ(headers.find("SET-COOKIE"), "a=1");
    // A name must match in full, so the beginning of "Date" finds nothing.
    EXPECT_FALSE(headers.find("Dat").has_value());
    // Repeated names are kept as separate entries, although find() returns just the first of them.
    EXPECT_EQ(headers.all().size(), 3u);
}

TEST(FakeHttpClient, AnswersInOrderThroughTheQueueThenFallsBack) {
    // The queue is declared before the client that posts to it, so it is also destroyed after it.
    MainThreadQueue queue;
    FakeHttpClient http(queue);
    HttpResponse withDate{200, "OK", {}, "", ""};
    withDate.headers.add("Date", "Tue, 15 Nov 1994 08:12:31 GMT");
    http.addReply(withDate);
    std::vector<std::string> answers;
    // The callback writes to a local vector by reference, so the queue has to be drained while
    // that vector is alive. Failed replies record their error text instead of a header.
    auto record = [&](const HttpResponse& r) {
        answers.push_back(r.succeeded() ? *r.headers.find("date") : r.error);
    };

    http.get({"http://time.example/", {{"Accept", "*/*"}}}, record);
    // The single scripted reply goes to the first request, so this one gets the fallback error.
    http.get({"http://time.example/again", {}}, record);
    EXPECT_TRUE(answers.empty()) << "answers arrive on the main thread's next drain, not inside get()";
    EXPECT_EQ(http.pending(), 2);
    queue.drain();

    EXPECT_EQ(answers, (std::vector<std::string>{"Tue, 15 Nov 1994 08:12:31 GMT", "no reply scripted"}));
    EXPECT_EQ(http.pending(), 0);
    ASSERT_EQ(http.requests().size(), 2u);
    EXPECT_EQ(http.requests()[0].url, "http://time.example/");
    EXPECT_EQ(http.requests()[0].headers[0].name, "Accept");
}

TEST(FakeHttpClient, HeldAnswersWaitForRelease) {
    MainThreadQueue queue;
    FakeHttpClient http(queue);
    http.setFallbackReply({404, "Not Found", {}, "", ""});
    http.hold(true);
    // No reply here has status -1, so it shows that the callback has not run yet.
    int status = -1;
    http.get({"http://time.example/", {}}, [&](const HttpResponse& r) { status = r.status; });
    queue.drain();
    EXPECT_EQ(status, -1);
    // A held answer still counts as pending after a drain; it takes release() and another drain to
    // deliver it.
    EXPECT_EQ(http.pending(), 1);
    http.release();
    queue.drain();
    EXPECT_EQ(status, 404);
    EXPECT_EQ(http.pending(), 0);
}

}  // namespace
}  // namespace engine
