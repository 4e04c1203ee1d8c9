#pragma once
// A local advertising network that behaves as a real one does in test mode, without any traffic:
// each placement loads after a short delay once the network is initialised and again after every
// show; a shown advertisement runs for its length and then reports how it ended. How it ends is
// chosen at launch (--ads): watched to the end, skipped, failed, or never ready (offline). In a
// window the player may close it early (TestAdScreen draws it).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ads.h"

namespace engine {

class Log;

enum class AdOutcome { Finish, Skip, Fail, Offline };

/// Reads "finish", "skip", "fail" or "offline"; nullopt for anything else.
std::optional<AdOutcome> parseAdOutcome(std::string_view text);

class LocalAdNetwork : public AdNetwork {
  public:
    struct Timing {
        double loadSeconds = 1.5;             // from initialise (or the end of a show) to ready
        double interstitialSeconds = 8.0;     // length of an interstitial
        double interstitialCloseAfter = 4.0;  // the interstitial's close control appears then
        double rewardedSeconds = 12.0;        // length of a rewarded advertisement
        double skipAfter = 1.0;               // --ads skip: the viewer closes it then
    };

    /// The advertisement on screen.
    struct Showing {
        std::string placement;
        double elapsed = 0;
        double length = 0;
        double closableAfter = 0;  // 0: closable at once
    };

    LocalAdNetwork(Log& log, AdOutcome outcome, Timing timing);
    LocalAdNetwork(Log& log, AdOutcome outcome) : LocalAdNetwork(log, outcome, Timing{}) {}

    void initialize(std::string_view gameId, bool testMode) override;
    bool isReady(std::string_view placement) const override;
    void show(std::string_view placement) override;
    void addListener(AdListener& listener) override;
    void removeListener(AdListener& listener) override;
    void setBannerPosition(BannerPosition position) override { _bannerPosition = position; }
    void showBanner(std::string_view placement) override;

    /// Moves loads and the advertisement on screen on by a frame's real time and delivers the
    /// reports that are due; the main loop calls it once per frame.
    void advance(double realSeconds);

    /// How the advertisements shown from now on end.
    void setOutcome(AdOutcome outcome) { _outcome = outcome; }
    const std::optional<Showing>& showing() const { return _showing; }
    bool canClose() const { return _showing && _showing->elapsed >= _showing->closableAfter; }
    /// The viewer closes the advertisement: finished when watched to the end, skipped before.
    void close();
    bool bannerVisible() const;
    BannerPosition bannerPosition() const { return _bannerPosition; }
    bool initialized() const { return _initialized; }
    const std::string& gameId() const { return _gameId; }

  private:
    struct Placement {
        std::string name;
        double loadLeft = 0;
        bool loading = false;
        bool ready = false;
    };
    struct Report {
        enum class Kind { Ready, Started, Error, Finished } kind;
        std::string placement;
        AdResult result = AdResult::Failed;
    };
    Placement* find(std::string_view placement);
    const Placement* find(std::string_view placement) const;
    void startLoading(Placement& placement);
    void finish(AdResult result);
    void deliver(const Report& report);

    Log& _log;
    AdOutcome _outcome;
    Timing _timing;
    bool _initialized = false;
    std::string _gameId;
    std::vector<Placement> _placements;
    std::vector<AdListener*> _listeners;
    std::vector<Report> _reports;  // due at the next advance
    std::optional<Showing> _showing;
    std::string _banner;  // the banner placement asked for; empty: none
    BannerPosition _bannerPosition = BannerPosition::BottomCenter;
};

}  // namespace engine
