// The main window's configuration list and menu: loading a configuration,
// the question before unsaved weights are replaced, saving, renaming and
// deleting.
#include "calculator/frm_main.h"
#include "calculator/shared_helpers.h"

#include "calculator/aircraft_sheet.h"
#include "calculator/app_state.h"
#include "calculator/number_text.h"
#include "configurations/config_store.h"
#include "database/aircraft_digest.h"
#include "exchange/aircraft_file.h"
#include "flight/flight_data.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
const QString kSaveChangesText =
    QStringLiteral("You have made one or more changes to the\r\n"
                   "weight values of the current configuration.\r\n"
                   "\r\n"
                   "You will lose these values if you don't save\r\n"
                   "them now.\r\n"
                   "\r\n"
                   "Would you like to save the changes to the current\r\n"
                   "configuration for this aircraft?\r\n");

const QString kNewConfigPrompt = QStringLiteral("Enter name of NEW configuration\r\n"
                                                "\r\n"
                                                "You should use a descriptive name like:\r\n"
                                                "2 Adults, Full Fuel, 100 lbs luggage\r\n"
                                                "(100 characters maximum length)\r\n");

// A name the database would not keep as typed is refused with the reason;
// the caller asks again.
bool NameRefused(const QString& name) {
    const QString problem = TextCharacterProblem(name, ControlCharacters::Kept);
    if (problem.isEmpty()) return false;
    MsgBox(QStringLiteral("Configuration name: ") + problem + QLatin1Char('.'),
           PromptIcon::Exclamation);
    return true;
}
} // namespace

// Emptying the list is not a selection: it loads nothing and asks nothing.
void frmMain::ClearConfigList() {
    const QSignalBlocker quiet(cboConfigs_);
    cboConfigs_->clear();
}

void frmMain::LoadComboBox() {
    const QVector<ConfigEntry> configs = ListConfigs(App().CurrentAircraftId);
    {
        const QSignalBlocker quiet(cboConfigs_);
        cboConfigs_->clear();
        for (const ConfigEntry& c : configs) cboConfigs_->addItem(c.name, c.id);
        cboConfigs_->setCurrentIndex(-1);
    }
    if (configs.isEmpty()) {
        MenuStatus(QStringLiteral("NO CONFIGS"));
        return;
    }
    MenuStatus(QStringLiteral("HAS CONFIGS"));
    WeightsChanged = false;
    // Position -1 (nothing was selected before a units switch) selects and
    // loads nothing.
    const int restore = App().RestoreConfigIndex;
    if (restore == -1) return;
    cboConfigs_->setCurrentIndex(restore >= 0 && restore < configs.size() ? restore : 0);
}

void frmMain::cboConfigs_Click() {
    const PromptAnswer save = SaveFirst();
    if (save == PromptAnswer::Cancel) return;
    if (save == PromptAnswer::Yes) SaveConfigChanges();
    LoadConfig();
    WeightsChanged = false;
}

void frmMain::LoadConfig() {
    if (cboConfigs_->currentIndex() < 0) return;
    // Read before the sheet changes: a read that fails leaves it as it was.
    const qint32 configId = cboConfigs_->currentData().toInt();
    const QVector<StationWeight> weights = ReadConfigWeights(configId);
    const std::optional<double> tripFuel = ReadTripFuel(configId);
    const LoadingScope loading(Loading);
    for (int i = 2; i <= 19; ++i) lblWeight_[i]->clear();
    CurrentConfigId = configId;
    for (const StationWeight& w : weights) {
        for (int i = 2; i <= 19; ++i) {
            if (qint32(LeadingNumber(lblArm_[i]->property("Tag").toString())) != w.armId) continue;
            lblWeight_[i]->setText(FormatTenth(w.weight));
            break;
        }
    }
    CurrentRow = 2;
    if (FuelRow != 0)
        txtFuel_->setText(FuelQuantityText(LeadingNumber(lblWeight_[FuelRow]->text()),
                                           flightData_.fuel, App().MetricUnits));
    ShowTripFuel(tripFuel);
    loading.End();
    Recalculate();
}

PromptAnswer frmMain::SaveFirst() {
    // Changes that cannot be saved are not offered for saving.
    if (App().CurrentAircraftId == 0 || !WeightsChanged || !App().WriteProblem.isEmpty())
        return PromptAnswer::No;
    return MsgBox(kSaveChangesText, PromptIcon::Question, PromptButtons::YesNoCancel,
                  QStringLiteral("Save Changes?"), 0);
}

void frmMain::SaveConfigChanges() {
    if (Entry("mnuSaveConfig")->isEnabled())
        SaveCurrentConfig();
    else
        mnuSaveNewConfig_Click();
    WeightsChanged = false;
}

