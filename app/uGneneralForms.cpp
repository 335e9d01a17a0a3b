/*
 * The program's main window: it builds its frame, pages and panels, switches the kind of
 * calculation, reads the inputs from the widgets into a workflow session and applies the effects
 * the session sends back, then shows the result and whether it still matches what is typed. The
 * report preview, the thickness analysis dialog and the schedule page all start from the current
 * inputs and the session's shown result, and each can add a row to the schedule through
 * SchedulePage::Perform. The schedule page and the report templates are made on first use. The
 * window's place is restored from the settings when it is made and saved on close, and the splash
 * comes up after the window's first exposure.
 */
#include "uGneneralForms.h"

#include "Utf8Text.h"

#include "AnalysisPanel.h"
#include "CalculateCommand.h"
#include "Colors.h"
#include "Fonts.h"
#include "GroupBarGroup.h"
#include "MessageBoxes.h"
#include "MethodSelection.h"
#include "NumberField.h"
#include "NumericEdit.h"
#include "PictureButton.h"
#include "ProgramSettings.h"
#include "RadioGroup.h"
#include "ReferencePage.h"
#include "ReportCommand.h"
#include "ReportPreview.h"
#include "Schedule.h"
#include "ScheduleFile.h"
#include "ScheduleModel.h"
#include "SchedulePage.h"
#include "TCalc.h"
#include "ValueComboBox.h"
#include "uTitleForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <variant>

// The one window of this class; the destructor clears it only while it still points at that
// window.
TFGeneral* FGeneral = nullptr;

namespace {

// One caption for the schedule's header, its message boxes and its item in the group bar.
const QString ScheduleCaption = QStringLiteral("Ведомость расчётов");

} // namespace

// The order matters: the analysis button takes its place and parent from RzBmpButton3, so it is
// built after the pages and panels. RestoreWindowPlace sets placeRestored_ before the first
// showEvent reads it.
TFGeneral::TFGeneral(QWidget* parent)
    : QMainWindow(parent) {
    BuildFrame();
    BuildPages();
    BuildCommonPanel();
    ConfigureInputs(workflow::CommonPanel);
    ConnectHandlers();
    BuildAnalysisButton();
    RestoreWindowPlace();
    FormCreate();
}

TFGeneral::~TFGeneral() {
    if (FGeneral == this) FGeneral = nullptr;
}

// The notebook's pages before FirstMethodPage are not kinds of calculation: an index one past it
// gives method 1, and an index below it or past the last kind gives -1, which callers take as no
// kind shown.
int TFGeneral::CalcMethod() const {
    const int method = Notebook->currentIndex() - workflow::FirstMethodPage;
    return method >= 0 && method < workflow::CalcMethodCount ? method : -1;
}

// ---- Lifecycle -----------------------------------------------------------------------

void TFGeneral::FormCreate() {
    // Choosing kind 0 builds its page, so the inputs read later find its fields.
    SelectMethod(0);
    LoadSchedule(); // its rows are counted in the group bar
}

void TFGeneral::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // showEvent comes again whenever the window is shown anew; centring and FormShow run only on
    // the first.
    if (shown_) return;
    shown_ = true;
    // A window placed from the saved geometry keeps that place; only a window with none is centred
    // on its screen.
    if (const QScreen* screen = this->screen(); screen && !placeRestored_) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FormShow();
}

void TFGeneral::FormShow() {
    FocusFirstField();
    // An unreadable schedule file was set aside when the window was made; say so now that
    // there is a window to say it over.
    if (!scheduleError_.isEmpty())
        QTimer::singleShot(0, this,
                           [this] { ShowMessageBox(this, scheduleError_, ScheduleCaption); });
    // The splash runs by its own timers and the window is usable meanwhile. It comes up
    // right after the window's first paint, so that drawing it never delays the window.
    if (QWindow* window = windowHandle()) {
        // Without a native window there is no exposure to wait for, so the splash comes up at
        // once.
        window->installEventFilter(this);
    } else {
        (new TFTitle(this))->show();
    }
}

