/*
 * The schedule page shows the model's rows through a sorting proxy in a table, with buttons to
 * edit, switch files, print and export the schedule, and to import CSV. Every change is a
 * workflow::ScheduleOperation. Perform pushes it as a ScheduleCommand on the page's QUndoStack,
 * the push runs it through Run and ScheduleModel::Apply, and the command keeps the returned
 * inverse for undo. Undo and Redo watch failed_, which the command sets. If a step fails, they
 * replay the opposite step with replaying_ set, so the stack's index goes back without the file
 * being touched. View rows are mapped through sorted_ to model rows, and rows are held by id
 * wherever they may move.
 */
#include "SchedulePage.h"

#include "MessageBoxes.h"
#include "ProgramSettings.h"
#include "ScheduleFile.h"
#include "ScheduleModel.h"
#include "SchedulePrint.h"
#include "Utf8Text.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>

namespace {

// Title of every message box and of the import progress dialog on this page.
const QString Caption = QStringLiteral("Ведомость расчётов");
// Tooltip that replaces the Up and Down tooltips whenever the table is not sorted by № ascending.
const QString MovesOnlyInOrderText = QStringLiteral(
    "Строки переставляются в порядке по №: щёлкните заголовок «№», чтобы вернуться к нему");
// More would not fit a message box on the screen.
constexpr std::size_t ShownUnreadLines = 15;

} // namespace

// One change of the schedule on the undo stack: its operation and, once applied, the one
// that undoes it; each undo or redo applies the other to the file and keeps its inverse.
class ScheduleCommand : public QUndoCommand {
public:
    // Holds a reference to the page, which owns the undo stack and so outlives every command.
    // backward_ stays empty until the first successful run, and boxParent is used only on that
    // run.
    ScheduleCommand(SchedulePage& page, workflow::ScheduleOperation operation, const QString& text,
                    QWidget* boxParent)
        : QUndoCommand(text)
        , page_(page)
        , forward_(std::move(operation))
        , boxParent_(boxParent) {}

    // QUndoStack::push calls this at once, so the first call is the change itself and later calls
    // are redos after an undo. Run writes the inverse into backward_ only on success.
    void redo() override {
        // While Undo or Redo step the stack back after a failure, both methods do nothing: only
        // the stack's index moves, and the file is left as it is.
        if (page_.replaying_) return;
        const bool first = std::exchange(first_, false);
        // Only the first run reports into the dialog that asked for it; a later redo passes
        // nullptr, so Run reports over the page.
        if (page_.Run(forward_, backward_, first ? boxParent_ : nullptr)) return;
        // A change never made is not kept; a redo that failed is stepped back over.
        if (first)
            setObsolete(true);
        else
            page_.failed_ = true;
    }
    // Applies backward_ and stores its fresh inverse in forward_. The next redo then applies what
    // this undo took back, computed from the file as it was when undone.
    void undo() override {
        if (page_.replaying_) return;
        // A failed undo leaves the stack's index moved; Undo sees failed_ and redoes in replay to
        // put the index back.
        if (!page_.Run(backward_, forward_, nullptr)) page_.failed_ = true;
    }

private:
    // The page this command applies to; it must outlive the command.
    SchedulePage& page_;
    // Swapped as they run: each undo rewrites forward_ and each successful redo rewrites
    // backward_.
    workflow::ScheduleOperation forward_, backward_;
    QWidget* boxParent_;
    // True until the first redo, which tells the initial application apart from later redos.
    bool first_ = true;
};

