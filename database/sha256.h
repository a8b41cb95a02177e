#pragma once
// SHA-256 with the processor's SHA instructions where it has them: a unit
// switch hashes every aircraft's document twice, several hundred megabytes
// on a large fleet, and every load hashes the aircraft it shows. Elsewhere a
// plain implementation of the standard's rounds. The digest is the same
// either way.
#include <QByteArray>

QByteArray Sha256(const QByteArray& bytes);
// The plain implementation on any processor (what a processor without the
// instructions uses).
QByteArray PortableSha256(const QByteArray& bytes);
