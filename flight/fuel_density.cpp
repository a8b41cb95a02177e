/*
 * Converts between fuel quantity and fuel weight. Avgas and Jet A use fixed pounds-per-gallon
 * factors in both unit systems; in metric, litres and kilograms pass through gallons and pounds. A
 * custom fuel uses its stored density as it stands. Weights are rounded half-even: to one decimal
 * in pounds and two in kilograms. Quantities are not rounded.
 */
#include "flight/fuel_density.h"

#include "calculator/metric_convert.h"
#include "calculator/number_text.h"

namespace {
constexpr double kAvgasLbPerGallon = 6.0;
constexpr double kJetALbPerGallon = 6.7;

// The named fuels are weighed from pounds per gallon in both systems, the
// way the sheet always weighed fuel, so that metric figures do not drift
// with a rounded kg/L factor.
double NamedLbPerGallon(FuelType type) {
    // Every type other than JetA, Custom included, gets the Avgas factor; callers handle Custom
    // before calling this.
    return type == FuelType::JetA ? kJetALbPerGallon : kAvgasLbPerGallon;
}
} // namespace

// Avgas breaks out of the switch, so any value outside the listed cases is also named "Avgas".
QString FuelTypeName(FuelType type) {
    switch (type) {
    case FuelType::JetA:
        return QStringLiteral("Jet A");
    case FuelType::Custom:
        return QStringLiteral("Custom");
    case FuelType::Avgas:
        break;
    }
    return QStringLiteral("Avgas");
}

FuelType FuelTypeFromName(const QString& name) {
    for (FuelType type : {FuelType::JetA, FuelType::Custom})
        if (name.trimmed().compare(FuelTypeName(type), Qt::CaseInsensitive) == 0) return type;
    return FuelType::Avgas;
}

// Pounds per gallon becomes kilograms per litre: the pound figure is converted to kilograms, then
// divided by the litres in one gallon.
double DensityToMetric(double lbPerGallon) { return PoundsToKg(lbPerGallon) / GallonsToLiters(1); }

double DensityToEnglish(double kgPerLitre) { return KgToPounds(kgPerLitre) * GallonsToLiters(1); }

double FuelDensity(const FuelSpec& fuel, bool metric) {
    // The custom density is returned as stored; the metric flag does not convert it.
    if (fuel.type == FuelType::Custom) return fuel.customDensity;
    const double lbPerGallon = NamedLbPerGallon(fuel.type);
    return metric ? DensityToMetric(lbPerGallon) : lbPerGallon;
}

// The density limits are 0.5 to 1.0 kg/L; in English units they are those same bounds converted to
// lb/gal.
double MinimumDensity(bool metric) { return metric ? 0.5 : DensityToEnglish(0.5); }

double MaximumDensity(bool metric) { return metric ? 1.0 : DensityToEnglish(1.0); }

QString DensityUnit(bool metric) {
    return metric ? QStringLiteral("kg/L") : QStringLiteral("lb/gal");
}

double FuelWeight(double quantity, const FuelSpec& fuel, bool metric) {
    if (fuel.type != FuelType::Custom) {
        const double lbPerGallon = NamedLbPerGallon(fuel.type);
        // In English units, 40 gal of Avgas gives 40 × 6.0 = 240.0 lb, and 30 gal of Jet A gives
        // 30 × 6.7 = 201.0 lb.
        return metric ? RoundHalfEven(PoundsToKg(LitersToGallons(quantity) * lbPerGallon), 2)
                      : RoundHalfEven(quantity * lbPerGallon, 1);
    }
    return RoundHalfEven(quantity * fuel.customDensity, metric ? 2 : 1);
}

double FuelQuantity(double weight, const FuelSpec& fuel, bool metric) {
    if (fuel.type != FuelType::Custom) {
        const double lbPerGallon = NamedLbPerGallon(fuel.type);
        return metric ? GallonsToLiters(KgToPounds(weight) / lbPerGallon) : weight / lbPerGallon;
    }
    // A custom density of zero or below gives a quantity of 0 instead of dividing by it.
    return fuel.customDensity > 0 ? weight / fuel.customDensity : 0;
}
