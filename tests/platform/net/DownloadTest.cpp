#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <ostream>
#include <thread>

#include "platform/net/Download.hpp"
#include "platform/net/Reachability.hpp"
#include "tests/platform/net/LocalServer.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::LocalServer;
using testing_support::SilentPort;

// Waits for the worker thread the way a timed sequence would, frame after frame. Every download
// here has a time limit of its own well below this deadline, so reaching it means the download
// never reported done.
[[nodiscard]] bool awaitDone(const net::Download& download) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!download.done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello ad file", "text/plain");
        });
        // At 5000 bytes the body is well past the fixture's limit of 1024, so the download has to
        // fail although the server answers normally.
        server.routes().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        server.routes().Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // Promises 1000 bytes, sends 10, then drops the connection.
            res.set_content_provider(1000, "text/plain",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write("0123456789", 10);
                                         // Returning false makes httplib give up the response with
                                         // 990 of the promised bytes unsent. The declared length
                                         // is what lets the client tell this from a complete short
                                         // body.
                                         return false;
                                     });
        });
        server.routes().Get("/redirect-to-file",
                            [](const httplib::Request&, httplib::Response& res) {
                                // File addresses work when given to start() directly, as
                                // DownloadFileTest shows, so the error expected here is about
                                // arriving at one by way of a redirect.
                                res.set_redirect("file:///etc/hostname");
                            });
        // Has to come before any use of base(), because the port is 0 until start() has bound one.
        server.start();
    }

    LocalServer server;
    // Five seconds and 1024 bytes.
    net::DownloadLimits limits{5.0, 1024};
};

TEST_F(DownloadTest, ServedBodyArrivesWithoutError) {
    auto download = net::Download::start(server.base() + "ok", limits);
    ASSERT_TRUE(awaitDone(*download));
    EXPECT_FALSE(download->error().has_value());
    EXPECT_EQ(download->body(), "hello ad file");
    EXPECT_EQ(download->httpStatus(), 200);
}

// The path is appended to base(), which already ends in a slash, so it has none of its own. The
// reason is printed when a case ends without an error.
struct FailureCase {
    const char* path;
    const char* why;
};

class DownloadFailureTest : public DownloadTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DownloadFailureTest, EndsWithAnErrorText) {
    auto download = net::Download::start(server.base() + GetParam().path, limits);
    ASSERT_TRUE(awaitDone(*download));
    // Has to be an ASSERT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(download->error().has_value()) << GetParam().why;
    EXPECT_FALSE(download->error()->empty());
}

// No route exists for the first case, so the 404 comes from the server itself; the other three run
// the handlers set up in the fixture.
INSTANTIATE_TEST_SUITE_P(Cases, DownloadFailureTest,
                         ::testing::Values(FailureCase{"missing", "a 404"},
                                           FailureCase{"big", "a body over the size limit"},
                                           FailureCase{"cut", "a connection closed mid-body"},
                                           FailureCase{"redirect-to-file",
                                                       "a redirect to a local file"}));

TEST_F(DownloadTest, OversizeErrorNamesTheLimit) {
    auto download = net::Download::start(server.base() + "big", limits);
    ASSERT_TRUE(awaitDone(*download));
    ASSERT_TRUE(download->error().has_value());
    // Looks for the limit in plain digits, so a message that wrote it as a rounded unit would not
    // pass.
    EXPECT_NE(download->error()->find("1024"), std::string::npos);
}

TEST(DownloadTimeoutTest, ServerThatNeverAnswersEndsAtTheTimeLimit) {
    // The kernel completes the connection, so connecting succeeds and only the limit on the whole
    // transfer can end the download.
    SilentPort silent;
    auto download = net::Download::start(silent.base() + "x", {0.3, 1024});
    ASSERT_TRUE(awaitDone(*download));
    EXPECT_TRUE(download->error().has_value());
}

TEST(DownloadTimeoutTest, DestroyingARunningDownloadAbortsIt) {
    SilentPort silent;
    // With a 600 s limit, a destructor that merely waited for the transfer would hold the test for
    // ten minutes.
    auto download = net::Download::start(silent.base() + "x", {600.0, 1024});
    // The count is shared by the whole process, so exact values hold only while no other download
    // is alive.
    EXPECT_EQ(net::Download::inFlight(), 1);
    download.reset();  // must return: the transfer is woken and aborted, its thread joined
    EXPECT_EQ(net::Download::inFlight(), 0);
}