bool TFGeneral::eventFilter(QObject* watched, QEvent* event) {
    // The right pane is placed again whenever it changes size.
    if (watched == rightPane_ && event->type() == QEvent::Resize) PlaceRightPane();
    // The window paints while it handles its first exposure; the splash follows.
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        // The filter is taken off so that only the first exposure starts the splash; the zero
        // timer lets the exposure finish painting first.
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            // The window is fitted to the screen before the splash is placed over it.
            FitScreenHeight();
            (new TFTitle(this))->show();
        });
    }
    // The base class's answer is returned, so no event is swallowed here.
    return QMainWindow::eventFilter(watched, event);
}

void TFGeneral::closeEvent(QCloseEvent* event) {
    // The place is saved before FormClose ends the session, while the geometry is still the
    // window's.
    SaveWindowPlace();
    FormClose();
    QMainWindow::closeEvent(event);
}

// A window whose frame is taller than the screen's free area is shrunk and moved to its top. The
// client height is the room less the frame's decoration: room 1040, frame 1100, client 1070 gives
// a decoration of 30 and a client of 1010, never below minimumHeight. Maximized and full-screen
// windows are left as they are.
void TFGeneral::FitScreenHeight() {
    const QScreen* screen = this->screen();
    if (!screen || isMaximized() || isFullScreen()) return;
    const QRect room = screen->availableGeometry();
    QRect frame = frameGeometry();
    if (frame.height() <= room.height()) return;
    resize(width(), std::max(minimumHeight(), room.height() - (frame.height() - height())));
    frame = frameGeometry();
    frame.moveTop(room.top());
    move(frame.topLeft());
}

QString TFGeneral::WindowSettingsPath() {
    return files::SettingsPath();
}

void TFGeneral::RestoreWindowPlace() {
    // No saved geometry, or one Qt refuses, leaves placeRestored_ false and the window is centred
    // on first show.
    const QByteArray geometry = files::ReadSettings().windowGeometry;
    // Qt keeps a restored window on the screens there are now.
    placeRestored_ = !geometry.isEmpty() && restoreGeometry(geometry);
}

void TFGeneral::SaveWindowPlace() {
    const QByteArray geometry = saveGeometry();
    // ChangeSettings edits the settings through the callback and returns an error text, which is
    // empty on success.
    const QString error = files::ChangeSettings(
        [&](files::ProgramSettings& settings) { settings.windowGeometry = geometry; });
    if (!error.isEmpty()) ShowMessageBox(this, error, windowTitle());
}

void TFGeneral::FormClose() {
    // The splash may still be up when the window closes.
    if (FTitle) FTitle->close();
    session_.End();
}

void TFGeneral::BCloseClick() {
    close();
}

// ---- Choice of the kind of calculation ---------------------------------------------------

void TFGeneral::SelectMethod(int method) {
    using Action = workflow::ControlChange::Action;
    // The kind's page is built before it is shown, so that Widget() finds each control the session
    // changes below.
    EnsurePage(method);
    Notebook1->setCurrentWidget(Calc);
    Notebook->setCurrentIndex(method + workflow::FirstMethodPage);
    const QString caption = Text(workflow::CalcKinds()[std::size_t(method)].caption);
    // Russian lowercases by Unicode's own rules; the locale's way reads ICU's case tables at
    // start-up for the same letters.
    ShowHeader(Text(workflow::HeaderPrefix) + caption.toLower());
    // The session answers the new kind with a list of changes to controls; ChooseRow is applied
    // only to a RadioGroup and SetValue only to a NumericEdit.
    for (const workflow::ControlChange& change : session_.ChooseKind(method)) {
        QWidget* control = Widget(change.control);
        switch (change.action) {
        case Action::Show:
            control->show();
            break;
        case Action::Hide:
            control->hide();
            break;
        case Action::Enable:
            control->setEnabled(true);
            break;
        case Action::Disable:
            control->setEnabled(false);
            break;
        case Action::ChooseRow:
            qobject_cast<RadioGroup*>(control)->setCurrentIndex(int(change.value));
            break;
        case Action::SetValue:
            qobject_cast<NumericEdit*>(control)->setValue(change.value);
            break;
        }
    }
    // The result label shows whatever result the session holds for the chosen kind.
    RzLabel4->setText(Text(session_.Shown().Text()));
    ShowResultState();
    // Only the chosen kind's item is drawn in the accent colour.
    for (int item = 0; item < RGCalc->count(); ++item)
        RGCalc->setItemColor(item, QColor(item == method ? Colors::Accent : Colors::Text));
    FocusFirstField();
}

