// The timed offers: which offer a draw opens, only what is not owned, the wallet's refusal, and
// a purchase that stores the keys of the wardrobe or the office and reloads through the loading
// screen.

#include "RewardsFixture.h"
#include "rewards/BuyPacksScript.h"

using namespace rewards_fixture;

namespace {

// The panel starts hidden. Its Buy button calls action on the BuyPacksScript of the object named
// "Offers", so that name and the component must match what offers() builds. The children give the
// paths the tests use, such as "OfferSkin/Buy" and "OfferSkin/Price"; the label starts without
// text.
json panel(const char* name, const char* action) {
    return {
        {"name", name},
        {"active", false},
        {"children",
         {{{"name", "Buy"},
           {"components",
            {{{"type", "Button"},
              {"clicks",
               {{{"target", "Offers"}, {"component", "BuyPacksScript"}, {"action", action}}}}}}}},
          {{"name", "Price"}, {"components", {{{"type", "Label"}}}}}}}};
}

// Panels and price texts are listed in the same order, skin then waiter, matching the numbers 0
// and 1 that offerFor returns. The default interval gives a draw a second; the purchase tests pass
// 600, so no draw opens a panel during their few frames.
json offers(float interval = 1) {
    return json::array({{{"name", "Offers"},
                         {"components",
                          {{{"type", "BuyPacksScript"},
                            {"_panelsToBuy", {"OfferSkin", "OfferWaiter"}},
                            {"_secsToPass", interval},
                            {"_valueSkin", 2500},
                            {"_valueGarcom", 350},
                            {"_priceTexts", {"OfferSkin/Price", "OfferWaiter/Price"}}}}}},
                        panel("OfferSkin", "buySkin"),
                        panel("OfferWaiter", "buyGarcom")});
}

// The lookup includes hidden objects, because a button inside a closed panel counts as hidden. The
// path must exist and hold a Button, since neither pointer is checked.
bool press(TestWorld& t, const char* path) {
    return t.world().findIncludingHidden(path)->get<engine::Button>()->press();
}

/// Runs draws for a minute of play, closing what opens, and counts how often each panel opened.
std::pair<int, int> openingsInAMinute(TestWorld& t) {
    int skin = 0, waiter = 0;
    // 60 * 50 frames of 0.02 s make 60 s.
    for (int frame = 0; frame < 60 * 50; ++frame) {
        t.frames(1, 0.02);
        // An open panel is counted and closed in the same frame. Left open it would be counted
        // again in each following frame, 50 times a second, and the totals would no longer be
        // openings.
        if (shown(t, "OfferSkin"))
            ++skin, t.world().findIncludingHidden("OfferSkin")->setActive(false);
        if (shown(t, "OfferWaiter"))
            ++waiter, t.world().findIncludingHidden("OfferWaiter")->setActive(false);
    }
    return {skin, waiter};
}

// One frame runs first, so that a load asked for by the button press can take place. Both signs
// are needed: the loading screen is there and the scene with the offers is gone.
bool reloading(TestWorld& t) {
    t.frames(1, 0.02);
    return t.world().find("LoadingScreen") != nullptr && t.world().find("Offers") == nullptr;
}

}  // namespace