// Builds the table, buttons, shortcuts and tab order. The model's signals are connected before the
// table gets its model, so a reset always finds the selection handlers in place.
SchedulePage::SchedulePage(ScheduleModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model) {
    // Every dialog starts where the last one was answered.
    askPath = [this](const QString& caption, const QString& filter, const QString& suggested,
                     bool save, QString* chosen) {
        // files::DialogStart gives the dialog its starting place from the suggested name. Only an
        // answered dialog records its folder.
        const QString start = files::DialogStart(suggested);
        // `chosen` receives the filter the user picked; ExportCsv reads it to choose the encoding.
        const QString path =
            save ? QFileDialog::getSaveFileName(this, caption, start, filter, chosen)
                 : QFileDialog::getOpenFileName(this, caption, start, filter, chosen);
        // A cancelled dialog returns an empty path and leaves the remembered folder as it was.
        if (!path.isEmpty()) files::RememberDialogFolder(path);
        return path;
    };

    // Parented to the page, so the commands, which refer back to the page, are destroyed with it.
    undo_ = new QUndoStack(this);
    // An edited tag becomes a TagRow operation through Perform, so it lands on the undo stack like
    // a button's change.
    connect(&model_, &ScheduleModel::tagEdited, this, [this](quint64 id, const QString& tag) {
        Perform(workflow::TagRow(id, tag.toStdString()), QStringLiteral("обозначение строки"));
    });
    // Many rows changed at once by another window reset the table: the same rows stay
    // chosen.
    connect(&model_, &ScheduleModel::modelAboutToBeReset, this, [this] {
        // Row numbers do not survive a reset, so the selection is kept as ids: SelectedRows gives
        // model rows, and IdAt turns each into its id.
        keptSelection_.clear();
        for (int row : SelectedRows())
            keptSelection_.push_back(model_.IdAt(row));
    });
    connect(&model_, &ScheduleModel::modelReset, this, [this] {
        // Each kept id still in the schedule is selected again, in proxy terms. Ids removed by the
        // other window are skipped.
        for (workflow::RowId id : keptSelection_)
            if (const int row = model_.RowOf(id); row >= 0)
                table_->selectionModel()->select(sorted_->mapFromSource(model_.index(row, 0)),
                                                 QItemSelectionModel::Select |
                                                     QItemSelectionModel::Rows);
    });

    // The proxy sorts by SortRole, so for example № 10 comes after № 9 and not after № 1.
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(&model_);
    sorted_->setSortRole(ScheduleModel::SortRole);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("ScheduleTable"));
    table_->setModel(sorted_);
    // Sorting starts by № ascending, which is the user's order; the sort-indicator handler below
    // relies on this for Up and Down.
    table_->setSortingEnabled(true);
    table_->sortByColumn(ScheduleModel::Number, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Besides double click and F2, any key typed over a cell starts editing it.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // Each column as wide as what it shows, headings included; the inputs, a paragraph, start
    // at a width of their own; the check takes the rest, and never less than it needs to be
    // read.
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ScheduleModel::Inputs, QHeaderView::Interactive);
    // The inputs column starts 180 pixels wide and can then be dragged.
    table_->setColumnWidth(ScheduleModel::Inputs, 180);
    header->setSectionResizeMode(ScheduleModel::Check, QHeaderView::Interactive);
    // Only other columns refit the check column. FitCheckColumn sets the check column's own width,
    // and its resize signal is ignored here, so the fit does not call itself again.
    connect(header, &QHeaderView::sectionResized, this, [this](int column) {
        if (column != ScheduleModel::Check) FitCheckColumn();
    });
    // Resizes of the viewport reach eventFilter, which refits the check column to the new width.
    table_->viewport()->installEventFilter(this);
    // A double click on the tag edits it; anywhere else it opens the calculation.
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Returning lets the view's own double-click trigger open the tag editor.
        if (index.column() == ScheduleModel::Tag) return;
        // Listeners get the model row: the proxy row is mapped to the source, so the sort shown
        // does not matter.
        emit rowActivated(sorted_->mapToSource(index).row());
    });
    // Delete acts only while the table itself has focus, so it does not reach a tag being typed in
    // its editor.
    auto* del = new QShortcut(QKeySequence::Delete, table_);
    del->setContext(Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, &SchedulePage::DeleteSelected);
    // Enter opens the current row as a double click does, whichever its column; F2 or typing
    // edits the tag, whose editor keeps Enter for itself.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* open = new QShortcut(QKeySequence(key), table_);
        open->setContext(Qt::WidgetShortcut);
        connect(open, &QShortcut::activated, this, [this] {
            if (const QModelIndex current = table_->currentIndex(); current.isValid())
                emit rowActivated(sorted_->mapToSource(current).row());
        });
    }
    // Ctrl+Z undoes the schedule's last change only while the focus is on this page: on a
    // calculation page it would take back a row the user cannot see.
    auto* undoKey = new QShortcut(QKeySequence::Undo, this);
    // Active while focus is anywhere inside the page, the table and buttons included.
    undoKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undoKey, &QShortcut::activated, this, &SchedulePage::Undo);
    auto* redoKey = new QShortcut(QKeySequence::Redo, this);
    redoKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(redoKey, &QShortcut::activated, this, &SchedulePage::Redo);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* document = new QHBoxLayout;
    layout->addLayout(document);
    fileName_ = new QLabel(this);
    fileName_->setObjectName(QStringLiteral("ScheduleFileName"));
    fileName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long name wraps rather than push the buttons off a narrow window.
    fileName_->setWordWrap(true);
    QFont bold = fileName_->font();
    bold.setBold(true);
    fileName_->setFont(bold);
    document->addWidget(fileName_, 1);
    auto* edit = new QHBoxLayout;
    layout->addLayout(edit);
    auto* imports = new QHBoxLayout;
    layout->addWidget(table_, 1);
    auto* files = new QHBoxLayout;
    layout->addLayout(files);

    // One button per entry: the row layout it goes in, its object name, its caption, its tooltip
    // and its action.
    struct Command {
        QHBoxLayout* row;
        const char* name;
        QString text, toolTip;
        std::function<void()> run;
    };
    const Command commands[] = {
        {edit, "ScheduleUp", QStringLiteral("&Вверх"), QStringLiteral("Передвинуть строку вверх"),
         [this] { MoveSelected(-1); }},
        {edit, "ScheduleDown", QStringLiteral("В&низ"), QStringLiteral("Передвинуть строку вниз"),
         [this] { MoveSelected(+1); }},
        {edit, "ScheduleDelete", QStringLiteral("&Удалить"),
         QStringLiteral("Удалить выбранные строки (Del)"), [this] { DeleteSelected(); }},
        {edit, "ScheduleClear", QStringLiteral("О&чистить..."),
         QStringLiteral("Удалить все строки ведомости"), [this] { ClearAll(); }},
        {files, "ScheduleUndo", QStringLiteral("Отм&енить"),
         QStringLiteral("Отменить последнее изменение ведомости (Ctrl+Z)"), [this] { Undo(); }},
        {document, "ScheduleNew", QStringLiteral("&Создать..."),
         QStringLiteral("Начать новую ведомость в файле, который вы назовёте"), [this] { New(); }},
        {document, "ScheduleOpen", QStringLiteral("&Открыть..."),
         QStringLiteral("Работать с ведомостью из файла"), [this] { Open(); }},
        {document, "ScheduleSaveAs", QStringLiteral("Сохранить &как..."),
         QStringLiteral("Сохранить ведомость в новый файл и работать дальше в нём"),
         [this] { SaveAs(); }},
        {files, "SchedulePrint", QStringLiteral("&Печать..."),
         QStringLiteral("Напечатать ведомость на листах A4"), [this] { Print(); }},
        {files, "SchedulePdf", QStringLiteral("Со&хранить в PDF..."),
         QStringLiteral("Сохранить ведомость в файл PDF"), [this] { SavePdf(); }},
        {files, "ScheduleCsv", QStringLiteral("&Экспорт CSV..."),
         QStringLiteral("Таблица для электронных таблиц (Excel, LibreOffice)"),
         [this] { ExportCsv(); }},
        {imports, "ScheduleImport", QStringLiteral("&Импорт CSV..."),
         QStringLiteral("Рассчитать строки таблицы CSV и добавить их в ведомость"),
         [this] { ImportCsv(); }},
        {imports, "ScheduleTemplate", QStringLiteral("&Шаблон для импорта..."),
         QStringLiteral(
             "Сохранить таблицу CSV с нужными столбцами и примером каждого вида расчёта"),
         [this] { SaveImportTemplate(); }},
    };
    // Buttons go into their rows in the array's order, so within each row the array fixes the
    // left-to-right order.
    for (const Command& command : commands) {
        QPushButton* button = AddButton(command.name, command.text, command.toolTip);
        command.row->addWidget(button);
        connect(button, &QPushButton::clicked, this, command.run);
    }
    // The schedules opened last, read from the settings each time the list opens: another
    // window may have opened one since.
    recent_ = new QMenu(this);
    recent_->setObjectName(QStringLiteral("ScheduleRecentMenu"));
    connect(recent_, &QMenu::aboutToShow, this, &SchedulePage::FillRecent);
    QPushButton* recent = AddButton("ScheduleRecent", QStringLiteral("Пос&ледние"),
                                    QStringLiteral("Ведомости, открытые последними"));
    recent->setMenu(recent_);
    // The recent-files button goes right after Open in the document row; it has no click action of
    // its own, only its menu.
    document->insertWidget(
        document->indexOf(findChild<QPushButton*>(QStringLiteral("ScheduleOpen"))) + 1, recent);
    // Each file switch relabels the page; this direct call labels the file shown at start.
    connect(&model_, &ScheduleModel::fileSwitched, this, &SchedulePage::ShowFileName);
    ShowFileName();

    // The undo button starts disabled and then follows canUndo; its tooltip names the change that
    // Ctrl+Z would take back.
    auto* undoButton = findChild<QPushButton*>(QStringLiteral("ScheduleUndo"));
    undoButton->setEnabled(false);
    connect(undo_, &QUndoStack::canUndoChanged, undoButton, &QPushButton::setEnabled);
    connect(undo_, &QUndoStack::undoTextChanged, undoButton, [undoButton](const QString& text) {
        undoButton->setToolTip(text.isEmpty() ? QStringLiteral("Отменять нечего")
                                              : QStringLiteral("Отменить: %1 (Ctrl+Z)").arg(text));
    });
    // The edit buttons sit at the left and the import buttons at the right of the same row; the
    // file buttons sit at the left of the bottom row.
    edit->addStretch(1);
    edit->addLayout(imports);
    files->addStretch(1);

    // Tab goes as the eye reads the page: the rows from the top, each from the left.
    const std::function<void(const QLayout*)> collect = [&](const QLayout* row) {
        for (int i = 0; i < row->count(); ++i) {
            QLayoutItem* item = row->itemAt(i);
            if (QWidget* w = item->widget(); w && w->focusPolicy() & Qt::TabFocus)
                tabStops_.push_back(w);
            else if (const QLayout* inner = item->layout())
                collect(inner);
        }
    };
    collect(layout);
    // Chains each stop to the next, so Tab follows the collected order from the first stop to the
    // last.
    for (std::size_t i = 1; i < tabStops_.size(); ++i)
        setTabOrder(tabStops_[i - 1], tabStops_[i]);

    // Up and down move a row in the user's order, which only the order by № shows: sorted
    // by another column they are off, and say why, rather than sort back unasked.
    std::pair<QPushButton*, QString> moves[] = {
        {findChild<QPushButton*>(QStringLiteral("ScheduleUp")), {}},
        {findChild<QPushButton*>(QStringLiteral("ScheduleDown")), {}}};
    for (auto& move : moves)
        move.second = move.first->toolTip();
    connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [moves](int column, Qt::SortOrder order) {
                // Only № ascending shows the user's order; № descending counts as out of order
                // too.
                const bool inOrder = column == ScheduleModel::Number && order == Qt::AscendingOrder;
                for (const auto& move : moves) {
                    move.first->setEnabled(inOrder);
                    move.first->setToolTip(inOrder ? move.second : MovesOnlyInOrderText);
                }
            });
}

