#pragma once
// The main window: the loading sheet, open for the whole run.
#include "aircraft/aircraft_limits.h"
#include "calculator/handbook_form.h"
#include "calculator/loading_computation.h"
#include "configurations/config_store.h"
#include "database/aircraft_digest.h"
#include "flight/flight_data.h"
#include "flight/flight_phases.h"
#include "graph/graph_layer_cache.h"
#include "graph/graph_rendering.h"
#include "platform/prompts.h"
#include "printing/print_report.h"

#include <QHash>
#include <QMainWindow>

class GraphCanvas;
class QAction;
class QComboBox;
class QEventLoop;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;

// Sets a "refilling the sheet" flag for a scope and clears it on the way
// out, also when an engine error ends the scope early; otherwise typed
// weights would silently stop recalculating.
class LoadingScope {
public:
    explicit LoadingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~LoadingScope() { flag_ = false; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
    void End() const { flag_ = false; }

private:
    bool& flag_;
};

// A weight box's tip joins what it tells: how its text is read, and the
// limit its weight exceeds, each kept in a property of the box.
inline constexpr char kReadAsTip[] = "readAsTip";
inline constexpr char kLimitTip[] = "limitTip";
void ShowBoxTip(QLineEdit* box);
// A label's text in red, or in the sheet's own colour.
void ShowInRed(QLabel* label, bool red);
// A label's text, with all of it in its tip, shown only when there is text.
// Answers whether the text changed.
bool ShowLine(QLabel* label, const QString& text);

// The sheet in twips: the loading sheet's 12330 × 9030 and the flight band
// below it; beside it, right of the graph, the column of reasons: what is
// over which limit, each in words. With its menu bar and frame the window
// fits a 1024 × 768 screen.
constexpr int kSheetWidthTwips = 12330, kSheetHeightTwips = 10350;
constexpr int kReasonsWidthTwips = 2700;
// The longest the walk over every aircraft's figures holds the window at a time.
constexpr int kFigureCheckTurnMs = 10;

class frmMain : public QMainWindow, public LoadingSheetView {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // Runs once, before the window is first shown; false when the run ended
    // (a database that could not be brought up to date).
    bool Form_Load();

    // Captions that depend on the unit system.
    void CaptionUnits();
    // Menu states by state word: "NO PLANES", "PLANES", "NO CONFIGS", "HAS CONFIGS".
    void MenuStatus(const QString& word);
    // Empties the sheet.
    void ClearAll();

    // Loading an aircraft onto the sheet.
    void LoadPlane();
    void FreshStart();
    void GetDefaultFile();
    void mnuDefault_Click();

    // The computation, the graph and the envelope check.
    void Recalculate();
    // The flight alone again, after a change that moves nothing else.
    void RecalculateFlight();
    void DrawGrid();
    void CheckEnvelope() override;
    void DrawOffScaleArrows();
    void cmdEditGraph_Click();
    void mnuAssistant_Click(); // the loading assistant over the sheet
    GraphCanvas* Canvas() const { return canvas_; }
    const GraphLayerCache& GraphCache() const { return graphCache_; }

    // What the graph reads from the sheet.
    double ShownCgArm() const override;
    double ShownTotalWeight() const override;
    Rgb LabelTextColour() const override;
    Rgb MarkerBackground() const override;
    FlightTrack ShownFlightTrack() const override;
    // The flight table's figures as last computed.
    const FlightResult& Flight() const { return flight_; }

    // The units menu.
    void mnuMetric_Click();
    void mnuEnglish_Click();
    bool SetMetricUnits();
    bool SetEnglishUnits();

    // Printing.
    void mnuPrint_Click();
    void CheckPrinter();
    void InitializeFont();
    ReportPage SheetForReport() const;
    // The page the print command shows for the sheet as it stands, written
    // as a PDF without a window or a prompt; empty, or what went wrong.
    QString SavePagePdf(const QString& path);

    // Deleting the aircraft on the sheet.
    void mnuDeleteAircraft_Click();

    // The full check of a database opened without it, once the window shows.
    void StartBackgroundCheck();
    // Whether the checks that follow the start are under way: the background
    // check of the file, then the walk over every aircraft's figures.
    bool ChecksAfterStartUnderWay() const;
    // Compares the stored figures of the aircraft on the sheet with their
    // digest: a change made outside the program is told once and marked
    // on the sheet and the printed page until the pilot accepts it.
    void CheckStoredFigures();
    // The same for every stored aircraft, after the background check.
    void CheckAllStoredFigures();

