/*
 * Plays a script's commands one after another in a running game. Both frame hooks call advance(),
 * which begins the current command, polls it and goes on to the next for as long as commands
 * finish; beforeFrame() then sets the joystick for a walk under way. begin() resets what belongs
 * to one command, while the place of the last goto target is carried on for a later leave. The
 * first failure is kept in _failure and ends the run. beforeFrame() has to come before the first
 * afterFrame(), because it creates the log buffer that poll() reads.
 */
#include "app/script/ScriptRunner.h"

#include <cmath>
#include <limits>

#include "app/StateDump.h"
#include "app/script/ScriptQuery.h"
#include "core/Movement.h"
#include "core/Tags.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace {

constexpr float kNearEnough = 0.5f;  // a goto target without a zone is reached this close
constexpr double kTimeSlack = 1e-6;  // frame times add up with rounding
constexpr float kStallTurn = 90.0f;  // a stalled leave turns this much
constexpr std::string_view kNearestPrefix = "nearest:";

using Kind = ScriptCommand::Kind;

bool walks(Kind kind) { return kind == Kind::Axes || kind == Kind::Goto || kind == Kind::Leave; }

engine::Joystick* findJoystick(engine::World& world) {
    std::vector<engine::Joystick*> joysticks = world.findComponents<engine::Joystick>(true);
    return joysticks.empty() ? nullptr : joysticks.front();
}

void release(engine::World& world) {
    if (engine::Joystick* joystick = findJoystick(world)) joystick->setInput(glm::vec2(0.0f));
}

