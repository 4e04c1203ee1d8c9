// The wardrobe's list and its entries: ownership and the equipped skin in the preference store,
// buying through the wallet, the advertisement presses and the labels each start rebuilds.

#include <algorithm>

#include "SkinsFixture.h"
#include "ads/AdsManager.h"
#include "core/StoredKeys.h"
#include "platform/Animation.h"
#include "skins/AllSkinsEquipEquipped.h"
#include "skins/BuyEquipSkinScript.h"

using namespace skins_fixture;

namespace {

// Each test gets its own world and preference store, and `open()` replaces the scene but not the
// store. That is why tests write preferences before `open()`, and why a second `open()` shows what
// an earlier visit saved.
struct SkinList : ::testing::Test {
    /// Loads the list (again, as reopening the wardrobe does) and runs its start.
    void open() {
        // The component types have to be registered before the load, because the scene refers to
        // them by type name.
        prepare(t);
        t.world().loadSceneNow(engine::SceneFile::parse(wardrobe(), "Wardrobe"));
        t.frames(1);
    }
    // The lookup includes hidden objects because the fixture creates this label hidden. It is
    // dereferenced unchecked, so `n` must be one of the entries 0 to 3.
    engine::Label& text(int n) {
        return *t.world().findIncludingHidden(path(n) + "/Text")->get<engine::Label>();
    }
    bool textShown(int n) { return t.world().findIncludingHidden(path(n) + "/Text")->activeSelf(); }
    // Entry 2 is the fixture's advertisement skin. Its price part is called "Ads" and also holds
    // the ticks, while the money entries have a plain "Price" label.
    engine::SceneObject& price(int n) {
        return *t.world().findIncludingHidden(path(n) + (n == 2 ? "/Ads" : "/Price"));
    }
    BuyEquipSkinScript& skin(int n) { return *t.world().find(path(n))->get<BuyEquipSkinScript>(); }
    void press(int n) { ASSERT_TRUE(t.world().find(path(n))->get<engine::Button>()->press()); }
    // A key that was never written reads as -1, so a check against -1 means nothing was stored,
    // which differs from a stored 0.
    int pref(std::string_view key) { return t.prefs.getInt(key, -1); }
    int pref(std::string_view prefix, int n) { return pref(keys::withSuffix(prefix, n)); }
    // Each comparison adds 0 or 1, so the sum is the number of images whose picture is the entry's
    // `tickSprite`. Hidden objects are included, so the count still works once the whole "Ads"
    // part has been switched off.
    int ticks() {
        int done = 0;
        for (int i = 0; i < 3; ++i)
            done += t.world()
                        .findIncludingHidden(path(2) + "/Ads/Tick" + std::to_string(i))
                        ->get<engine::Image>()
                        ->picture == "tick";
        return done;
    }
    static std::string path(int n) { return "List/Skin" + std::to_string(n); }

