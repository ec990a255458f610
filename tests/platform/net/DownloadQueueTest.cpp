#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "platform/net/DownloadQueue.hpp"
#include "tests/platform/net/LocalServer.hpp"
#include "tests/support/OpenDescriptors.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::LocalServer;
using testing_support::openDescriptors;
using testing_support::SilentPort;

// Every download here has a time limit well below this deadline.
[[nodiscard]] bool awaitAll(const std::vector<std::unique_ptr<net::Download>>& downloads) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // done() is also true for a failed or refused download, so a true result says nothing about
    // success; callers still have to read error().
    while (!std::all_of(downloads.begin(), downloads.end(), [](auto& d) { return d->done(); })) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A server whose answers take a moment and that counts how many it is giving at once.
class DownloadQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.routes().Get(
            R"(/slow/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
                const int now = ++answering;
                int seen = mostAtOnce.load();
                // Raises the maximum without a lock. A failed exchange reloads seen, so with now
                // at 2 and another handler having just stored 3, seen becomes 3 and the loop ends
                // without lowering it.
                while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
                }
                // Keeps the handler counted long enough for transfers to overlap; with instant
                // answers the maximum could stay at 1 even if the queue had no limit.
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                --answering;
                res.set_content("body " + std::string(req.matches[1]), "text/plain");
            });
        // Holds every answer until the test opens the gate (or a few seconds pass).
        server.routes().Get("/gated", [this](const httplib::Request&, httplib::Response& res) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!gateOpen && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            res.set_content("through", "text/plain");
        });
        server.start();
    }

    std::string slow(int n) const { return server.base() + "slow/" + std::to_string(n); }

    std::atomic<bool> gateOpen = false;
    std::atomic<int> answering = 0;
    std::atomic<int> mostAtOnce = 0;
    // Declared last so that it is destroyed first: the server stops before the atomics its
    // handlers use go away.
    LocalServer server;
};

TEST_F(DownloadQueueTest, AFewTransfersAtATimeAndEveryOneArrives) {
    // Two transfers at once and 64 downloads held in all, so none of the 12 starts below is
    // refused.
    net::DownloadQueue queue({2, 64});
    std::vector<std::unique_ptr<net::Download>> downloads;
    for (int n = 0; n < 12; ++n) {
        downloads.push_back(queue.start(slow(n), {10.0, 1024}));
    }
    ASSERT_TRUE(awaitAll(downloads));
    for (int n = 0; n < 12; ++n) {
        const auto& d = *downloads[static_cast<std::size_t>(n)];
        EXPECT_FALSE(d.error().has_value()) << n << ": " << d.error().value_or("");
        EXPECT_EQ(d.body(), "body " + std::to_string(n));
    }
    EXPECT_LE(mostAtOnce.load(), 2);
    EXPECT_LE(queue.peakConcurrent(), 2u);
    // Finished downloads no longer count, although the test still owns all 12 of them.
    EXPECT_EQ(queue.size(), 0u);
}

TEST_F(DownloadQueueTest, BeyondTheCapAStartFailsAtOnce) {
    net::DownloadQueue queue({1, 3});
    std::vector<std::unique_ptr<net::Download>> downloads;
    // The cap of 3 includes the running transfer: one runs, two wait, and the starts numbered 3
    // and 4 are refused. Those two are checked below without any waiting.
    for (int n = 0; n < 5; ++n) {
        downloads.push_back(queue.start(server.base() + "gated", {10.0, 1024}));
    }
    for (std::size_t n = 3; n < 5; ++n) {
        ASSERT_TRUE(downloads[n]->done()) << n;
        EXPECT_TRUE(downloads[n]->error().has_value());
    }
    gateOpen = true;
    ASSERT_TRUE(awaitAll(downloads));
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_FALSE(downloads[n]->error().has_value()) << n;
    }
}

TEST_F(DownloadQueueTest, ADownloadDroppedWhileWaitingNeverReachesTheServer) {
    net::DownloadQueue queue({1, 64});
    SilentPort silent;
    auto blocking = queue.start(silent.base() + "x", {600.0, 1024});
    auto waiting = queue.start(slow(1), {600.0, 1024});
    EXPECT_EQ(queue.size(), 2u);
    // The waiting download has to go first. Dropping the blocking one first would free the only
    // slot, and the request for the slow route could then reach the server.
    waiting.reset();
    blocking.reset();  // aborted at once, not at its time limit
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(mostAtOnce.load(), 0);
}

