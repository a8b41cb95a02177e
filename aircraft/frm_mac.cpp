#include "aircraft/frm_mac.h"

#include "aircraft/editor_fields.h"
#include "calculator/select_all_text.h"
#include "platform/prompts.h"
#include "platform/twips.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The topic of moment envelopes and %MAC.
const QString kHelpContext = QStringLiteral("2700");
} // namespace

frmMac::frmMac(QWidget* parent, const MacTexts& texts, bool metric)
    : QDialog(parent), metric_(metric),
      fields_(this, kHelpContext,
              [this](QWidget* control, const QKeyEvent* key) { return HandleKey(control, key); }) {
    setObjectName(QStringLiteral("frmMac"));
    setWindowTitle(QStringLiteral("Mean Aerodynamic Chord"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    BuildControls();
    txtLemac_->setText(texts.lemac);
    txtMacLength_->setText(texts.macLength);
    txtForwardCgMac_->setText(texts.forwardCgMac);
    txtAftCgMac_->setText(texts.aftCgMac);
    txtLemac_->setFocus();
}

void frmMac::BuildControls() {
    QFont font = this->font(); // the aircraft editor's
    font.setStretch(QFont::Condensed);
    font.setPointSize(8);
    setFont(font);
    auto* grid = new QGridLayout;
    const QString arm = metric_ ? QStringLiteral("cm") : QStringLiteral("inches");
    int row = 0;
    auto add = [&](const char* label, const QString& caption, QLineEdit*& box, const char* name) {
        auto* text = new QLabel(caption, this);
        text->setObjectName(QLatin1String(label));
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(TwipsToPixels(1440)); // as the aircraft's own number boxes
        fields_.WatchField(box);
        grid->addWidget(text, row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    };
    add("lblLemac", QStringLiteral("LEMAC (%1):").arg(arm), txtLemac_, "txtLemac");
    add("lblMacLength", QStringLiteral("MAC Length (%1):").arg(arm), txtMacLength_, "txtMacLength");
    add("lblForwardCgMac", QStringLiteral("Forward CG Limit (% MAC):"), txtForwardCgMac_,
        "txtForwardCgMac");
    add("lblAftCgMac", QStringLiteral("Aft CG Limit (% MAC):"), txtAftCgMac_, "txtAftCgMac");
    auto* note = new QLabel(QStringLiteral("Leave the LEMAC and the MAC length empty when the "
                                           "handbook gives no MAC. A CG limit typed in % MAC "
                                           "becomes the aircraft's CG limit, as its arm."),
                            this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    grid->addWidget(note, row, 0, 1, 2);

    const EditorFields::ButtonRow buttons = fields_.MakeButtonRow(this);
    connect(buttons.ok, &QPushButton::clicked, this, &frmMac::cmdOK_Click);
    cmdOK_ = buttons.ok;

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(buttons.layout);
}

MacTexts frmMac::Texts() const {
    return {txtLemac_->text(), txtMacLength_->text(), txtForwardCgMac_->text(),
            txtAftCgMac_->text()};
}

QLineEdit* frmMac::BoxOf(MacBox box) const {
    switch (box) {
    case MacBox::Lemac:
        return txtLemac_;
    case MacBox::MacLength:
        return txtMacLength_;
    case MacBox::ForwardCgMac:
        return txtForwardCgMac_;
    case MacBox::AftCgMac:
        return txtAftCgMac_;
    case MacBox::None:
        break;
    }
    return nullptr;
}

void frmMac::FocusBox(MacBox box) {
    QLineEdit* target = BoxOf(box);
    if (!target) return;
    target->setFocus();
    SelectAllText(target);
}

// Nothing is accepted while a check fails: the editor keeps what it had.
void frmMac::cmdOK_Click() {
    const MacVerdict verdict = AuditMacTexts(Texts(), metric_);
    if (verdict.message.isEmpty()) {
        accept();
        return;
    }
    MsgBox(verdict.message, PromptIcon::Information);
    FocusBox(verdict.focus);
}

// Enter and Down go to the next box (from the last, to OK), Up to the one
// before.
bool frmMac::HandleKey(QWidget* control, const QKeyEvent* key) {
    QWidget* const order[] = {txtLemac_, txtMacLength_, txtForwardCgMac_, txtAftCgMac_, cmdOK_};
    const int k = key->key();
    const bool next = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down;
    if (!next && k != Qt::Key_Up) return false;
    for (int i = 0; i < 4; ++i) {
        if (order[i] != control) continue;
        if (next)
            order[i + 1]->setFocus(Qt::TabFocusReason);
        else if (i > 0)
            order[i - 1]->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return false;
}