// Creates a page-owned button with the object name that findChild and the tests look it up by.
QPushButton* SchedulePage::AddButton(const char* objectName, const QString& text,
                                     const QString& toolTip) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    return button;
}

// Returns model rows in ascending order, whatever the sort shown. For example, a selection whose
// view rows show model rows 7 and 2 gives {2, 7}.
std::vector<int> SchedulePage::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.push_back(sorted_->mapToSource(index).row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Takes a model row, replaces the selection with that whole row and makes it current, so the
// keyboard continues from there.
void SchedulePage::SelectRow(int row) {
    const QModelIndex index = sorted_->mapFromSource(model_.index(row, ScheduleModel::Number));
    table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
}

// Passes every event on; it only listens for viewport resizes.
bool SchedulePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_->viewport() && event->type() == QEvent::Resize) FitCheckColumn();
    return QWidget::eventFilter(watched, event);
}

// The check column gets the width left over by the other columns, but at least 260. With a
// viewport of 1000 and the others at 600 it gets 400; with the others at 900 it gets 260, and the
// table scrolls sideways.
void SchedulePage::FitCheckColumn() {
    constexpr int LeastCheckWidth = 260;
    const QHeaderView* header = table_->horizontalHeader();
    int others = 0;
    for (int column = 0; column < header->count(); ++column)
        if (column != ScheduleModel::Check) others += header->sectionSize(column);
    table_->setColumnWidth(ScheduleModel::Check,
                           std::max(LeastCheckWidth, table_->viewport()->width() - others));
}