TEST(Offers, ADrawOpensTheFirstChoiceOrTheOtherWhenItIsOwned) {
    struct Case {
        int draw;
        bool skinOwned, waiterHired;
        // The expected index: 0 for the skin, 1 for the waiter, -1 for no offer.
        int panel;
    };
    // Draw 0 prefers the skin and draw 1 the waiter; when the preferred one is owned the other
    // takes its place, so draw 0 with the skin owned gives 1. Draw 2 opens nothing whatever is
    // owned, and with both owned each draw gives -1.
    const Case cases[] = {
        {0, false, false, 0}, {1, false, false, 1}, {2, false, false, -1}, {0, true, false, 1},
        {1, true, false, 1},  {2, true, false, -1}, {0, false, true, 0},   {1, false, true, 0},
        {2, false, true, -1}, {0, true, true, -1},  {1, true, true, -1},   {2, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("draw " + std::to_string(c.draw) + (c.skinOwned ? ", skin owned" : "") +
                     (c.waiterHired ? ", waiter hired" : ""));
        EXPECT_EQ(BuyPacksScript::offerFor(c.draw, c.skinOwned, c.waiterHired), c.panel);
    }
}

TEST(Offers, PopUpFromTimeToTimeOnlyForWhatIsNotOwned) {
    struct Case {
        const char* why;
        bool skinOwned, waiterHired;
        bool skinOffered, waiterOffered;
    };
    const Case cases[] = {
        {"nothing owned", false, false, true, true},
        {"the skin owned", true, false, false, true},
        {"the waiter hired", false, true, true, false},
        {"both owned", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld t;
        // Ownership is stored before the launch, so the scripts' start steps already find it.
        if (c.skinOwned) t.prefs.setInt("HasSkin7", 1);
        if (c.waiterHired) t.prefs.setInt("Waiter1", 1);
        launch(t, offers(), "2026-06-01 12:00:00");
        // The launch has run a single frame of 0.02 s, well short of the interval of 1 s.
        EXPECT_FALSE(shown(t, "OfferSkin") || shown(t, "OfferWaiter"))
            << "not before the first interval";
        auto [skin, waiter] = openingsInAMinute(t);
        // Only whether a panel opened is checked, not how often. The firm number is the upper
        // bound: 60 s at one draw a second can open at most 60.
        EXPECT_EQ(skin > 0, c.skinOffered);
        EXPECT_EQ(waiter > 0, c.waiterOffered);
        EXPECT_LE(skin + waiter, 60) << "at most one offer a second";
    }
}

TEST(Offers, TheWalletRefusesAPriceItCannotPayWithABalanceLeft) {
    struct Case {
        const char* panel;
        const char* button;
        // It must equal the price given in offers(), since the balances tried below are derived
        // from it.
        int price;
        const char* key;
    };
    for (const Case& c : {Case{"OfferSkin", "OfferSkin/Buy", 2500, "HasSkin7"},
                          Case{"OfferWaiter", "OfferWaiter/Buy", 350, "Waiter1"}}) {
        SCOPED_TRACE(c.panel);
        // For the skin these are 0, 2499 and 2500. The exact price is refused too, because a
        // purchase has to leave at least one coin; 2501 is the smallest balance that buys it.
        for (int balance : {0, c.price - 1, c.price}) {
            TestWorld t;
            t.prefs.setInt("Dinheiro", balance);
            launch(t, offers(600), "2026-06-01 12:00:00");
            t.world().findIncludingHidden(c.panel)->setActive(true);
            EXPECT_TRUE(press(t, c.button));
            // The loop variable hides the fixture's function of the same name, hence the qualified
            // call.
            EXPECT_EQ(rewards_fixture::balance(t), balance);
            EXPECT_FALSE(t.prefs.hasKey(c.key));
            // This runs a further frame, so the panel below is seen to stay open after the press
            // has had time to take effect.
            EXPECT_FALSE(reloading(t));
            EXPECT_TRUE(shown(t, c.panel)) << "the panel stays open";
        }
    }
}

TEST(Offers, BuyingTheSkinWearsItAndReloadsTheGame) {
    TestWorld t;
    // One coin more than the price, the least that is accepted: 2501 - 2500 leaves the 1 checked
    // below.
    t.prefs.setInt("Dinheiro", 2501);
    // Another skin is worn beforehand, so a 7 afterwards can only come from the purchase.
    t.prefs.setInt("SkinSelected", 3);
    launch(t, offers(600), "2026-06-01 12:00:00");
    EXPECT_EQ(t.world().findIncludingHidden("OfferSkin/Price")->get<engine::Label>()->text, "2500");
    t.world().findIncludingHidden("OfferSkin")->setActive(true);
    EXPECT_TRUE(press(t, "OfferSkin/Buy"));
    EXPECT_EQ(t.prefs.getInt("HasSkin7"), 1);
    EXPECT_EQ(t.prefs.getInt("SkinSelected"), 7);
    EXPECT_EQ(rewards_fixture::balance(t), 1);
    // Checked before reloading() runs the next frame, so the commit must have happened during the
    // press itself.
    EXPECT_GT(t.prefs.commits, 0) << "stored before the reload";
    EXPECT_TRUE(reloading(t));
}

TEST(Offers, BuyingTheWaiterHiresHimAndReloadsTheGame) {
    TestWorld t;
    t.prefs.setInt("Dinheiro", 1000);
    launch(t, offers(600), "2026-06-01 12:00:00");
    EXPECT_EQ(t.world().findIncludingHidden("OfferWaiter/Price")->get<engine::Label>()->text,
              "350");
    t.world().findIncludingHidden("OfferWaiter")->setActive(true);
    EXPECT_TRUE(press(t, "OfferWaiter/Buy"));
    EXPECT_EQ(t.prefs.getInt("Waiter1"), 1);
    EXPECT_EQ(rewards_fixture::balance(t), 650);
    EXPECT_TRUE(reloading(t));
}

TEST(Offers, WhatIsOwnedIsNotSoldAgainAndTheWalletIsNotAsked) {
    for (const char* button : {"OfferSkin/Buy", "OfferWaiter/Buy"}) {
        SCOPED_TRACE(button);
        TestWorld t;
        // Enough for either price, so an unchanged balance is due to ownership and not to the
        // wallet's refusal.
        t.prefs.setInt("Dinheiro", 5000);
        t.prefs.setInt("HasSkin7", 1);
        t.prefs.setInt("Waiter1", 1);
        t.prefs.setInt("SkinSelected", 2);
        launch(t, offers(600), "2026-06-01 12:00:00");
        // The panels are opened by hand, because with both owned no draw would open them.
        t.world().findIncludingHidden("OfferSkin")->setActive(true);
        t.world().findIncludingHidden("OfferWaiter")->setActive(true);
        EXPECT_TRUE(press(t, button));
        EXPECT_EQ(rewards_fixture::balance(t), 5000);
        // Pressing Buy for an owned skin does not put it on either: 2 stays selected.
        EXPECT_EQ(t.prefs.getInt("SkinSelected"), 2);
        EXPECT_FALSE(reloading(t));
    }
}
