/*
 * Runs one scripted action (export, import or PDF) without showing a window, and decides before
 * the application object exists whether the arguments ask for one. WantsCommandLine walks argv,
 * skipping the options the window takes; any other argument sends the program here. RunCommandLine
 * parses and checks the options and resolves file names against the start folder. It then moves
 * into the data folder if one is given and installs CommandLineServices for the whole run. Next it
 * opens the database as the desktop start does, runs the one action, and finally closes the
 * database and returns to the start folder.
 */
#include "exchange/command_line.h"

#include "calculator/app_state.h"
#include "calculator/frm_main.h"
#include "calculator/shared_helpers.h"
#include "calculator/units.h"
#include "calculator/version.h"
#include "database/aircraft_digest.h"
#include "database/schema_upgrade.h"
#include "database/startup_checks.h"
#include "exchange/aircraft_file.h"
#include "platform/data_folder.h"
#include "platform/file_names.h"
#include "platform/process_end.h"
#include "platform/prompts.h"
#include "salvage/database_lock.h"
#include "salvage/salvage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <optional>

namespace {
// The option names are shared by DefineOptions, the parser queries in RunCommandLine and, for
// kDataFolder, the argv scan in WindowOptionLength, so a rename stays consistent across all three.
const QString kExport = QStringLiteral("export");
const QString kImport = QStringLiteral("import");
const QString kReplace = QStringLiteral("replace");
const QString kPdf = QStringLiteral("pdf");
const QString kConfig = QStringLiteral("config");
const QString kDataFolder = QStringLiteral("data-folder");

// One line (or more) on stderr, each message starting with the program's name.
void Tell(const QString& text) {
    QString shown = text;
    // Messages written for dialogs break lines with "\r\n" (Pdf appends "\r\nNothing was
    // written."); on a terminal these become plain newlines.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // trimmed() drops leading and trailing blank lines, so each message ends with exactly the one
    // newline added here.
    std::fprintf(stderr, "ballastra: %s\n", qPrintable(shown.trimmed()));
    std::fflush(stderr);
}

// Returns the failure code so that a caller can write "return Fail(...)".
int Fail(const QString& text) {
    Tell(text);
    return kExitFailed;
}

// The prompts of the parts the command line runs: each message goes to
// stderr, and every question gets the answer that changes nothing.
class StderrPrompter final : public Prompter {
public:
    PromptAnswer Message(const MessageRequest& request) override {
        Tell(request.text);
        // Ok answers Ok, YesNo answers No, AbortRetryIgnore answers Abort, and every other button
        // set falls through to Cancel.
        switch (request.buttons) {
        case PromptButtons::Ok:
            return PromptAnswer::Ok;
        case PromptButtons::YesNo:
            return PromptAnswer::No;
        case PromptButtons::AbortRetryIgnore:
            return PromptAnswer::Abort;
        case PromptButtons::OkCancel:
        case PromptButtons::YesNoCancel:
        case PromptButtons::RetryCancel:
            break;
        }
        return PromptAnswer::Cancel;
    }
    // The input and file dialogs all answer an empty string.
    QString Input(const InputRequest&) override { return {}; }
    QString OpenFile(const FileOpenRequest&) override { return {}; }
    QString SaveFile(const FileSaveRequest&) override { return {}; }
};

// Installs the prompter and catches the start-up's "end the program" for
// the time the command runs.
class CommandLineServices {
public:
    CommandLineServices() {
        SetPrompter(&prompter_);
        // The handler only records that an end was asked for, and ignores the exit code, so
        // start-up code that would end the process returns to OpenDatabase instead, which checks
        // Ended().
        SetProcessEndHandler([this](int) { ended_ = true; });
    }
    ~CommandLineServices() {
        // Both hooks are reset because prompter_ and the lambda's this die with this object;
        // otherwise later code would reach a destroyed prompter.
        SetPrompter(nullptr);
        SetProcessEndHandler({});
    }
    // Copying is refused because the installed handler captures this and the prompter pointer
    // refers to this instance's member.
    CommandLineServices(const CommandLineServices&) = delete;
    CommandLineServices& operator=(const CommandLineServices&) = delete;
    bool Ended() const { return ended_; }

private:
    StderrPrompter prompter_;
    bool ended_ = false;
};

void DefineOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Ballastra, a weight-and-balance calculator for small aircraft.\n"
                       "Without options it starts the desktop program. With one of --export, "
                       "--import and --pdf it does that and ends, showing nothing."));
    // The registration is the value of --export and --pdf; the file they write is the positional
    // argument, while --import takes its file as its own value.
    parser.addOptions({
        {kExport,
         QStringLiteral("Write the stored aircraft with this registration to <file> as an "
                        "aircraft file (JSON)."),
         QStringLiteral("registration")},
        {kImport,
         QStringLiteral("Store the aircraft of this aircraft file (JSON). A registration "
                        "already stored is refused unless --replace is given."),
         QStringLiteral("file")},
        {kReplace, QStringLiteral("With --import: replace the stored aircraft of the same "
                                  "registration, keeping its place as default aircraft.")},
        {kPdf,
         QStringLiteral("Write the printed page of a loading of the aircraft with this "
                        "registration to <file> as a PDF."),
         QStringLiteral("registration")},
        {kConfig,
         QStringLiteral("With --pdf: the configuration to print. Without it the page is the "
                        "one the window prints right after loading the aircraft."),
         QStringLiteral("name")},
        {kDataFolder,
         QStringLiteral("Work in this data folder (its Files folder holds the database) "
                        "instead of the current folder. The installed launcher gives the "
                        "user's own."),
         QStringLiteral("folder")},
    });
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The file --export or --pdf writes."),
                                 QStringLiteral("[file]"));
}

