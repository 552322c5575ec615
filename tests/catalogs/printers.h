#pragma once

#include <ostream>

#include "engine/math/math.h"

// Lets failing checks show vectors as numbers.
namespace glm {

inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace glm
