#pragma once
// Files written for the user (an aircraft file, a PDF page): whole or not at
// all. The bytes go to a temporary file beside the target, which takes the
// target's name only once every byte is on disk; any failure leaves the
// previous file as it was.
#include <QByteArray>
#include <QString>

// Why path cannot be written over: it exists and is a folder, a named pipe, a
// device or a socket ("it is a named pipe"). Empty for a regular file or a
// name that does not exist yet. A symbolic link is judged by what it names.
QString NotRegularFileReason(const QString& path);

// Writes bytes to path whole: empty, or the reason it failed (the target not
// being a regular file, or the system's words for a full disk, a quota or an
// I/O error). A symbolic link keeps pointing where it did and its target gets
// the bytes; an existing file keeps its mode, a new one follows the umask.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);
