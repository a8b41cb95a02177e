#include "aircraft/frm_limits.h"

#include "aircraft/editor_fields.h"
#include "calculator/select_all_text.h"
#include "calculator/shared_helpers.h"
#include "platform/prompts.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kFirstCombinedColumn = 2;
constexpr int kFirstStationRow = 4;
// Limits and the utility category: the topic that describes this window.
const QString kHelpContext = QStringLiteral("1900");

QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QLabel* Text(QWidget* parent, const QString& name, const QString& caption,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}
} // namespace

frmLimits::frmLimits(QWidget* parent, const QStringList& descriptions, const LimitTexts& texts,
                     bool metric)
    : QDialog(parent), descriptions_(descriptions), incoming_(texts), metric_(metric),
      fields_(this, kHelpContext,
              [this](QWidget* control, const QKeyEvent* key) { return HandleKey(control, key); }) {
    setObjectName(QStringLiteral("frmLimits"));
    setWindowTitle(QStringLiteral("Station and Combined Limits"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    for (int row = 0; row < kLimitRows; ++row)
        if (RowTakesLimits(descriptions_, row)) rows_ << row;
    BuildControls(texts);
    // Most aircraft have station limits only: the first station's box first.
    if (!rows_.isEmpty()) txtStationMax_[rows_.first()]->setFocus();
}

void frmLimits::BuildControls(const LimitTexts& texts) {
    QFont font = this->font(); // the aircraft editor's
    font.setStretch(QFont::Condensed);
    font.setPointSize(8);
    setFont(font);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    const QString units = metric_ ? QStringLiteral("kg") : QStringLiteral("lbs");
    grid->addWidget(Text(this, QStringLiteral("lblStationHeader"), QStringLiteral("Station"),
                         Qt::AlignLeft | Qt::AlignBottom, true),
                    0, 0);
    grid->addWidget(Text(this, QStringLiteral("lblStationMaxHeader"),
                         QStringLiteral("Max Weight (%1)").arg(units),
                         Qt::AlignHCenter | Qt::AlignBottom, true),
                    0, 1);
    AddCombinedColumns(grid, texts);
    AddStationRows(grid, texts);

    auto* note = Text(this, QStringLiteral("lblNote"),
                      QStringLiteral("Leave a box empty when the station has no limit. A combined "
                                     "limit sums the stations ticked in its column."));
    note->setWordWrap(true);
    const EditorFields::ButtonRow buttons = fields_.MakeButtonRow(this);
    connect(buttons.ok, &QPushButton::clicked, this, &frmLimits::cmdOK_Click);
    cmdOK_ = buttons.ok;

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addLayout(buttons.layout);
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        box->setFixedWidth(TwipsToPixels(1440)); // as the editor's number boxes
        fields_.WatchField(box);
    }
    for (QCheckBox* tick : findChildren<QCheckBox*>()) fields_.WatchControl(tick);
}

// One column per combined limit: its name and maximum above, a tick per
// station below.
void frmLimits::AddCombinedColumns(QGridLayout* grid, const LimitTexts& texts) {
    const QString units = metric_ ? QStringLiteral("kg") : QStringLiteral("lbs");
    grid->addWidget(Text(this, QStringLiteral("lblCombinedName"), QStringLiteral("Name:"),
                         Qt::AlignRight | Qt::AlignVCenter),
                    1, 0, 1, 2);
    grid->addWidget(Text(this, QStringLiteral("lblCombinedMax"),
                         QStringLiteral("Max Weight (%1):").arg(units),
                         Qt::AlignRight | Qt::AlignVCenter),
                    2, 0, 1, 2);
    grid->addWidget(Text(this, QStringLiteral("lblCombinedStations"),
                         QStringLiteral("Stations summed:"), Qt::AlignRight | Qt::AlignVCenter),
                    3, 0, 1, 2);
    for (int k = 0; k < texts.combined.size(); ++k) {
        const int column = kFirstCombinedColumn + k;
        grid->addWidget(Text(this, Indexed("lblCombinedHeader", k),
                             QStringLiteral("Combined Limit %1").arg(k + 1),
                             Qt::AlignHCenter | Qt::AlignBottom, true),
                        0, column);
        auto* name = new QLineEdit(texts.combined[k].name, this);
        name->setObjectName(Indexed("txtCombinedName", k));
        name->setMaxLength(50); // the stored name's width
        auto* max = new QLineEdit(texts.combined[k].maxWeight, this);
        max->setObjectName(Indexed("txtCombinedMax", k));
        max->setAlignment(Qt::AlignRight);
        grid->addWidget(name, 1, column);
        grid->addWidget(max, 2, column);
        txtCombinedName_ << name;
        txtCombinedMax_ << max;
    }
}

void frmLimits::AddStationRows(QGridLayout* grid, const LimitTexts& texts) {
    chkCombined_.resize(texts.combined.size());
    for (QVector<QCheckBox*>& column : chkCombined_) column.fill(nullptr, kLimitRows);
    int line = kFirstStationRow;
    for (int row : rows_) {
        grid->addWidget(Text(this, Indexed("lblStation", row), TrimSpaces(descriptions_[row])),
                        line, 0);
        auto* max = new QLineEdit(texts.stationMax.value(row), this);
        max->setObjectName(Indexed("txtStationMax", row));
        max->setAlignment(Qt::AlignRight);
        grid->addWidget(max, line, 1);
        txtStationMax_[row] = max;
        for (int k = 0; k < texts.combined.size(); ++k) {
            auto* tick = new QCheckBox(this);
            tick->setObjectName(QStringLiteral("chkCombined(%1,%2)").arg(k).arg(row));
            tick->setChecked(texts.combined[k].rows.contains(row));
            tick->setToolTip(TrimSpaces(descriptions_[row]));
            grid->addWidget(tick, line, kFirstCombinedColumn + k, Qt::AlignHCenter);
            chkCombined_[k][row] = tick;
        }
        ++line;
    }
    if (rows_.isEmpty())
        grid->addWidget(Text(this, QStringLiteral("lblNoStations"),
                             QStringLiteral("No stations yet: type their descriptions in the "
                                            "aircraft editor first.")),
                        line, 0, 1, kFirstCombinedColumn + int(texts.combined.size()));
}

LimitTexts frmLimits::Texts() const {
    LimitTexts t = incoming_;
    for (int row : rows_) t.stationMax[row] = txtStationMax_[row]->text();
    for (int k = 0; k < t.combined.size(); ++k) {
        CombinedLimitTexts& limit = t.combined[k];
        limit.name = txtCombinedName_[k]->text();
        limit.maxWeight = txtCombinedMax_[k]->text();
        // Only the ticks shown count: a station no longer listed cannot be
        // unticked, so it is not summed.
        limit.rows.clear();
        for (int row : rows_)
            if (chkCombined_[k][row]->isChecked()) limit.rows << row;
    }
    return t;
}

void frmLimits::FocusBox(const LimitVerdict& verdict) {
    QWidget* target = nullptr;
    switch (verdict.box) {
    case LimitBox::StationMax:
        target = txtStationMax_[verdict.index];
        break;
    case LimitBox::CombinedName:
        target = txtCombinedName_.value(verdict.index);
        break;
    case LimitBox::CombinedMax:
        target = txtCombinedMax_.value(verdict.index);
        break;
    case LimitBox::CombinedStations:
        target = rows_.isEmpty() ? static_cast<QWidget*>(txtCombinedName_.value(verdict.index))
                                 : chkCombined_.value(verdict.index).value(rows_.first());
        break;
    case LimitBox::None:
        break;
    }
    if (!target) return;
    target->setFocus();
    if (auto* box = qobject_cast<QLineEdit*>(target)) SelectAllText(box);
}

void frmLimits::cmdOK_Click() {
    const LimitVerdict verdict = AuditLimitTexts(Texts(), descriptions_, metric_);
    if (verdict.message.isEmpty()) {
        accept();
        return;
    }
    MsgBox(verdict.message, PromptIcon::Information);
    FocusBox(verdict);
}

// The boxes above and below a box: the stations' maxima, or one combined
// limit's name and maximum.
QVector<QWidget*> frmLimits::ColumnOf(const QWidget* control) const {
    QVector<QWidget*> stations;
    for (int row : rows_) stations << txtStationMax_[row];
    if (stations.contains(control)) return stations;
    for (int k = 0; k < txtCombinedName_.size(); ++k)
        if (control == txtCombinedName_[k] || control == txtCombinedMax_[k])
            return {txtCombinedName_[k], txtCombinedMax_[k]};
    return {};
}

// Enter and Down go to the box below (from the last, to OK), Up to the box
// above; Enter on a tick goes on to the next control.
bool frmLimits::HandleKey(QWidget* control, const QKeyEvent* key) {
    const int k = key->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    auto* box = qobject_cast<QLineEdit*>(control);
    if (!box) {
        if (enter) focusNextChild();
        return enter;
    }
    if (!enter && k != Qt::Key_Down && k != Qt::Key_Up) return false;
    const QVector<QWidget*> column = ColumnOf(box);
    const int at = int(column.indexOf(box));
    if (k == Qt::Key_Up) {
        if (at > 0) column[at - 1]->setFocus(Qt::BacktabFocusReason);
    } else {
        (at + 1 < column.size() ? column[at + 1] : cmdOK_)->setFocus(Qt::TabFocusReason);
    }
    return true;
}
