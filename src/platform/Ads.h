#pragma once
// The advertising network: a banner, interstitials and rewarded advertisements, each asked for by
// placement name. Reports reach the listeners on the main loop. The listeners are a set: adding
// one twice counts once, and one report reaches it once.

#include <string_view>

namespace engine {

/// How an advertisement ended, with the network's own codes.
enum class AdResult { Failed = 0, Skipped = 1, Finished = 2 };

enum class BannerPosition { BottomCenter, TopCenter };

namespace placements {
inline constexpr std::string_view Banner = "Banner_Android";
inline constexpr std::string_view Interstitial = "Interstitial_Android";
inline constexpr std::string_view Rewarded = "Rewarded_Android";
}  // namespace placements

class AdListener {
  public:
    virtual ~AdListener() = default;
    virtual void onAdReady(std::string_view /*placement*/) {}
    virtual void onAdStarted(std::string_view /*placement*/) {}
    virtual void onAdError(std::string_view /*message*/) {}
    virtual void onAdFinished(std::string_view placement, AdResult result) = 0;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    /// Starts loading every placement; later calls change nothing.
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    /// Shows a full-screen placement; one that is not ready reports Failed.
    virtual void show(std::string_view placement) = 0;
    virtual void addListener(AdListener& listener) = 0;
    virtual void removeListener(AdListener& listener) = 0;
    virtual void setBannerPosition(BannerPosition position) = 0;
    /// Shows the banner placement once it has loaded, for good.
    virtual void showBanner(std::string_view placement) = 0;
};

}  // namespace engine