    // The aircraft commands.
    void mnuFileNew_Click();
    void mnuLoadAircraft_Click();
    void mnuEditAircraftData_Click();

    // Aircraft files.
    void mnuExportAircraft_Click();
    void mnuImportAircraft_Click();
    // Puts a stored aircraft on the sheet with its configuration of that
    // name (none: as loading the aircraft leaves it); empty, or what went wrong.
    QString ShowAircraftLoading(qint32 aircraftId, const QString& configName);

    // Weight and fuel entry.
    qint16 FindFuelRow() const;

    // The configuration list, the save-first question and the configuration menu.
    void LoadComboBox();
    void LoadConfig();
    void cboConfigs_Click();
    PromptAnswer SaveFirst();
    void SaveConfigChanges();
    void SaveCurrentConfig();
    QString LoadedConfigName() const;
    void mnuSaveNewConfig_Click();
    void mnuRenameConfig_Click();
    void mnuDeleteConfig_Click();

    // Main-window state.
    bool FormLoaded = false;
    bool Loading = false;
    bool WeightsChanged = false;
    qint16 CurrentRow = 0;
    qint16 FuelRow = 0;
    qint32 CurrentConfigId = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildSheet();
    void FitToScreen(const QRect& available);
    QAction* AddEntry(QMenu* menu, const char* name, const QString& caption);
    QAction* Entry(const char* name) const;
    QMenu* Menu(const char* name) const;
    void SetMenuEnabled(const char* name, bool enabled);
    void TellWriteProblem();
    QString Description(int row) const;
    bool HasDescription(int row) const;
    void SetWeightBoxColour(int row, bool focused);
    void ClearConfigList();
    QVector<StationWeight> SheetWeights(bool keepZeros) const;

    void BackgroundCheck_Checked(const QString& problem);
    void CheckNextStoredFigures();
    // Printing and exporting trust the figures only once the background
    // check has ended; false when it found damage (the pilot is told) or the
    // pilot stopped waiting. What is refused: "printed", "exported".
    bool AwaitDatabaseCheck(const QString& action);
    void ReadBeforeChangingSheet();
    void PutPlaneOnSheet();
    bool QueryUnload();
    void SwitchUnits(bool metric);
    bool ChangeUnitSystem(bool metric);
    void mnuQuit2_Click();
    void mnuAbout_Click();
    void ShowClickHint(QObject* label);
    bool HandleKeyPress(QWidget* target, QKeyEvent* event);

    void lblWeight_Change(int row);
    void lblWeight_Click(int row);
    void lblWeight_GotFocus(int row);
    void lblWeight_LostFocus(int row);
    void lblWeight_KeyDown(int row, int keyCode);
    void txtFuel_Change();
    void ShowFuelOfWeight();
    void txtFuel_KeyDown(int keyCode, bool backwards = false);
    void txtTripFuel_KeyDown(int keyCode, bool backwards);
    void cmdFullFuel_Click();
    void txtTripFuel_Change();
    void ShowTripFuel(std::optional<double> quantity);
    std::optional<double> TripFuelTyped() const;

    // The flight table: zero fuel, ramp, take-off and landing, from the
    // sheet's totals and the aircraft's flight data.
    void BuildFlightTable();
    void CaptionFlightUnits();
    void ClearFlight();
    void EnableTripFuel();
    void ComputeFlightFromSheet();
    void ShowFlight();

    // The CG in %MAC beside the sheet's CG and as a column of the flight
    // table, for an aircraft with a MAC; without one neither is shown and
    // the table keeps its columns.
    void BuildMacCells();
    void ShowMacColumn(bool shown);
    void ShowCgMac();
    void ClearMac();

    // The station and combined limits and the utility category: each box
    // above its station's limit marked, the exceeded limits and the
    // category in words, judged at every recalculation without reading
    // the database.
    void BuildLimitLines();
    void PlaceLimitLines(); // stacks the shown lines of the reasons column
    void ClearLimits();
    void CheckStationLimits();
    void CheckUtilityCategory(double takeOffCg, double takeOffWeight);
    QVector<StationLoad> SheetStationLoads() const;
    qint32 StationIdOfRow(int row) const; // the tblArms row a sheet row shows; 0: none
    // A row's station as its description and tag name it, read again only
    // when they change: every key judges every station.
    struct RowStation {
        bool read = false; // cleared when the row's tag is set
        QString description;
        bool described = false; // the description is more than spaces
        qint32 id = 0;          // the tblArms row; 0: none
        QString name;
    };
    const RowStation& StationOfRow(int row) const;
    mutable RowStation rowStations_[20];

