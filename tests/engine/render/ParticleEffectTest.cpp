/*
 * Plays particle effects by stepping the engine with fixed frame times. One burst is followed from
 * its first frame through fading to the removal of its object; another is told to stay and is
 * asked about its state afterwards. Weak references show whether the object or component still
 * exists.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

using namespace engine;

namespace {

TEST(ParticleEffect, BurstsFadesAndThenRemovesItsObject) {
    Engine engine;
    SceneObject* o = engine.GetScene().CreateObject("Explosion");
    o->GetTransform().SetPosition({5, 1, 5});
    auto* effect = o->AddComponent<ParticleEffect>();
    // Set after AddComponent yet still decides the number of children, so the burst must not be
    // made before the first RunFrame.
    effect->count = 6;
    effect->lifetime = 0.5f;
    // Without jitter the particles share one lifetime, which keeps the timing below exact.
    effect->lifetimeJitter = 0;
    effect->startColor = {1, 1, 0, 1};
    effect->endColor = {1, 0, 0, 0};
    effect->startSize = 0.4f;
    effect->endSize = 0.1f;
    Ref<SceneObject> ref(o);

    engine.RunFrame(0.1f);
    ASSERT_EQ(o->ChildCount(), 6u);
    const auto particles = o->GetComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(particles.size(), 6u);
    const float alpha = particles[0]->GetMaterial().BaseColor().a;
    const vec3 place = particles[0]->GetTransform().Position();
    engine.RunFrame(0.2f);
    EXPECT_LT(particles[0]->GetMaterial().BaseColor().a, alpha) << "fades";
    EXPECT_LT(particles[0]->GetTransform().LocalScale().x, 0.4f) << "shrinks";
    EXPECT_NE(particles[0]->GetTransform().Position(), place) << "flies";
    EXPECT_FALSE(particles[0]->GetMaterial().lit);

    // Stops as soon as the object is gone; from then on o and the particle pointers must not be
    // used.
    for (int i = 0; i < 10 && ref; ++i) engine.RunFrame(0.1f);
    EXPECT_FALSE(ref) << "the effect removes itself once every particle has faded";
}

TEST(ParticleEffect, CanStayAfterItHasPlayed) {
    Engine engine;
    SceneObject* o = engine.GetScene().CreateObject("Smoke");
    auto* effect = o->AddComponent<ParticleEffect>();
    effect->lifetime = 0.2f;
    effect->destroyWhenDone = false;
    Ref<ParticleEffect> ref(effect);
    EXPECT_FALSE(effect->Finished());
    for (int i = 0; i < 6; ++i) engine.RunFrame(0.1f);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(effect->Finished());
    EXPECT_EQ(effect->Alive(), 0);
}

}  // namespace
