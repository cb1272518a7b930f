/*
 * Builds barrels and dynamite from JSON templates, sets them off through DoDamage and counts
 * simulated frames until their effects show. Make turns the text into a live component in the
 * fixture's world, Frames advances that world, and FramesUntilExploded watches the Explosion
 * child. Tests of chains run two frames before the first hit, so that the blast spheres have
 * recorded their neighbours in DestructablesInRange. The expected counts rest on 60 frames to a
 * second.
 */
#include <string>

#include "play/GameplayTestWorld.h"
#include "play/hazards/Barrel.h"
#include "play/hazards/Dynamite.h"

namespace gameplaytest {
namespace {

// An explosive as the level templates make it: a kinematic body with a box, the blast sphere on
// a child, an inactive explosion effect, a mesh, and (dynamite) a fuse effect.
std::string ExplosiveJson(const std::string& type, float x, float blastRadius) {
    // The field names differ by type: the mesh field is named after the explosive, and dynamite
    // alone gets a fuse field. Any type other than "Barrel" takes the dynamite fields.
    std::string fields = type == "Barrel" ? R"("m_explosionParticle": "Explosion", "m_barrelMesh": "Mesh")"
                                          : R"("m_explosionParticle": "Explosion", "m_dynamiteMesh": "Mesh", "m_fuseParticles": "Fuse")";
    return R"({"name": ")" + type + R"(", "position": [)" + std::to_string(x) + R"(, 0.3, 0],
      "components": [
        {"type": "Rigidbody", "m_isKinematic": true},
        {"type": "BoxCollider", "m_size": [0.4, 0.6, 0.4]},
        {"type": ")" + type + R"(", "m_explodeTimer": 1.0, )" + fields + R"(}
      ],
      "children": [
        {"name": "Blast", "components": [
          {"type": "SphereCollider", "m_isTrigger": true, "m_radius": )" + std::to_string(blastRadius) + R"(},
          {"type": "RadiusDamageCheck", "m_trigger": "."}]},
        {"name": "Explosion", "active": false},
        {"name": "Fuse", "active": false},
        {"name": "Mesh"}
      ]})";
}

class ExplosiveTest : public GameplayTest {
protected:
    template <class T>
    T& Make(const std::string& type, float x, float blastRadius = 2.0f) {
        // The default blast radius of 2 reaches neighbours placed 1.0 or 1.2 away, which the chain
        // tests rely on.
        auto t = W().Templates().CompileText(ExplosiveJson(type, x, blastRadius), type, false);
        return *W().Instantiate(*t).GetComponent<T>();
    }
    // Frames until the explosive's explosion effect shows, or -1 within `limit`.
    template <class T>
    int FramesUntilExploded(const engine::Ref<T>& e, int limit) {
        // The effect is looked up once and held as a Ref, which turns false if the object is
        // destroyed while frames run. The loop tests it before each read for that reason.
        engine::Ref<engine::SceneObject> effect(&e->GetTransform().Find("Explosion")->GetSceneObject());
        for (int f = 1; f <= limit; ++f) {
            Frames(1);
            if (effect && effect->ActiveSelf()) return f;
        }
        return -1;
    }
};

TEST_F(ExplosiveTest, DynamiteLitByFireBurnsItsFuseThenSetsOffTheBarrelInItsRadius) {
    auto& dynamite = Make<Dynamite>("Dynamite", 0);
    auto& barrel = Make<Barrel>("Barrel", 1.2f);
    Frames(2);
    // The list holds the barrel alone: the dynamite does not count itself.
    ASSERT_EQ(dynamite.DestructablesInRange.size(), 1u);
    engine::Ref<Dynamite> d(&dynamite);
    engine::Ref<Barrel> b(&barrel);
    engine::SceneObject& fuse = d->GetTransform().Find("Fuse")->GetSceneObject();
    engine::SceneObject& barrelEffect = b->GetTransform().Find("Explosion")->GetSceneObject();

    d->DoDamage(false);
    EXPECT_TRUE(fuse.ActiveSelf()) << "fire lights the fuse";
    EXPECT_EQ(FramesUntilExploded(d, 90), 60) << "the fuse burns 1.0 s of real time";
    EXPECT_FALSE(fuse.ActiveSelf());
    // The barrel is set off by the frame in which the dynamite's effect shows, so the count below
    // starts from zero at that point.
    EXPECT_TRUE(b->Destructed);
    int barrelFrames = 0;
    while (!barrelEffect.ActiveSelf() && barrelFrames < 90) {
        Frames(1);
        ++barrelFrames;
    }
    EXPECT_EQ(barrelFrames, 60) << "the barrel explodes 1.0 s after being set off";
}

TEST_F(ExplosiveTest, DynamiteSetOffByABlowGoesOffAfterATenthWithoutAFuse) {
    engine::Ref<Dynamite> d(&Make<Dynamite>("Dynamite", 0));
    engine::SceneObject& fuse = d->GetTransform().Find("Fuse")->GetSceneObject();
    d->DoDamage(true);
    EXPECT_FALSE(fuse.ActiveSelf());
    // A tenth of a second is 6 frames, although m_explodeTimer is 1.0: a blow does not wait for
    // the timer.
    EXPECT_EQ(FramesUntilExploded(d, 30), 6);
    EXPECT_FALSE(fuse.ActiveSelf()) << "the fuse effect never shows";
}

TEST_F(ExplosiveTest, ChainsThatLoopBackEndAndExplodedHazardsAreRemovedFiveSecondsLater) {
    engine::Ref<Barrel> a(&Make<Barrel>("Barrel", 0));
    engine::Ref<Barrel> b(&Make<Barrel>("Barrel", 1.0f));
    Frames(2);
    ASSERT_EQ(a->DestructablesInRange.size(), 1u);
    ASSERT_EQ(b->DestructablesInRange.size(), 1u);
    a->DoDamage(false);
    a->DoDamage(true);  // ignored: already set off
    // With a 1.0 s timer each, a explodes near frame 60 and b near frame 120, so 130 frames cover
    // both. Removal 300 frames later falls near 360 and 420, inside the total of 430.
    Frames(130);
    EXPECT_TRUE(a && b) << "both exploded but stay for 5 s";
    EXPECT_FALSE(a->GetTransform().Find("Mesh")->GetSceneObject().ActiveSelf());
    Frames(300);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(ExplosiveTest, AHazardThatLeftTheBlastSphereIsStillSetOff) {
    engine::Ref<Barrel> a(&Make<Barrel>("Barrel", 0));
    engine::Ref<Barrel> b(&Make<Barrel>("Barrel", 1.0f));
    Frames(2);
    // Twenty units is far outside a's radius of 2. The move comes after b was recorded, so the
    // test shows that leaving the sphere does not take a neighbour out of the chain.
    b->GetTransform().SetPosition({20, 0.3f, 0});
    Frames(2);
    a->DoDamage(false);
    Frames(65);
    EXPECT_TRUE(b->Destructed);
}

}  // namespace
}  // namespace gameplaytest
