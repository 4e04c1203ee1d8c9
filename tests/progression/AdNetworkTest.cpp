// The local test advertisement network: loading, showing, closing and the listener set.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/LocalAdNetwork.h"
#include "platform/Log.h"

namespace {

using engine::AdOutcome;
using engine::AdResult;
namespace placements = engine::placements;

// Drives the local ad network through simulated time and checks what it reports. A test makes a
// network with a chosen outcome, adds Recorders as listeners, initialises it and calls run() until
// the placements have loaded. It then shows an ad, advances further and compares the recorded
// strings with what the outcome or an early close should give. Nothing happens by real time:
// loading, playing and the close delay pass through advance().
struct Recorder : engine::AdListener {
    void onAdFinished(std::string_view placement, AdResult result) override {
        // Gives strings such as "Rewarded_Android:2", where 2 is finished, 1 skipped and 0 failed.
        // The name is copied, so the record does not depend on the caller's buffer.
        finished.push_back(std::string(placement) + ":" + std::to_string(static_cast<int>(result)));
    }
    void onAdStarted(std::string_view placement) override {
        started.push_back(std::string(placement));
    }
    std::vector<std::string> finished, started;
};

struct AdNetwork : ::testing::Test {
    AdNetwork() { log.setEchoToStderr(false); }
    engine::LocalAdNetwork network(AdOutcome outcome) {
        return engine::LocalAdNetwork(log, outcome, timing);
    }
    static void run(engine::LocalAdNetwork& net, double seconds) {
        // Ten steps of 0.1 add up to just under 1 in binary, so the tests wait a little longer
        // than a limit, such as 1.1 s for a 1 s load.
        for (double t = 0; t < seconds; t += 0.1) net.advance(0.1);
    }
    engine::Log log;
    // The waits in the tests are fitted to these values: 6.1 s outlasts the 6 s interstitial and
    // 10.1 s the 10 s rewarded ad. Changing one means checking those waits.
    engine::LocalAdNetwork::Timing timing{1.0, 6.0, 3.0, 10.0, 1.0};
};

TEST_F(AdNetwork, PlacementsLoadAfterInitialiseAndAgainAfterEachShow) {
    auto net = network(AdOutcome::Finish);
    EXPECT_FALSE(net.isReady(placements::Rewarded));
    net.initialize("game", true);
    run(net, 0.5);
    EXPECT_FALSE(net.isReady(placements::Rewarded));
    run(net, 0.6);
    EXPECT_TRUE(net.isReady(placements::Rewarded));
    EXPECT_TRUE(net.isReady(placements::Interstitial));
    net.show(placements::Rewarded);
    EXPECT_FALSE(net.isReady(placements::Rewarded));
    run(net, 10.1);
    EXPECT_FALSE(net.showing());
    run(net, 1.1);
    EXPECT_TRUE(net.isReady(placements::Rewarded));
}

TEST_F(AdNetwork, EachOutcomeEndsTheAdvertisementAsChosen) {
    struct Case {
        AdOutcome outcome;
        const char* result;  // nullptr: none
        bool everReady;
    };
    for (Case c : {Case{AdOutcome::Finish, "Rewarded_Android:2", true},
                   Case{AdOutcome::Skip, "Rewarded_Android:1", true},
                   Case{AdOutcome::Fail, "Rewarded_Android:0", true},
                   Case{AdOutcome::Offline, nullptr, false}}) {
        auto net = network(c.outcome);
        Recorder recorder;
        net.addListener(recorder);
        net.initialize("game", true);
        run(net, 1.1);
        EXPECT_EQ(net.isReady(placements::Rewarded), c.everReady);
        // Offline never becomes ready, and showing it anyway would report a failure where this
        // case expects no result.
        if (c.everReady) net.show(placements::Rewarded);
        run(net, 12);
        if (c.result)
            EXPECT_EQ(recorder.finished, std::vector<std::string>{c.result});
        else
            EXPECT_TRUE(recorder.finished.empty());
        EXPECT_FALSE(net.bannerVisible() && c.outcome == AdOutcome::Offline);
    }
}

TEST_F(AdNetwork, ClosingEarlySkipsARewardedAdAndTheInterstitialClosesOnlyAfterItsDelay) {
    auto net = network(AdOutcome::Finish);
    Recorder recorder;
    net.addListener(recorder);
    net.initialize("game", true);
    run(net, 1.1);
    net.show(placements::Interstitial);
    net.advance(1.0);
    EXPECT_FALSE(net.canClose());
    net.close();
    EXPECT_TRUE(net.showing()) << "the close control is not there yet";
    // With the 1 s above this makes 3.5 s, past the 3 s after which an interstitial can be closed.
    run(net, 2.5);
    EXPECT_TRUE(net.canClose());
    net.close();
    net.advance(0.01);
    run(net, 1.1);
    net.show(placements::Rewarded);
    EXPECT_TRUE(net.canClose()) << "a rewarded ad can be closed at any time";
    net.close();
    net.advance(0.01);
    // Both count as skipped, 1, although the network was made to finish its ads: closing early
    // overrides the chosen outcome.
    EXPECT_EQ(recorder.finished,
              (std::vector<std::string>{"Interstitial_Android:1", "Rewarded_Android:1"}));
}

TEST_F(AdNetwork, ListenersAreASetAndMayLeaveWhileTheyAreTold) {
    auto net = network(AdOutcome::Finish);
    Recorder twice, leaver;
    struct Leaving : Recorder {
        engine::LocalAdNetwork* net = nullptr;
        Recorder* other = nullptr;
        void onAdFinished(std::string_view placement, AdResult result) override {
            Recorder::onAdFinished(placement, result);
            net->removeListener(*other);  // told first, it sends the other away before its turn
        }
    } first;
    first.net = &net;
    first.other = &leaver;
    net.addListener(twice);
    net.addListener(twice);
    // The order matters: first must be added before leaver, so that it is told first and can
    // remove leaver before its turn.
    net.addListener(first);
    net.addListener(leaver);
    net.initialize("game", true);
    run(net, 1.1);
    net.show(placements::Interstitial);
    run(net, 6.1);
    EXPECT_EQ(twice.finished.size(), 1u);
    EXPECT_EQ(twice.started.size(), 1u);
    EXPECT_EQ(first.finished.size(), 1u);
    // Only the finished list has to be empty, as leaver was still registered when the ad started.
    EXPECT_TRUE(leaver.finished.empty());
}

TEST_F(AdNetwork, ShowingWhatIsNotReadyReportsAFailure) {
    auto net = network(AdOutcome::Finish);
    Recorder recorder;
    net.addListener(recorder);
    // The network was never initialised, so even a known placement is not ready. Each of the two
    // calls gets its own failure, in the order of the calls.
    net.show(placements::Rewarded);
    net.show("Nothing");
    net.advance(0.1);
    EXPECT_EQ(recorder.finished, (std::vector<std::string>{"Rewarded_Android:0", "Nothing:0"}));
}

TEST(AdOutcomes, ParseTheCommandLineWords) {
    EXPECT_EQ(engine::parseAdOutcome("finish"), AdOutcome::Finish);
    EXPECT_EQ(engine::parseAdOutcome("offline"), AdOutcome::Offline);
    // The words are matched with their case; one that is not known gives a result that tests
    // false.
    EXPECT_FALSE(engine::parseAdOutcome("Finish"));
    EXPECT_FALSE(engine::parseAdOutcome(""));
}

}  // namespace
