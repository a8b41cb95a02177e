#include "printing/printer_probe.h"

#include "printing/print_support.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

bool DefaultPrinterAnswers(int timeoutMs) {
    // Loaded here, on the window's thread, before the question is asked.
    const PrintFunctions* print = PrintSupport();
    if (!print) return false;
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> result = answer->get_future();
    // Detached: a probe that never returns is left behind, not waited for.
    std::thread([answer, print] { answer->set_value(print->defaultPrinterUsable()); }).detach();
    if (result.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready)
        return false;
    return result.get();
}