// Usage errors exit with 2, unlike failures of the action itself (1), and always point to --help.
int Usage(const QString& problem) {
    Tell(problem + QStringLiteral("\nballastra --help lists the options."));
    return kExitUsage;
}

// Why the database could not be opened, with what the engine found; it
// repairs nothing, which the window's start does.
void TellOpenFailure(const QString& path, const DbError& e) {
    // The message reports the damage and leaves the database unrepaired; Fail's exit code is
    // discarded because OpenDatabase only returns false.
    Fail(IsDamageError(e.Number())
             ? QStringLiteral("%1 is damaged; nothing was read from it or written. Start Ballastra "
                              "to repair it.\nThe database engine found: %2")
                   .arg(path, e.Description())
             : QStringLiteral("%1 could not be opened; nothing was read from it or written.\nThe "
                              "database engine said: %2")
                   .arg(path, e.Description()));
}

// Opens the data folder's database as the desktop program's start does,
// refusing while another Ballastra or Mendabase has it. No check runs behind
// a command, so every page is checked before any figure is trusted.
bool OpenDatabase(const CommandLineServices& services) {
    // The lookup is relative to the current folder, which RunCommandLine has already switched to
    // the data folder when one is given; an empty path means neither file was found.
    App().DatabasePath = FindDatabaseFile();
    if (App().DatabasePath.isEmpty()) {
        Fail(QStringLiteral("there is no database: neither Files/wb.mdb nor the template "
                            "Files/blank.mdb is in %1")
                 .arg(QDir::toNativeSeparators(QDir::currentPath())));
        return false;
    }
    // The absolute path is used both for the lock probe and for every message below.
    const QString path = QFileInfo(ResolvePath(App().DatabasePath)).absoluteFilePath();
    DatabaseLock probe;
    // The command is refused only when the probe could not take the lock and the database is in
    // use; HeldBy then picks the wording.
    if (!probe.TryAsBallastra(path) && probe.InUse()) {
        Fail(probe.HeldBy() == DatabaseLock::Holder::Ballastra
                 ? QStringLiteral("%1 is open in Ballastra; close it and try again").arg(path)
                 : QStringLiteral("%1 is in use by another program; try again when it is done")
                       .arg(path));
        return false;
    }
    // The probe's hold is dropped before the real open below.
    probe.Release();
    std::optional<DbError> failure;
    // Three cases give false: the open fails with a DbError, it fails without one, or start-up
    // code asked to end the program (caught by services). Only the first is reported here.
    if (!OpenAppDatabaseCheckedInFull(&failure) || services.Ended()) {
        if (failure) TellOpenFailure(path, *failure);
        return false;
    }
    if (!IsValidDatabase()) {
        Fail(QStringLiteral("%1 is not a valid database file").arg(path));
        return false;
    }
    // The unit system is reconciled with whether files/metric.ini exists in the current (data)
    // folder, and the result is kept for the import and digest checks.
    App().MetricUnits = ReconcileUnitSystem(FileExists(QStringLiteral("files/metric.ini")));
    // The schema upgrade runs only after the file has passed the validity check.
    if (!UpgradeSchema()) {
        Fail(QStringLiteral("%1 could not be brought up to date and was left as it was").arg(path));
        return false;
    }
    return true;
}

