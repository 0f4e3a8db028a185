#pragma once

namespace zonehold {

/// Editor data of the splats; it has no fields and nothing reads it.
struct KljksaConfig {};

}  // namespace zonehold
