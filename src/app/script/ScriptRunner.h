#pragma once
// The test-script driver: plays a parsed script once the game is playable (past the loading
// screen), moving the joystick and pressing buttons between frames as a person would, and stops
// the run at the first failing command with exit code 3 and one line on the error stream.

#include <glm/glm.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptWalker.h"
#include "platform/Ref.h"

namespace engine {
class Joystick;
class SceneObject;
}  // namespace engine

class ScriptRunner : public Driver {
  public:
    static constexpr int kFailedExitCode = 3;
    /// Real seconds the first command waits at most for a playable game (a Joystick and an object
    /// tagged "Player" in the open scenes); then the script begins anyway and reports what is
    /// missing.
    static constexpr double kLoadingTimeout = 30.0;

    /// Plays commands; a failure is written to err as "NAME:LINE: command: found VALUE".
    ScriptRunner(std::vector<ScriptCommand> commands, std::string scriptName, std::ostream& err);

    void beforeFrame(engine::World& world) override;
    void afterFrame(engine::World& world) override;
    bool finished() const override { return _next >= _commands.size(); }
    int exitCode() const override { return _failure.empty() ? 0 : kFailedExitCode; }
    /// One line when the script passed or the run ended before it did; nothing after a failure.
    void summary(std::ostream& out) const override;
    /// The failure line (without the newline), empty while nothing failed.
    const std::string& failure() const { return _failure; }

  private:
    enum class Progress { Running, Done, Failed };

    void advance(engine::World& world);
    bool readyToBegin(engine::World& world);
    void begin(engine::World& world);
    Progress poll(engine::World& world);
    Progress pollGoto(engine::World& world, engine::SceneObject& player);
    Progress pollLeave(engine::World& world, engine::SceneObject& player);
    Progress press(engine::World& world, const std::string& name);
    void steer(engine::World& world);
    engine::SceneObject* resolveTarget(engine::World& world, const engine::SceneObject& player);
    Progress fail(std::string found);
    double elapsed(engine::World& world) const;

    std::vector<ScriptCommand> _commands;
    std::string _scriptName;
    std::ostream& _err;
    bool _ready = false;  // the game became playable, or the wait for it ran out
    double _readyWaitStart = -1;
    std::size_t _next = 0;  // the command being played
    bool _begun = false;    // whether _commands[_next] has begun
    double _startTime = 0;
    std::string _failure;
    std::shared_ptr<std::vector<std::string>> _logLines;  // null until the first frame

    // Walking.
    engine::ObjectRef _target;  // the carrier chosen by the current goto nearest:
    bool _targetChosen = false;
    PathSteering _steering;
    StuckWatch _leaveWatch;
    float _leaveTurn = 0;  // degrees added to the way out after each stall
    bool _hasLastTarget = false;
    glm::vec3 _lastTarget{0.0f};  // where the last goto went, for leave S
};
