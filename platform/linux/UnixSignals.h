#pragma once

namespace UnixSignals {
// SIGTERM, SIGINT and SIGHUP make the application leave its event loop, so aboutToQuit handlers
// (the settings flush among them) run as on a normal quit.
void quitOnTermination();
} // namespace UnixSignals