// Applies the operation and reports its error; returns whether it was applied, and on success
// moves the undo operation into `inverse`.
bool SchedulePage::Run(const workflow::ScheduleOperation& operation,
                       workflow::ScheduleOperation& inverse, QWidget* boxParent) {
    ScheduleModel::Outcome outcome = model_.Apply(operation);
    // A problem that does not stop the change (no data folder) is told once.
    if (!outcome.error.isEmpty() && (!outcome.applied || outcome.error != toldError_))
        ShowMessageBox(boxParent ? boxParent : this, outcome.error, Caption);
    toldError_ = outcome.error;
    // Perform reads ran_ after the push, since QUndoStack::push has no result of its own.
    ran_ = outcome.applied;
    if (outcome.applied) inverse = std::move(outcome.undo);
    return outcome.applied;
}

// Returns whether the change was made. An empty operation pushes nothing. When the first run
// fails, the command marks itself obsolete and the stack discards it, so no undo step is left
// behind.
bool SchedulePage::Perform(workflow::ScheduleOperation operation, const QString& what,
                           QWidget* boxParent) {
    if (operation.Empty()) return false;
    ran_ = false;
    undo_->push(new ScheduleCommand(*this, std::move(operation), what, boxParent));
    return ran_;
}

void SchedulePage::Undo() {
    if (!undo_->canUndo()) return;
    // Taken before undoing, because afterwards undoText names the step below.
    const QString text = undo_->undoText();
    failed_ = false;
    // A failed undo is redone in replay so the stack's index matches the file again, and no
    // "undone" message is sent.
    undo_->undo();
    if (std::exchange(failed_, false)) {
        replaying_ = true;
        undo_->redo();
        replaying_ = false;
        return;
    }
    // Sent only after a successful undo, with the step's text for the window to show.
    emit undone(QStringLiteral("Отменено: %1").arg(text));
}

