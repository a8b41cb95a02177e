#pragma once
// An aircraft's limits as its handbook prints them: envelope points typed as
// moment/1000 and weight, the graph drawn with moment/1000 across, and the
// mean aerodynamic chord (LEMAC and length) that states a CG in percent of
// MAC.
//
// Every reader of the envelope keeps using arms: a point typed as a moment
// is stored with its derived arm (moment × 1000 ÷ weight) in its envelope
// table, and the moment exactly as typed in a table of ours keyed by the
// point. A CG limit typed in %MAC is stored as its arm in the aircraft's
// row, the typed percentage kept beside it. An aircraft without a row here
// and without moments is exactly as before. Numbers are in the database's
// unit system; moments in lb-in/1000 or kg-cm/1000. No function here begins
// a transaction: callers write these rows in the transaction of the rows
// they extend.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <initializer_list>
#include <optional>

struct HandbookForm {
    bool momentEntry = false; // envelope points typed as moment/1000 and weight
    bool momentGraph = false; // the graph drawn with moment/1000 across
    // The leading edge of the MAC (an arm) and the MAC's length; both or neither.
    std::optional<double> lemac, macLength;
    // The forward and aft CG limits as the pilot typed them in %MAC; the
    // aircraft's row holds their arms.
    std::optional<double> forwardCgMac, aftCgMac;

    bool HasMac() const { return lemac && macLength && *macLength > 0; }
    // Whether anything differs from an aircraft without the handbook's forms.
    bool HasAny() const { return *this != HandbookForm{}; }
    friend bool operator==(const HandbookForm&, const HandbookForm&) = default;
};

// The aircraft's form; the defaults when it has none or the file has no table.
HandbookForm ReadHandbookForm(qint32 aircraftId);
// Replaces the aircraft's form; the defaults leave it without a row.
void WriteHandbookForm(qint32 aircraftId, const HandbookForm& form);
void DeleteHandbookForm(qint32 aircraftId);

// The typed moments (moment/1000) of an aircraft's envelope points, by the
// point's ID: the normal envelope's (Points) or the utility envelope's.
struct PointMoments {
    QHash<qint32, double> normal, utility;
    friend bool operator==(const PointMoments&, const PointMoments&) = default;
};
PointMoments ReadPointMoments(qint32 aircraftId);
// The same for points whose IDs are known, in one statement; none when
// there are no points.
PointMoments ReadMomentsOfPoints(const QVector<qint32>& normalIds,
                                 const QVector<qint32>& utilityIds);
// Sets or clears the moment a point was typed with.
void WritePointMoment(bool utility, qint32 pointId, std::optional<double> moment);
// Forgets the moments of every point of the aircraft in one envelope.
void DeletePointMoments(bool utility, qint32 aircraftId);

// The arm a point typed as moment/1000 at a weight stands at. Every place
// that derives an arm from a moment uses this one order of operations, so a
// derivation done again (after a unit switch) gives the same bits.
double ArmOfMoment(double moment, double weight);
// The moment/1000 of a point at an arm and weight.
double MomentOfArm(double arm, double weight);

// The arm of a point typed as a moment, as the editors show it: to two
// decimals, as the sheet rounds, unless that would read as one of the
// limits it is judged against (then in full), so that a message never
// says an arm of 45.43 is aft of a limit of 45.43.
QString DerivedArmText(double arm, std::initializer_list<double> limits = {});

// The CG in percent of the MAC; the aircraft must have one.
double PercentMac(double arm, const HandbookForm& form);
double ArmOfPercentMac(double percent, const HandbookForm& form);
// "17.41 % MAC": two decimals, halves away from zero as the sheet rounds
// its figures.
QString PercentMacText(double percent);
// The CG as the sheet shows it, in %MAC; empty for an aircraft without a
// MAC or a CG that is no figure (an overflowed total).
QString ShownCgMacText(double shownCg, const HandbookForm& form);
// A percentage of MAC as the pilot types it: "25", "25 %MAC", "25 % MAC",
// "25%"; nothing when the text is not one.
std::optional<double> ParsePercentMac(const QString& text);

// Creates the tables where they are missing (an older file).
void CreateHandbookTables();
// The unit switch: the moments and the MAC converted, run with the other
// conversions and before the snapping of converted figures.
QStringList HandbookConversionStatements(bool toMetric);
// Run after the snapping: every arm derived from a typed moment or a typed
// %MAC is derived again from the converted figures, so that a switch and
// its return give back the very bits that were stored.
QStringList HandbookDerivationStatements();
