#pragma once
// Game time (scaled), real time, the device's local date-time, vsync and target frame rate.
// The frame loop advances it; components only read it.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A local calendar date and time of the device, to the second, without a time zone.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    bool operator==(const DateTime&) const = default;
    /// The default text form, "YYYY-MM-DD HH:MM:SS".
    std::string toString() const;
    /// Parses the default text form; nothing for any other text or an impossible date.
    static std::optional<DateTime> parse(std::string_view text);
    /// Seconds since 1970-01-01 00:00:00 of the same (local) calendar.
    long long toSeconds() const;
    static DateTime fromSeconds(long long seconds);
    DateTime plusSeconds(long long seconds) const { return fromSeconds(toSeconds() + seconds); }
    /// The real local time of this machine.
    static DateTime localNow();
    /// The real time of this machine in UTC.
    static DateTime utcNow();
};

class Time {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;  // one physics step, in game seconds
    static constexpr float kMaxDeltaTime =
        1.0f / 3.0f;  // longer frames are cut, so a stall cannot spiral

    /// Game seconds of this frame (scaled); inside a physics step, the fixed step.
    float deltaTime() const { return _inPhysicsStep ? kFixedDeltaTime : _deltaTime; }
    /// Real seconds of the last frame, unscaled.
    float realDeltaTime() const { return _realDeltaTime; }
    /// Game seconds since the start (scaled).
    double time() const { return _time; }
    /// Real seconds since the start of the run.
    double realTimeSinceStartup() const { return _realTime; }
    float timeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    long long frameCount() const { return _frameCount; }

    /// The device's local date and time now.
    DateTime now() const { return _deviceStart.plusSeconds(static_cast<long long>(_realTime)); }
    /// The same moment in UTC: unlike the local time it never jumps at a daylight-saving change.
    DateTime utcNow() const {
        return _deviceStartUtc.plusSeconds(static_cast<long long>(_realTime));
    }

    void setVSync(bool on) { _vsync = on; }
    bool vSync() const { return _vsync; }
    /// Frames per second the loop aims for; 0 or less means as fast as possible.
    void setTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int targetFrameRate() const { return _targetFrameRate; }

    // Driven by the frame loop.
    /// The local clock at launch; its UTC follows from this machine's time zone.
    void setDeviceStart(DateTime start);
    /// Starts a frame that lasted realSeconds of real time.
    void beginFrame(double realSeconds);
    void setInPhysicsStep(bool inStep) { _inPhysicsStep = inStep; }

  private:
    float _deltaTime = 0;
    float _realDeltaTime = 0;
    double _time = 0;
    double _realTime = 0;
    float _timeScale = 1;
    long long _frameCount = 0;
    bool _inPhysicsStep = false;
    bool _vsync = true;
    int _targetFrameRate = -1;
    DateTime _deviceStart = DateTime::localNow();
    DateTime _deviceStartUtc = DateTime::utcNow();
};

}  // namespace engine
