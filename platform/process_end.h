#pragma once
// "Ends the program at once" goes through here and nowhere else, so that a
// test can see it happen. Callers return right after calling it.
#include <functional>

void EndProcess(int exitCode = 0);
// Replaces what EndProcess does (tests record the call); empty restores exit().
void SetProcessEndHandler(std::function<void(int)> handler);