    // Controls, indexed as their names: index 0 is the header cell.
    QLabel* lblDesc_[20] = {};
    QLineEdit* lblWeight_[20] = {}; // index 0 unused: the weight header is lblW
    QLabel* lblArm_[20] = {};
    QLabel* lblMoment_[20] = {};
    QLabel* lblW_ = nullptr;
    QLabel* txtWeight_ = nullptr;
    QLabel* txtArm_ = nullptr;
    QLabel* txtMoment_ = nullptr;
    QLabel* lbl_[6] = {};
    QLabel* Label_[5] = {};
    QLabel* lblFuel_ = nullptr;
    QLineEdit* txtFuel_ = nullptr;
    QPushButton* cmdFullFuel_ = nullptr;
    QLabel* lblTripFuel_ = nullptr;
    QLineEdit* txtTripFuel_ = nullptr;
    QLabel* lblFlightHeader_[5] = {}; // phase, weight, CG, verdict, CG in %MAC
    QLabel* lblPhase_[kFlightPhases] = {};
    QLabel* lblPhaseWeight_[kFlightPhases] = {};
    QLabel* lblPhaseCG_[kFlightPhases] = {};
    QLabel* lblPhaseVerdict_[kFlightPhases] = {};
    QFrame* verdictBorder_[kFlightPhases] = {};
    QLabel* lblPhaseCgMac_[kFlightPhases] = {};
    QLabel* lblCgMac_ = nullptr; // the sheet's CG in %MAC, under its CG
    QLabel* lblFlightMessages_ = nullptr;
    QLabel* lblLimits_ = nullptr;     // the exceeded station and combined limits
    QLabel* lblUtility_ = nullptr;    // within the utility category or not
    QLabel* lblUnverified_ = nullptr; // the stored figures changed outside the program
    QPushButton* cmdEditGraph_ = nullptr;
    QComboBox* cboConfigs_ = nullptr;
    QLabel* lblCG_ = nullptr;
    QLabel* lblWarning_ = nullptr;
    GraphCanvas* canvas_ = nullptr;        // the window's own drawing surface: the sheet
    QWidget* reasons_ = nullptr;           // the column of reasons beside the sheet
    QWidget* sheetPage_ = nullptr;         // the sheet and its reasons, what the frame scrolls
    QScrollArea* sheetArea_ = nullptr;     // holds the sheet; scrolls on a small screen
    GraphLayerCache graphCache_;           // the graph's layers that a keystroke leaves alone
    LoadingRowMemo loadingRows_;           // the rows' figures, by the texts they come from
    QHash<const QObject*, int> weightRow_; // weight box → its row
    QColor rowOneColour_;
    QString fuelBoxAccepted_;        // the fuel box's text that the fuel weight was computed from
    bool fuelWeightFromBox_ = false; // the fuel weight is being written from the fuel box

    bool closingDown_ = false;
    bool switchingUnits_ = false; // a unit switch's transaction is open
    // How long work that waits for a unit switch waits before it looks again.
    static constexpr int kSwitchWaitMs = 100;
    bool placed_ = false;   // placed on the screen with its frame, at the first show
    QSize fittedFrame_;     // the frame's decorations the window was last fitted for
    ReportFont reportFont_; // the font of the printed report

    qint32 sheetAircraftId_ = 0;  // the aircraft the sheet shows
    FlightData flightData_;       // the aircraft's, read when it is put on the sheet
    FlightLoading flightLoading_; // what the last flight figures were computed from
    FlightResult flight_;
    bool flightJudged_ = false;             // flight_ and its table are the sheet's as it stands
    AircraftLimits limits_;                 // the aircraft's, read when it is put on the sheet
    HandbookForm handbook_;                 // the aircraft's, read when it is put on the sheet
    QStringList limitMessages_;             // as last judged
    bool boxesMarked_ = false;              // a weight box shows a limit's mark
    QString utilityWords_;                  // as last judged; empty: no utility category
    QString unverifiedLine_;                // the sheet's figures are unverified; empty: they match
    QVector<qint32> figuresToCheck_;        // aircraft the walk after the background check has left
    QVector<DigestFinding> changedFigures_; // what that walk found so far

    QEventLoop* checkWait_ = nullptr; // a print or export waiting for the background check
    bool checkEnded_ = false;         // the background check has reported
    QString checkFinding_;            // what it found; empty: the file is sound
};

// Ends the run: releases the database and unloads every other window.
void CloseDown(QWidget* closingWindow);
