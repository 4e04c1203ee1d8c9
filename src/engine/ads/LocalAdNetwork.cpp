/*
 * Plays an ad network with timers and one preset outcome. initialize() starts the first loads,
 * advance() turns finished loads into ready placements and runs the ad on screen, and a placement
 * that was shown loads again afterwards. Listeners are not called from show() or close(): these
 * queue reports, which advance() delivers at its end in the order they were queued. Without
 * regular calls to advance() nothing loads, ends or is reported.
 */
#include "engine/ads/LocalAdNetwork.h"

#include <algorithm>

#include "platform/Log.h"

namespace engine {

// Matches the exact lower-case words; other text gives no value, leaving the choice of a default
// to the caller.
std::optional<AdOutcome> parseAdOutcome(std::string_view text) {
    if (text == "finish") return AdOutcome::Finish;
    if (text == "skip") return AdOutcome::Skip;
    if (text == "fail") return AdOutcome::Fail;
    if (text == "offline") return AdOutcome::Offline;
    return std::nullopt;
}

LocalAdNetwork::LocalAdNetwork(Log& log, AdOutcome outcome, Timing timing)
    : _log(log), _outcome(outcome), _timing(timing) {
    for (std::string_view name :
         {placements::Banner, placements::Interstitial, placements::Rewarded})
        _placements.push_back({std::string(name)});
}

void LocalAdNetwork::initialize(std::string_view gameId, bool testMode) {
    if (_initialized) return;
    _initialized = true;
    _gameId = gameId;
    _log.info("Ads: test network initialised for " + _gameId + (testMode ? " (test mode)" : ""));
    // Offline starts no loads, so advance() has none to make ready.
    if (_outcome == AdOutcome::Offline) return;
    for (Placement& placement : _placements) startLoading(placement);
}

bool LocalAdNetwork::isReady(std::string_view placement) const {
    const Placement* found = find(placement);
    return found && found->ready;
}

void LocalAdNetwork::show(std::string_view placement) {
    Placement* found = find(placement);
    // A refusal still queues a Finished report with Failed after the error, so a listener waiting
    // for the end of the ad gets one. The refused placement keeps its state, and an ad already on
    // screen plays on.
    if (!found || !found->ready || _showing) {
        const std::string why = !found     ? "unknown placement"
                                : _showing ? "another advertisement is on screen"
                                           : "not ready";
        _reports.push_back({Report::Kind::Error, std::string(placement)});
        _log.warning("Ads: cannot show " + std::string(placement) + ": " + why);
        _reports.push_back({Report::Kind::Finished, std::string(placement), AdResult::Failed});
        return;
    }
    found->ready = false;
    // A failing show uses up the loaded ad without a Started report, and the placement must load
    // again before the next try.
    if (_outcome == AdOutcome::Fail) {
        startLoading(*found);
        _reports.push_back({Report::Kind::Error, found->name});
        _reports.push_back({Report::Kind::Finished, found->name, AdResult::Failed});
        return;
    }
    // Any placement other than the rewarded one runs on the interstitial timing.
    const bool rewarded = placement == placements::Rewarded;
    _showing =
        Showing{found->name, 0, rewarded ? _timing.rewardedSeconds : _timing.interstitialSeconds,
                rewarded ? 0 : _timing.interstitialCloseAfter};
    _reports.push_back({Report::Kind::Started, found->name});
}

void LocalAdNetwork::addListener(AdListener& listener) {
    if (std::find(_listeners.begin(), _listeners.end(), &listener) == _listeners.end())
        _listeners.push_back(&listener);
}

void LocalAdNetwork::removeListener(AdListener& listener) { std::erase(_listeners, &listener); }

void LocalAdNetwork::showBanner(std::string_view placement) { _banner = placement; }

// A banner asked for before it has loaded appears by itself once its placement is ready.
bool LocalAdNetwork::bannerVisible() const { return !_banner.empty() && isReady(_banner); }

void LocalAdNetwork::advance(double realSeconds) {
    for (Placement& placement : _placements) {
        if (!placement.loading) continue;
        // With a load time of 2 s and steps of 0.5 s, the placement is ready in the fourth step. A
        // reload started further down in this call begins counting in the next one.
        placement.loadLeft -= realSeconds;
        if (placement.loadLeft > 0) continue;
        placement.loading = false;
        placement.ready = true;
        _reports.push_back({Report::Kind::Ready, placement.name});
    }
    if (_showing) {
        _showing->elapsed += realSeconds;
        // Tested before the full length, so a step that passes both marks counts as skipped.
        if (_outcome == AdOutcome::Skip && _showing->elapsed >= _timing.skipAfter)
            finish(AdResult::Skipped);
        else if (_showing->elapsed >= _showing->length)
            finish(AdResult::Finished);
    }
    // Listeners may add or remove listeners, or ask for more, while they are told.
    std::vector<Report> due;
    // Reports queued by a callback land in the emptied list and go out with the next advance().
    due.swap(_reports);
    for (const Report& report : due) deliver(report);
}

void LocalAdNetwork::close() {
    // The next line reads _showing unchecked, so this test must fail when no ad is on screen.
    if (!canClose()) return;
    finish(_showing->elapsed >= _showing->length ? AdResult::Finished : AdResult::Skipped);
}

void LocalAdNetwork::finish(AdResult result) {
    // The name is needed for the lookup and the report, so both come before the reset.
    Placement* placement = find(_showing->placement);
    _reports.push_back({Report::Kind::Finished, _showing->placement, result});
    _showing.reset();
    if (placement) startLoading(*placement);
}

void LocalAdNetwork::deliver(const Report& report) {
    // The loop runs over a copy, so callbacks may change the real list. The check against that
    // list skips a listener removed by an earlier callback, whose pointer may no longer be valid;
    // one added meanwhile first hears the next report.
    const std::vector<AdListener*> listeners = _listeners;
    for (AdListener* listener : listeners) {
        if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) continue;
        switch (report.kind) {
            case Report::Kind::Ready:
                listener->onAdReady(report.placement);
                break;
            case Report::Kind::Started:
                listener->onAdStarted(report.placement);
                break;
            case Report::Kind::Error:
                listener->onAdError("cannot show " + report.placement);
                break;
            case Report::Kind::Finished:
                listener->onAdFinished(report.placement, report.result);
                break;
        }
    }
}

void LocalAdNetwork::startLoading(Placement& placement) {
    placement.ready = false;
    placement.loading = true;
    placement.loadLeft = _timing.loadSeconds;
}

LocalAdNetwork::Placement* LocalAdNetwork::find(std::string_view placement) {
    for (Placement& p : _placements)
        if (p.name == placement) return &p;
    return nullptr;
}

const LocalAdNetwork::Placement* LocalAdNetwork::find(std::string_view placement) const {
    // The cast lets both overloads share one search, which changes nothing.
    return const_cast<LocalAdNetwork*>(this)->find(placement);
}

}  // namespace engine