void TFGeneral::ShowHeader(const QString& text) {
    // A header of two lines grows up into the blank strip above it, clear of the red rule.
    StaticText->setText(text);
    // On the calculation page the header spans that page; on the others it spans the wider of it
    // and the right pane.
    const int width = Notebook1->currentWidget() == Calc
                          ? CalcPageSize.width()
                          : std::max(CalcPageSize.width(), rightPane_->width());
    const QRect header(0, HeaderTop, width, HeaderBottom - HeaderTop);
    const QMargins margins = StaticText->contentsMargins();
    // The height the text takes when wrapped to the header's width inside the label's margins.
    const int lines =
        StaticText->fontMetrics()
            .boundingRect(QRect(0, 0, header.width() - margins.left() - margins.right(), 1000),
                          Qt::AlignHCenter | Qt::TextWordWrap, text)
            .height();
    // Text that fits with a gap above and below fills the header box; taller text keeps HeaderGap
    // at the bottom and grows upward. A header 40 high with a gap of 4 and text 50 high starts 54
    // above the header's bottom edge.
    if (lines <= header.height() - 2 * HeaderGap) {
        StaticText->setGeometry(header);
    } else {
        StaticText->setGeometry(header.left(), header.bottom() + 1 - HeaderGap - lines,
                                header.width(), lines);
    }
}

// ---- Calculate ---------------------------------------------------------------------------

NumericEdit* TFGeneral::Field(workflow::Control control) const {
    // Null when the control's page is not built yet or the control is not a NumericEdit.
    return qobject_cast<NumericEdit*>(Widget(control));
}

void TFGeneral::SettleEditedField(QWidget* commandButton) {
    // Moving focus to the command's button takes it out of a field being edited before the command
    // reads the inputs.
    commandButton->setFocus(Qt::OtherFocusReason);
}

// Read::Typed takes each field's text as typed, the default each field's accepted value. A kind
// whose page is not built yet keeps the default value for its fields.
workflow::Inputs TFGeneral::ReadInputs(Read read) const {
    workflow::Inputs in;
    for (const workflow::ChoiceSpec& choice : workflow::Choices()) {
        const QWidget* control = Widget(choice.control); // null: as the window opens
        if (const auto* group = qobject_cast<const RadioGroup*>(control))
            in.Choice(choice.control) = group->currentIndex();
        else if (const auto* list = qobject_cast<const ValueComboBox*>(control))
            in.Choice(choice.control) = list->currentIndex();
    }
    for (const workflow::NumberFieldSpec& field : workflow::NumberFields()) {
        const NumericEdit* edit = Field(field.control);
        if (!edit) continue; // its page is not built yet: the value it opens with
        in.Field(field.control) = read == Read::Typed ? edit->pendingValue() : edit->value();
    }
    // The material is read only while the list has a current row.
    if (RzComboBox1->currentIndex() >= 0)
        in.materialValue = RzComboBox1->currentValue().toStdString();
    return in;
}

void TFGeneral::RzBitBtn1Click() {
    SettleEditedField(RzBmpButton1);
    Calculate(Boxes::Show);
}

