// Cash pieces on the floor: lifetime and fade-out, pickup by the player, the pop-up label.

#include "DiningFixture.h"
#include "core/DinheirosScript.h"

using namespace dining_fixture;
using testing_support::TestWorld;

namespace {

struct Cash : ::testing::Test {
    // seconds is the lifetime setting given to both kinds of cash; the fade test accepts a piece
    // vanishing up to one second after it.
    void load(float seconds) {
        registerDining(t.registry);
        json stranger = {
            {"name", "Stranger"},
            {"position", {30, 0, 30}},
            {"components", {{{"type", "CapsuleCollider"}, {"radius", 0.3}, {"moving", true}}}}};
        t.world().loadSceneNow(engine::SceneFile::parse(
            scene(json::array({player(), stranger}), cashTemplates(seconds)), "Fixture"));
        playerObject = t.world().find("Player");
        t.frames(1, 0.02);
        TutorialRequest::canAnim = false;
    }
    // The returned reference turns false once the piece is gone, which is how the tests notice a
    // pickup or an expiry. kind has to name a template, "Cash" or "CashDouble".
    engine::ObjectRef drop(const char* kind, glm::vec3 at) {
        return engine::ObjectRef(t.world().spawn(t.world().findTemplate(kind), at));
    }
    int balance() const { return DinheirosScript::balance(t.prefs); }

    TestWorld t;
    engine::SceneObject* playerObject = nullptr;
};

TEST_F(Cash, AnUntouchedPieceFadesOutAndVanishesWithinItsLifetimeBankingNothing) {
    load(2);
    std::vector<engine::ObjectRef> pieces;
    // Forty pieces sample a lifetime that may fall anywhere from 2 to 3 s. They lie 2 apart in
    // rows of eight (piece 13 is at x = 10, z = 2), far from the player.
    for (int i = 0; i < 40; ++i)
        pieces.push_back(drop("Cash", {float(i % 8) * 2, 0, float(i / 8) * 2}));
    t.frames(1, 0.02);
    // -1 means not seen yet. A piece that never vanishes keeps it and fails the lower bound below.
    std::vector<double> fadedAt(pieces.size(), -1), goneAt(pieces.size(), -1);
    // The count starts at 0.02 because one frame has already run, and it goes on past 3 s so that
    // the latest piece is still seen vanishing.
    for (double elapsed = 0.02; elapsed < 3.2; elapsed += 0.02) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (goneAt[i] < 0 && !pieces[i]) goneAt[i] = elapsed;
            if (fadedAt[i] < 0 && pieces[i] && pieces[i]->get<GrabMoneyScript>()->sumir) {
                fadedAt[i] = elapsed;
                EXPECT_TRUE(pieces[i]->get<engine::Animator>()->getBool("Sumir"));
            }
        }
        t.frames(1, 0.02);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_GE(goneAt[i], 2.0 - 0.03);
        EXPECT_LE(goneAt[i], 3.0 + 0.05);
        EXPECT_NEAR(goneAt[i] - fadedAt[i], 0.5, 0.05)
            << "the fade-out plays in the last half second";
    }
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(countNamed(t.world(), "CashLabel"), 0);
}

TEST_F(Cash, APiecePickedUpDuringItsFadeStillBanksItsFullValue) {
    load(1);
    // The starting balance shows that the pickup adds to it: 100 plus the 5 of a Cash piece gives
    // 105.
    t.prefs.setInt("Dinheiro", 100);
    engine::ObjectRef piece = drop("Cash", {2, 0, 3});
    while (piece && !piece->get<GrabMoneyScript>()->sumir) t.frames(1, 0.02);
    ASSERT_TRUE(piece) << "the piece is fading";
    int announced = 0;
    // The handler writes to a local variable by reference, so it has to be removed before the test
    // returns; otherwise a later balance change would write to a dead variable.
    const int handler = DinheirosScript::OnChangeMoney.add([&](int money) { announced = money; });
    playerObject->setPosition({2, 0, 3});
    t.frames(1, 0.02);
    DinheirosScript::OnChangeMoney.remove(handler);
    EXPECT_FALSE(piece);
    EXPECT_EQ(balance(), 105);
    EXPECT_EQ(announced, 105);
    EXPECT_EQ(t.prefs.getInt("arrow3"), 1);
    EXPECT_TRUE(TutorialRequest::canAnim);
    EXPECT_TRUE(soundPlaying(t.world(), "MoneyDropSound"));
    engine::SceneObject* label = t.world().find("CashLabel");
    ASSERT_NE(label, nullptr);
    // The label appears over the spot where the piece lay, with only its height left open between
    // 0.5 and 2.5.
    EXPECT_FLOAT_EQ(label->position().x, 2);
    EXPECT_FLOAT_EQ(label->position().z, 3);
    EXPECT_GE(label->position().y, 0.5f);
    EXPECT_LE(label->position().y, 2.5f);
}

TEST_F(Cash, PiecesPickedUpTogetherShowOneLabelCountingTheirSum) {
    // Eight seconds keeps the pieces from expiring during the roughly 1.3 s this test runs.
    load(8);
    // With the cash step stored as done, picking up must leave canAnim false.
    t.prefs.setInt("arrow3", 1);
    for (int i = 0; i < 3; ++i) drop("Cash", {4, 0, 4});
    drop("CashDouble", {4, 0, 4});
    playerObject->setPosition({4, 0, 4});
    t.frames(2, 0.02);
    // Three pieces of 5 and one of 10 make 25, and the single label has to show that same sum.
    EXPECT_EQ(balance(), 3 * 5 + 10);
    EXPECT_EQ(countNamed(t.world(), "Cash") + countNamed(t.world(), "CashDouble"), 0);
    auto labels = t.world().findComponents<AmountAppearScript>();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front()->amount, 25);
    EXPECT_FALSE(TutorialRequest::canAnim) << "the cash step was done already";

    // Another piece while the label shows counts on in its place; once it has gone, a new one
    // starts.
    const glm::vec3 shownAt = labels.front()->sceneObject().position();
    drop("Cash", {4, 0, 4});
    t.frames(2, 0.02);
    labels = t.world().findComponents<AmountAppearScript>();
    ASSERT_EQ(labels.size(), 1u);
    // The label still up counts on from 25 to 30 and keeps its position.
    EXPECT_EQ(labels.front()->amount, 30);
    EXPECT_EQ(labels.front()->sceneObject().position(), shownAt);
    // 60 frames of 0.02 s are 1.2 s, longer than the label's 1.0 s, so it has gone and the next
    // piece starts again at 5.
    t.frames(60, 0.02);
    drop("Cash", {4, 0, 4});
    t.frames(2, 0.02);
    labels = t.world().findComponents<AmountAppearScript>();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front()->amount, 5);
}

}  // namespace