void SchedulePage::Redo() {
    if (!undo_->canRedo()) return;
    const QString text = undo_->redoText();
    failed_ = false;
    // Mirrors Undo: a failed redo is undone in replay, and no message is sent.
    undo_->redo();
    if (std::exchange(failed_, false)) {
        replaying_ = true;
        undo_->undo();
        replaying_ = false;
        return;
    }
    emit undone(QStringLiteral("Повторено: %1").arg(text));
}

// Ids are taken before the change, since deleting shifts the rows.
void SchedulePage::DeleteSelected() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    std::vector<workflow::RowId> ids;
    for (int row : rows)
        ids.push_back(model_.IdAt(row));
    const QString what = rows.size() == 1 ? QStringLiteral("удаление строки")
                                          : QStringLiteral("удаление строк (%1)").arg(rows.size());
    // The caption counts the rows, so the undo tooltip reads, for example, "удаление строк (3)".
    if (!Perform(workflow::DeleteRows(std::move(ids)), what)) return;
    // The selection moves to the first deleted position, capped at the last row. Deleting rows 3
    // and 4 of five leaves three rows, so row min(3, 2) = 2 is selected.
    if (model_.rowCount() > 0) SelectRow(std::min(rows.front(), model_.rowCount() - 1));
}

// Works only with exactly one row selected; direction is -1 for up and +1 for down.
void SchedulePage::MoveSelected(int direction) {
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 1) return;
    // Moving is about the user's order, which the number column shows.
    table_->sortByColumn(ScheduleModel::Number, Qt::AscendingOrder);
    // The id is taken after re-sorting, though the model row it comes from does not depend on the
    // sort.
    const workflow::RowId id = model_.IdAt(rows.front());
    Perform(workflow::MoveRowBy(id, direction), QStringLiteral("перемещение строки"));
    // The row is found again by id wherever it went, so it stays selected even if the move was
    // refused.
    if (const int row = model_.RowOf(id); row >= 0) SelectRow(row);
}

