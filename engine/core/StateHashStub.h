#pragma once
// A stand-in for the world's state hash until the runtime computes its own: the path, active flag
// and local transform of every object of the kept and the active scene, floats by their bits.
#include <cstdint>

namespace engine {

class Runtime;

uint64_t StateHashOf(Runtime& runtime);

}  // namespace engine
