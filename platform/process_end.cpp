#include "platform/process_end.h"

#include <cstdlib>

namespace {
std::function<void(int)> gHandler;
}

void EndProcess(int exitCode) {
    if (gHandler) {
        gHandler(exitCode);
        return;
    }
    std::exit(exitCode);
}

void SetProcessEndHandler(std::function<void(int)> handler) { gHandler = std::move(handler); }
