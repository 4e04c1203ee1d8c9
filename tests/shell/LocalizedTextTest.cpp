// Localised texts in scenes: the language loaded at creation, labels looked up at start, and
// the language menu that switches language and restarts the game at scene 0.

#include <gtest/gtest.h>

#include "TempDataDir.h"
#include "engine/world/SceneFile.h"
#include "platform/Localization.h"
#include "platform/UI.h"
#include "support/TestWorld.h"

namespace {

// Scene 0 of the temporary data folder: the menu with a localised label, as after a restart.
const char* kLabelScene = R"({"objects": [
  {"name": "Localization", "components": [{"type": "LocalizationManager", "defaultLanguage": "pt"}]},
  {"name": "Title", "components": [{"type": "Label", "text": "scene text"}, {"type": "LocalizedLabel", "key": "ui_settings"}]},
  {"name": "Menu", "components": [{"type": "LanguageMenu", "caption": "Caption", "languages": [
    {"code": "pt", "name": "Português"}, {"code": "en", "name": "English"}, {"code": "es", "name": "Español"}]}]},
  {"name": "Caption", "components": [{"type": "Label"}]}
]})";

// Holds a world whose data folder has one scene at build index 0, so the restart done by the
// language menu lands in the same scene again. Set preferences and rewrite the scene file after
// construction but before launch(), because the language is read while the scene is being created.
struct TextScene {
    TextScene() : data(t) {
        t.registry.add<engine::LocalizationManager>();
        t.registry.add<engine::LocalizedLabel>();
        t.registry.add<engine::LanguageMenu>();
        data.scene("Start", kLabelScene);
        data.scene("scenes", R"({"build": ["Start"]})");
    }
    // Loads by build index, finishes the pending load at once, then runs one frame so that the
    // labels get their start and look their texts up.
    void launch() {
        t.world().loadScene(0);
        t.world().completeSceneLoads();
        t.frames(1);
    }
    // Dereferences without a check, so the named object must exist, be visible to find() and carry
    // a Label.
    std::string text(const char* name) { return t.world().find(name)->get<engine::Label>()->text; }
    engine::LanguageMenu& menu() { return *t.world().find("Menu")->get<engine::LanguageMenu>(); }

    testing_support::TestWorld t;
    // Declared after the world because its constructor changes that world; it is also destroyed
    // first, which removes the folder while the world still exists.
    testing_support::TempDataDir data;
};

TEST(LocalizedText, LabelsShowTheStoredLanguageOrTheSceneDefault) {
    struct Case {
        const char* stored;  // null: missing
        const char* title;
    };
    // With nothing stored, the scene's defaultLanguage "pt" decides; a stored code wins over it.
    for (Case c : {Case{nullptr, "Configurações"}, Case{"en", "Settings"}, Case{"es", "Ajustes"}}) {
        SCOPED_TRACE(c.stored ? c.stored : "no language stored");
        TextScene s;
        if (c.stored) s.t.prefs.setString(engine::kLanguageKey, c.stored);
        s.launch();
        EXPECT_EQ(s.text("Title"), c.title);
        // The fallback of -1 tells a key that was created with 0 from one that was never written.
        EXPECT_EQ(s.t.prefs.getInt(engine::kLanguageIndexKey, -1), 0) << "created when missing";
        // Matters only in the case with nothing stored: falling back to the scene default must not
        // write the language key. With a stored code it holds by itself.
        EXPECT_FALSE(s.t.prefs.hasKey(engine::kLanguageKey) && !c.stored);
    }
}

TEST(LocalizedText, AMissingKeyEmptiesTheLabelAndLogsTheLookupError) {
    TextScene s;
    std::string scene = kLabelScene;
    // 11 is the length of "ui_settings"; if that key is renamed in the scene, find() fails and
    // replace() throws.
    scene.replace(scene.find("ui_settings"), 11, "ui_nowhere");
    s.data.scene("Start", scene);
    s.launch();
    EXPECT_EQ(s.text("Title"), "");
    EXPECT_TRUE(s.t.logged("There is no key with name: [ui_nowhere] in your text files"));
}

TEST(LanguageMenu, TheCaptionShowsTheStoredEntryAndFallsBackToTheFirst) {
    struct Case {
        int stored;  // -1: missing
        const char* caption;
    };
    // The list has positions 0 to 2, so 2 is its last entry, while 9 and -4 lie outside it and
    // show entry 0 just like a missing index.
    for (Case c :
         {Case{-1, "Português"}, Case{2, "Español"}, Case{9, "Português"}, Case{-4, "Português"}}) {
        SCOPED_TRACE(testing::Message() << "_language_index " << c.stored);
        TextScene s;
        if (c.stored != -1) s.t.prefs.setInt(engine::kLanguageIndexKey, c.stored);
        s.launch();
        EXPECT_EQ(s.text("Caption"), c.caption);
    }
}

// Follows one pick through both of its effects: the preferences and the log line are checked
// straight after the action, the reloaded scene only after further frames.
TEST(LanguageMenu, PickingStoresTheChoiceLogsItAndRestartsAtSceneZeroInTheNewLanguage) {
    TextScene s;
    s.launch();
    ASSERT_EQ(s.text("Title"), "Configurações");
    // Kept only to compare addresses later; the reload ends this object's life, so it must not be
    // dereferenced after the frames below.
    engine::SceneObject* before = s.t.world().find("Title");
    // The number after "pick" is a position from 0, so pick1 is the second entry, English.
    ASSERT_TRUE(s.menu().runAction("pick1"));
    EXPECT_EQ(s.t.prefs.getInt(engine::kLanguageIndexKey), 1);
    EXPECT_EQ(s.t.prefs.getString(engine::kLanguageKey), "en");
    EXPECT_TRUE(s.t.logged("language changed to en"));

    s.t.frames(1);  // the reload happens at the end of the frame, the labels start in the next
    s.t.frames(1);
    EXPECT_EQ(s.t.world().openScenes(), std::vector<std::string>{"Start"});
    EXPECT_NE(s.t.world().find("Title"), before) << "a new copy of the scene";
    EXPECT_EQ(s.text("Title"), "Settings");
    EXPECT_EQ(s.text("Caption"), "English");
}

TEST(LanguageMenu, UnknownEntriesAndActionsChangeNothing) {
    TextScene s;
    s.launch();
    // Three languages take positions 0 to 2, which makes 3 the first one past the end.
    s.menu().pick(3);
    EXPECT_TRUE(s.t.logged("LanguageMenu Menu: no language at position 3"));
    // Each of these lacks a plain number after "pick" or is another word; runAction answers false
    // for them.
    for (const char* action : {"pick", "pick-1x", "pickx", "open"})
        EXPECT_FALSE(s.menu().runAction(action)) << action;
    EXPECT_FALSE(s.t.prefs.hasKey(engine::kLanguageKey));
    // The index key already exists with 0 from the launch, so it is the value that must stay
    // unchanged.
    EXPECT_EQ(s.t.prefs.getInt(engine::kLanguageIndexKey), 0);
}

}  // namespace