// The one stored aircraft of the registration; 0 after telling why there is none.
qint32 OneAircraft(const QString& registration) {
    // Three cases are handled: no match, one match, or several matches. For example, two rows
    // stored as "N100" give "2 aircraft are stored as N100" and a result of 0.
    const QVector<qint32> ids = AircraftWithRegistration(registration);
    if (ids.isEmpty())
        Fail(QStringLiteral("no aircraft %1 is stored").arg(TrimSpaces(registration)));
    else if (ids.size() > 1)
        Fail(QStringLiteral("%1 aircraft are stored as %2; give each its own registration in the "
                            "aircraft editor")
                 .arg(ids.size())
                 .arg(TrimSpaces(registration)));
    // 0 stands for "none", so callers test the result against 0.
    return ids.size() == 1 ? ids.first() : 0;
}

int Export(const QString& registration, const QString& file) {
    const qint32 id = OneAircraft(registration);
    if (id == 0) return kExitFailed;
    // An empty string means the file was written; any other text is the reason it was not.
    const QString problem = ExportAircraftToFile(id, file);
    return problem.isEmpty() ? kExitDone : Fail(problem);
}

int Import(const QString& file, const QString& shownName, bool replace) {
    // The file is read against the database's unit system; any problem found means nothing is
    // stored.
    const ImportPlan plan = ReadAircraftFileForImport(file, App().MetricUnits);
    if (!plan.problems.isEmpty()) {
        for (const QString& problem : plan.problems)
            Tell(shownName + QStringLiteral(": ") + problem);
        return Fail(QStringLiteral("nothing was stored"));
    }
    const QString registration = TrimSpaces(plan.aircraft.registration);
    const QVector<qint32> stored = AircraftWithRegistration(registration);
    // An existing registration is refused unless --replace is given.
    if (!stored.isEmpty() && !replace)
        return Fail(
            QStringLiteral("%1 is already stored; nothing was stored (--replace replaces it)")
                .arg(registration));
    // Even with --replace, several stored aircraft under the registration are refused, because
    // there is no single one to replace.
    if (stored.size() > 1)
        return Fail(QStringLiteral("%1 aircraft are stored as %2; nothing was stored")
                        .arg(stored.size())
                        .arg(registration));
    // An id of 0 stores a new aircraft; otherwise the one stored row is replaced.
    StoreAircraftFile(plan.aircraft, stored.isEmpty() ? 0 : stored.first());
    return kExitDone;
}

// The page the window prints: the main window, never shown, loads the
// aircraft and the configuration, and its print command's page is saved.
int Pdf(const QString& registration, const QString& configName, const QString& file) {
    const qint32 id = OneAircraft(registration);
    if (id == 0) return kExitFailed;
    // A page printed by a script is read by no one before it is used.
    const DigestFinding finding = CheckAircraftDigest(id, App().MetricUnits);
    if (!finding.sound)
        return Fail(DigestMessage(finding) + QStringLiteral("\r\nNothing was written."));
    // The window is built but never shown. If Form_Load fails, the command exits with 1 and no
    // message of its own.
    frmMain window;
    if (!window.Form_Load()) return kExitFailed;
    QString problem = window.ShowAircraftLoading(id, configName);
    // The PDF is written only after the aircraft and configuration loaded without a problem.
    if (problem.isEmpty()) problem = window.SavePagePdf(file);
    return problem.isEmpty() ? kExitDone : Fail(problem);
}

// The toolkit's own options, which the window's application object takes
// from the command line (as Qt documents them for its application classes,
// X11's included), written with one dash or two; whether each takes a value.
struct ToolkitOption {
    const char* name;
    bool takesValue;
};
// Names are written here without dashes, because WindowOptionLength strips one or two dashes
// before comparing; takesValue decides whether the next argument is that option's value.
constexpr ToolkitOption kToolkitOptions[] = {{"platform", true},      {"platformpluginpath", true},
                                             {"platformtheme", true}, {"plugin", true},
                                             {"qmljsdebugger", true}, {"qwindowgeometry", true},
                                             {"qwindowicon", true},   {"qwindowtitle", true},
                                             {"reverse", false},      {"session", true},
                                             {"display", true},       {"geometry", true},
                                             {"style", true},         {"stylesheet", true},
                                             {"widgetcount", false}};

// How many arguments from argv[i] make one option the window takes: the data
// folder or a toolkit option, with its value; 0 for anything else.
int WindowOptionLength(int argc, char** argv, int i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    const bool hasValue = i + 1 < argc;
    // "--data-folder" as the last argument has no value, so it returns 0 and the command line
    // reports it.
    if (argument == QStringLiteral("--") + kDataFolder) return hasValue ? 2 : 0;
    if (argument.startsWith(QStringLiteral("--") + kDataFolder + QLatin1Char('='))) return 1;
    // A bare word, such as a file name, is never a window option.
    if (!argument.startsWith(QLatin1Char('-'))) return 0;
    const QString bare = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    for (const ToolkitOption& option : kToolkitOptions) {
        const QString name = QLatin1String(option.name);
        // For example, "-style fusion" counts 2, "--reverse" counts 1, and a trailing "-style"
        // counts 0.
        if (bare == name) return option.takesValue ? (hasValue ? 2 : 0) : 1;
        // "--style=fusion" carries its value and counts 1; "-reverse=x" matches nothing, since
        // reverse takes no value.
        if (option.takesValue && bare.startsWith(name + QLatin1Char('='))) return 1;
    }
    return 0;
}
} // namespace

