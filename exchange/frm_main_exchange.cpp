// The main window's aircraft file commands: writing the aircraft on the
// sheet to a file, and storing the aircraft of a file and putting it on the
// sheet. The command line puts a loading on the sheet here for its page.
#include "calculator/frm_main.h"

#include "calculator/app_state.h"
#include "calculator/shared_helpers.h"
#include "exchange/aircraft_file.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>

namespace {
// These titles are shared by the dialogs of both menu commands; the filter limits the file dialogs
// to .json files.
const QString kExportTitle = QStringLiteral("Export Aircraft");
const QString kImportTitle = QStringLiteral("Import Aircraft");
const QString kFileFilter = QStringLiteral("Aircraft files (*.json)");

// The save-first question; false when the user cancelled.
bool OfferToSave(frmMain& window) {
    // Cancel stops the command, Yes saves the configuration changes first, and any other answer
    // goes on without saving.
    const PromptAnswer save = window.SaveFirst();
    if (save == PromptAnswer::Cancel) return false;
    if (save == PromptAnswer::Yes) window.SaveConfigChanges();
    return true;
}

// "N100BT.json": a registration holds no folder separator in a file name.
QString DefaultFileName(const QString& registration) {
    // Both kinds of slash become dashes, so "N1/23" becomes "N1-23.json", and an empty
    // registration becomes "aircraft.json".
    QString name = TrimSpaces(registration);
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    return (name.isEmpty() ? QStringLiteral("aircraft") : name) + QStringLiteral(".json");
}

// Replace, keep both under the free registration, or cancel: Yes, No, Cancel.
PromptAnswer AskAboutStored(const QString& registration, const QString& storedType,
                            const QString& freeRegistration) {
    MessageRequest ask;
    ask.title = kImportTitle;
    ask.icon = PromptIcon::Question;
    ask.buttons = PromptButtons::YesNoCancel;
    ask.defaultButton = 2;
    // The question names the stored aircraft's make and model and the registration the file's
    // aircraft would get under No.
    ask.text = QStringLiteral("%1 (%2) is already stored.\r\n\r\n"
                              "Yes: replace it with the aircraft from the file, with its "
                              "stations, envelope and configurations.\r\n"
                              "No: keep both; the aircraft from the file is stored as %3.\r\n"
                              "Cancel: store nothing.")
                   .arg(registration, storedType, freeRegistration);
    return Prompts().Message(ask);
}
} // namespace

void frmMain::mnuExportAircraft_Click() {
    // A current aircraft id of 0 means no aircraft is loaded.
    if (App().CurrentAircraftId == 0) {
        MsgBox(QStringLiteral("No plane loaded"), PromptIcon::Exclamation, PromptButtons::Ok,
               kExportTitle);
        return;
    }
    if (!AwaitDatabaseCheck(QStringLiteral("exported"))) return;
    // The file holds the stored configurations: unsaved weights are offered first.
    if (!OfferToSave(*this)) return;
    FileSaveRequest ask;
    ask.title = kExportTitle;
    ask.filter = kFileFilter;
    // The proposed file lies in the current folder and is named from the text of Label_[0].
    ask.defaultPath = QDir::current().filePath(DefaultFileName(Label_[0]->text()));
    const QString path = Prompts().SaveFile(ask);
    if (path.isEmpty()) return;
    // An empty string means the file was written; any other text is shown and nothing is reported
    // as written.
    const QString problem = ExportAircraftToFile(App().CurrentAircraftId, path);
    if (!problem.isEmpty()) {
        MsgBox(problem, PromptIcon::Exclamation, PromptButtons::Ok, kExportTitle);
        return;
    }
    MsgBox(windowTitle() + QStringLiteral(" was written to ") + QDir::toNativeSeparators(path),
           PromptIcon::Information, PromptButtons::Ok, kExportTitle);
}

