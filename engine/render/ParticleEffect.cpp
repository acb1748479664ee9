/*
 * Start spawns one child object per particle, and Update moves and restyles them until their age
 * reaches their life. Being children, they move in the local space of the effect's object. Start
 * must come first: an Update that finds no live particle destroys the object while destroyWhenDone
 * is set.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {
uint32_t nextSeed = 0x9e3779b9u;

MeshRef DefaultParticle() {
    static MeshRef ball = std::make_shared<Mesh>(MeshBuilder::Sphere(0.5f, 4, 6));
    return ball;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

float ParticleEffect::Next() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly, so the result runs from 0 to 1, both ends included.
    return float(rng_ & 0xFFFFFF) / float(0xFFFFFF);
}

void ParticleEffect::Start() {
    nextSeed = nextSeed * 1664525u + 1013904223u;
    // A zero state would stay zero under the shifts in Next, so one bit is forced on.
    rng_ = nextSeed | 1u;
    started_ = true;
    const MeshRef shape = mesh ? mesh : DefaultParticle();
    const vec3 dir = glm::length(direction) > 0 ? glm::normalize(direction) : vec3(0, 1, 0);
    // Any vector not parallel to dir gives the two side axes.
    const vec3 side = glm::normalize(glm::cross(dir, std::abs(dir.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0)));
    const vec3 side2 = glm::cross(dir, side);
    for (int i = 0; i < count; ++i) {
        const float angle = Next() * 6.2831853f;
        // The root pushes draws away from dir, where there is more room: at spread 1 a draw of
        // 0.25 tilts by 45 degrees.
        const float tilt = std::clamp(spread, 0.0f, 1.0f) * 1.5707963f * std::sqrt(Next());
        const vec3 v = dir * std::cos(tilt) + (side * std::cos(angle) + side2 * std::sin(angle)) * std::sin(tilt);
        SceneObject* child = GetObject()->CreateChild("Particle");
        child->GetTransform().SetLocalPosition(v * spawnRadius * Next());
        auto* r = child->AddComponent<MeshRenderer>(shape, startColor);
        r->GetMaterial().lit = false;
        r->GetMaterial().sortOrder = 10;
        Particle p;
        p.renderer = r;
        p.velocity = v * speed * (1 + speedJitter * (Next() * 2 - 1));
        // The floor keeps Apply from dividing by zero. A lifetime of 0.6 with jitter 0.25 gives
        // 0.45 to 0.75 seconds.
        p.life = std::max(0.01f, lifetime * (1 + lifetimeJitter * (Next() * 2 - 1)));
        particles_.push_back(p);
        Apply(particles_.back());
    }
    alive_ = int(particles_.size());
}

void ParticleEffect::Apply(Particle& p) {
    MeshRenderer* r = p.renderer.Get();
    if (!r) return;
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    const float size = startSize + (endSize - startSize) * t;
    r->GetTransform().SetLocalScale(vec3(std::max(size, 0.0f)));
    r->GetMaterial().SetColor(Material::kColor, Mix(startColor, endColor, t));
}

void ParticleEffect::Update() {
    const float dt = Time::DeltaTime();
    elapsed_ += dt;
    alive_ = 0;
    for (Particle& p : particles_) {
        MeshRenderer* r = p.renderer.Get();
        // A particle whose renderer is gone counts as finished, so it cannot keep the effect
        // alive.
        if (!r || p.age >= p.life) continue;
        p.age += dt;
        p.velocity += gravity * dt;
        // Held at 0, so a long frame stops a particle and does not reverse it; drag 2 over 0.1
        // seconds leaves 0.8 of the speed.
        p.velocity *= std::max(0.0f, 1 - drag * dt);
        Transform& t = r->GetTransform();
        t.SetLocalPosition(t.LocalPosition() + p.velocity * dt);
        Apply(p);
        if (p.age >= p.life) r->GetObject()->SetActive(false);
        else ++alive_;
    }
    if (alive_ == 0 && destroyWhenDone) GetObject()->GetScene().Destroy(GetObject());
}

}  // namespace engine
