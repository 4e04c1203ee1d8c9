/*
 * Loads a fixed list of models and pictures by name, then draws a restaurant from constant tables
 * and positions written in the code. load() turns the names into ids, stored at the index of the
 * matching enum value, and draw() sets up the camera and passes the room, billboards and UI to the
 * renderer between begin() and end(). Nothing is remembered from one frame to the next: movement
 * is computed from `seconds` and the player's offset, so equal arguments ask for the same picture.
 */
#include "engine/render/demo/DemoScene.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace engine::render::demo {

namespace {

// Same order as the Model enum, because load() stores each id under its position here. The six
// dishes must stay together and last in food order, since drawing picks them as DishBurger + food.
constexpr std::array<const char*, 24> kModelNames{
    "player",      "customer",      "waiter",     "table",       "chair",        "food_counter",
    "plate_clean", "plate_dirty",   "sink",       "bin",         "door",         "door_frame",
    "wall",        "floor_tile",    "cash",       "cash_double", "suitcase",     "plant",
    "dish_burger", "dish_barbecue", "dish_pizza", "dish_sushi",  "dish_dessert", "dish_coffee"};
// Same order as the Picture enum. The food and mood pictures are reached by adding an offset to
// FoodBurger or Mood0, so each group must stay contiguous.
constexpr std::array<const char*, 16> kPictureNames{
    "balloon",     "coin",          "exclamation", "tick",       "joystick_base", "joystick_handle",
    "food_burger", "food_barbecue", "food_pizza",  "food_sushi", "food_dessert",  "food_coffee",
    "mood_0",      "mood_1",        "mood_2",      "mood_3"};

// Counter colours by food kind: warm, distinct, readable from above.
constexpr std::array<glm::vec4, 6> kCounterColours{{
    {0.98f, 0.62f, 0.25f, 1.0f},
    {0.86f, 0.33f, 0.27f, 1.0f},
    {0.36f, 0.72f, 0.42f, 1.0f},
    {0.33f, 0.58f, 0.86f, 1.0f},
    {0.95f, 0.55f, 0.72f, 1.0f},
    {0.58f, 0.42f, 0.32f, 1.0f},
}};
constexpr std::array<glm::vec4, 4> kShirtColours{{
    {0.35f, 0.66f, 0.9f, 1.0f},
    {0.55f, 0.8f, 0.35f, 1.0f},
    {0.7f, 0.45f, 0.85f, 1.0f},
    {1.0f, 0.78f, 0.25f, 1.0f},
}};

// The matrix scales first, then turns about y, then moves, so neither the scale nor the yaw
// disturbs the position. A yaw of 90 turns a model's +z side towards +x.
glm::mat4 place(glm::vec3 position, float yawDegrees = 0.0f, float scale = 1.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), {0.0f, 1.0f, 0.0f});
    return glm::scale(m, glm::vec3(scale));
}

// The numbers are used as offsets without a range check: food 0 to 5 is added to DishBurger and
// FoodBurger, mood 0 to 3 to Mood0, and shirt 0 to 3 indexes kShirtColours.
struct Seat {
    glm::vec3 table;
    int food;  // what the customer ordered
    int mood;  // 0 calm .. 3 angriest
    int shirt;
    bool eating;  // the plate is on the table
};
constexpr std::array<Seat, 4> kSeats{{
    {{-2.5f, 0.0f, -0.6f}, 0, 0, 0, false},
    {{1.0f, 0.0f, -0.6f}, 3, 1, 1, true},
    {{-2.5f, 0.0f, 2.6f}, 2, 2, 2, false},
    {{1.0f, 0.0f, 2.6f}, 5, 3, 3, false},
}};

}  // namespace

// A missing model or picture does not stop the loops, so one run asks for every name before giving
// up. A scene with a gap is never returned, which lets the draw methods use the ids unchecked.
std::optional<DemoScene> DemoScene::load(Renderer& renderer) {
    DemoScene scene;
    bool complete = true;
    for (std::size_t i = 0; i < kModelNames.size(); ++i) {
        const auto id = renderer.model(kModelNames[i]);
        complete = complete && id.has_value();
        if (id) scene._models[i] = *id;
    }
    for (std::size_t i = 0; i < kPictureNames.size(); ++i) {
        const auto id = renderer.texture(kPictureNames[i]);
        complete = complete && id.has_value();
        if (id) scene._pictures[i] = *id;
    }
    if (!complete) return std::nullopt;
    return scene;
}