// Nothing is calculated unless a kind's page is shown. With Boxes::Keep only the message boxes are
// left out; fields, the result and the focus still change.
void TFGeneral::Calculate(Boxes boxes) {
    const int method = CalcMethod();
    if (method < 0) return;
    session_.Take(ReadInputs());
    const auto effects = session_.Calculate(DecimalSeparator());
    for (const workflow::Effect& effect : effects) {
        std::visit(
            [this, boxes](const auto& e) {
                using T = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<T, workflow::ShowMessage>) {
                    if (boxes == Boxes::Show) ShowMessageBox(this, Text(e.text), Text(e.caption));
                } else if constexpr (std::is_same_v<T, workflow::SetField>) {
                    Field(e.field)->setValue(e.value);
                } else if constexpr (std::is_same_v<T, workflow::SetResult>) {
                    RzLabel4->setText(Text(e.text));
                } else if constexpr (std::is_same_v<T, workflow::MoveFocus>) {
                    Field(e.field)->setFocus(Qt::OtherFocusReason);
                } // the check is shown with the result's state, below
            },
            effect);
    }
    // The state is shown after every effect has run, so the colours match the new result.
    ShowResultState();
}

void TFGeneral::ShowResultState() {
    const workflow::Inputs now = ReadInputs(Read::Typed);
    // A result is stale when the session has a thickness or a norm that does not match the inputs
    // as typed now; it is then shown in the stale colour with the hint as its tip, and otherwise
    // in its usual colour without a tip.
    const bool staleThickness =
        session_.Shown().HasThickness() && !session_.Shown().ThicknessIsCurrent(now);
    const bool staleNorm = session_.Shown().HasNorm() && !session_.Shown().NormIsCurrent(now);
    const QString hint = Text(workflow::StaleResultHint);

    QPalette result = RzLabel4->palette();
    result.setColor(QPalette::WindowText, staleThickness ? QColor(Colors::Stale) : Qt::red);
    RzLabel4->setPalette(result);
    RzLabel4->setToolTip(staleThickness ? hint : QString());
    if (NumericEdit* norm = Field(workflow::Control::RzNumericEdit3)) {
        QPalette colours = norm->palette();
        colours.setColor(QPalette::Text, staleNorm ? QColor(Colors::Stale) : Qt::black);
        norm->setPalette(colours);
        norm->setToolTip(staleNorm ? hint : QString());
    }

    // The strip speaks of the kind's page; the reference and the schedule have none.
    const workflow::AcceptedCheck* check =
        Notebook1->currentWidget() == Calc ? session_.Shown().CurrentCheck(now) : nullptr;
    // Only the calculation page shows a check; the strip and the verdict are emptied on the
    // others.
    const QString line = check ? Text(workflow::CheckLine(*check, DecimalSeparator())) : QString();
    AcceptedCheckLine->setText(line);
    AcceptedCheckLine->setToolTip(line);
    QPalette strip = AcceptedCheckLine->palette();
    strip.setColor(
        QPalette::WindowText,
        QColor(check && workflow::CheckAccented(check->state) ? Colors::Accent : Colors::Text));
    AcceptedCheckLine->setPalette(strip);
    ResultVerdict->setText(check ? Text(workflow::ResultVerdict(*check, DecimalSeparator()))
                                 : QString());
    // The verdict takes the strip's colours.
    ResultVerdict->setPalette(strip);

    PlaceResult();
}

// The result sits between the end of the caption's words (its first dot) and the start of its unit
// (its last dot), left of ResultLeft when there is room. With words ending at 100, the unit at 300
// and ResultLeft 220, a result 60 wide starts at 220, one 150 wide at 150, and one still 250 wide
// at the smallest font at 100.
void TFGeneral::PlaceResult() {
    // A long result grows to the left over the dots, so that the unit stays readable; one
    // longer than the dotted run steps its font down rather than cover the caption's words.
    // A dot of the run stays on either side of it.
    constexpr int ResultPixels = 16, SmallestPixels = 9;
    const QString caption = RzLabel6->text();
    const QFontMetrics captionMetrics = RzLabel6->fontMetrics();
    const int wordsEnd =
        RzLabel6->x() + captionMetrics.horizontalAdvance(caption.left(caption.indexOf(u'.') + 1));
    const int unitLeft =
        RzLabel6->x() + captionMetrics.horizontalAdvance(caption.left(caption.lastIndexOf(u'.')));
    // The font is stepped down one pixel at a time from 16 to 9, stopping at the first size that
    // fits between the words and the unit.
    for (int pixels = ResultPixels;; --pixels) {
        RzLabel4->setFont(UiFont(UiFace::MsSansSerif, pixels, true));
        RzLabel4->adjustSize();
        if (RzLabel4->width() <= unitLeft - wordsEnd || pixels == SmallestPixels) break;
    }
    // On the caption's baseline.
    RzLabel4->move(std::max(wordsEnd, std::min(ResultLeft, unitLeft - RzLabel4->width())),
                   RzLabel6->y() + captionMetrics.ascent() - RzLabel4->fontMetrics().ascent());
}