// The weights of rows 2 to 19 that are to be stored, matched to stations by
// the Id each arm label carries.
QVector<StationWeight> frmMain::SheetWeights(bool keepZeros) const {
    QVector<StationWeight> weights;
    for (int i = 2; i <= 19; ++i) {
        const QString text = lblWeight_[i]->text();
        if (TrimSpaces(text).isEmpty()) continue;
        const double weight = LeadingNumber(text);
        if (!keepZeros && weight == 0) continue;
        weights.push_back({qint32(LeadingNumber(lblArm_[i]->property("Tag").toString())), weight});
    }
    return weights;
}

// The name of the configuration on the sheet. The list may show another one
// (the user chose it, then cancelled at "Save Changes?"), so messages about
// what is saved or deleted name this one.
QString frmMain::LoadedConfigName() const {
    const int shown = cboConfigs_->findData(CurrentConfigId);
    return shown >= 0 ? cboConfigs_->itemText(shown) : cboConfigs_->currentText();
}

void frmMain::SaveCurrentConfig() {
    ReplaceConfigWeights(CurrentConfigId, SheetWeights(true), TripFuelTyped());
    MsgBox(QStringLiteral("Configuration Saved"), PromptIcon::Information, PromptButtons::Ok,
           windowTitle() + QStringLiteral(" - ") + LoadedConfigName());
    WeightsChanged = false;
}

void frmMain::mnuSaveNewConfig_Click() {
    const QString registration = Label_[0]->text();
    // As many as an aircraft file holds, so that every aircraft can be
    // written to one.
    if (ConfigCount(App().CurrentAircraftId) >= kFileMaxConfigurations) {
        MsgBox(QStringLiteral("%1 has %2 configurations, the most an aircraft keeps. Delete one "
                              "before saving another.")
                   .arg(TrimSpaces(registration))
                   .arg(kFileMaxConfigurations),
               PromptIcon::Exclamation, PromptButtons::Ok,
               QStringLiteral("Save New Configuration"));
        return;
    }
    InputRequest ask;
    ask.prompt = kNewConfigPrompt;
    ask.title = QStringLiteral("Save New Confirations for ") + registration;
    qint32 newId = 0;
    QString name;
    for (;;) {
        name = Prompts().Input(ask);
        if (TrimSpaces(name).isEmpty()) return;
        if (NameRefused(name)) continue;
        AircraftWrite write(App().CurrentAircraftId);
        bool duplicate = false;
        newId = AddConfig(name, App().CurrentAircraftId, registration, duplicate);
        if (duplicate) continue; // nothing was written; ask again
        AppendConfigWeights(newId, SheetWeights(false));
        WriteTripFuel(newId, TripFuelTyped());
        write.Commit();
        break;
    }
    MenuStatus(QStringLiteral("HAS CONFIGS"));
    MsgBox(QStringLiteral("New configuration has been saved"), PromptIcon::Information,
           PromptButtons::Ok, windowTitle() + QStringLiteral(" - ") + name);
    WeightsChanged = false;
    LoadComboBox();
    WeightsChanged = false;
    cboConfigs_->setCurrentIndex(cboConfigs_->findData(newId));
}

void frmMain::mnuRenameConfig_Click() {
    const int selected = cboConfigs_->currentIndex();
    if (selected < 0) return;
    InputRequest ask;
    ask.prompt = QStringLiteral("Enter new name of current configuration");
    ask.title = QStringLiteral("Rename Configuration");
    ask.defaultText = cboConfigs_->itemText(selected);
    const qint32 configId = cboConfigs_->itemData(selected).toInt();
    QString name;
    // A name another configuration has is refused as Save As New refuses
    // it, and asked for again; the configuration's own name may stay.
    do {
        name = Prompts().Input(ask);
        if (TrimSpaces(name).isEmpty()) return;
    } while (NameRefused(name) ||
             NameTakenByAnother(name, App().CurrentAircraftId, configId, Label_[0]->text()));
    RenameConfig(configId, name);
    cboConfigs_->setItemText(selected, name);
}

void frmMain::mnuDeleteConfig_Click() {
    if (CurrentConfigId == 0) return;
    const PromptAnswer answer =
        MsgBox(QStringLiteral("Delete this configuration?\r\n\r\n") + LoadedConfigName(),
               PromptIcon::Question, PromptButtons::YesNo, windowTitle(), 1);
    if (answer != PromptAnswer::Yes) return;
    DeleteConfig(CurrentConfigId);
    LoadComboBox();
    MsgBox(QStringLiteral("Configuration Deleted"), PromptIcon::Information);
}
