#pragma once

namespace zonehold {

/// Editor data of the template kit; it has no fields and nothing reads it.
struct EEEConfig {};

}  // namespace zonehold
