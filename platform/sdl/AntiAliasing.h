#pragma once

namespace platform {

// How the world's edges are smoothed. The edge filter is a post pass over the finished world
// picture that blends across steep steps in brightness: on a CPU rasteriser it costs a fraction of
// multisampling, and its look is as smooth at the farm's scale. Multisampling stays for comparison
// (and for model pictures, whose transparent backgrounds a post pass would smear).
enum class AntiAliasing { Off, EdgeFilter, Multisample2, Multisample4 };

}  // namespace platform
