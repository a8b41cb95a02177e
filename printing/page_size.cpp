#include "printing/page_size.h"

#include "printing/print_support.h"

#include <QLocale>
#include <algorithm>
#include <array>

namespace {
// The territories whose paper is Letter, as the C library's locale data
// has it; everywhere else uses A4.
constexpr std::array kLetterTerritories = {
    QLocale::UnitedStates, QLocale::Canada,    QLocale::Mexico,   QLocale::Philippines,
    QLocale::Bolivia,      QLocale::Chile,     QLocale::Colombia, QLocale::CostaRica,
    QLocale::Guatemala,    QLocale::Nicaragua, QLocale::Panama,   QLocale::PuertoRico,
    QLocale::ElSalvador,   QLocale::Venezuela};

QLocale PaperLocale() {
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty()) return QLocale(name);
    }
    return QLocale::system();
}
} // namespace

QPageSize::PageSizeId LocalePaper() {
    const QLocale::Territory territory = PaperLocale().territory();
    return std::find(kLetterTerritories.begin(), kLetterTerritories.end(), territory) !=
                   kLetterTerritories.end()
               ? QPageSize::Letter
               : QPageSize::A4;
}

QSizeF ReportPageTwips(bool printerAvailable) {
    if (const PrintFunctions* print = printerAvailable ? PrintSupport() : nullptr) {
        const QSizeF page = print->defaultPrinterPagePoints();
        if (!page.isEmpty()) return page * 20.0;
    }
    return QPageSize(LocalePaper()).size(QPageSize::Point) * 20.0;
}