// ---- Field behaviours --------------------------------------------------------------------

void TFGeneral::RzRadioGroup1Changing(int /*oldIndex*/, int newIndex) {
    // The session learns the choice first, so the material list and the caption follow the new
    // row.
    session_.SetChoice(workflow::Control::RzRadioGroup1, newIndex);
    MirrorMaterialList();
    if (QLabel* caption = captions_[std::size_t(workflow::Control::RzNumericEdit3)]) {
        caption->setText(Text(workflow::NormCaption(newIndex)));
        caption->adjustSize();
    }
    // The diameter fields are shown or hidden together, by the chosen row.
    const bool visible = workflow::DiameterGroupVisible(newIndex);
    for (workflow::Control control : workflow::DiameterGroup)
        Widget(control)->setVisible(visible);
}

void TFGeneral::RzComboBox3Change() {
    session_.SetChoice(workflow::Control::RzComboBox3, RzComboBox3->currentIndex());
    MirrorMaterialList();
}

void TFGeneral::MirrorMaterialList() {
    // The list's signals are blocked so that clearing and refilling it does not report a change of
    // material.
    const QSignalBlocker blocker(RzComboBox1);
    RzComboBox1->clear();
    for (const workflow::MaterialSpec* row : session_.Materials().Rows())
        RzComboBox1->appendRow(Text(row->text), Text(row->value));
    const auto chosen = session_.Materials().ChosenRow();
    // -1 leaves no row current when the session has no chosen material.
    RzComboBox1->setCurrentIndex(chosen ? int(*chosen) : -1);
}

void TFGeneral::OpenList(workflow::Control list) {
    // Controls that are not value lists are ignored.
    auto* box = qobject_cast<ValueComboBox*>(Widget(list));
    if (!box) return;
    box->setFocus(Qt::OtherFocusReason);
    box->showPopup();
}

void TFGeneral::AnnounceRangeError(workflow::Control field, double value) {
    // A box comes up only when the value is out of the field's range.
    if (const auto message = workflow::RangeMessage(workflow::NumberField(field), value))
        ShowMessageBox(this, Text(message->text), Text(message->caption));
}

void TFGeneral::EmptyZeroOnEntry(workflow::Control field) {
    NumericEdit* edit = Field(field);
    // The field's text is swapped for what the workflow gives for it on entry.
    edit->setText(
        Text(workflow::TextOnEntry(workflow::NumberField(field), edit->text().toStdString())));
}

// ---- Reference page and report ---------------------------------------------------------

void TFGeneral::GrHelperItems0Click() {
    const QString path = ReferenceDocumentPath(QCoreApplication::applicationDirPath());
    Notebook1->setCurrentWidget(Browser);
    // The reference page has no header and no check strip.
    ShowHeader(QString());
    ShowResultState();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Any failure of the browser is swallowed, so the wait cursor is always restored below.
    try {
        WebBrowser->ShowDocument(path);
    } catch (...) {
        // The page stays, empty if need be; the reader gets no message.
    }
    QGuiApplication::restoreOverrideCursor();
}

void TFGeneral::RzBmpButton3Click() {
    SettleEditedField(RzBmpButton3);
    ShowReport(this, session_.Shown());
}

