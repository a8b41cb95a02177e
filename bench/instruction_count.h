#pragma once
// Instruction counts beside the wall clock. The machine is shared and its
// load moves every wall-clock figure; the number of instructions a piece of
// work executes does not. Callgrind counts them: a whole process run under
// it (start-up), or marked sections of a process that runs itself under it
// (a batch of keys). Without valgrind the counts are left out and the table
// shows the wall clock alone.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_HAS_CALLGRIND_MARKS 1
#else
#define BENCH_HAS_CALLGRIND_MARKS 0
#endif

// Whether instructions can be counted here: valgrind is installed and the
// run did not ask to leave the counts out (BENCH_NO_CALLGRIND=1).
inline bool CanCountInstructions() {
    return BENCH_HAS_CALLGRIND_MARKS && qEnvironmentVariableIntValue("BENCH_NO_CALLGRIND") == 0 &&
           !QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty();
}

// Whether this process runs under valgrind.
inline bool UnderValgrind() {
#if BENCH_HAS_CALLGRIND_MARKS
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

// The instructions of every dump in a callgrind output file, added to those
// of the same name, by the name of the section that asked for it (a dump at
// the end of the run is named "").
inline std::map<QString, double> DumpedSections(const QString& path,
                                                std::map<QString, double> sections = {}) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return sections;
    static const QRegularExpression named(QStringLiteral("^desc: Trigger: Client Request: (.*)$"));
    QString section;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String("desc: Trigger:")))
            section = named.match(line).captured(1);
        else if (line.startsWith(QLatin1String("summary:")))
            sections[section] += line.section(QLatin1Char(' '), 1, 1).toDouble();
    }
    return sections;
}

// Runs the command under callgrind in the folder, its output dropped, and
// returns its sections' instructions: "" for a whole run, or one entry per
// section the process marked when `marked` (counting then starts at the
// first mark). Empty when the run failed.
inline std::map<QString, double> CallgrindRun(const QStringList& command, const QString& folder,
                                              bool marked = false) {
    QTemporaryDir out;
    QStringList args = {QStringLiteral("--tool=callgrind"), QStringLiteral("--trace-children=no"),
                        QStringLiteral("--callgrind-out-file=") + out.filePath("run.%p")};
    if (marked) args << QStringLiteral("--instr-atstart=no");
    args << command;
    QProcess valgrind;
    valgrind.setWorkingDirectory(folder);
    valgrind.setStandardOutputFile(QProcess::nullDevice());
    valgrind.setStandardErrorFile(QProcess::nullDevice());
    valgrind.start(QStringLiteral("valgrind"), args);
    if (!valgrind.waitForFinished(-1) || valgrind.exitStatus() != QProcess::NormalExit ||
        valgrind.exitCode() != 0)
        return {};
    std::map<QString, double> sections;
    for (const QString& name : QDir(out.path()).entryList(QDir::Files, QDir::Name))
        sections = DumpedSections(out.filePath(name), sections);
    if (marked) sections.erase(QString()); // what ran after the last section
    return sections;
}

// Instructions of a whole process run; 0 when it failed.
inline double InstructionsOfRun(const QStringList& command, const QString& folder) {
    const std::map<QString, double> sections = CallgrindRun(command, folder);
    const auto whole = sections.find(QString());
    return whole == sections.end() ? 0 : whole->second;
}

// Runs the work as a counted section named `name` when this process runs
// under callgrind with counting off at the start; just runs it otherwise.
template <class Work> void CountedSection(const char* name, Work work) {
#if BENCH_HAS_CALLGRIND_MARKS
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    work();
    CALLGRIND_DUMP_STATS_AT(name);
    CALLGRIND_STOP_INSTRUMENTATION;
#else
    (void)name;
    work();
#endif
}
