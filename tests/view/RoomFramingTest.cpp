// The restaurant framed on phone and desktop screens: what the camera shows around the player
// (the table in front, the counter behind, clear of the interface), how much of the screen shows
// past the walls, and the map showing the whole building.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/view/SceneCamera.h"
#include "engine/view/UiLayout.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "player/RoomFraming.h"
#include "player/ViewFraming.h"
#include "shell/MapScript.h"
#include "support/GameScene.h"

namespace {

using engine::render::Rect;

struct Screen {
    const char* name;
    glm::ivec2 pixels;
};
constexpr Screen kScreens[] = {{"405x720", {405, 720}},
                               {"720x1280", {720, 1280}},
                               {"1280x720", {1280, 720}},
                               {"2400x1080", {2400, 1080}}};

struct Restaurant {
    Restaurant() {
        registerGameComponents(t.registry);
        t.world().loadSceneNow(
            engine::SceneFile::read(t.files, "scenes/Restaurant.json", "Restaurant"));
        t.frames(1);
        player = t.world().find("Player");
    }
    // The screen shown with the player standing at `where`, after the camera caught up.
    void show(const Screen& screen, glm::vec3 where) {
        player->setPosition(where);
        engine::view::showScreen(t.world(), screen.pixels);
        t.frames(2);
        camera = engine::view::renderCamera(engine::view::shownCamera(t.world()));
        layout.build(t.world(), screen.pixels, camera, held, nullptr);
        matrix =
            engine::render::viewProjection(camera, float(screen.pixels.x) / float(screen.pixels.y));
        pixels = screen.pixels;
    }
    // A point of the world on the screen, in pixels from the top left.
    glm::vec2 onScreen(glm::vec3 point) const {
        const glm::vec4 clip = matrix * glm::vec4(point, 1.0f);
        return {(clip.x / clip.w * 0.5f + 0.5f) * pixels.x,
                (0.5f - clip.y / clip.w * 0.5f) * pixels.y};
    }
    bool inside(glm::vec2 p) const {
        return p.x >= 0 && p.y >= 0 && p.x <= pixels.x && p.y <= pixels.y;
    }
    // The interface element drawn over a screen point: a shown picture of a screen canvas.
    std::string coveredBy(glm::vec2 p) const {
        for (const engine::view::UiElement& element : layout.elements()) {
            if (inTheWorld(*element.object)) continue;
            const auto* image = element.object->get<engine::Image>();
            const bool screenWide =
                element.rect.size.x >= pixels.x * 0.9f && element.rect.size.y >= pixels.y * 0.9f;
            if (image && image->enabled() && image->color.a * element.alpha > 0.5f && !screenWide &&
                engine::view::contains(element.rect, p))
                return element.object->name();
        }
        return "";
    }
    static bool inTheWorld(const engine::SceneObject& element) {
        const engine::SceneObject* at = &element;
        while (at && !at->get<engine::Canvas>()) at = at->parent();
        return at && at->get<engine::Canvas>()->worldSpace;
    }
    glm::vec3 at(const char* name, float height) {
        return t.world().find(name)->position() + glm::vec3(0.0f, height, 0.0f);
    }

