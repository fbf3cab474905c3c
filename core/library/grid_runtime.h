// The grid run time of the library (the DevExpress-style grids' own state):
// started when the library is loaded, finalized by LibExit (dxFinalize). A
// library unloaded without it reports "Need call dxFinalize before free
// library!", as the grid library's own unit finalization does.
#pragma once

void dxInitialize();
void dxFinalize();
bool dxFinalized();

// What unloading reports: the message when the run time was started and not
// finalized, nullptr otherwise.
const char* dxUnloadError();
