#pragma once
// SHA-256 with the processor's SHA instructions where it has them: a unit
// switch hashes every aircraft's document twice, several hundred megabytes
// on a large fleet, which Qt's portable code hashes about six times slower.
// The digest is the same either way.
#include <QByteArray>

QByteArray Sha256(const QByteArray& bytes);