    testing_support::TestWorld t;
    engine::SceneObject* player = nullptr;
    engine::render::Camera camera;
    engine::view::UiLayout layout;
    std::vector<const engine::Button*> held;
    glm::mat4 matrix{1.0f};
    glm::ivec2 pixels{1};
};

// Where the player stands to take a dish and to serve it.
glm::vec3 inFrontOf(const engine::SceneObject& object, float by) {
    return object.position() + glm::vec3(0, 0, by);
}

TEST(RoomFraming, TheTableInFrontAndTheCounterBehindAreInViewAndClearOfTheInterface) {
    Restaurant r;
    const engine::SceneObject& counter = *r.t.world().find("Counter0");
    const engine::SceneObject& table = *r.t.world().find("Table0/Body");
    for (const Screen& screen : kScreens)
        for (const glm::vec3 where :
             {inFrontOf(counter, -1.0f), inFrontOf(table, -1.6f), glm::vec3(1, 0, 0)}) {
            r.show(screen, where);
            for (const glm::vec3 point :
                 {r.at("Counter0/Dish", 0.0f), table.position() + glm::vec3(0, 0.8f, 0),
                  r.player->position() + glm::vec3(0, 1, 0)}) {
                const glm::vec2 p = r.onScreen(point);
                SCOPED_TRACE(std::string(screen.name) + " player at z " + std::to_string(where.z));
                EXPECT_TRUE(r.inside(p)) << p.x << ", " << p.y;
                EXPECT_EQ(r.coveredBy(p), "") << p.x << ", " << p.y;
            }
        }
}

// The share of the screen whose view passes over the walls' top out of the building, or over
// the low front wall farther out than the camera may look.
float pastTheWalls(const Restaurant& r, const framing::Building& building) {
    const glm::mat4 inverse = glm::inverse(r.matrix);
    int outside = 0, rays = 0;
    for (int row = 0; row < 36; ++row)
        for (int column = 0; column < 36; ++column, ++rays) {
            const glm::vec2 ndc{(column + 0.5f) / 18.0f - 1.0f, 1.0f - (row + 0.5f) / 18.0f};
            const glm::vec4 near = inverse * glm::vec4(ndc, -1.0f, 1.0f),
                            far = inverse * glm::vec4(ndc, 1.0f, 1.0f);
            const glm::vec3 from = glm::vec3(near) / near.w, along = glm::vec3(far) / far.w - from;
            if (along.y >= 0) {
                ++outside;
                continue;
            }
            const glm::vec3 top = from + along * ((building.wallHeight - from.y) / along.y);
            const glm::vec3 floor = from + along * (-from.y / along.y);
            const bool overWalls =
                top.x < building.min.x || top.x > building.max.x || top.z > building.max.y;
            const bool beforeFront = floor.z < building.min.y - building.openFront;
            outside += overWalls || beforeFront;
        }
    return float(outside) / float(rays);
}

TEST(RoomFraming, TheViewStaysInsideTheBuildingWhereverThePlayerStands) {
    Restaurant r;
    const auto& walls = r.t.world().find("Main Camera")->get<RoomFraming>()->_walls;
    const auto* room = r.t.world().find("Main Camera")->get<RoomFraming>();
    const framing::Building building =
        framing::buildingOf(walls, room->_wallHeight, room->_openFront);
    ASSERT_FALSE(building.empty());
    for (const Screen& screen : kScreens)
        for (const glm::vec3 where :
             {r.at("Counter0", 0.0f) - glm::vec3(0, 0, 1), glm::vec3(10.5f, 0, 6.5f),
              glm::vec3(-11, 0, -8), glm::vec3(11, 0, -8), glm::vec3(1, 0, 0)}) {
            r.show(screen, where);
            SCOPED_TRACE(std::string(screen.name) + " player at " + std::to_string(where.x) + ", " +
                         std::to_string(where.z));
            // The top row of the interface (about a seventh of the screen) may cover sky above the
            // back wall.
            EXPECT_LT(pastTheWalls(r, building), 0.17f);
            EXPECT_TRUE(r.inside(r.onScreen(r.player->position() + glm::vec3(0, 1, 0))))
                << "the player is in view";
        }
}

TEST(RoomFraming, TheMapShowsTheWholeBuildingOnEveryScreen) {
    Restaurant r;
    const auto& walls = r.t.world().find("Main Camera")->get<RoomFraming>()->_walls;
    const framing::Building building = framing::buildingOf(walls, 2.4f);
    r.t.world().find("HUD/UiManager")->get<MapScript>()->camMapOn();
    for (const Screen& screen : kScreens) {
        r.show(screen, glm::vec3(1, 0, 0));
        ASSERT_EQ(engine::view::shownCamera(r.t.world())->sceneObject().name(), "Map Camera");
        for (const glm::vec2 corner :
             {building.min, building.max, glm::vec2(building.min.x, building.max.y),
              glm::vec2(building.max.x, building.min.y)})
            EXPECT_TRUE(r.inside(r.onScreen({corner.x, 0.0f, corner.y}))) << screen.name;
        // Not a speck: the building spans most of the screen's width or height.
        const glm::vec2 left = r.onScreen({building.min.x, 0, building.min.y}),
                        right = r.onScreen({building.max.x, 0, building.min.y});
        const glm::vec2 back = r.onScreen({building.min.x, 0, building.max.y});
        EXPECT_GT(
            std::max((right.x - left.x) / screen.pixels.x, (left.y - back.y) / screen.pixels.y),
            0.6f)
            << screen.name;
    }
}

// The second room's walls join the building only once it is open: until then the framing is the
// first room's alone; then the view follows the player into the second room, still inside the
// building, and the map shows both rooms.
TEST(RoomFraming, TheSecondRoomJoinsTheBuildingOnceOpen) {
    Restaurant r;
    const auto* room = r.t.world().find("Main Camera")->get<RoomFraming>();
    const auto building = [&] {
        return framing::buildingOf(room->_walls, room->_wallHeight, room->_openFront);
    };
    const framing::Building first = building();
    EXPECT_NEAR(first.min.x, -12.12f, 0.01f);
    EXPECT_NEAR(first.max.x, 12.12f, 0.01f);
    EXPECT_NEAR(first.max.y, 9.12f, 0.01f);

    r.t.world().findIncludingHidden("Room2")->setActive(true);
    r.t.world().find("Walls/RightDoorway")->setActive(false);
    const engine::SceneObject* counter = r.t.world().findIncludingHidden("Room2/Counter6");
    const framing::Building both = building();
    EXPECT_NEAR(both.min.x, first.min.x, 0.01f);
    EXPECT_NEAR(both.min.y, first.min.y, 0.01f);
    EXPECT_NEAR(both.max.x, 26.12f, 0.01f);
    EXPECT_NEAR(both.max.y, 16.12f, 0.01f);
    for (const Screen& screen : kScreens)
        for (const glm::vec3 where :
             {glm::vec3(13.5f, 0, 6.2f), r.at("Room2/Table0", 0.0f),
              counter->position() - glm::vec3(0, 0, 1), glm::vec3(24.5f, 0, 14.5f)}) {
            r.show(screen, where);
            SCOPED_TRACE(std::string(screen.name) + " player at " + std::to_string(where.x) + ", " +
                         std::to_string(where.z));
            EXPECT_LT(pastTheWalls(r, both), 0.17f);
            EXPECT_TRUE(r.inside(r.onScreen(r.player->position() + glm::vec3(0, 1, 0))))
                << "the player is in view";
        }
    r.t.world().find("HUD/UiManager")->get<MapScript>()->camMapOn();
    for (const Screen& screen : kScreens) {
        r.show(screen, glm::vec3(1, 0, 0));
        for (const glm::vec2 corner : {both.min, both.max, glm::vec2(both.min.x, both.max.y),
                                       glm::vec2(both.max.x, both.min.y)})
            EXPECT_TRUE(r.inside(r.onScreen({corner.x, 0.0f, corner.y}))) << screen.name;
    }
}

// The wardrobe's camera keeps the character beside the list on a wide screen and above it on a
// tall one, turning where it stands.
TEST(SubjectFraming, SeesTheSubjectAtTheWidePointOrTheTallPoint) {
    testing_support::TestWorld t;
    registerGameComponents(t.registry);
    t.world().loadSceneNow(engine::SceneFile::parse(R"({ "objects": [
      { "name": "Turntable", "position": [0, 0, 100] },
      { "name": "Camera", "position": [2.5, 1.8, 92.6], "rotation": [8, 0, 0], "components": [
          { "type": "Camera", "fieldOfView": 40 },
          { "type": "SubjectFraming", "_subject": "Turntable", "_subjectHeight": 1.0,
            "_wideAt": [-0.5, 0.1], "_tallAt": [0, 0.5], "_tallFieldOfView": 58 } ] } ] })",
                                                    "Fixture"));
    const glm::vec3 subject{0, 1, 100};
    for (const auto& [pixels, wanted, fov] :
         {std::tuple{glm::ivec2(1280, 720), glm::vec2(-0.5f, 0.1f), 40.0f},
          std::tuple{glm::ivec2(405, 720), glm::vec2(0.0f, 0.5f), 58.0f}}) {
        engine::view::showScreen(t.world(), pixels);
        t.frames(1);
        const auto* camera = engine::view::shownCamera(t.world());
        EXPECT_FLOAT_EQ(camera->fieldOfView, fov);
        const glm::vec4 clip = engine::render::viewProjection(engine::view::renderCamera(camera),
                                                              float(pixels.x) / float(pixels.y)) *
                               glm::vec4(subject, 1.0f);
        EXPECT_NEAR(clip.x / clip.w, wanted.x, 0.03f) << pixels.x;
        EXPECT_NEAR(clip.y / clip.w, wanted.y, 0.03f) << pixels.x;
        EXPECT_NEAR(glm::distance(camera->sceneObject().position(), glm::vec3(2.5f, 1.8f, 92.6f)),
                    0.0f, 1e-4f);
    }
}

