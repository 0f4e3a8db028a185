// Box2D times its own steps for a profile (b2Profile) that nothing here reads: a clock read at every
// step, island solve and time-of-impact search, a tenth of a whole headless match. These definitions
// take the place of the library's (it calls them through its symbol table), so its timers read
// nothing and report 0; what the world simulates does not depend on them.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
