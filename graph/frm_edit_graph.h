#pragma once
// The envelope editor: the CG graph of the aircraft on the sheet with a
// cross at each stored point, the point grid, and the commands that add,
// edit, delete, clear and restore points. Every change is stored at once.
// It edits the normal envelope, or the utility category's when that is
// chosen; the other stays as it is.
//
// Per aircraft, points are typed as arm and weight or, as a handbook's
// moment envelope gives them, as moment/1000 and weight; and the graph is
// drawn with arm or moment/1000 across. A point typed as a moment keeps it
// exactly as typed and is stored at its derived arm.
#include "calculator/handbook_form.h"
#include "graph/envelope_points.h"

#include <QDialog>
#include <QVector>

class GraphCanvas;
class LoadingSheetView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmEditGraph : public QDialog {
    Q_OBJECT
public:
    // The drawing reads the CG and total weight from the loading sheet. The
    // window works on the current aircraft, which need not be the one the
    // sheet shows (a new aircraft just saved).
    explicit frmEditGraph(LoadingSheetView& sheet, QWidget* parent = nullptr);

    void SetUpGrid();
    void LoadPointsIntoGrid();
    void GetFirstPoint();
    void GetLastPoint();
    void SetUpRestorePoints();
    EnvelopeCategory Category() const { return category_; }
    // Pointer positions in twips on the window's drawing.
    void MousePoint(double x, double y);
    void MouseDelete(double x, double y);
    // True when the point is refused (any message has been shown). An
    // edited point names its own grid row, which it may equal.
    bool AuditEnvelopePoint(double arm, double weight, int ownRow = 0);
    // The same checks for a point typed as moment/1000 at a weight, on its
    // derived arm; its messages name the moment, the weight and the arm.
    // An edited point names its own ID, which it may equal.
    bool AuditMomentPoint(double moment, double weight, qint32 ownId = 0);

    void cmdAddPoint_Click();
    void cmdEditPoint_Click();
    void cmdDelete_Click();
    void cmdHelp_Click();
    void cmdClear_Click();
    void cmdRestore_Click();
    void cmdExit_Click();
    void cboEnvelope_Click();
    void cboEntry_Click();
    void cboGraphAxis_Click();
    // Whether points are typed as moment/1000 and weight.
    bool MomentEntry() const { return form_.momentEntry; }

    GraphCanvas* Canvas() const { return canvas_; }
    QTableWidget* Grid() const { return Grid_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void BuildControls();
    void Redraw();
    void DrawEditedUtilityEnvelope();
    void RefreshPoints();
    bool GridIsFull();
    void AddCheckedPoint(double arm, double weight);
    void AddCheckedMomentPoint(double moment, double weight);
    void EditPointByMoment(int row);
    // Stores the aircraft's form as changed by one of its two choices.
    void WriteForm(const HandbookForm& form);
    // Whether the grid shows the moment column: the aircraft's points are
    // typed as moments, or some of them were.
    bool ShowsMoments() const;
    void LayOutColumns();
    // What a left click at (x, y) twips sets on the moment axis: moment/1000
    // floored to a tenth and the weight to a whole unit, within the graph.
    QPointF ClickedMomentPoint(double x, double y) const;
    // The arm and weight a left click at (x, y) twips sets: the arm floored
    // to a tenth, the weight to a whole unit, both kept within the graph.
    QPointF ClickedPoint(double x, double y) const;
    void ShowPointerReadout(const QPointF& pixels);
    bool HandleKey(QObject* watched, int key);
    QString CellText(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    qint32 RowPointId(int row) const;

    LoadingSheetView& sheet_;
    GraphCanvas* canvas_ = nullptr;
    QTableWidget* Grid_ = nullptr;
    QLabel* lblMinArm_ = nullptr;
    QLabel* lblMinWeight_ = nullptr;
    QLabel* lblMaxArm_ = nullptr;
    QLabel* lblMaxWt_ = nullptr;
    QLabel* lblMouseWeight_ = nullptr;
    QLabel* lblMouseArm_ = nullptr;
    QPushButton* columnButtons_[6] = {};
    QComboBox* cboEnvelope_ = nullptr;
    QComboBox* cboEntry_ = nullptr;
    QComboBox* cboGraphAxis_ = nullptr;
    EnvelopeCategory category_ = EnvelopeCategory::Normal;
    HandbookForm form_;
    // The moments of the restore lists' points, by the same index.
    QVector<std::optional<double>> restoreMoments_;
    QVector<std::optional<double>> utilityRestoreMoments_;
    // The utility points at opening, for Restore Original (index 0 unused,
    // as in the normal envelope's restore lists).
    QVector<double> utilityRestoreArms_;
    QVector<double> utilityRestoreWeights_;
};
