#pragma once
// A request from outside to end the program (SIGTERM, SIGINT, SIGHUP): the
// front ends end the run through their usual quit path, so it saves as a
// closed window does. A blocking read of standard input is interrupted by it
// (the handlers do not restart system calls).

namespace platform {

void InstallStopRequestHandlers();
bool StopRequested();

}  // namespace platform