void TFGeneral::ShowReport(QWidget* parent, const workflow::ShownResult& shown,
                           std::optional<int32_t> chosenMm) {
    // The templates are made for the first report, not at start.
    if (!reports_) reports_ = std::make_unique<reporttemplate::ReportTemplates>();
    // The report is filled from the inputs as the window has them now and the result given; a
    // template that cannot be filled shows nothing.
    const workflow::Inputs inputs = ReadInputs();
    reportengine::Template* report = reports::FillReport(*reports_, CalcMethod(), inputs, shown);
    if (report == nullptr) return;
    // The preview is modal: the inputs it adds are those it shows, at the thickness it shows.
    std::vector<reportengine::PreviewCommand> commands{
        {QStringLiteral("&В ведомость"), QStringLiteral("Добавить этот расчёт в ведомость"),
         QKeySequence(Qt::CTRL | Qt::Key_D),
         [this, chosenMm](reportengine::ReportPreview& preview, QAction& action) {
             // After a row is added the command is renamed and disabled, so the same preview
             // cannot add it twice.
             if (!AddToSchedule(&preview, chosenMm)) return;
             action.setText(QStringLiteral("Добавлено &в ведомость"));
             action.setEnabled(false);
         }}};
    // The thickness analysis of the printed result, on a second sheet when asked for.
    const int method = CalcMethod();
    std::optional<workflow::ThicknessAnalysis> analysis;
    // The analysis command is offered only when the shown result's check still matches the inputs.
    if (shown.CurrentCheck(inputs)) analysis = workflow::AnalyseCalculation(method, inputs);
    const QString subject = Text(workflow::AnalysisSubject(method, inputs, shown.Tag(inputs)));
    if (analysis)
        commands.push_back(
            {AddAnalysisSheet, QStringLiteral("Второй лист отчёта: таблица и график толщин"),
             QKeySequence(Qt::CTRL | Qt::Key_T),
             [&analysis, &subject, method](reportengine::ReportPreview& preview, QAction& action) {
                 // The command toggles: an empty list of extra pages gets the analysis sheet, a
                 // full one is emptied, and the command's text and the preview follow.
                 const bool add = preview.extraPages.empty();
                 preview.extraPages.clear();
                 if (add)
                     preview.extraPages.push_back([&analysis, &subject, method](QPainter& painter) {
                         PaintAnalysisPage(painter, *analysis, Text(workflow::KindCaption(method)),
                                           subject);
                     });
                 action.setText(add ? QStringLiteral("Убрать &лист анализа") : AddAnalysisSheet);
                 preview.view()->updatePreview();
             }});
    reportengine::ShowReport(*report, parent, commands);
}

// ---- Thickness analysis ------------------------------------------------------------------

const QString TFGeneral::AddAnalysisSheet = QStringLiteral("&Лист анализа толщины");

void TFGeneral::BuildAnalysisButton() {
    BtnAnalysis = new QPushButton(QStringLiteral("&Анализ толщины"), RzBmpButton3->parentWidget());
    BtnAnalysis->setObjectName(QStringLiteral("BtnAnalysis"));
    BtnAnalysis->setToolTip(
        QStringLiteral("Что даёт каждая толщина изделия вокруг принятой (Ctrl+T)"));
    // The button sits left of the report button with a gap of 6 pixels, at its height.
    BtnAnalysis->setGeometry(RzBmpButton3->x() - 116, RzBmpButton3->y(), 110,
                             RzBmpButton3->height());
    connect(BtnAnalysis, &QPushButton::clicked, this, &TFGeneral::AnalysisClick);
    // Ctrl+T works anywhere in the window, not only on the button.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    connect(shortcut, &QShortcut::activated, this, &TFGeneral::AnalysisClick);
    ApplyTabOrder(); // beside «Отчёт» in the chain too, not after the group bar
}

