/*
 * A line edit that holds one finite number, m_value, and shows it through a display pattern
 * whenever the user is not editing. TypingValidator checks every edit: typable text stands, a
 * pasted number is rewritten, and anything else goes to refuse, which flashes the field and shows
 * a tooltip with the reason. Focus coming in sets m_inside and reformats the text once. Leaving
 * for a real reason calls leave(), which reads the text through workflow::LeaveField, signals a
 * range error with the typed value and stores the in-limits value. It then rewrites the text,
 * shows any rounding note and emits valueChanged if the value moved.
 */
#include "NumericEdit.h"

#include "Colors.h"
#include "FocusFrame.h"
#include "Fonts.h"
#include "NumberField.h"
#include "NumberFormat.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QValidator>
#include <cmath>

namespace {

// Every edit, typed, pasted or dropped, passes here: typable text stands as it is, a
// pasted number is rewritten as the field writes it, anything else is refused visibly.
class TypingValidator : public QValidator {
public:
    explicit TypingValidator(NumericEdit* edit)
        : QValidator(edit)
        , m_edit(edit) {}
    State validate(QString& input, int& pos) const override {
        // showText raises m_showing around setText, so text the program writes passes even where
        // typing could not produce it.
        if (m_edit->showingOwnText()) return Acceptable; // the program's own text, e.g. "(1,5)"
        const std::string decimal = m_edit->decimalSeparator().toStdString();
        const std::string group = m_edit->groupSeparator().toStdString();
        if (workflow::IsTypable(input.toStdString(), decimal, group)) return Acceptable;
        // A paste is accepted only if its rewritten form is itself typable; the caret then goes to
        // the end.
        if (const auto pasted = workflow::PastedNumber(input.toStdString(), decimal);
            pasted && workflow::IsTypable(*pasted, decimal, group)) {
            input = QString::fromStdString(*pasted);
            pos = int(input.size());
            return Acceptable;
        }
        // The reason refuse gives depends on m_typingKey, which keyPressEvent sets for the key
        // being handled.
        m_edit->refuse(input);
        return Invalid;
    }

private:
    NumericEdit* m_edit;
};

// Moving between windows or opening the context menu is not leaving the field.
bool LeavesField(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

NumericEdit::NumericEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_frameColor(Colors::Frame) {
    setFont(UiFont(UiFace::MsSansSerif, 13));
    setFrame(false);
    setTextMargins(3, 0, 3, 0);
    setAttribute(Qt::WA_Hover);
    setValidator(new TypingValidator(this));
    showText(formatted(m_value));
}

void NumericEdit::setMode(Mode mode) {
    m_mode = mode;
    showText(formatted(m_value));
}

void NumericEdit::setValue(double value) {
    const double old = m_value;
    // A non-finite value becomes 0, so m_value is never NaN and the comparison below is exact.
    // setValue(NaN) on a field holding 0 emits nothing.
    m_value = std::isfinite(value) ? value : 0.0;
    showText(formatted(m_value));
    if (m_value != old) emit valueChanged();
}

void NumericEdit::setRange(double minimum, double maximum) {
    m_hasRange = true;
    // Swapped bounds are accepted: setRange(10, 0) gives 0 to 10. The range only takes effect
    // through rule() on leaving; setValue does not clamp.
    m_minimum = qMin(minimum, maximum);
    m_maximum = qMax(minimum, maximum);
}

void NumericEdit::clearRange() {
    m_hasRange = false;
}

void NumericEdit::setDisplayFormat(const QString& pattern) {
    m_pattern = pattern;
    showText(formatted(m_value));
}

void NumericEdit::setFrameColor(const QColor& color) {
    m_frameColor = color;
    update();
}

void NumericEdit::setFrameVisible(bool visible) {
    m_frameVisible = visible;
    setTextMargins(visible ? 3 : 1, 0, visible ? 3 : 1, 0);
    update();
}

QString NumericEdit::decimalSeparator() const {
    return locale().decimalPoint();
}

QString NumericEdit::groupSeparator() const {
    return QString::fromStdString(
        std::string(workflow::FieldGroupSeparator(locale().groupSeparator().toStdString())));
}

QString NumericEdit::formatted(double value) const {
    if (!m_pattern.isEmpty())
        return FormatPattern(value, m_pattern, decimalSeparator(), groupSeparator());
    // Without a pattern, an integer field shows "0" and a real field up to ten fraction digits:
    // with a comma locale, 1.5 shows as "1,5" and 2 as "2".
    return FormatPattern(value, m_mode == Mode::Integer ? u"0" : u"0.##########",
                         decimalSeparator(), groupSeparator());
}

void NumericEdit::showText(const QString& text) {
    m_showing = true;
    setText(text);
    m_showing = false;
}

workflow::FieldRule NumericEdit::rule() const {
    workflow::FieldRule rule{m_mode == Mode::Integer ? workflow::FieldKind::Integer
                                                     : workflow::FieldKind::Real,
                             std::nullopt};
    if (m_hasRange) rule.limits = workflow::Limits{m_minimum, m_maximum};
    return rule;
}

workflow::LeftField NumericEdit::leaving() const {
    // leaving() changes nothing, so pendingValue can read what the typed text would give without
    // leaving the field.
    return workflow::LeaveField(rule(), text().toStdString(), m_value,
                                decimalSeparator().toStdString(), groupSeparator().toStdString(),
                                formatted(m_value).toStdString());
}

double NumericEdit::pendingValue() const {
    return leaving().typed;
}

void NumericEdit::leave() {
    m_inside = false;
    const double old = m_value;
    const workflow::LeftField left = leaving();
    // While rangeError is emitted, m_value holds the typed value; only afterwards is the value
    // kept within limits stored.
    m_value = left.typed;
    if (left.outsideLimits) emit rangeError(m_value);
    m_value = left.value;
    showText(formatted(m_value));
    // A fraction rounded away is said beside the field for a moment, as a refusal is.
    if (const std::optional<std::string> note =
            workflow::RoundingNote(rule(), left, text().toStdString())) {
        const QString shown = QString::fromStdString(*note);
        emit rounded(shown);
        showNote(shown);
    }
    // The comparison is with the value before leaving, so retyping the same number emits nothing.
    if (m_value != old) emit valueChanged();
}

// Under the field, over whatever stands there, for a few seconds. Not a tooltip: the focus
// that has just left the field would close one at once.
void NumericEdit::showNote(const QString& note) {
    if (!isVisible()) return;
    QWidget* top = window();
    // Parented to the top window so it can overlap neighbouring widgets; after NoteMs it is
    // deleted through the timer, with the label as its context.
    auto* label = new QLabel(note, top);
    label->setObjectName(QStringLiteral("RoundingNote"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::ToolTipBase);
    label->setForegroundRole(QPalette::ToolTipText);
    label->setFrameShape(QFrame::Box);
    label->setMargin(2);
    label->adjustSize();
    label->move(mapTo(top, QPoint(0, height())));
    label->show();
    label->raise();
    QTimer::singleShot(NoteMs, label, &QObject::deleteLater);
}

void NumericEdit::refuse(const QString& refused) {
    const QString why = QString::fromStdString(std::string(
        workflow::RefusalReason(refused.toStdString(), !m_typingKey,
                                decimalSeparator().toStdString(), groupSeparator().toStdString())));
    emit inputRefused(why);
    // A short flash where the eye is, and the reason beside the field.
    if (!m_flashing) {
        m_flashing = true;
        const QPalette normal = palette();
        QPalette flash = normal;
        flash.setColor(QPalette::Base, Colors::RefusedFlash);
        setPalette(flash);
        QTimer::singleShot(RefusedFlashMs, this, [this, normal] {
            setPalette(normal);
            m_flashing = false;
        });
    }
    if (isVisible()) QToolTip::showText(mapToGlobal(QPoint(0, height())), why, this, rect(), 3000);
}

void NumericEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Focus that returns after a window switch or a popup never called leave(), so m_inside is
    // still set and the text being typed is kept.
    if (m_inside) return;
    m_inside = true;
    showText(formatted(m_value));
    // Only Tab and Backtab select the whole text; a click leaves the caret where it lands.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        selectAll();
    emit entered();
}

void NumericEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (m_inside && LeavesField(event->reason())) leave();
}

void NumericEdit::keyPressEvent(QKeyEvent* event) {
    // A point or comma typed is meant as the decimal separator, whatever the keyboard
    // layout, the number pad or the locale's grouping; an integer field rounds the fraction
    // on leaving.
    const QString typed = event->text();
    // Anything but the Paste shortcut counts as typing for refuse. The flag is cleared afterwards,
    // so a paste from the menu or a drop is seen as not typed.
    m_typingKey = !event->matches(QKeySequence::Paste);
    // With a comma locale, a typed "." inserts ","; a read-only field takes the key unchanged.
    if (!isReadOnly() && (typed == u"." || typed == u",") && typed != decimalSeparator()) {
        insert(decimalSeparator());
    } else {
        QLineEdit::keyPressEvent(event);
    }
    m_typingKey = false;
}

void NumericEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // Reformatted only when the user is not inside, so a locale change never replaces text being
    // typed.
    if (event->type() == QEvent::LocaleChange && !m_inside) showText(formatted(m_value));
}

void NumericEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!m_frameVisible) return;
    QPainter p(this);
    if (hasFocus() && !isReadOnly()) return PaintFocusFrame(p, rect());
    const bool hot = isEnabled() && underMouse();
    QColor color = isEnabled() ? m_frameColor : palette().color(QPalette::Mid);
    // A hovered enabled frame is darker and two pixels wide; inset by half the pen width, the
    // stroke stays inside the widget's rect.
    if (hot) color = color.darker(125);
    const int width = hot ? 2 : 1;
    p.setPen(QPen(color, width));
    p.setBrush(Qt::NoBrush);
    const qreal inset = width / 2.0;
    p.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}
