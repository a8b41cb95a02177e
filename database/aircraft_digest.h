#pragma once
// A digest of everything stored for an aircraft, so that a figure changed
// inside the file (a flipped bit, another SQLite tool) is told rather than
// shown in silence. The database engine checks the file's structure, never
// its figures; this checks the figures.
//
// The digest is SHA-256 of the aircraft's canonical form: the bytes its
// aircraft file would hold (its row, stations and their limits, both
// envelopes, flight data, combined limits, configurations with their
// weights and trip fuel). Beside it each figure of that form has a short
// mark of its own, so that a mismatch can name the figure that changed.
// Every write that changes an aircraft's data renews its digest in the same
// transaction; readers that show, print or export figures compare. Nothing
// is ever rewritten from a digest: it detects, the pilot decides.
#include "database/db_engine.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

inline const QString kDigestTable = QStringLiteral("tblAircraftDigest");

// tblAircraftDigest: one row per aircraft (AcId) with its registration (to
// name an aircraft that was lost), the digest and the figures' marks; and a
// row of AcId 0 once the file keeps digests.
TableDef AircraftDigestTableDef();

// The canonical form of a stored aircraft: its aircraft file's document and
// the bytes the file holds.
struct CanonicalForm {
    QJsonObject document;
    QByteArray bytes;
};
// The stored aircraft's, its figures in the unit system named; nothing when
// it is not stored.
std::optional<CanonicalForm> CanonicalAircraft(qint32 aircraftId, bool metric);

struct StoredDigest {
    QString digest; // SHA-256 of the bytes, in hex
    QString marks;  // four hex digits per figure, in the document's order
};
StoredDigest DigestOf(const CanonicalForm& canonical);

// Writes the aircraft's digest from what is stored now, inside the
// transaction of the write: what the pilot saved in the aircraft editor, or
// stored from an aircraft file, is accepted as it stands. An aircraft no
// longer stored loses its digest.
void RenewAircraftDigest(qint32 aircraftId);
void ForgetAircraftDigest(qint32 aircraftId);
// Whether the aircraft's stored digest is that of what is stored now (true
// for a file that keeps no digests yet).
bool DigestMatches(qint32 aircraftId);
// The stored aircraft whose digest does not match, by ascending ID; each
// aircraft compared is told to `compared` (a unit switch's progress).
QVector<qint32> AircraftWithChangedFigures(const std::function<void()>& compared = {});
// Every aircraft's digest from what is stored now, in the unit system the
// figures are now in (a unit switch), but for the aircraft listed: they keep
// their old digest, and so their warning. Each aircraft is told to `renewed`.
void RenewAllDigests(bool metric, const QVector<qint32>& keepOld = {},
                     const std::function<void()>& renewed = {});
// The number of stored aircraft.
int StoredAircraftCount();

// Any other write that changes an aircraft's stored data (a configuration,
// an envelope point), as one transaction. The digest is renewed with the
// write when it matched before it; an aircraft whose figures were found
// changed keeps its old digest, and so its warning, until the pilot accepts
// the figures in the aircraft editor.
class AircraftWrite {
public:
    explicit AircraftWrite(qint32 aircraftId);
    // The write of a configuration's aircraft.
    static AircraftWrite OfConfiguration(qint32 configId);
    void Commit();

private:
    Transaction tx_;
    qint32 aircraftId_;
    bool matchedBefore_;
};
// Gives every aircraft its digest from what is stored, when the file holds
// none yet (a file of an older program, or a copy of the template that
// another program filled): inside the upgrade's transaction, at the first
// start on the file, without a word. Once a file holds digests, an aircraft
// without one was stored by another program and is told.
void CreateDigestsIfNone();

// What a comparison found for one aircraft.
struct DigestFinding {
    qint32 aircraftId = 0; // 0: the aircraft is no longer stored
    QString registration;
    bool sound = true;
    // The changed figures in words with what they read now ("Max Take Off
    // Weight reads 3520 lb"); empty when they cannot be singled out.
    QStringList figures;
    // Rows were added or lost: the figures cannot be paired one by one.
    bool rowsDiffer = false;
};

// Recomputes and compares one aircraft's digest. An aircraft without a
// digest in a file that keeps them was written by another program: not sound.
DigestFinding CheckAircraftDigest(qint32 aircraftId, bool metric);
// Every stored aircraft, and every digest whose aircraft is gone; only the
// findings that are not sound, by ascending ID (lost aircraft last).
QVector<DigestFinding> CheckAllDigests(bool metric);
// After a repair: a line for every aircraft whose stored data is no longer
// what its digest records, lost aircraft included, in the units the
// database records.
QStringList AircraftChangedByRepair();
// The same as findings, lost aircraft (ID 0) included.
QVector<DigestFinding> FindingsAfterRepair();
// The same for a repaired file that is not the open database (Mendabase's):
// opened for the comparison alone, the open database left as it was.
// Throws DbError when the file cannot be read.
QStringList AircraftChangedInFile(const QString& path);

// The pilot's words for a finding ("The stored data of N100BT changed
// outside Ballastra: ...").
QString DigestMessage(const DigestFinding& finding);
// The line the sheet and the printed page carry until the data is accepted.
QString UnverifiedLine(const QString& registration);
// One line per changed aircraft for a repair's report ("N100BT: Max Take
// Off Weight reads 3520 lb", "G101BA: lost").
QStringList ChangedAircraftLines(const QVector<DigestFinding>& findings);