void TFGeneral::AnalysisClick() {
    // The analysis needs a kind's page; on the reference or the schedule nothing happens.
    const int method = Notebook1->currentWidget() == Calc ? CalcMethod() : -1;
    if (method < 0) return;
    SettleEditedField(BtnAnalysis);
    const workflow::Inputs now = ReadInputs();
    const QString caption = Text(workflow::AnalysisTitle);
    // Without a current check the box says either that the result is stale or that nothing has
    // been calculated.
    if (session_.Shown().CurrentCheck(now) == nullptr) {
        ShowMessageBox(this,
                       session_.Shown().HasThickness() && !session_.Shown().ThicknessIsCurrent(now)
                           ? Text(workflow::StaleResultHint)
                           : QStringLiteral("Анализ толщины строится по результату расчёта — "
                                            "нажмите «Рассчитать»"),
                       caption);
        return;
    }
    std::optional<workflow::ThicknessAnalysis> analysis = workflow::AnalyseCalculation(method, now);
    if (!analysis) {
        // Only a thickness past every figure has a check and no analysis.
        ShowMessageBox(this,
                       QStringLiteral("Толщина вне сортамента изделий: ни одна толщина изделия "
                                      "не обеспечивает требование, анализ не строится"),
                       caption);
        return;
    }
    // The panel is modal, so the handlers below may take it, `now` and `method` by reference while
    // exec runs.
    AnalysisPanel panel(std::move(*analysis), Text(workflow::KindCaption(method)),
                        Text(workflow::AnalysisSubject(method, now, session_.Shown().Tag(now))),
                        this);
    // A thickness taken in the panel adds a row at that thickness; on success the status line
    // tells it for 5 seconds and the panel closes.
    connect(&panel, &AnalysisPanel::thicknessAccepted, this, [&](int32_t mm) {
        if (!AddToSchedule(&panel, mm)) return;
        StatusBar->showMessage(
            QStringLiteral("Расчёт добавлен в ведомость с толщиной %1 мм").arg(mm), 5000);
        panel.accept();
    });
    connect(&panel, &AnalysisPanel::reportAsked, this, [&](int32_t mm) {
        // The report shows the session's result as if this thickness were accepted; no check at it
        // shows nothing.
        const auto check = workflow::CheckAtThickness(method, now, mm);
        if (check) ShowReport(&panel, session_.Shown().Accepting(*check, DecimalSeparator()), mm);
    });
    panel.exec();
}

// ---- Schedule ----------------------------------------------------------------------------

void TFGeneral::GrScheduleItems0Click() {
    Notebook1->setCurrentWidget(Schedule());
    ShowHeader(ScheduleCaption);
    // The schedule page has no check strip; this clears it.
    ShowResultState();
    FocusFirstField();
}

bool TFGeneral::AddToSchedule(QWidget* boxParent, std::optional<int32_t> chosenMm) {
    // Only a call from the window settles the edited field; from the preview or the panel the
    // inputs were already settled.
    if (boxParent == this) SettleEditedField(RzBmpButton3);
    // Away from a calculation page the method is -1 and the workflow decides what to say.
    const int method = Notebook1->currentWidget() == Calc ? CalcMethod() : -1;
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
    const workflow::Inputs inputs = ReadInputs();
    auto made = workflow::RowFromCalculation(method, inputs, session_.Shown(), now.toStdString(),
                                             DecimalSeparator());
    // A row that cannot be made is refused with the workflow's reason.
    if (!made.row) {
        ShowMessageBox(boxParent, Text(made.reason), ScheduleCaption);
        return false;
    }
    // A chosen thickness replaces the row's check by the one at that thickness; no check there
    // adds nothing and shows no box.
    if (chosenMm) {
        const auto check = workflow::CheckAtThickness(method, inputs, *chosenMm);
        if (!check) return false;
        workflow::SetCheck(*made.row, *check, DecimalSeparator());
    }
    return Schedule()->Perform(workflow::AddRows({std::move(*made.row)}),
                               QStringLiteral("добавление расчёта"), boxParent);
}

