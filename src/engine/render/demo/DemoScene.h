#pragma once
// A small restaurant laid out with every model, a few billboards and some UI: what render_demo
// shows and the renderer benchmark draws.

#include <array>
#include <optional>

#include "engine/render/Renderer.h"

namespace engine::render::demo {

class DemoScene {
  public:
    /// Loads every model and picture the scene uses; nothing (and error lines) when one fails.
    static std::optional<DemoScene> load(Renderer& renderer);

    /// Draws one whole frame at `seconds` into the scene, the player moved by `playerOffset`.
    void draw(Renderer& renderer, glm::ivec2 viewport, float seconds, glm::vec2 playerOffset) const;

  private:
    enum Model {
        Player,
        Customer,
        Waiter,
        Table,
        Chair,
        Counter,
        PlateClean,
        PlateDirty,
        Sink,
        Bin,
        Door,
        DoorFrame,
        Wall,
        FloorTile,
        Cash,
        CashDouble,
        Suitcase,
        Plant,
        DishBurger,
        DishBarbecue,
        DishPizza,
        DishSushi,
        DishDessert,
        DishCoffee,
        ModelCount
    };
    enum Picture {
        Balloon,
        Coin,
        Exclamation,
        Tick,
        JoystickBase,
        JoystickHandle,
        FoodBurger,
        FoodBarbecue,
        FoodPizza,
        FoodSushi,
        FoodDessert,
        FoodCoffee,
        Mood0,
        Mood1,
        Mood2,
        Mood3,
        PictureCount
    };

    void drawRoom(Renderer& renderer, float seconds, glm::vec3 player) const;
    void drawBillboards(Renderer& renderer, float seconds, glm::vec3 player) const;
    void drawUi(Renderer& renderer, glm::ivec2 viewport, float seconds) const;

    std::array<ModelId, ModelCount> _models{};
    std::array<TextureId, PictureCount> _pictures{};
};

}  // namespace engine::render::demo
