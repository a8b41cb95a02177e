#include "printing/print_support.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace {
// Beside the program (an installed one), else where the build made it.
QStringList ModulePlaces() {
    QStringList places{QCoreApplication::applicationDirPath() +
                       QStringLiteral("/libballastra_print.so")};
#ifdef BALLASTRA_PRINT_MODULE
    places << QStringLiteral(BALLASTRA_PRINT_MODULE);
#endif
    return places;
}

const PrintFunctions* LoadModule() {
    for (const QString& place : ModulePlaces()) {
        // Kept loaded for the rest of the run: QLibrary never unloads it here.
        QLibrary module(place);
        using Entry = const PrintFunctions* (*)();
        if (const auto entry = reinterpret_cast<Entry>(module.resolve("BallastraPrintFunctions")))
            return entry();
    }
    return nullptr;
}
} // namespace

const PrintFunctions* PrintSupport() {
    static const PrintFunctions* const functions = LoadModule();
    return functions;
}
