#pragma once
// A desktop's log-out (SIGTERM), a closed terminal (SIGHUP) and Ctrl+C (SIGINT) end the program
// the way Quit does: the handler only writes a byte into a pipe, and the event loop, woken by it,
// quits, so the window is destroyed as usual and what waits for the history is written.

class QCoreApplication;

namespace trainer {

void QuitOnSignals(QCoreApplication* application);

}  // namespace trainer
