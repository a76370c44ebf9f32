#pragma once
// The system's font configuration, which the window toolkit reads before it measures its first
// text.
#include <thread>

namespace tovi {

// Reads the system's font configuration (its configuration files and font caches) on a thread
// of its own. Begun as a program starts, the read runs while the window toolkit connects to the
// display, and the toolkit then finds it done. An empty thread where the system has no such
// configuration or its library cannot be loaded.
std::jthread readFontConfiguration();

}  // namespace tovi