    testing_support::TestWorld t;
};

TEST_F(SkinList, AFirstVisitOwnsAndWearsSkinZeroAndLeavesTheOtherEntriesAsTheSceneHasThem) {
    open();
    EXPECT_EQ(pref(keys::HasSkinPrefix, 0), 1);
    EXPECT_TRUE(textShown(0));
    EXPECT_EQ(text(0).text, "Wearing");
    EXPECT_FALSE(price(0).activeSelf());
    EXPECT_TRUE(skin(0).bought);
    // Only the unowned money entries belong in this loop. Entry 2 is checked separately below,
    // since its caption must stay as the scene has it.
    for (int n : {1, 3}) {
        EXPECT_FALSE(textShown(n)) << n;
        EXPECT_EQ(text(n).text, "scene") << n;
        EXPECT_TRUE(price(n).activeSelf()) << n;
        EXPECT_FALSE(skin(n).bought) << n;
    }
    EXPECT_EQ(price(1).get<engine::Label>()->text, "150") << "a money entry shows its price";
    EXPECT_EQ(price(2).get<engine::Label>()->text, "scene")
        << "an advertisement entry keeps its caption";
    EXPECT_TRUE(playing(t.world(), "Audio", "DrumTrackMusic"));
}

TEST_F(SkinList, TheWalletSellsASkinOnlyBelowTheBalanceAndTheSaleEquipsIt) {
    struct Case {
        int balance, price;
        bool sold;
    };
    // The comparison is strict: 500 does not buy a skin at 500, but it buys one at 499 and leaves
    // 1.
    for (const Case c : {Case{500, 500, false}, Case{499, 500, false}, Case{500, 499, true}}) {
        SCOPED_TRACE(std::to_string(c.balance) + " for " + std::to_string(c.price));
        // Without the wipe, keys written by an earlier case, such as the ownership of skin 0
        // stored at start, would carry over into the next.
        t.prefs.deleteAll();
        t.prefs.setInt(keys::Dinheiro, c.balance);
        open();
        // The price is set after `open()`, because loading the scene again puts back the fixture's
        // 500.
        skin(3)._priceSkin = c.price;
        press(3);
        press(3);  // the second press confirms
        t.frames(1);
        EXPECT_EQ(pref(keys::Dinheiro), c.sold ? c.balance - c.price : c.balance);
        EXPECT_EQ(pref(keys::SkinSelected), c.sold ? 3 : -1) << "a refused sale equips nothing";
        EXPECT_EQ(pref(keys::HasSkinPrefix, 3), c.sold ? 1 : -1);
        EXPECT_EQ(textShown(3), c.sold);
        EXPECT_EQ(playing(t.world(), "Audio", "SkinEquipSound"), c.sold)
            << "a refusal makes no sound";
        EXPECT_EQ(text(0).text, c.sold ? "Wear" : "Wearing");
    }
}

TEST_F(SkinList, BuyingRelabelsTheSkinWornBeforeAndPressingAnOwnedSkinEquipsItForFree) {
    t.prefs.setInt(keys::Dinheiro, 1000);
    open();
    press(3);
    press(3);
    // No frame runs between the presses and these checks, so the sale, the relabelling of skin 0
    // and the hidden price must all happen inside the confirming press.
    EXPECT_EQ(pref(keys::SkinSelected), 3);
    EXPECT_EQ(text(0).text, "Wear");
    EXPECT_EQ(text(3).text, "Wearing");
    EXPECT_FALSE(price(3).activeSelf());
    EXPECT_TRUE(skin(3).bought);

    // An owned skin needs one press and no confirmation. The balance stays at the 500 left from
    // 1000 after the purchase of skin 3.
    press(0);
    EXPECT_EQ(pref(keys::SkinSelected), 0);
    EXPECT_EQ(pref(keys::Dinheiro), 500) << "only the purchase was paid";
    EXPECT_EQ(text(0).text, "Wearing");
    EXPECT_EQ(text(3).text, "Wear");

    open();  // the wardrobe reopened rebuilds the same display from the store
    EXPECT_EQ(text(0).text, "Wearing");
    EXPECT_EQ(text(3).text, "Wear");
    EXPECT_TRUE(textShown(3));
    EXPECT_FALSE(price(3).activeSelf());
}

// Skin 1 costs 150 and the balance is 100. Since the balance must exceed the price, 151 is needed
// and the label shows 100 - 151 = -51.
TEST_F(SkinList, AnUnownedSkinThatCannotBePaidIsNeitherEquippedNorOwnedAndSaysWhatIsMissing) {
    t.prefs.setInt(keys::Dinheiro, 100);
    open();
    press(1);
    EXPECT_EQ(pref(keys::SkinSelected), -1);
    EXPECT_EQ(pref(keys::HasSkinPrefix, 1), -1);
    EXPECT_EQ(text(0).text, "Wearing");
    EXPECT_FALSE(textShown(1));
    EXPECT_EQ(price(1).get<engine::Label>()->text, "-51")
        << "the balance must stay above the price";
    EXPECT_TRUE(price(1).get<engine::Animator>()->getBool("Shake"));
    EXPECT_FALSE(skin(1).confirming);
    // 250 frames of 0.02 s make 5 s, by which time the shortfall message has given way to the
    // price.
    t.frames(250, 0.02);
    EXPECT_EQ(price(1).get<engine::Label>()->text, "150") << "the price comes back";
}

TEST_F(SkinList, AFirstPressAsksBeforeSpendingAndAnUnansweredQuestionTurnsBackIntoThePrice) {
    t.prefs.setInt(keys::Dinheiro, 1000);
    open();
    press(1);
    EXPECT_TRUE(skin(1).confirming);
    EXPECT_EQ(price(1).get<engine::Label>()->text, "150?");
    EXPECT_EQ(pref(keys::Dinheiro), 1000);
    EXPECT_EQ(pref(keys::HasSkinPrefix, 1), -1);
    t.frames(250, 0.02);
    EXPECT_FALSE(skin(1).confirming);
    EXPECT_EQ(price(1).get<engine::Label>()->text, "150");
    // The earlier question has lapsed, so this press asks again instead of buying. Pressing skin 3
    // then moves the question there, since only one may be open at a time.
    press(1);
    press(3);
    EXPECT_FALSE(skin(1).confirming) << "asking about another skin takes the first question back";
    EXPECT_EQ(price(1).get<engine::Label>()->text, "150");
    EXPECT_TRUE(skin(3).confirming);
    // Skin 1 lost its question to skin 3, so it takes two presses again: one to ask and one to
    // pay, 1000 - 150 = 850.
    press(1);
    press(1);
    EXPECT_EQ(pref(keys::Dinheiro), 850);
    EXPECT_EQ(pref(keys::SkinSelected), 1);
}

TEST_F(SkinList, EveryAdvertisementPressCountsAtOnceAndTheThirdUnlocksAndEquipsTheSkin) {
    open();
    EXPECT_EQ(pref(keys::SkinAdsPrefix, 2), 0) << "the count is created at the entry's start";
    auto& broker = *t.world().find("AdsManager")->get<AdsManager>();
    for (int presses = 1; presses <= 3; ++presses) {
        SCOPED_TRACE("press " + std::to_string(presses));
        // Both fields are set to the opposite of what is expected afterwards, so each press has to
        // clear the pending amount and raise the flag itself.
        broker.amountToEarnReward = 50;
        broker.isRewarding = false;
        press(2);
        EXPECT_EQ(pref(keys::SkinAdsPrefix, 2), presses);
        EXPECT_TRUE(broker.isRewarding) << "every press asks for an advertisement";
        EXPECT_EQ(broker.amountToEarnReward, 0) << "with no money pending";
        EXPECT_EQ(pref(keys::SkinSelected), presses < 3 ? -1 : 2);
        EXPECT_EQ(price(2).activeSelf(), presses < 3)
            << "the advertisement part goes once unlocked";
        // The pictures go 1, 2, 2: the third press unlocks the skin without drawing a third tick.
        // After reopening, the start draws all three from the stored count.
        EXPECT_EQ(ticks(), std::min(presses, 2))
            << "a tick per counted press; the third hides them";
    }
    EXPECT_EQ(pref(keys::HasSkinPrefix, 2), 1);
    EXPECT_EQ(text(2).text, "Wearing");

    open();
    EXPECT_TRUE(skin(2).bought) << "reopened, the skin is owned";
    EXPECT_EQ(ticks(), 3);
    EXPECT_FALSE(price(2).activeSelf());
    EXPECT_TRUE(t.logged("lol"));
}

TEST_F(SkinList, AStoredSelectionWithoutASkinIsShownAsSkinZeroAndKeptAsStored) {
    // The entries run from 0 to 3, so 4 is just past the end, 42 far past it and -1 below it. The
    // display falls back to skin 0 without rewriting the stored number.
    for (int stored : {4, 42, -1}) {
        SCOPED_TRACE(stored);
        t.prefs.deleteAll();
        t.prefs.setInt(keys::SkinSelected, stored);
        open();
        EXPECT_EQ(text(0).text, "Wearing");
        EXPECT_EQ(pref(keys::SkinSelected), stored);
    }
}

}  // namespace
