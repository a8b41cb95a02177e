// Build step: writes the empty template database Files/blank.mdb.
#include "database/schema.h"

#include <QFile>
#include <cstdio>

// Exit codes: 2 for a wrong argument count, 1 when the database engine throws, 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_blank_mdb <output.mdb>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    // The old file is removed first, since CreateBlankDatabase fails when its file already exists.
    QFile::remove(path);
    try {
        CreateBlankDatabase(path);
    } catch (const DbError& e) {
        std::fprintf(stderr, "make_blank_mdb: %s\n", e.what());
        return 1;
    }
    return 0;
}
