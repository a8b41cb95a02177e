#include "printing/printer_probe.h"

#include <QPrinterInfo>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

bool DefaultPrinterAnswers(int timeoutMs) {
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> result = answer->get_future();
    // Detached: a probe that never returns is left behind, not waited for.
    std::thread([answer] {
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        answer->set_value(!printer.isNull() && printer.state() != QPrinter::Error);
    }).detach();
    if (result.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready)
        return false;
    return result.get();
}