// No arguments means the window starts. The arguments "--data-folder D -platform offscreen" are
// skipped entirely and give false, while "--export N1 out.json" stops at its first argument and
// gives true.
bool WantsCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc;) {
        const int length = WindowOptionLength(argc, argv, i);
        if (length == 0) return true;
        i += length;
    }
    return false;
}

int RunCommandLine(const QStringList& arguments) {
    // The name and version are set before parsing so that the help text and the version answer
    // carry them.
    QCoreApplication::setApplicationName(QStringLiteral("Ballastra"));
    QCoreApplication::setApplicationVersion(ProgramVersion());
    QCommandLineParser parser;
    DefineOptions(parser);
    // parse() is used rather than process(), so that a bad option returns exit code 2 here instead
    // of the parser ending the program itself.
    if (!parser.parse(arguments)) return Usage(parser.errorText());
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        // The program's name, not the path it was started from.
        QString help = parser.helpText();
        // The first help line names the executable path as started; only that word after "Usage:"
        // is replaced.
        help.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                     QStringLiteral("Usage: ballastra"));
        std::fputs(qPrintable(help), stdout);
        return kExitDone;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        // The version is printed here rather than through the parser, which would end the program
        // itself.
        std::printf("Ballastra %s\n", qPrintable(ProgramVersion()));
        return kExitDone;
    }
    // Each flag adds one, so giving none or two or more of the actions is a usage error.
    const int actions =
        int(parser.isSet(kExport)) + int(parser.isSet(kImport)) + int(parser.isSet(kPdf));
    if (actions != 1) return Usage(QStringLiteral("give one of --export, --import and --pdf"));
    if (parser.isSet(kReplace) && !parser.isSet(kImport))
        return Usage(QStringLiteral("--replace goes with --import"));
    if (parser.isSet(kConfig) && !parser.isSet(kPdf))
        return Usage(QStringLiteral("--config goes with --pdf"));
    const QStringList files = parser.positionalArguments();
    // --export and --pdf need exactly one positional file; --import needs none.
    const bool writes = !parser.isSet(kImport);
    if (writes && files.size() != 1)
        return Usage(QStringLiteral("--%1 needs the registration and one file to write")
                         .arg(parser.isSet(kExport) ? kExport : kPdf));
    if (!writes && !files.isEmpty())
        return Usage(QStringLiteral("--import takes one file, given with it: %1 is one too many")
                         .arg(files.first()));

    // Names are the user's, relative to where the program was started.
    const QDir start = QDir::current();
    // The name as given is kept for Import's messages, and it is made absolute before the folder
    // change below, so relative names stay relative to where the program started.
    const QString given = writes ? files.first() : parser.value(kImport);
    const QString file = start.absoluteFilePath(given);
    const QString dataFolder = parser.value(kDataFolder);
    if (!dataFolder.isEmpty()) {
        // The data folder is prepared from the shipped files next to the executable; on a problem,
        // nothing changes and the command fails.
        const QString problem = PrepareDataFolder(
            ShippedFilesFolder(QCoreApplication::applicationDirPath()), dataFolder);
        if (!problem.isEmpty()) return Fail(problem);
        // From here on, the database lookup and files/metric.ini resolve inside the data folder.
        QDir::setCurrent(dataFolder);
    }

    // The services must outlive both the database open and the action, since both can prompt or
    // ask to end the program.
    CommandLineServices services;
    // The code starts as failed, so an open that returns false leaves exit code 1.
    int code = kExitFailed;
    try {
        // A DbError thrown by the open or by any action is caught below and reported with its
        // number.
        if (OpenDatabase(services)) {
            if (parser.isSet(kExport))
                code = Export(parser.value(kExport), file);
            else if (parser.isSet(kImport))
                code = Import(file, given, parser.isSet(kReplace));
            else
                code = Pdf(parser.value(kPdf),
                           parser.isSet(kConfig) ? parser.value(kConfig) : QString(), file);
        }
    } catch (const DbError& e) {
        code = Fail(QStringLiteral("the database engine failed (error %1): %2")
                        .arg(e.Number())
                        .arg(e.Description()));
    }
    // The database is closed and the start folder restored after success, after a failed open, and
    // after a caught DbError.
    CloseAppDatabase();
    QDir::setCurrent(start.path());
    return code;
}
