/*
 * Checks and converts the four texts of the MAC window. AuditMacTexts checks the LEMAC, then the
 * MAC length, then that both or neither are given, then each %MAC limit, then their order, and
 * returns the first message with the box to focus. WithMacOfTexts and MacTextsOfForm move between
 * the texts and a HandbookForm, where an empty text stands for no value. KeepCgMacOfBoxes then
 * clears each %MAC limit whose CG limit box no longer shows the arm that limit gives.
 */
#include "aircraft/mac_texts.h"

#include "aircraft/aircraft_audit.h"
#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"

#include <cmath>

namespace {
QString ArmUnit(bool metric) { return metric ? QStringLiteral("cm") : QStringLiteral("inches"); }

bool Empty(const QString& text) { return TrimSpaces(text).isEmpty(); }

// A figure of the chord: empty is none; else a plain number the editor
// shows as typed.
QString ChordFigureProblem(const QString& name, const QString& text, bool metric) {
    // An empty figure passes here; whether it is needed alongside the other figure is checked in
    // AuditMacTexts.
    if (Empty(text)) return {};
    if (!IsPlainNumber(text))
        return QStringLiteral("The ") + name + QStringLiteral(" must be a plain number, not ") +
               TrimSpaces(text) + QLatin1Char('.');
    const double value = LeadingNumber(text);
    // The bound applies to the magnitude, so a large negative figure fails as well as a large
    // positive one.
    if (std::fabs(value) > kLargestFigure)
        return QStringLiteral("The ") + name + QStringLiteral(" of ") + FormatGeneral(value) +
               QLatin1Char(' ') + ArmUnit(metric) + QStringLiteral(" is above ") +
               FormatGeneral(kLargestFigure) + QLatin1Char(' ') + ArmUnit(metric) +
               QLatin1Char('.');
    return {};
}

QString MacLengthProblem(const QString& text, bool metric) {
    QString problem = ChordFigureProblem(QStringLiteral("MAC length"), text, metric);
    // This returns early on a format problem or an empty text. The above-zero test therefore only
    // sees numbers, and an empty length is left to the both-or-neither check.
    if (!problem.isEmpty() || Empty(text)) return problem;
    const double value = LeadingNumber(text);
    if (value > 0) return {};
    const QString units = QLatin1Char(' ') + ArmUnit(metric);
    return QStringLiteral("The MAC length of ") + FormatGeneral(value) + units +
           QStringLiteral(" is not above 0") + units + QLatin1Char('.');
}

QString PercentProblem(const QString& name, const QString& text) {
    // An empty text passes, and so does any text ParsePercentMac returns a value for.
    if (Empty(text) || ParsePercentMac(text)) return {};
    return QStringLiteral("The ") + name +
           QStringLiteral(" must be a percentage of MAC, such as 25 or 25 %MAC, not ") +
           TrimSpaces(text) + QLatin1Char('.');
}

std::optional<double> OptionalNumber(const QString& text) {
    if (Empty(text)) return std::nullopt;
    return LeadingNumber(text);
}

std::optional<double> OptionalPercent(const QString& text) {
    if (Empty(text)) return std::nullopt;
    return ParsePercentMac(text);
}

QString OptionalText(const std::optional<double>& value) {
    return value ? FormatGeneral(*value) : QString();
}
} // namespace

MacVerdict AuditMacTexts(const MacTexts& t, bool metric) {
    const QString units = ArmUnit(metric);
    if (QString p = ChordFigureProblem(QStringLiteral("LEMAC"), t.lemac, metric); !p.isEmpty())
        return {p, MacBox::Lemac};
    if (QString p = MacLengthProblem(t.macLength, metric); !p.isEmpty())
        return {p, MacBox::MacLength};
    // These flags are taken only after both figures have passed their format checks.
    const bool lemac = !Empty(t.lemac), length = !Empty(t.macLength);
    if (lemac && !length)
        return {QStringLiteral("The MAC length must be entered with the LEMAC, in ") + units +
                    QStringLiteral(". Leave both empty when the handbook gives no MAC."),
                MacBox::MacLength};
    if (length && !lemac)
        return {QStringLiteral("The LEMAC must be entered with the MAC length, in ") + units +
                    QStringLiteral(". Leave both empty when the handbook gives no MAC."),
                MacBox::Lemac};
    // The entries hold references to t's strings and live only for this call.
    const struct {
        const char* name;
        const QString& text;
        MacBox box;
    } limits[2] = {{"forward CG limit", t.forwardCgMac, MacBox::ForwardCgMac},
                   {"aft CG limit", t.aftCgMac, MacBox::AftCgMac}};
    for (const auto& limit : limits) {
        const QString name = QLatin1String(limit.name);
        if (QString p = PercentProblem(name, limit.text); !p.isEmpty()) return {p, limit.box};
        // The pairing has already passed, so no LEMAC also means no length. The focus goes to the
        // LEMAC box, not to the limit's.
        if (!Empty(limit.text) && !lemac)
            return {QStringLiteral("A ") + name +
                        QStringLiteral(" in % MAC needs the LEMAC and the MAC length."),
                    MacBox::Lemac};
    }
    const std::optional<double> forward = OptionalPercent(t.forwardCgMac);
    const std::optional<double> aft = OptionalPercent(t.aftCgMac);
    // Equal limits pass; only a forward limit strictly greater than the aft one fails, for example
    // 30 against 25.
    if (forward && aft && *forward > *aft)
        return {QStringLiteral("The forward CG limit of ") + PercentMacText(*forward) +
                    QStringLiteral(" is aft of the aft CG limit of ") + PercentMacText(*aft) +
                    QLatin1Char('.'),
                MacBox::ForwardCgMac};
    return {};
}

HandbookForm WithMacOfTexts(HandbookForm form, const MacTexts& t) {
    auto take = [](std::optional<double>& figure, const QString& text,
                   std::optional<double> (*read)(const QString&)) {
        // If the text still matches how the form's figure is shown, the figure keeps its full
        // value. Any other text, including an emptied one, is read anew, and an empty text becomes
        // no value.
        if (text != OptionalText(figure)) figure = read(text);
    };
    take(form.lemac, t.lemac, OptionalNumber);
    take(form.macLength, t.macLength, OptionalNumber);
    take(form.forwardCgMac, t.forwardCgMac, OptionalPercent);
    take(form.aftCgMac, t.aftCgMac, OptionalPercent);
    return form;
}

MacTexts MacTextsOfForm(const HandbookForm& form) {
    return {OptionalText(form.lemac), OptionalText(form.macLength), OptionalText(form.forwardCgMac),
            OptionalText(form.aftCgMac)};
}

QString CgLimitArmText(double percent, const HandbookForm& form) {
    return FormatGeneral(ArmOfPercentMac(percent, form));
}

MacTexts KeepCgMacOfBoxes(MacTexts t, const HandbookForm& stored, const QString& forwardBox,
                          const QString& aftBox) {
    // The typed MAC is applied over the stored form first, so each arm compared below uses the MAC
    // as typed, not the stored one.
    const HandbookForm form = WithMacOfTexts(stored, t);
    auto keep = [&form](QString& percentText, const std::optional<double>& percent,
                        const QString& box) {
        // A limit is cleared when there is no percentage, the form has no MAC, or the box differs
        // from the arm text. A box typed over therefore drops its %MAC, and the typed arm stands.
        if (!percent || !form.HasMac() || box != CgLimitArmText(*percent, form))
            percentText.clear();
    };
    keep(t.forwardCgMac, form.forwardCgMac, forwardBox);
    keep(t.aftCgMac, form.aftCgMac, aftBox);
    return t;
}
