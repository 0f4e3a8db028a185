#pragma once
// Text in a save stream is UTF-8. The peer runtime's formatter refuses a stream holding a text
// that is not well-formed (engine/core/Utf8.h), and so does our reader: that copy is damaged. What
// game code hands the writer is repaired instead, one U+FFFD per maximal ill-formed part, so that
// every stream we write reads back, here and in the runtime.
#include "engine/core/Utf8.h"

namespace engine::nrbf {

using engine::IsValidUtf8;
using engine::RepairUtf8;

}  // namespace engine::nrbf