void SchedulePage::ClearAll() {
    // An empty schedule neither asks nor pushes an undo step.
    if (model_.rowCount() == 0) return;
    if (!AskYesNo(this,
                  QStringLiteral("Удалить все строки ведомости (%1)? Их можно вернуть командой "
                                 "«Отменить» (Ctrl+Z).")
                      .arg(model_.rowCount()),
                  Caption))
        return;
    // The whole clear is one operation, so a single undo brings every row back.
    Perform(workflow::ClearAllRows(), QStringLiteral("очистка ведомости"));
}

// Empty for the program's own working file and for a schedule kept only in memory; callers then
// show a generic label and suggest a default name.
QString SchedulePage::ShownFileName() const {
    return model_.Path() == schedule::DefaultSchedulePath() || model_.Path().isEmpty()
               ? QString()
               : QFileInfo(model_.Path()).fileName();
}

void SchedulePage::ShowFileName() {
    const QString name = ShownFileName();
    fileName_->setText(name.isEmpty() ? QStringLiteral("Ведомость — рабочий файл программы")
                                      : QStringLiteral("Ведомость — %1").arg(name));
    // The full native path goes in the tooltip, even when the label shows the generic text.
    fileName_->setToolTip(QDir::toNativeSeparators(model_.Path()));
    // Listeners get the same name as the label, empty for the program's file.
    emit fileShown(name);
}

void SchedulePage::WorkIn(const QString& path) {
    // Compares by QFileInfo, so two spellings of the program's default path count as one file,
    // which the program owns.
    const bool own = QFileInfo(path) == QFileInfo(schedule::DefaultSchedulePath());
    const QString problem =
        model_.SwitchTo(path, own ? schedule::FileOwner::Program : schedule::FileOwner::User);
    // Undo is for the file it was done in.
    undo_->clear();
    toldError_.clear();
    // Only user files enter the recent list; the program's own file is never offered there.
    if (!own)
        files::ChangeSettings(
            [&](files::ProgramSettings& settings) { files::AddRecentSchedule(settings, path); });
    // The switch's problem is shown after the settings are updated.
    if (!problem.isEmpty()) ShowMessageBox(this, problem, Caption);
}

void SchedulePage::New() {
    const QString path =
        askPath(QStringLiteral("Создать ведомость"), QStringLiteral("Ведомость (*.json)"),
                QStringLiteral("Ведомость.json"), true, nullptr);
    if (path.isEmpty()) return;
    // Writes an empty schedule first; if that fails, the page stays on its current file.
    if (const QString error = schedule::SaveSchedule(path, {}); !error.isEmpty()) {
        ShowMessageBox(this, error, Caption);
        return;
    }
    WorkIn(path);
}

void SchedulePage::Open() {
    const QString path = askPath(QStringLiteral("Открыть ведомость"),
                                 QStringLiteral("Ведомость (*.json)"), QString(), false, nullptr);
    if (!path.isEmpty()) OpenFile(path);
}

void SchedulePage::OpenFile(const QString& path) {
    // Read first: a file that cannot be opened changes nothing, the file shown stays.
    const schedule::LoadResult loaded = schedule::LoadSchedule(path);
    if (!loaded.error.isEmpty()) {
        ShowMessageBox(this, loaded.error, Caption);
        // A file that no longer exists is dropped from the recent list, matched by its absolute
        // path.
        if (loaded.missing)
            files::ChangeSettings([&](files::ProgramSettings& settings) {
                settings.recentSchedules.removeAll(QFileInfo(path).absoluteFilePath());
            });
        return;
    }
    WorkIn(path);
}

void SchedulePage::SaveAs() {
    // The suggestion is the current file's name, or the default name when the program's file is
    // shown.
    const QString shown = ShownFileName();
    const QString path =
        askPath(QStringLiteral("Сохранить ведомость как"), QStringLiteral("Ведомость (*.json)"),
                shown.isEmpty() ? QStringLiteral("Ведомость.json") : shown, true, nullptr);
    if (path.isEmpty()) return;
    // Writes the rows as the page shows them; the previous file is left as it was, and work
    // continues in the new one.
    if (const QString error = schedule::SaveSchedule(path, model_.Rows()); !error.isEmpty()) {
        ShowMessageBox(this, error, Caption);
        return;
    }
    WorkIn(path);
}

