// The module that holds everything of Qt's print library the program uses,
// loaded at the first print or preview (print_support.h).
#include "printing/print_support.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
bool DefaultPrinterUsable() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return !printer.isNull() && printer.state() != QPrinter::Error;
}

QSizeF DefaultPrinterPagePoints() {
    QPrinter printer(QPrinter::HighResolution);
    const QRectF full = printer.pageLayout().fullRect(QPageLayout::Point);
    return full.isValid() ? full.size() : QSizeF();
}

bool PrintOnDefaultPrinter(const QString& documentName,
                           const std::function<bool(QPaintDevice*)>& draw) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setFullPage(true);
    return draw(&printer);
}

constexpr PrintFunctions kFunctions{&DefaultPrinterUsable, &DefaultPrinterPagePoints,
                                    &PrintOnDefaultPrinter};
} // namespace

extern "C" Q_DECL_EXPORT const PrintFunctions* BallastraPrintFunctions() { return &kFunctions; }