void TFGeneral::ShowScheduleRow(int row) {
    const auto& rows = scheduleModel_->Rows();
    // A row index out of the model's range is ignored.
    if (row < 0 || row >= int(rows.size())) return;
    const workflow::ScheduleRow& shown = rows[std::size_t(row)];
    RGCalc->click(shown.kind);
    // In the kind's order: the object and the diameter before the material list they fill.
    for (const workflow::ScheduleInput& input : shown.inputs) {
        QWidget* control = Widget(input.control); // the kind's page is built by now
        if (auto* group = qobject_cast<RadioGroup*>(control)) {
            group->setCurrentIndex(int(input.value));
        } else if (auto* list = qobject_cast<ValueComboBox*>(control)) {
            list->setCurrentIndex(int(input.value));
            // The material list is refilled from the chosen object before the material is looked
            // for below.
            if (list == RzComboBox3) RzComboBox3Change();
        } else if (auto* edit = qobject_cast<NumericEdit*>(control)) {
            edit->setValue(input.value);
        }
    }
    // The material is found by its value; when none matches, the list's current row stays.
    if (shown.materialValue) {
        const QString value = Text(*shown.materialValue);
        for (int i = 0; i < RzComboBox1->count(); ++i)
            if (RzComboBox1->value(i) == value) RzComboBox1->setCurrentIndex(i);
    }
    // The session takes the inputs as brought back and learns which row they came from.
    session_.Take(ReadInputs());
    session_.RowShown(shown.tag);
    // A calculated row shows its thickness and its check again, computed from the inputs
    // just brought back; its boxes were seen when it was made. A refused row waits for the
    // user to mend it.
    if (shown.Calculated()) {
        // The boxes were shown when the row was made, so they are left out here.
        Calculate(Boxes::Keep);
        const workflow::AcceptedCheck* check =
            session_.Shown().CurrentCheck(ReadInputs(Read::Typed));
        // A recalculated thickness that differs from the row's is told on the status line, and the
        // row is left as it is.
        if (check && check->acceptedMm != shown.acceptedMm)
            StatusBar->showMessage(
                QStringLiteral("Расчёт по исходным данным строки даёт %1 мм, в ведомости — %2 мм")
                    .arg(check->acceptedMm)
                    .arg(shown.acceptedMm));
    }
    ShowResultState();
}

void TFGeneral::LoadSchedule() {
    // Refresh returns an error text, empty when the file was read; it is kept until FormShow can
    // show it over the window.
    scheduleError_ = scheduleModel_->Refresh();
    // What the file shows later (another window set it aside) is told at once.
    connect(scheduleModel_, &ScheduleModel::fileProblem, this,
            [this](const QString& text) { ShowMessageBox(this, text, ScheduleCaption); });
}

SchedulePage* TFGeneral::Schedule() {
    // The page is made on first use and reused afterwards.
    if (SchedulePane) return SchedulePane;
    // Between the reference and the calculation pages, where the window has always had it.
    SchedulePane = new SchedulePage(*scheduleModel_, Notebook1);
    SchedulePane->setObjectName(QStringLiteral("Schedule"));
    // Inserted at Calc's index, the page comes right before the calculation page.
    Notebook1->insertWidget(Notebook1->indexOf(Calc), SchedulePane);
    connect(SchedulePane, &SchedulePage::rowActivated, this, &TFGeneral::ShowScheduleRow);
    connect(SchedulePane, &SchedulePage::undone, this,
            [this](const QString& text) { StatusBar->showMessage(text, 5000); });
    // The title names the schedule's file once it is one of the user's, as an editor names
    // its document.
    const QString title = windowTitle();
    connect(SchedulePane, &SchedulePage::fileShown, this, [this, title](const QString& name) {
        setWindowTitle(name.isEmpty() ? title : title.trimmed() + QStringLiteral(" — ") + name);
    });
    // The new page's stops join the window's Tab chain.
    ApplyTabOrder();
    return SchedulePane;
}

void TFGeneral::ShowScheduleCount() {
    const int rows = scheduleModel_->rowCount();
    // The group bar shows the count of rows, as in "Ведомость расчётов (3)", and the plain caption
    // when there are none.
    GrSchedule->setItemCaption(0, rows > 0 ? ScheduleCaption + QStringLiteral(" (%1)").arg(rows)
                                           : ScheduleCaption);
}