void frmMain::mnuImportAircraft_Click() {
    // The save offer comes before the file dialog, so unsaved weights are not lost when the sheet
    // is replaced below.
    if (!OfferToSave(*this)) return;
    FileOpenRequest ask;
    ask.title = kImportTitle;
    ask.startFolder = QDir::currentPath();
    ask.filter = kFileFilter;
    const QString path = Prompts().OpenFile(ask);
    if (path.isEmpty()) return;
    ImportPlan plan = ReadAircraftFileForImport(path, App().MetricUnits);
    // Every problem is listed under the path, and nothing is stored.
    if (!plan.problems.isEmpty()) {
        MsgBox(QStringLiteral("The aircraft in %1 was not stored:\r\n\r\n")
                       .arg(QDir::toNativeSeparators(path)) +
                   plan.problems.join(QStringLiteral("\r\n")),
               PromptIcon::Exclamation, PromptButtons::Ok, kImportTitle);
        return;
    }
    AircraftFile& aircraft = plan.aircraft;
    qint32 replaceId = 0;
    // Only the first stored aircraft with the registration is compared, replaced or named in the
    // question.
    const QVector<qint32> stored = AircraftWithRegistration(aircraft.registration);
    if (!stored.isEmpty()) {
        const std::optional<AircraftFile> existing = ReadAircraftFile(stored.first());
        // The free registration is computed before asking, so the question can name it and No can
        // use it.
        const QString free = FreeRegistration(aircraft.registration);
        const PromptAnswer answer = AskAboutStored(
            TrimSpaces(aircraft.registration), existing ? existing->makeModel : QString(), free);
        if (answer == PromptAnswer::Cancel) return;
        if (answer == PromptAnswer::Yes)
            replaceId = stored.first();
        else
            aircraft.registration = free;
    }
    // The stored aircraft becomes the current one, and the sheet is rebuilt for it.
    App().CurrentAircraftId = StoreAircraftFile(aircraft, replaceId);
    MenuStatus(QStringLiteral("PLANES"));
    FreshStart();
    DrawGrid();
}

QString frmMain::ShowAircraftLoading(qint32 aircraftId, const QString& configName) {
    // The aircraft is loaded as the window loads it, so a null configName leaves the page the
    // window shows right after loading.
    App().CurrentAircraftId = aircraftId;
    FreshStart();
    DrawGrid();
    if (configName.isNull()) return {};
    // The name as stored first; else the one name equal to it without
    // regard to blanks at its ends and letter case.
    int index = cboConfigs_->findText(configName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // In the fallback, index stays -1 when no name matches, becomes the single match's row, or
    // turns -2 on a second match. For example, " Solo " and "solo" asked for as "SOLO" give -2.
    if (index < 0) {
        QStringList names;
        for (int i = 0; i < cboConfigs_->count(); ++i) {
            // Every name is collected, quoted, so that both error messages can list what is
            // stored.
            names << QLatin1Char('"') + cboConfigs_->itemText(i) + QLatin1Char('"');
            if (TrimSpaces(cboConfigs_->itemText(i))
                    .compare(TrimSpaces(configName), Qt::CaseInsensitive) == 0)
                index = index == -1 ? i : -2;
        }
        if (index == -2)
            return QStringLiteral("%1 has more than one configuration named like \"%2\"; give "
                                  "the name as stored: %3")
                .arg(windowTitle(), configName, names.join(QStringLiteral(", ")));
        if (index < 0)
            return names.isEmpty()
                       ? QStringLiteral("%1 has no configurations").arg(windowTitle())
                       : QStringLiteral("%1 has no configuration named \"%2\"; it has: %3")
                             .arg(windowTitle(), configName, names.join(QStringLiteral(", ")));
    }
    // Setting the index the combo box already has signals no change, so that configuration is
    // loaded directly.
    if (cboConfigs_->currentIndex() == index)
        LoadConfig();
    else
        cboConfigs_->setCurrentIndex(index);
    return {};
}
