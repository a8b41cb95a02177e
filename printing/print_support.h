#pragma once
// Qt's print library and the print system's plugin, loaded when the pilot
// first prints or previews the page: they live in a module of their own
// (libballastra_print.so, beside the program), so that starting the program
// loads none of them. Without the module the system has no printer.
#include <QSizeF>
#include <QString>
#include <functional>

class QPaintDevice;

// What the module offers; each function is asked on the thread that needs it.
struct PrintFunctions {
    // Whether the system's default printer exists and is not in error.
    bool (*defaultPrinterUsable)();
    // The default printer's whole page in points; empty when it tells none.
    QSizeF (*defaultPrinterPagePoints)();
    // Prints one document of the given name on the default printer, its
    // whole page drawn by `draw`; false when the drawing failed.
    bool (*printOnDefaultPrinter)(const QString& documentName,
                                  const std::function<bool(QPaintDevice*)>& draw);
};

// The module's functions, loaded at the first call; null without the module.
const PrintFunctions* PrintSupport();