void DemoScene::draw(Renderer& renderer, glm::ivec2 viewport, float seconds,
                     glm::vec2 playerOffset) const {
    // The camera looks from +z towards -z, so a positive y offset is subtracted from z and walks
    // the player away from the viewer.
    const glm::vec3 player{3.1f + playerOffset.x, 0.0f, 1.2f - playerOffset.y};
    FrameSetup frame;
    frame.viewport = viewport;
    frame.camera.target = {0.0f, 0.0f, 0.2f};
    // A narrow screen needs the camera further back to keep the room's width in view.
    const float aspect =
        static_cast<float>(viewport.x) / static_cast<float>(std::max(1, viewport.y));
    // At 1280x720 the aspect is 1.78, 1.5 / 1.78 is below 1 and the distance stays 1. At 720x1280
    // the aspect is 0.56 and the camera moves about 2.67 times as far away along the same line.
    const float distance = std::max(1.0f, 1.5f / aspect);
    frame.camera.position = frame.camera.target + glm::vec3(0.0f, 12.5f, 10.0f) * distance;
    renderer.begin(frame);
    drawRoom(renderer, seconds, player);
    drawBillboards(renderer, seconds, player);
    drawUi(renderer, viewport, seconds);
    renderer.end();
}

void DemoScene::drawRoom(Renderer& r, float seconds, glm::vec3 player) const {
    // Floor: a warm two-tone checker.
    for (int x = -7; x < 7; ++x) {
        for (int z = -6; z < 6; ++z) {
            // Comparing with 0 keeps the checker regular across the origin: a negative odd sum
            // leaves -1, not 1. Tile (-7, -6) sums to -13 and is dark.
            const bool light = (x + z) % 2 == 0;
            r.drawModel(
                _models[FloorTile], place({x + 0.5f, 0.0f, z + 0.5f}),
                light ? glm::vec4(1.0f, 0.93f, 0.8f, 1.0f) : glm::vec4(0.93f, 0.72f, 0.52f, 1.0f),
                false);
        }
    }
    // Back wall with the door, and the left wall.
    for (int i = 0; i < 7; ++i) {
        const float x = -6.0f + 2.0f * i;
        // i = 5 gives x = 4, where the door frame stands; the three scaled wall pieces below close
        // the gap around it.
        if (i == 5) continue;  // the doorway
        r.drawModel(_models[Wall], place({x, 0.0f, -6.12f}));
    }
    // The extra scale is multiplied on the right, so it narrows the wall about its own origin
    // before it is placed. For a piece as wide as the 2 unit spacing, this one covers x 3.0 to
    // 3.4, its twin 4.6 to 5.0, and the lintel the 1.2 between them.
    r.drawModel(_models[Wall], place({4.0f - 0.8f, 0.0f, -6.12f}, 0.0f, 1.0f) *
                                   glm::scale(glm::mat4(1.0f), {0.2f, 1.0f, 1.0f}));
    r.drawModel(_models[Wall], place({4.0f + 0.8f, 0.0f, -6.12f}, 0.0f, 1.0f) *
                                   glm::scale(glm::mat4(1.0f), {0.2f, 1.0f, 1.0f}));
    r.drawModel(_models[Wall],
                place({4.0f, 1.25f, -6.12f}) * glm::scale(glm::mat4(1.0f), {0.6f, 0.48f, 1.0f}));
    for (int i = 0; i < 6; ++i)
        r.drawModel(_models[Wall], place({-7.12f, 0.0f, -5.0f + 2.0f * i}, 90.0f));
    r.drawModel(_models[DoorFrame], place({4.0f, 0.0f, -6.12f}));
    // Swings between 10 and 60 degrees, so the door never closes fully.
    const float swing = 35.0f + 25.0f * std::sin(seconds * 1.5f);
    r.drawModel(_models[Door], place({3.55f, 0.0f, -6.12f}, swing));

    // Food counters along the back, each with its dish on top.
    for (int kind = 0; kind < 6; ++kind) {
        const glm::vec3 at{-5.6f + 1.75f * kind, 0.0f, -4.9f};
        r.drawModel(_models[Counter], place(at), kCounterColours[kind]);
        // `kind` selects both the counter's colour and its dish, so kCounterColours follows the
        // food order too.
        r.drawModel(_models[DishBurger + kind], place(at + glm::vec3(-0.3f, 0.96f, 0.0f)));
        r.drawModel(_models[DishBurger + kind], place(at + glm::vec3(0.32f, 0.96f, 0.05f), 40.0f));
    }
    r.drawModel(_models[Sink], place({6.0f, 0.0f, -3.2f}, -90.0f));
    // Each plate sits 0.035 above the last, at 0.95, 0.985 and 1.02, to form a stack.
    for (int i = 0; i < 3; ++i)
        r.drawModel(_models[PlateDirty], place({6.0f, 0.95f + 0.035f * i, -2.8f}));
    r.drawModel(_models[Bin], place({6.2f, 0.0f, -1.2f}));

    // Tables with chairs and seated customers.
    for (std::size_t i = 0; i < kSeats.size(); ++i) {
        const Seat& seat = kSeats[i];
        r.drawModel(_models[Table], place(seat.table));
        r.drawModel(_models[Chair], place(seat.table + glm::vec3(-1.0f, 0.0f, 0.0f), 90.0f));
        r.drawModel(_models[Chair], place(seat.table + glm::vec3(1.0f, 0.0f, 0.0f), -90.0f));
        // Adding the seat's index shifts the phase, so the customers don't breathe in unison.
        const float breathe = 0.015f * std::sin(seconds * 2.0f + static_cast<float>(i));
        // Shares the left chair's yaw and nearly its position, so the customer sits on it facing
        // the table.
        r.drawModel(_models[Customer],
                    place(seat.table + glm::vec3(-0.95f, 0.28f + breathe, 0.0f), 90.0f, 0.92f),
                    kShirtColours[seat.shirt]);
        // Seat 1 shows its ordered dish and seat 2 a dirty plate; the other two tables stay bare.
        if (seat.eating) {
            r.drawModel(_models[DishBurger + seat.food],
                        place(seat.table + glm::vec3(-0.3f, 0.8f, 0.0f)));
        } else if (i == 2) {
            r.drawModel(_models[PlateDirty], place(seat.table + glm::vec3(-0.3f, 0.8f, 0.1f)));
        }
    }

    // The player, bobbing as it walks, carrying a burger.
    const float bob = std::abs(std::sin(seconds * 8.0f)) * 0.06f;
    // The absolute sine makes the bob rise from 0 to 0.06 and back about every 0.39 seconds,
    // without dipping below the floor.
    r.drawModel(_models[Player], place(player + glm::vec3(0.0f, bob, 0.0f), 20.0f));
    // The offset is in world axes and has the 20 degree turn worked in: 0.18 and 0.5 lie about
    // 0.53 ahead on that heading. Changing the player's yaw means changing it as well. The same
    // bob keeps the burger level with the hands.
    r.drawModel(_models[DishBurger], place(player + glm::vec3(0.18f, 1.0f + bob, 0.5f), 20.0f));
    // A waiter with a coffee on its tray.
    const glm::vec3 waiter{4.6f, 0.0f, 3.6f};
    r.drawModel(_models[Waiter], place(waiter + glm::vec3(0.0f, bob * 0.5f, 0.0f), -30.0f),
                {0.2f, 0.2f, 0.25f, 1.0f});
    r.drawModel(_models[DishCoffee],
                place(waiter + glm::vec3(0.38f, 1.02f + bob * 0.5f, 0.35f), -30.0f));

    // Cash on the floor: pieces spin and bounce; a double-money piece and a suitcase.
    for (int i = 0; i < 4; ++i) {
        const float hop = std::abs(std::sin(seconds * 3.0f + i)) * 0.12f;
        // i % 2 and i / 2 lay the four pieces out as a two by two grid. Each turns once in four
        // seconds, 40 degrees ahead of the one before.
        r.drawModel(_models[Cash], place({2.1f + 0.45f * (i % 2), hop, 0.7f + 0.4f * (i / 2)},
                                         seconds * 90.0f + i * 40.0f));
    }
    r.drawModel(_models[CashDouble], place({3.6f, 0.0f, -0.8f}, seconds * 90.0f));
    r.drawModel(_models[Suitcase], place({5.2f, 0.0f, 1.2f}, -25.0f));
    r.drawModel(_models[PlateClean], place({5.0f, 0.0f, 3.4f}));

    // Plants in the corners.
    r.drawModel(_models[Plant], place({-6.4f, 0.0f, -5.4f}));
    r.drawModel(_models[Plant], place({6.3f, 0.0f, -5.4f}));
    r.drawModel(_models[Plant], place({-6.4f, 0.0f, 5.2f}, 50.0f));
}