TEST(DownloadFileTest, FileAddressesWorkAndMissingFilesFail) {
    testing_support::TempDir dir;
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the download opens the file.
    std::ofstream(dir / "ad.xml") << "<Ads/>";
    auto found = net::Download::start("file://" + (dir / "ad.xml").string(), {});
    auto missing = net::Download::start("file://" + (dir / "none.xml").string(), {});
    ASSERT_TRUE(awaitDone(*found));
    ASSERT_TRUE(awaitDone(*missing));
    EXPECT_FALSE(found->error().has_value());
    EXPECT_EQ(found->body(), "<Ads/>");
    EXPECT_TRUE(missing->error().has_value());
}

TEST(DownloadSchemeTest, OtherSchemesAreRefused) {
    auto download = net::Download::start("ftp://127.0.0.1/file", {});
    ASSERT_TRUE(awaitDone(*download));
    EXPECT_TRUE(download->error().has_value());
}

struct ReachCase {
    const char* url;
    net::Reachability expected;
};

// Takes each address with the route expected for it.
class ReachabilityTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ReachabilityTest, RouteToTheHost) {
    EXPECT_EQ(net::reachabilityOf(GetParam().url), GetParam().expected) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReachabilityTest,
    ::testing::Values(
        ReachCase{"file:///nowhere/ads/", net::Reachability::ReachableViaLocalAreaNetwork},
        ReachCase{"http://127.0.0.1:1/AdsXML/a.xml",
                  net::Reachability::ReachableViaLocalAreaNetwork},
        ReachCase{"http://localhost/AdsXML/a.xml", net::Reachability::ReachableViaLocalAreaNetwork},
        ReachCase{"HTTP://user:secret@127.0.0.1:1/a.xml",
                  net::Reachability::ReachableViaLocalAreaNetwork},
        ReachCase{"not a url", net::Reachability::NotReachable},
        ReachCase{"mailto:ads@example.com", net::Reachability::NotReachable},
        ReachCase{"http:///AdsXML/a.xml", net::Reachability::NotReachable},
        ReachCase{"", net::Reachability::NotReachable}));

struct PartsCase {
    const char* url;
    std::optional<net::SchemeAndHost> expected;
    friend void PrintTo(const PartsCase& c, std::ostream* out) { *out << '"' << c.url << '"'; }
};

class SchemeAndHostTest : public ::testing::TestWithParam<PartsCase> {};

TEST_P(SchemeAndHostTest, WhereTheAddressLeads) {
    const std::optional<net::SchemeAndHost> parts = net::schemeAndHost(GetParam().url);
    ASSERT_EQ(parts.has_value(), GetParam().expected.has_value()) << GetParam().url;
    if (parts) {
        EXPECT_EQ(parts->scheme, GetParam().expected->scheme) << GetParam().url;
        EXPECT_EQ(parts->host, GetParam().expected->host) << GetParam().url;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchemeAndHostTest,
    ::testing::Values(
        PartsCase{"https://ads.example.com/AdsXML/a.xml",
                  net::SchemeAndHost{"https", "ads.example.com"}},
        PartsCase{"HTTP://Ads.Example.COM:8080?x=1", net::SchemeAndHost{"http", "ads.example.com"}},
        PartsCase{"http://user:p@ss@10.0.0.2:81/#top", net::SchemeAndHost{"http", "10.0.0.2"}},
        PartsCase{"http://[::1]:8080/a.xml", net::SchemeAndHost{"http", "[::1]"}},
        PartsCase{"file:///data/ads/", net::SchemeAndHost{"file", ""}},
        PartsCase{"mailto:ads@example.com", net::SchemeAndHost{"mailto", ""}},
        PartsCase{"svn+ssh://host/x", net::SchemeAndHost{"svn+ssh", "host"}},
        PartsCase{"not a url", std::nullopt}, PartsCase{"://host/", std::nullopt},
        PartsCase{"1http://host/", std::nullopt}, PartsCase{"ht tp://host/", std::nullopt},
        PartsCase{"http://exa mple.com/", std::nullopt}, PartsCase{"http://host\t/", std::nullopt},
        PartsCase{"http://[::1/a.xml", std::nullopt}, PartsCase{"", std::nullopt}));

}  // namespace
