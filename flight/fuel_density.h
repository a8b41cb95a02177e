#pragma once
// The fuel's density: what a quantity of fuel weighs. Avgas at 6 lb per US
// gallon is the default, and the figure every sheet used before an aircraft
// could name its fuel.
#include <QString>

enum class FuelType { Avgas, JetA, Custom };

struct FuelSpec {
    FuelType type = FuelType::Avgas;
    double customDensity = 0; // lb per US gallon or kg per litre; only for Custom
    friend bool operator==(const FuelSpec&, const FuelSpec&) = default;
};

// "Avgas", "Jet A", "Custom": the words stored and shown.
QString FuelTypeName(FuelType type);
// The type a stored word names; Avgas for anything else.
FuelType FuelTypeFromName(const QString& name);

// The density in the unit system's own unit: lb per US gallon, or kg per
// litre (6.0 lb/gal is 0.7190 kg/L with the program's factors).
double FuelDensity(const FuelSpec& fuel, bool metric);
// A density converted to the other unit system.
double DensityToMetric(double lbPerGallon);
double DensityToEnglish(double kgPerLitre);
// The densities a pilot may type: 0.5 to 1.0 kg per litre, or their
// equals in lb per US gallon.
double MinimumDensity(bool metric);
double MaximumDensity(bool metric);
// "lb/gal" or "kg/L".
QString DensityUnit(bool metric);

// The weight of a fuel quantity, rounded as the weight box shows it (one
// decimal in pounds, two in kilograms). With Avgas it is exactly the sheet's
// figure at 6 lb per US gallon.
double FuelWeight(double quantity, const FuelSpec& fuel, bool metric);
// The quantity a fuel weight holds, unrounded.
double FuelQuantity(double weight, const FuelSpec& fuel, bool metric);