void DemoScene::drawBillboards(Renderer& r, float seconds, glm::vec3 player) const {
    for (const Seat& seat : kSeats) {
        // A customer who is eating has been served, so no order balloon is shown.
        if (seat.eating) continue;
        const glm::vec3 above = seat.table + glm::vec3(-0.95f, 2.55f, 0.0f);
        const float pulse = 1.0f + 0.04f * std::sin(seconds * 4.0f);
        r.drawBillboard(_pictures[Balloon], above, glm::vec2(1.15f) * pulse);
        // Food and mood are set slightly further along +z than the balloon, nearer the camera. The
        // food shares the balloon's pulse so the two grow together.
        r.drawBillboard(_pictures[FoodBurger + seat.food], above + glm::vec3(0.0f, 0.08f, 0.05f),
                        glm::vec2(0.8f) * pulse);
        r.drawBillboard(_pictures[Mood0 + seat.mood], above + glm::vec3(0.5f, 0.45f, 0.1f),
                        glm::vec2(0.5f));
    }
    // A "+10" label floats up from the cash the player just picked up.
    const float rise = std::fmod(seconds, 1.5f);
    // Over each 1.5 second cycle the label climbs from 2.3 to 3.05 and its alpha falls from 1 to
    // 0.5, then it starts again.
    TextStyle label;
    label.size = 0.55f;
    label.colour = {0.55f, 1.0f, 0.35f, 1.0f - rise / 1.5f * 0.5f};
    label.outlineColour = {0.12f, 0.25f, 0.08f, 1.0f};
    label.outline = 0.9f;
    r.drawBillboardText("+10", player + glm::vec3(0.0f, 2.3f + rise * 0.5f, 0.0f), label);
    r.drawBillboard(_pictures[Exclamation], glm::vec3(6.0f, 2.3f, -3.2f), glm::vec2(0.6f));
}