TEST_F(DownloadQueueTest, TheTimeLimitCountsFromTheStartIncludingTheWait) {
    net::DownloadQueue queue({1, 64});
    SilentPort silent;
    std::vector<std::unique_ptr<net::Download>> downloads;
    downloads.push_back(queue.start(silent.base() + "x", {1.0, 1024}));
    // The first download holds the only slot for 1.0 s, so this one expires at 0.3 s while still
    // waiting. If its clock began with its own transfer, it would get the slot and succeed.
    downloads.push_back(queue.start(slow(1), {0.3, 1024}));
    ASSERT_TRUE(awaitAll(downloads));
    EXPECT_TRUE(downloads[0]->error().has_value());
    ASSERT_TRUE(downloads[1]->error().has_value()) << "its limit ran out while it waited";
    EXPECT_EQ(mostAtOnce.load(), 0);
}

TEST_F(DownloadQueueTest, OpenDescriptorsStayBoundedWhateverIsAskedFor) {
    net::DownloadQueue queue({4, 64});
    // Taken once the server is running, so its listening socket is already part of the baseline.
    const std::size_t before = openDescriptors();
    std::vector<std::unique_ptr<net::Download>> downloads;
    std::size_t most = 0;
    for (int n = 0; n < 300; ++n) {
        downloads.push_back(queue.start(server.base() + "gated", {20.0, 1024}));
        most = std::max(most, openDescriptors());
    }
    std::size_t refused = 0;
    for (const auto& d : downloads) {
        // Counted while the gate is still shut, so the 64 accepted downloads are not done yet and
        // only refusals add to the sum.
        refused += d->done() && d->error().has_value() ? 1 : 0;
    }
    EXPECT_EQ(refused, 300u - 64u) << "what is over the cap fails at once";
    gateOpen = true;
    // Polls here instead of calling awaitAll() so that descriptors are sampled while the transfers
    // run. The loop ends because each download has a 20 s limit.
    while (!std::all_of(downloads.begin(), downloads.end(), [](auto& d) { return d->done(); })) {
        most = std::max(most, openDescriptors());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::size_t arrived = 0;
    for (const auto& d : downloads) {
        arrived += d->error().has_value() ? 0 : 1;
    }
    EXPECT_EQ(arrived, 64u);
    // The transfers' sockets and the in-process server's ends of them, with room for a server
    // socket that has not noticed its client closing yet.
    EXPECT_LE(most, before + 2 * 4 + 4);
}

// A player whose system lacks curl still plays, without the remote ad file: every download ends
// with the reason, those started before the worker found out and those after.
TEST(DownloadQueueWithoutCurlTest, EveryDownloadEndsWithTheReason) {
    net::DownloadQueue queue({.library = "libcurl-missing.so.4"});
    std::vector<std::unique_ptr<net::Download>> downloads;
    downloads.push_back(queue.start("http://127.0.0.1:1/before", {10.0, 1024}));
    ASSERT_TRUE(awaitAll(downloads));
    downloads.push_back(queue.start("http://127.0.0.1:1/after", {10.0, 1024}));
    EXPECT_TRUE(downloads.back()->done()) << "refused at once once the worker knows";
    for (const auto& d : downloads) {
        ASSERT_TRUE(d->error().has_value());
        EXPECT_THAT(
            *d->error(),
            ::testing::StartsWith("could not set up downloads: cannot open libcurl-missing.so.4"));
    }
    EXPECT_EQ(queue.size(), 0u);
}

// A window's first frame holds curl's loading back: downloads wait, then run once it lets go.
TEST(DownloadQueueHoldTest, DownloadsWaitUntilTheHoldGoes) {
    testing_support::TempDir dir;
    std::ofstream(dir / "ads.xml") << "<Ads/>";
    net::CurlLibrary::Hold hold;
    net::DownloadQueue queue({1, 8});
    std::vector<std::unique_ptr<net::Download>> downloads;
    downloads.push_back(queue.start("file://" + (dir / "ads.xml").string(), {10.0, 1024}));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(downloads[0]->done());
    hold.release();
    ASSERT_TRUE(awaitAll(downloads));
    EXPECT_FALSE(downloads[0]->error().has_value()) << downloads[0]->error().value_or("");
    EXPECT_EQ(downloads[0]->body(), "<Ads/>");
}

TEST(DownloadQueueHoldTest, AQueueHeldBackClosesAtOnce) {
    net::CurlLibrary::Hold hold;
    auto queue = std::make_unique<net::DownloadQueue>(net::DownloadQueue::Options{1, 8});
    auto download = queue->start("http://127.0.0.1:1/x", {600.0, 1024});
    download.reset();
    EXPECT_EQ(queue->size(), 0u);
    // Closed on a thread of its own, which the test leaves behind should the close hang.
    std::promise<void> closed;
    std::future<void> done = closed.get_future();
    std::thread closer([q = std::move(queue), closed = std::move(closed)]() mutable {
        q.reset();
        closed.set_value();
    });
    const bool returned = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (returned) {
        closer.join();
    } else {
        closer.detach();
    }
    EXPECT_TRUE(returned) << "the worker waits for the hold without heeding its stop";
}

}  // namespace