void SchedulePage::FillRecent() {
    recent_->clear();
    const QStringList recent = files::ReadSettings().recentSchedules;
    // An empty list shows a disabled placeholder entry instead of an empty menu.
    if (recent.isEmpty()) recent_->addAction(QStringLiteral("(список пуст)"))->setEnabled(false);
    for (const QString& path : recent) {
        const QFileInfo info(path);
        // Each entry shows the file name and its folder; the full path is kept in the tooltip and
        // opened on click.
        QAction* open = recent_->addAction(
            QStringLiteral("%1   (%2)")
                .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath())),
            this, [this, path] { OpenFile(path); });
        open->setToolTip(QDir::toNativeSeparators(path));
    }
}

void SchedulePage::Print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(reports::SchedulePageLayout());
    // Named before the dialog, which offers the name for printing to a file.
    printer.setDocName(reports::ScheduleTitle(QDate::currentDate()));
    QPrintDialog dialog(&printer, this);
    // A cancelled print dialog leaves nothing printed.
    if (dialog.exec() != QDialog::Accepted) return;
    // Hundreds of rows take a second or more to lay out.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    reports::PrintSchedule(printer, model_.Rows(), QDate::currentDate());
    QGuiApplication::restoreOverrideCursor();
}

void SchedulePage::SavePdf() {
    // One date for both the suggested file name and the PDF's content, so they agree across
    // midnight.
    const QDate today = QDate::currentDate();
    const QString path =
        askPath(QStringLiteral("Сохранить ведомость в PDF"), QStringLiteral("PDF (*.pdf)"),
                reports::ScheduleTitle(today) + QStringLiteral(".pdf"), true, nullptr);
    if (path.isEmpty()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString reason = reports::WriteSchedulePdf(path, model_.Rows(), today);
    QGuiApplication::restoreOverrideCursor();
    // The reason is added after the path inside the message.
    if (!reason.isEmpty())
        ShowMessageBox(this,
                       QStringLiteral("Не удалось записать ведомость в PDF «%1». %2.")
                           .arg(QDir::toNativeSeparators(path), reason),
                       Caption);
}

void SchedulePage::ExportCsv() {
    // UTF-8 with its mark, which Excel opens by a double click, unless the user asks for
    // the code page older programs read.
    const QString utf8 = QStringLiteral("CSV в UTF-8, открывается в Excel двойным щелчком (*.csv)");
    const QString windows1251 = QStringLiteral("CSV в Windows-1251, для старых программ (*.csv)");
    // Starts as the UTF-8 filter, so any answer other than the Windows-1251 filter writes UTF-8
    // with a BOM.
    QString chosen = utf8;
    const QString path = askPath(QStringLiteral("Экспорт ведомости в CSV"),
                                 utf8 + QStringLiteral(";;") + windows1251,
                                 QStringLiteral("Ведомость.csv"), true, &chosen);
    if (path.isEmpty()) return;
    // Compared against the exact filter text the dialog returned in `chosen`.
    const workflow::CsvEncoding encoding = chosen == windows1251
                                               ? workflow::CsvEncoding::Windows1251
                                               : workflow::CsvEncoding::Utf8WithBom;
    const QString error = schedule::WriteScheduleCsv(path, model_.Rows(), encoding);
    if (!error.isEmpty()) ShowMessageBox(this, error, Caption);
}

void SchedulePage::ImportCsv() {
    const QString path =
        askPath(QStringLiteral("Импорт таблицы расчётов"),
                QStringLiteral("CSV (*.csv *.txt);;Все файлы (*)"), QString(), false, nullptr);
    if (!path.isEmpty()) ImportFile(path);
}

// The worker thread writes into these locals by reference, so the function waits for the thread
// before any of them leaves scope. The progress values pass between the threads as atomics.
void SchedulePage::ImportFile(const QString& path) {
    // The file is read, split and calculated in a worker, so that the window stays
    // responsive; the bar shows reading (the first tenth) and calculating.
    constexpr int ReadingShare = 100;
    std::atomic<int> permille{0};
    std::atomic<std::size_t> linesDone{0}, linesTotal{0};
    std::atomic<bool> cancel{false};
    const QDateTime now = QDateTime::currentDateTime();
    // Taken from the settings on the GUI thread before the worker starts.
    const std::string separator(DecimalSeparator());
    workflow::ImportResult result;
    QThread* worker = QThread::create([&] {
        result = schedule::ImportCsvFile(
            path, now, separator,
            [&](std::size_t done, std::size_t total) {
                linesDone = done;
                linesTotal = total;
                // For example, 50 of 200 lines gives 100 + 50 * 900 / 200 = 325. A total of zero
                // keeps the bar at 100.
                permille =
                    ReadingShare + int(total == 0 ? 0 : done * (1000 - ReadingShare) / total);
                // Both callbacks return false once Cancel has been seen, so the import stops.
                return !cancel;
            },
            [&](qint64 read, qint64 size) {
                // For example, 512 KiB read of 2 MiB gives 512 * 100 / 2048 = 25. An empty or
                // unknown size shows 0.
                permille = int(size <= 0 ? 0 : read * ReadingShare / size);
                return !cancel;
            });
    });

    QProgressDialog progress(QStringLiteral("Чтение файла..."), QStringLiteral("Отмена"), 0, 1000,
                             this);
    progress.setWindowTitle(Caption);
    progress.setWindowModality(Qt::WindowModal);
    // Small files finish before 300 ms and show no bar at all.
    progress.setMinimumDuration(300);
    progress.setMinimumWidth(360);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // The window waits for the import: a large file's bar comes at once, so that nothing is
    // clicked meanwhile.
    if (QFileInfo(path).size() > (qint64(1) << 20)) progress.show();
    QEventLoop waiting;
    QTimer tick;
    // Every 50 ms on the GUI thread: copies Cancel into the atomic flag, shows the line count once
    // it is known, and keeps the value below the 1000 maximum.
    connect(&tick, &QTimer::timeout, &progress, [&] {
        if (progress.wasCanceled()) cancel = true;
        const std::size_t total = linesTotal;
        if (total > 0)
            progress.setLabelText(
                QStringLiteral("Расчёт строк таблицы: %1 из %2").arg(linesDone.load()).arg(total));
        progress.setValue(std::min(permille.load(), 999));
    });
    // The local loop keeps the window painting and the timer running until the thread finishes;
    // wait then makes sure it is done before it is deleted.
    connect(worker, &QThread::finished, &waiting, &QEventLoop::quit);
    tick.start(50);
    worker->start();
    waiting.exec();
    worker->wait();
    delete worker;
    tick.stop();
    // Stopped and closed before any message box opens, so no bar is left behind a box.
    progress.reset();
    progress.close();

    // A cancelled import adds nothing and says nothing.
    if (result.cancelled) return;
    const QString name = QFileInfo(path).fileName();
    // A problem with the whole file stops the import before any row is added.
    if (!result.fileProblem.empty()) {
        ShowMessageBox(
            this,
            QStringLiteral("Файл «%1» не импортирован. %2").arg(name, Text(result.fileProblem)),
            Caption);
        return;
    }
    QString summary = QStringLiteral("Импорт из файла «%1»: %2.")
                          .arg(name, Text(workflow::ImportSummary(result)));
    // At most 15 unread lines are listed, so the box fits on the screen.
    if (!result.unread.empty())
        summary += QStringLiteral("\n\nНе прочитаны и не добавлены:\n") +
                   Text(workflow::UnreadLines(result, ShownUnreadLines));
    // Thousands of rows take a moment to show and to save.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Every imported row goes in one operation, so a single undo takes the whole import back.
    Perform(workflow::AddRows(std::move(result.rows)), QStringLiteral("импорт из «%1»").arg(name));
    QGuiApplication::restoreOverrideCursor();
    // The summary appears after the rows are added; trimmed drops surrounding whitespace from the
    // summary text.
    ShowMessageBox(this, summary.trimmed(), Caption);
}

// Saves a CSV template for import to the chosen path and shows any error in a box.
void SchedulePage::SaveImportTemplate() {
    const QString path =
        askPath(QStringLiteral("Сохранить шаблон для импорта"), QStringLiteral("CSV (*.csv)"),
                QStringLiteral("Шаблон для импорта.csv"), true, nullptr);
    if (path.isEmpty()) return;
    const QString error = schedule::WriteImportTemplate(path);
    if (!error.isEmpty()) ShowMessageBox(this, error, Caption);
}
