#pragma once

namespace vr {

// Sets up the application (title, translations, error guard), creates the main window, shows
// it and runs the event loop until it closes.
int runVelarune(int argc, char* argv[]);

} // namespace vr
