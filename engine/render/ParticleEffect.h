#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer;

// A one-shot burst of small meshes (flashes, explosions, smoke): at Start it spawns `count`
// particles as children, then moves, grows or shrinks and fades them each frame; when the last one
// has faded the effect destroys its object (or only stops, when destroyWhenDone is false).
class ParticleEffect : public Component {
public:
    MeshRef mesh;  // none: a small faceted ball
    int count = 12;
    float lifetime = 0.6f;        // seconds each particle lives, jittered by lifetimeJitter
    float lifetimeJitter = 0.25f;  // fraction
    float speed = 3;               // world units per second at birth
    float speedJitter = 0.5f;      // fraction
    vec3 direction{0, 1, 0};
    float spread = 1;              // 0: straight along direction, 1: anywhere in the half space
    vec3 gravity{0, 0, 0};
    float drag = 0;                // fraction of the speed lost per second
    float startSize = 0.3f;
    float endSize = 0.1f;
    Color startColor{1, 0.9f, 0.4f, 1};
    Color endColor{1, 0.4f, 0.1f, 0};
    float spawnRadius = 0;
    bool destroyWhenDone = true;

    float Elapsed() const { return elapsed_; }
    bool Finished() const { return started_ && alive_ == 0; }
    int Alive() const { return alive_; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Particle {
        Ref<MeshRenderer> renderer;
        vec3 velocity{0, 0, 0};
        float age = 0;
        float life = 1;
    };
    float Next();  // 0..1 from the effect's own stream, so effects never shift the game's random draws
    void Apply(Particle& p);

    std::vector<Particle> particles_;
    float elapsed_ = 0;
    int alive_ = 0;
    bool started_ = false;
    uint32_t rng_ = 0;
};

}  // namespace engine
