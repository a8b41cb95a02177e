/*
 * Runs the loading assistant dialog. The constructor builds the widgets, reads the sheet once for
 * units, MAC and the station list, and sets the controls for the first question. Each Solve reads
 * the sheet again through readSheet_, sends the query to SolveLoading, shows the answer, and keeps
 * it in answer_. Apply passes that answer to putOnSheet_. A change of question, station or target
 * clears answer_ and disables Apply, so Apply only ever puts an answer for the choices now shown.
 */
#include "flight/frm_assistant.h"

#include "calculator/help_topics.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The help topic of the assistant.
const QString kAssistantHelp = QStringLiteral("2600");

// The object name lets findChild locate the label later, as cboQuestion_Click does for
// lblStation2.
QLabel* NamedLabel(const char* name, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Auto-default is off on every button, so none becomes the dialog's default for Enter; Enter in
// the target box reaches Solve only through returnPressed.
QPushButton* NamedButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}
} // namespace

frmAssistant::frmAssistant(ReadSheet readSheet, PutOnSheet putOnSheet, QWidget* parent)
    : QDialog(parent), readSheet_(std::move(readSheet)), putOnSheet_(std::move(putOnSheet)) {
    setObjectName(QStringLiteral("frmAssistant"));
    setWindowTitle(QStringLiteral("Loading Assistant"));
    setModal(true);
    // Custom hints with only a title and a close button leave no other title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    // Must run first: the label text, station lists and question state set below all go into
    // widgets that BuildControls creates.
    BuildControls();
    // This read serves only setup; Solve reads the sheet afresh.
    const AssistantInput in = readSheet_();
    // Kept so cboQuestion_Click can choose the answer unit.
    metric_ = in.metric;
    // With a MAC the target may be typed as the handbook states the CG.
    const QString unit = metric_ ? QStringLiteral("cm") : QStringLiteral("in");
    lblTarget_->setText(in.handbook.HasMac() ? QStringLiteral("Target &CG (%1 or % MAC):").arg(unit)
                                             : QStringLiteral("Target &CG (%1):").arg(unit));
    FillStations(in);
    // Sets the enabled controls and the unit for the question at index 0, and clears any answer.
    cboQuestion_Click();
}