// Climbs from the object to its topmost parent; the root counts as part of itself.
bool isPartOf(const engine::SceneObject& object, const engine::SceneObject& root) {
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

/// Every zone of the open scenes the point is in, except the player's own.
std::vector<engine::Collider*> zonesAround(engine::World& world,
                                           const engine::SceneObject& player) {
    std::vector<engine::Collider*> found;
    for (engine::Collider* zone : world.findComponents<engine::Collider>())
        if (zone->isTrigger && zone->enabled() && !isPartOf(zone->sceneObject(), player) &&
            zoneContains(*zone, player.position()))
            found.push_back(zone);
    return found;
}

std::string seconds(double s) { return describe(ScriptValue(std::round(s * 100) / 100)) + " s"; }

// Counter-clockwise for a positive angle with x right and y up: (1, 0) by 90 degrees becomes (0,
// 1).
glm::vec2 turned(glm::vec2 v, float degrees) {
    float a = glm::radians(degrees);
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string scriptName,
                           std::ostream& err)
    : _commands(std::move(commands)), _scriptName(std::move(scriptName)), _err(err) {}

void ScriptRunner::beforeFrame(engine::World& world) {
    if (!_logLines) {
        // Lines from before the first frame (the loading of the first scene) count too. The sink
        // shares the buffer, so it stays safe whichever of the log and the runner goes first.
        engine::Log& log = world.services().log;
        _logLines = std::make_shared<std::vector<std::string>>();
        for (const engine::LogLine& line : log.recent()) _logLines->push_back(line.text);
        log.addSink(
            [lines = _logLines](const engine::LogLine& line) { lines->push_back(line.text); });
    }
    advance(world);
    // advance() leaves _begun set only at a running or a failed command, so without a failure
    // _next is a valid index for steer().
    if (_begun && _failure.empty()) steer(world);  // a command is under way
}

// The second look lets a command end in the very frame that fulfilled it. A walk that begins here
// gets its first input from the next beforeFrame().
void ScriptRunner::afterFrame(engine::World& world) { advance(world); }

void ScriptRunner::summary(std::ostream& out) const {
    if (!_failure.empty()) return;
    if (finished())
        out << "script " << _scriptName << ": passed (" << _commands.size()
            << (_commands.size() == 1 ? " command)\n" : " commands)\n");
    else
        out << "script " << _scriptName << ": stopped at line " << _commands[_next].line
            << ", the run ended first\n";
}

double ScriptRunner::elapsed(engine::World& world) const {
    return world.services().time.time() - _startTime;
}

// Stays true once reached. The wait is measured in real time, unlike elapsed(), and a negative
// _readyWaitStart means it has not begun. When the time runs out the script starts anyway:
// commands that need no player can still work, and a walk without one fails with its own reason in
// poll().
bool ScriptRunner::readyToBegin(engine::World& world) {
    if (_ready) return true;
    const double now = world.services().time.realTimeSinceStartup();
    if (_readyWaitStart < 0) _readyWaitStart = now;
    // Playable once the restaurant's start steps have run (panels that open at start are up).
    const engine::Joystick* joystick = findJoystick(world);
    _ready = (joystick && joystick->started() && world.findWithTag(tags::Player)) ||
             now - _readyWaitStart >= kLoadingTimeout;
    return _ready;
}

void ScriptRunner::advance(engine::World& world) {
    if (!readyToBegin(world)) return;
    // Several commands can finish in one call: three expect lines in a row that hold are checked
    // in the same frame. A running command hands the frame back.
    while (_failure.empty() && !finished()) {
        if (!_begun) begin(world);
        Progress progress = poll(world);
        if (progress == Progress::Running) return;
        // Comes before the failure return, so a failed walk lets go of the stick too.
        if (walks(_commands[_next].kind)) release(world);
        if (progress == Progress::Failed) return;
        ++_next;
        _begun = false;
    }
}

void ScriptRunner::begin(engine::World& world) {
    _begun = true;
    _startTime = world.services().time.time();
    _target = {};
    _targetChosen = false;
    _steering.reset();
    _leaveTurn = 0;
    if (engine::SceneObject* player = world.findWithTag(tags::Player))
        _leaveWatch.reset(player->position(), _startTime);
}

ScriptRunner::Progress ScriptRunner::fail(std::string found) {
    // _next must still point at the failing command. The result reads like "demo:12: expect count
    // Desk == 3: found 2", and a non-empty _failure is what stops advance().
    const ScriptCommand& command = _commands[_next];
    _failure =
        _scriptName + ":" + std::to_string(command.line) + ": " + command.text + ": found " + found;
    _err << _failure << std::endl;
    return Progress::Failed;
}

ScriptRunner::Progress ScriptRunner::poll(engine::World& world) {
    const ScriptCommand& command = _commands[_next];
    // A written S wins over the timeout: wait 2 is up after 2 seconds, an until after its timeout,
    // 30 by default. The slack lets frame times that add up to 1.9999999 count as 2.
    const bool timeUp =
        elapsed(world) + kTimeSlack >= (command.seconds ? *command.seconds : command.timeout);
    // Goto and Leave are settled here; Axes only needs the two checks and is timed in the switch
    // below.
    if (walks(command.kind)) {
        if (!findJoystick(world)) return fail("no Joystick in the open scenes");
        engine::SceneObject* player = world.findWithTag(tags::Player);
        if (!player) return fail("no object tagged \"Player\"");
        if (command.kind == Kind::Goto) return pollGoto(world, *player);
        if (command.kind == Kind::Leave) return pollLeave(world, *player);
    }
    switch (command.kind) {
        case Kind::Wait:
        case Kind::Axes:
            return timeUp ? Progress::Done : Progress::Running;
        case Kind::Press:
            return press(world, command.name);
        case Kind::Expect:
        case Kind::Until: {
            // The condition comes before the clock, so an until that comes true in its last frame
            // still passes. An expect gets this one look.
            CheckResult result = check(command.condition, world, *_logLines);
            if (result.holds) return Progress::Done;
            if (command.kind == Kind::Until && !timeUp) return Progress::Running;
            return fail(command.kind == Kind::Until
                            ? result.found + " after " + seconds(elapsed(world))
                            : result.found);
        }
        case Kind::Dump:
            return writeStateDump(world, command.name) ? Progress::Done
                                                       : fail("the file cannot be written");
        case Kind::Goto:
        case Kind::Leave:
            break;
    }
    return Progress::Done;
}

engine::SceneObject* ScriptRunner::resolveTarget(engine::World& world,
                                                 const engine::SceneObject& player) {
    const std::string& name = _commands[_next].name;
    if (!name.starts_with(kNearestPrefix)) return world.find(name);
    // The nearest carrier is chosen once, so the walk does not swing between two of them.
    if (_targetChosen) return _target && _target->activeInHierarchy() ? _target.get() : nullptr;
    std::string type = name.substr(kNearestPrefix.size());
    engine::SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::SceneObject* object : world.objects()) {
        if (!object->activeInHierarchy()) continue;
        // The strict < keeps the earlier object when two are equally far. Distance is to the
        // object itself, not to its zone.
        for (auto& component : object->components())
            if (component->typeName() == type &&
                floorDistance(object->position(), player.position()) < best) {
                best = floorDistance(object->position(), player.position());
                nearest = object;
            }
    }
    _target = nearest ? nearest->ref() : engine::ObjectRef();
    // pollGoto() tells two nulls apart by this flag: set, the carrier went away during the walk;
    // unset, there was none to choose and the goto fails.
    _targetChosen = nearest != nullptr;
    return nearest;
}