bool overlap(const Rect& a, const Rect& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

// The interface's safe areas on every screen: the top row's elements apart and on the screen,
// each open panel's window above the banner's strip and drawn over the boost button.
TEST(InterfaceLayout, TheTopRowKeepsApartAndEveryPanelClearsTheBannerAboveTheBoostButton) {
    Restaurant r;
    r.t.world().findIncludingHidden("HUD/Mission")->setActive(true);
    const char* topRow[] = {"HUD/Balance", "HUD/Mission", "HUD/DoubleMoney", "HUD/SettingsButton"};
    const char* panels[] = {"HUD/Settings",  "HUD/ResetConfirm", "HUD/Office",
                            "HUD/MiniGame",  "HUD/ATM",          "HUD/Suitcase",
                            "HUD/OfferSkin", "Popups/NoAdsPanel"};
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        r.show(screen, glm::vec3(1, 0, 0));
        auto rectOf = [&](const char* path) {
            const engine::SceneObject* object = r.t.world().find(path);
            const engine::view::UiElement* element = object ? r.layout.elementOf(*object) : nullptr;
            if (!element) ADD_FAILURE() << path << " is not shown";
            return element ? element->rect : Rect{};
        };
        // Where the banner shows when the network has one (its overlay hides it until then).
        const auto* bannerRect =
            r.t.world().findIncludingHidden("AdOverlay/Banner")->get<engine::UiRect>();
        const engine::view::CanvasPlacement overlay =
            engine::view::screenPlacement(1080, screen.pixels);
        const Rect banner = engine::view::toPixels(bannerRect->canvasRect(overlay.size), overlay);
        // The top row where the layout puts it (the mission card slides in and out on its own).
        auto placed = [&](const char* path) {
            return engine::view::toPixels(
                r.t.world().find(path)->get<engine::UiRect>()->canvasRect(overlay.size), overlay);
        };
        for (const char* one : topRow) {
            const Rect rect = placed(one);
            EXPECT_TRUE(r.inside(rect.position) && r.inside(rect.position + rect.size)) << one;
            for (const char* other : topRow)
                if (one != other) {
                    EXPECT_FALSE(overlap(rect, placed(other))) << one << " and " << other;
                }
        }
        for (const char* path : panels) {
            engine::SceneObject* panel = r.t.world().findIncludingHidden(path);
            panel->setActive(true);
            r.show(screen, glm::vec3(1, 0, 0));
            const Rect window = rectOf((std::string(path) + "/Window").c_str());
            EXPECT_LE(window.position.y + window.size.y, banner.position.y + 0.5f) << path;
            EXPECT_GE(window.position.y, 0.0f) << path;
            const auto& elements = r.layout.elements();
            auto drawnAt = [&](const char* name) {
                const engine::SceneObject* object = r.t.world().find(name);
                const auto* element = object ? r.layout.elementOf(*object) : nullptr;
                return element ? element - elements.data() : std::ptrdiff_t{-1};
            };
            EXPECT_GT(drawnAt((std::string(path) + "/Window").c_str()), drawnAt("HUD/DoubleMoney"))
                << path;
            panel->setActive(false);
        }
    }
}

}  // namespace