void frmAssistant::BuildControls() {
    cboQuestion_ = new QComboBox(this);
    cboQuestion_->setObjectName(QStringLiteral("cboQuestion"));
    const QStringList questions = AssistantQuestionTexts();
    // The item index is taken as the AssistantQuestion value, here for the tip and later in
    // Question(), so the texts must be listed in enum order.
    for (int i = 0; i < questions.size(); ++i) {
        cboQuestion_->addItem(questions[i]);
        cboQuestion_->setItemData(i, AssistantQuestionTip(AssistantQuestion(i)), Qt::ToolTipRole);
    }
    cboStation_ = new QComboBox(this);
    cboStation_->setObjectName(QStringLiteral("cboStation"));
    cboStation2_ = new QComboBox(this);
    cboStation2_->setObjectName(QStringLiteral("cboStation2"));
    txtTarget_ = new QLineEdit(this);
    txtTarget_->setObjectName(QStringLiteral("txtTarget"));
    txtTarget_->setPlaceholderText(QStringLiteral("optional"));
    txtTarget_->setMaximumWidth(120);
    cmdSolve_ = NamedButton("cmdSolve", QStringLiteral("S&olve"), this);
    cmdApply_ = NamedButton("cmdApply", QStringLiteral("&Apply"), this);
    cmdClose_ = NamedButton("cmdClose", QStringLiteral("C&lose"), this);
    txtAnswer_ = new QLineEdit(this);
    txtAnswer_->setObjectName(QStringLiteral("txtAnswer"));
    txtAnswer_->setReadOnly(true);
    txtAnswer_->setAlignment(Qt::AlignRight);
    txtAnswer_->setMaximumWidth(120);
    lblExplain_ = NamedLabel("lblExplain", QString(), this);
    lblExplain_->setWordWrap(true);
    lblExplain_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblExplain_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for six lines of explanation.
    lblExplain_->setMinimumHeight(fontMetrics().lineSpacing() * 6);
    lblExplain_->setFrameShape(QFrame::StyledPanel);

    auto* question = NamedLabel("lblQuestion", QStringLiteral("&Question:"), this);
    question->setBuddy(cboQuestion_);
    lblStation_ = NamedLabel("lblStation", QStringLiteral("&Station:"), this);
    lblStation_->setBuddy(cboStation_);
    auto* station2 = NamedLabel("lblStation2", QStringLiteral("&To station:"), this);
    station2->setBuddy(cboStation2_);
    lblTarget_ = NamedLabel("lblTarget", QString(), this);
    lblTarget_->setBuddy(txtTarget_);
    auto* answer = NamedLabel("lblAnswer", QStringLiteral("Answer:"), this);
    lblAnswerUnit_ = NamedLabel("lblAnswerUnit", QString(), this);

    auto* grid = new QGridLayout;
    grid->addWidget(question, 0, 0);
    grid->addWidget(cboQuestion_, 0, 1, 1, 2);
    grid->addWidget(lblStation_, 1, 0);
    grid->addWidget(cboStation_, 1, 1, 1, 2);
    grid->addWidget(station2, 2, 0);
    grid->addWidget(cboStation2_, 2, 1, 1, 2);
    grid->addWidget(lblTarget_, 3, 0);
    grid->addWidget(txtTarget_, 3, 1);
    grid->addWidget(cmdSolve_, 4, 1, Qt::AlignLeft);
    auto* answerRow = new QHBoxLayout;
    answerRow->addWidget(txtAnswer_);
    answerRow->addWidget(lblAnswerUnit_);
    answerRow->addStretch();
    grid->addWidget(answer, 5, 0);
    grid->addLayout(answerRow, 5, 1, 1, 2);
    // Only column 2 stretches, so the lists spanning columns 1–2 widen while the target box in
    // column 1 keeps its width.
    grid->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdApply_);
    buttons->addWidget(cmdClose_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(lblExplain_, 1);
    layout->addLayout(buttons);
    setMinimumWidth(480);
    // The answer follows Solve; Apply and Close come last.
    setTabOrder(cmdSolve_, txtAnswer_);
    setTabOrder(txtAnswer_, cmdApply_);
    setTabOrder(cmdApply_, cmdClose_);

    connect(cboQuestion_, &QComboBox::currentIndexChanged, this, &frmAssistant::cboQuestion_Click);
    // Any change of the question leaves no answer to apply.
    connect(cboStation_, &QComboBox::currentIndexChanged, this, &frmAssistant::ClearAnswer);
    connect(cboStation2_, &QComboBox::currentIndexChanged, this, &frmAssistant::ClearAnswer);
    connect(txtTarget_, &QLineEdit::textChanged, this, &frmAssistant::ClearAnswer);
    connect(cmdSolve_, &QPushButton::clicked, this, &frmAssistant::cmdSolve_Click);
    // A target typed is answered at Enter, as by Solve.
    connect(txtTarget_, &QLineEdit::returnPressed, this, &frmAssistant::cmdSolve_Click);
    connect(cmdApply_, &QPushButton::clicked, this, &frmAssistant::cmdApply_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAssistant::FillStations(const AssistantInput& in) {
    // Both lists get the same rows. Each item stores its sheet row, which Solve reads back as the
    // station.
    const QVector<int> rows = AssistantStations(in);
    for (QComboBox* list : {cboStation_, cboStation2_})
        for (int row : rows) list->addItem(AssistantStationName(in, row), row);
    // A shift is between two stations: the second list starts on another.
    if (cboStation2_->count() > 1) cboStation2_->setCurrentIndex(1);
}

AssistantQuestion frmAssistant::Question() const {
    // currentIndex is -1 when the list is empty; clamping to 0 gives the first question.
    return AssistantQuestion(std::max(0, cboQuestion_->currentIndex()));
}

void frmAssistant::cboQuestion_Click() {
    const AssistantQuestion q = Question();
    // Every question except MostFuel names a station; only Shift uses the second station and the
    // target.
    const bool station = q != AssistantQuestion::MostFuel;
    const bool shift = q == AssistantQuestion::Shift;
    cboStation_->setEnabled(station);
    lblStation_->setEnabled(station);
    lblStation_->setText(shift ? QStringLiteral("&From station:") : QStringLiteral("&Station:"));
    cboStation2_->setEnabled(shift);
    txtTarget_->setEnabled(shift);
    lblTarget_->setEnabled(shift);
    // The second station's label is not kept as a member, so it is found by the object name
    // NamedLabel gave it.
    findChild<QLabel*>(QStringLiteral("lblStation2"))->setEnabled(shift);
    const bool fuel = q == AssistantQuestion::MostFuel;
    // A fuel answer is a quantity (L or gal); every other answer is a weight (kg or lb).
    lblAnswerUnit_->setText(fuel ? (metric_ ? QStringLiteral("L") : QStringLiteral("gal"))
                                 : (metric_ ? QStringLiteral("kg") : QStringLiteral("lb")));
    ClearAnswer();
}

void frmAssistant::ClearAnswer() {
    // The reset answer has solved false, so Apply stays off until the next Solve.
    answer_ = {};
    txtAnswer_->clear();
    lblExplain_->clear();
    cmdApply_->setEnabled(false);
}

void frmAssistant::cmdSolve_Click() {
    // Reading again lets the answer reflect edits made on the sheet while the window is open.
    const AssistantInput in = readSheet_();
    AssistantQuery query;
    query.question = Question();
    // An empty station list gives invalid data, and toInt turns that into 0.
    query.station = cboStation_->currentData().toInt();
    query.station2 = cboStation2_->currentData().toInt();
    // The target text is sent only for Shift; the other questions leave it default.
    if (query.question == AssistantQuestion::Shift) query.target = txtTarget_->text();
    answer_ = SolveLoading(in, query);
    txtAnswer_->setText(answer_.text);
    lblExplain_->setText(answer_.explanation);
    cmdApply_->setEnabled(answer_.solved);
}

// The answer goes on the sheet once; the figures then are the sheet's.
void frmAssistant::cmdApply_Click() {
    if (!answer_.solved) return;
    // The answer is copied so answer_ can be cleared and Apply disabled before putOnSheet_ runs; a
    // second click then stops at the check above.
    const AssistantAnswer applied = answer_;
    cmdApply_->setEnabled(false);
    answer_ = {};
    putOnSheet_(applied);
}

void frmAssistant::keyPressEvent(QKeyEvent* event) {
    // F1 opens the assistant's help topic and is consumed here; every other key goes to QDialog's
    // own handling, such as Escape.
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(kAssistantHelp);
        return;
    }
    QDialog::keyPressEvent(event);
}