ScriptRunner::Progress ScriptRunner::pollGoto(engine::World& world, engine::SceneObject& player) {
    const ScriptCommand& command = _commands[_next];
    engine::SceneObject* target = resolveTarget(world, player);
    // A nearest carrier taken away on the way (a cash piece banked on touch) ends the walk.
    if (!target && _targetChosen) return Progress::Done;
    if (!target)
        return fail(command.name.starts_with(kNearestPrefix)
                        ? "no active object carrying " + command.name.substr(kNearestPrefix.size())
                        : "no active object " + describe(ScriptValue(command.name)));
    // Noted on every poll that finds the target, so a later leave has a place to walk away from
    // even if the target is gone by then.
    _hasLastTarget = true;
    _lastTarget = target->position();
    std::vector<engine::Collider*> zones = zonesOf(*target);
    glm::vec3 at = player.position();
    auto inZone = [&](float margin) {
        return std::any_of(zones.begin(), zones.end(),
                           [&](auto* zone) { return zoneContains(*zone, at, margin); });
    };
    // With zones, being in any one of them is arrival; without, 0.5 along the floor is near
    // enough. This is tested ahead of the timeout, so reaching the target in the last frame
    // passes.
    if (zones.empty() ? floorDistance(at, target->position()) <= kNearEnough : inZone(0.0f))
        return Progress::Done;
    // A zone that stops the player as soon as its body touches it (the office) holds it at the
    // edge.
    auto* movement = player.get<Movement>();
    // Only a player whose canMove is off may arrive by touch; one still free to move can go on
    // until its position is inside.
    if (!zones.empty() && movement && !movement->canMove && inZone(bodyRadius(player)))
        return Progress::Done;
    if (elapsed(world) + kTimeSlack < command.timeout) return Progress::Running;
    glm::vec3 goal = zones.empty() ? target->position() : zoneCentre(*zones.front());
    return fail("the player at " +
                describe(ScriptValue(std::round(floorDistance(at, goal) * 100) / 100)) + " from " +
                target->path() + (zones.empty() ? "" : "'s zone") + " after " +
                seconds(elapsed(world)));
}

ScriptRunner::Progress ScriptRunner::pollLeave(engine::World& world, engine::SceneObject& player) {
    const ScriptCommand& command = _commands[_next];
    // With S the walk is purely timed and zones do not matter, but it needs an earlier goto for
    // its direction. Without S it ends as soon as the player is in no zone, at once if it started
    // outside them all.
    if (command.seconds) {
        if (!_hasLastTarget) return fail("no earlier goto to walk away from");
        return elapsed(world) + kTimeSlack >= *command.seconds ? Progress::Done : Progress::Running;
    }
    std::vector<engine::Collider*> zones = zonesAround(world, player);
    if (zones.empty()) return Progress::Done;
    if (elapsed(world) + kTimeSlack < command.timeout) return Progress::Running;
    return fail("the player still in the zone of " + zones.front()->sceneObject().path() +
                " after " + seconds(elapsed(world)));
}

ScriptRunner::Progress ScriptRunner::press(engine::World& world, const std::string& name) {
    // Hidden objects are looked up too, so that a button in a closed panel is reported as hidden
    // and not as absent. There is no waiting: the first obstacle fails the command.
    engine::SceneObject* object = world.findIncludingHidden(name);
    if (!object) return fail("no object " + describe(ScriptValue(name)));
    auto* button = object->get<engine::Button>();
    if (!button) return fail(name + " has no Button");
    if (!object->activeInHierarchy()) return fail(name + " hidden");
    if (!button->enabled()) return fail(name + "'s Button switched off");
    if (!button->interactable) return fail(name + " not interactable");
    return button->press() ? Progress::Done : fail(name + " refused the press");
}

void ScriptRunner::steer(engine::World& world) {
    const ScriptCommand& command = _commands[_next];
    if (!walks(command.kind)) return;
    engine::Joystick* joystick = findJoystick(world);
    engine::SceneObject* player = world.findWithTag(tags::Player);
    if (!joystick || !player) return;
    const double now = world.services().time.time();
    const glm::vec3 at = player->position();
    glm::vec2 heading{0.0f};
    if (command.kind == Kind::Axes) {
        heading = command.axes;
    } else if (command.kind == Kind::Goto) {
        if (engine::SceneObject* target = resolveTarget(world, *player)) {
            std::vector<engine::Collider*> zones = zonesOf(*target);
            heading = _steering.steer(
                world, at, zones.empty() ? target->position() : zoneCentre(*zones.front()), now);
        }
    } else {
        // Away from the zones the player is in, or from the last goto target.
        if (!command.seconds)
            for (engine::Collider* zone : zonesAround(world, *player)) {
                // Each zone pushes with length 1 whatever its distance: one centre on the -x side
                // and one on the -z side give (1, 0) + (0, 1), a diagonal way out.
                glm::vec3 away = at - zoneCentre(*zone);
                // Normalizing a zero vector would give NaN, so a zone centred on the player adds
                // nothing.
                if (glm::length(glm::vec2(away.x, away.z)) > 1e-4f)
                    heading += glm::normalize(glm::vec2(away.x, away.z));
            }
        // Reached by a timed leave, and also when the pushes of opposite zones cancel out or the
        // player stands on a centre.
        if (glm::length(heading) < 1e-4f && _hasLastTarget)
            heading = {at.x - _lastTarget.x, at.z - _lastTarget.z};
        // Any direction will do; normalize() below needs a length above zero.
        if (glm::length(heading) < 1e-4f) heading = {1.0f, 0.0f};
        // The turns add up over one leave: a heading of (1, 0) becomes (0, 1) after the first
        // stall and (-1, 0) after the second, so a blocked way is not tried again at once.
        if (_leaveWatch.stuck(at, now)) _leaveTurn += kStallTurn;
        heading = turned(glm::normalize(heading), _leaveTurn);
    }
    joystick->setInput(heading);
}
