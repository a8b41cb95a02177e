#pragma once
// Conversions between pounds, inches, US gallons and kilograms, centimetres,
// litres. They never round; callers round where they show a value.

constexpr double kKgPerPound = 0.45359290943563974; // the program's own factor, not 0.45359237
constexpr double kCmPerInch = 2.54;
constexpr double kLitersPerGallon = 3.7854118;

inline double PoundsToKg(double x) { return x * kKgPerPound; }
inline double KgToPounds(double x) { return x / kKgPerPound; }
inline double InchesToCm(double x) { return x * kCmPerInch; }
inline double GallonsToLiters(double x) { return x * kLitersPerGallon; }
inline double LitersToGallons(double x) { return x / kLitersPerGallon; }
