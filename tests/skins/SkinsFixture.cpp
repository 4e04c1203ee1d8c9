/*
 * Builds the wardrobe list as JSON scene text and gives tests the setup and the sound query that
 * go with it. The list is assembled entry by entry, and the paths of each entry's parts are
 * gathered in the same pass, so index n means skin n in all three lists handed to the list
 * component. Those paths are spelled out separately from the objects they name, so renaming a
 * child means changing both places. A world has to be prepared before this text is loaded into it.
 */
#include "SkinsFixture.h"

#include "ads/AdsComponents.h"
#include "core/CoreComponents.h"
#include "player/PlayerComponents.h"
#include "skins/SkinsComponents.h"

namespace skins_fixture {

// Brace depth matters: the JSON library reads a list of string-keyed pairs as an object, and the
// extra outer braces make "components" an array holding that one object.
json label(const std::string& name, const std::string& text, bool shown) {
    return {
        {"name", name}, {"active", shown}, {"components", {{{"type", "Label"}, {"text", text}}}}};
}

json entry(int number, int price) {
    const std::string path = "List/Skin" + std::to_string(number);
    // Holds the fields both kinds of entry share. The branch below adds the rest, so the script
    // goes into the component list only at the end.
    json script = {{"type", "BuyEquipSkinScript"},
                   {"_numberSkin", number},
                   {"_allSkinsEquip", "List"},
                   {"_adsMan", "AdsManager"},
                   {"tickSprite", "tick"}};
    json children = json::array({label("Text", "scene", false)});
    // Only a negative price selects the advertisement form. Price 0 is still a money entry with a
    // "Price" label, as for skin 0.
    if (price < 0) {
        json ticks = json::array();
        for (int i = 0; i < 3; ++i)
            ticks.push_back(
                {{"name", "Tick" + std::to_string(i)}, {"components", {{{"type", "Image"}}}}});
        children.push_back({{"name", "Ads"},
                            {"components", {{{"type", "Label"}, {"text", "scene"}}}},
                            {"children", ticks}});
        script.update(
            {{"adSkin", true},
             {"_ticksOBS", {path + "/Ads/Tick0", path + "/Ads/Tick1", path + "/Ads/Tick2"}},
             {"_gameOBAds", path + "/Ads"}});
    } else {
        children.push_back(label("Price", "scene"));
        script.update({{"_priceSkin", price}, {"_priceText", path + "/Price"}});
    }
    // The button and the script sit on the same object, and the click names that object's own
    // path, so pressing entry n reaches only its own script.
    return {{"name", "Skin" + std::to_string(number)},
            {"components",
             {{{"type", "Button"},
               {"clicks",
                {{{"target", path},
                  {"component", "BuyEquipSkinScript"},
                  {"action", "clickToMakeSomethinSkin"}}}}},
              script}},
            {"children", children}};
}

std::string wardrobe() {
    // The position is the skin number, and -1 marks the advertisement entry.
    const int prices[] = {0, 150, -1, 500};
    json entries = json::array(), texts = json::array(), priceLabels = json::array(),
         scripts = json::array();
    for (int n = 0; n < 4; ++n) {
        const std::string path = "List/Skin" + std::to_string(n);
        entries.push_back(entry(n, prices[n]));
        texts.push_back(path + "/Text");
        // Has to follow the same sign rule as `entry`, or the list would refer to a child that was
        // not created.
        priceLabels.push_back(path + (prices[n] < 0 ? "/Ads" : "/Price"));
        scripts.push_back(path);
    }
    json sounds = json::array();
    for (const char* name : {"DrumTrackMusic", "SkinEquipSound", "BuyPackSound"})
        sounds.push_back({{"name", name}, {"clip", std::string(name) + ".ogg"}});
    json objects = {
        {{"name", "Mixer"}, {"components", {{{"type", "AudioMixer"}}}}},
        {{"name", "Audio"},
         {"components", {{{"type", "AudioManager"}, {"sounds", sounds}, {"soundMixer", "Mixer"}}}}},
        {{"name", "AdsManager"}, {"components", {{{"type", "AdsManager"}, {"audioman", "Audio"}}}}},
        {{"name", "List"},
         {"components",
          {{{"type", "AllSkinsEquipEquipped"},
            {"_textsSkins", texts},
            {"_textsPrices", priceLabels},
            {"_buyEquipSkins", scripts},
            {"audioMan", "Audio"}}}},
         {"children", entries}}};
    return json{{"objects", objects}}.dump();
}

void prepare(testing_support::TestWorld& t) {
    registerCoreComponents(t.registry);
    registerPlayerComponents(t.registry);
    registerAdsComponents(t.registry);
    registerSkinsComponents(t.registry);
    t.localization.load(t.files, "en");
}

// The first entry with the name decides. An entry without a source counts as not playing, and so
// does a name missing from the list, but `object` itself must exist and carry an `AudioManager`.
bool playing(engine::World& world, std::string_view object, std::string_view name) {
    for (const Sound& sound : world.find(object)->get<AudioManager>()->sounds)
        if (sound.name == name) return sound.source && sound.source->isPlaying();
    return false;
}

}  // namespace skins_fixture