void DemoScene::drawUi(Renderer& r, glm::ivec2 viewport, float seconds) const {
    // Sizes follow the shorter side, so the UI reads the same on a phone and a monitor.
    const float u = static_cast<float>(std::min(viewport.x, viewport.y)) / 720.0f;
    const glm::vec2 screen = viewport;
    const glm::vec4 ink{0.29f, 0.17f, 0.1f, 1.0f};
    const glm::vec4 shadow{0.0f, 0.0f, 0.0f, 0.22f};

    // Balance: a cream pill with the coin.
    const Rect pill{{24 * u, 22 * u}, {250 * u, 72 * u}};
    // Each shadow is drawn before its shape, so the shape covers all but the offset edge. A radius
    // of 36 is half the pill's height, which makes its ends full half circles.
    r.drawRect({pill.position + glm::vec2(0, 5 * u), pill.size}, 36 * u, shadow);
    r.drawRect(pill, 36 * u, {1.0f, 0.97f, 0.88f, 1.0f});
    // At 84 against the pill's 72, the coin sticks out by 6 at both top and bottom.
    r.drawImage(_pictures[Coin],
                {{pill.position.x - 6 * u, pill.position.y - 6 * u}, {84 * u, 84 * u}});
    TextStyle balance;
    balance.size = 44 * u;
    balance.colour = ink;
    r.drawText("1.250", {pill.position.x + 88 * u, pill.position.y + 11 * u}, balance);

    // Buttons on the right: each a rounded square with a bold label.
    TextStyle buttonText;
    buttonText.size = 30 * u;
    buttonText.colour = {1.0f, 1.0f, 1.0f, 1.0f};
    buttonText.outlineColour = {0.0f, 0.0f, 0.0f, 0.35f};
    buttonText.align = Align::Centre;
    const std::array<std::pair<const char*, glm::vec4>, 2> buttons{{
        {"x2", {0.96f, 0.4f, 0.25f, 1.0f}},
        {"Menu", {0.27f, 0.62f, 0.95f, 1.0f}},
    }};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Positions count from the right edge, so the first entry is the rightmost. At u = 1 the
        // buttons start 130 and 250 from the edge, leaving a gap of 16.
        const Rect button{{screen.x - (130 + 120 * static_cast<float>(i)) * u, 22 * u},
                          {104 * u, 72 * u}};
        r.drawRect({button.position + glm::vec2(0, 6 * u), button.size}, 20 * u, shadow);
        r.drawRect(button, 20 * u, buttons[i].second);
        r.drawText(buttons[i].first, button.position + glm::vec2(52 * u, 17 * u), buttonText);
    }

    // A mission panel with accented text, a tick and a progress bar.
    const Rect panel{{24 * u, 116 * u}, {330 * u, 150 * u}};
    r.drawRect({panel.position + glm::vec2(0, 6 * u), panel.size}, 24 * u, shadow);
    r.drawRect(panel, 24 * u, {1.0f, 0.97f, 0.9f, 0.96f});
    TextStyle title;
    title.size = 30 * u;
    title.colour = ink;
    r.drawText("Missão: Café", panel.position + glm::vec2(20 * u, 16 * u), title);
    TextStyle body = title;
    body.size = 24 * u;
    body.colour = {0.45f, 0.3f, 0.2f, 1.0f};
    // Accented letters and the euro sign show glyphs beyond plain ASCII.
    r.drawText("Ação, Café, Niño, €", panel.position + glm::vec2(20 * u, 56 * u), body);
    r.drawImage(_pictures[Tick],
                {panel.position + glm::vec2(panel.size.x - 60 * u, 12 * u), {44 * u, 44 * u}});
    // Moves between 0.35 and 0.65.
    const float progress = 0.35f + 0.3f * (0.5f + 0.5f * std::sin(seconds));
    const Rect track{panel.position + glm::vec2(20 * u, 100 * u), {290 * u, 28 * u}};
    r.drawRect(track, 14 * u, {0.85f, 0.76f, 0.64f, 1.0f});
    // The fill is inset by 3 on each side, so its full width is 284 and its height 22 at u = 1,
    // and the radius of 11 keeps the ends round. Half progress gives 142.
    r.drawRect({track.position + glm::vec2(3 * u),
                {(track.size.x - 6 * u) * progress, track.size.y - 6 * u}},
               11 * u, {0.36f, 0.78f, 0.36f, 1.0f});
    TextStyle percent = body;
    percent.size = 20 * u;
    percent.colour = {1.0f, 1.0f, 1.0f, 1.0f};
    percent.outlineColour = {0.1f, 0.3f, 0.1f, 0.8f};
    percent.align = Align::Centre;
    // The cast drops the fraction: 0.359 reads 35%.
    r.drawText(std::to_string(static_cast<int>(progress * 100)) + "%",
               track.position + glm::vec2(track.size.x * 0.5f, 3 * u), percent);

    // The on-screen joystick, bottom left, its handle pushed up and right.
    const float baseSize = 220 * u;
    const glm::vec2 centre{40 * u + baseSize * 0.5f, screen.y - 40 * u - baseSize * 0.5f};
    r.drawImage(_pictures[JoystickBase], {centre - baseSize * 0.5f, glm::vec2(baseSize)});
    // Screen y grows downwards, so the negative y pushes up: 38.5 right and 30.8 up at u = 1.
    const glm::vec2 push = glm::vec2(0.5f, -0.4f) * baseSize * 0.35f;
    const float handleSize = 100 * u;
    r.drawImage(_pictures[JoystickHandle],
                {centre + push - handleSize * 0.5f, glm::vec2(handleSize)});
}

}  // namespace engine::render::demo
