/*
 * Presents the rows of a schedule file as a Qt table model and keeps them in step with the file.
 * The store reads and writes the file. A file-system watcher and a short single-shot timer re-read
 * it after outside changes, retrying later while the file is busy. Every read and every applied
 * operation passes the store's rows to Show. Show turns the difference from the shown rows into
 * removals, inserts, moves and row updates, so views keep their selection and an open editor. Only
 * the tag column is editable, and an edit is only reported through tagEdited.
 */
#include "ScheduleModel.h"

#include "Colors.h"
#include "ScheduleColumns.h"
#include "Utf8Text.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <unordered_set>

namespace {

using workflow::PageColumns;

// Returns the heading's position among the page columns, or -1 when no column has that heading.
int PageColumn(std::string_view heading) {
    const auto& columns = PageColumns();
    const auto found = std::ranges::find(columns, heading, &workflow::ViewColumn::heading);
    return found == columns.end() ? -1 : int(found - columns.begin());
}

} // namespace

// These indices are looked up once, by heading. A heading that is missing gives -1.
const int ScheduleModel::Number = PageColumn(workflow::NumberHeading);
const int ScheduleModel::Tag = PageColumn(workflow::TagHeading);
const int ScheduleModel::Object = PageColumn("Объект");
const int ScheduleModel::Inputs = PageColumn("Исходные данные");
const int ScheduleModel::Accepted = PageColumn("Толщина принятая, мм");
const int ScheduleModel::Check = PageColumn("Проверка");
const int ScheduleModel::Columns = int(PageColumns().size());

// Any watcher event restarts the timer, so a burst of events ends in a single Refresh, and a
// problem found there is reported through fileProblem.
ScheduleModel::ScheduleModel(const QString& path, QObject* parent)
    : QAbstractTableModel(parent)
    , store_(path) {
    // Events come in bursts (a save is a new file, a rename and a lock); one look after
    // them is enough.
    refresh_.setSingleShot(true);
    refresh_.setInterval(100);
    connect(&refresh_, &QTimer::timeout, this, [this] {
        const QString problem = Refresh();
        if (!problem.isEmpty()) emit fileProblem(problem);
    });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { refresh_.start(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { refresh_.start(); });
    Watch();
}

// A save replaces the file, which ends the watch on the old one: the folder is watched
// too, and the file again whenever it is there.
void ScheduleModel::Watch() {
    // QDir::mkpath creates the folder if it is missing so that it can be watched. The file is
    // watched only while it exists. A save that replaced it is picked up through the folder and
    // re-added here.
    const QString& path = store_.Path();
    if (path.isEmpty()) return;
    const QString folder = QFileInfo(path).absolutePath();
    if (!watcher_.directories().contains(folder) && QDir().mkpath(folder)) watcher_.addPath(folder);
    if (!watcher_.files().contains(path) && QFileInfo::exists(path)) watcher_.addPath(path);
}

// Out-of-range rows give NoRowId rather than failing.
workflow::RowId ScheduleModel::IdAt(int row) const {
    return row >= 0 && row < rowCount() ? rows_[std::size_t(row)].id : workflow::NoRowId;
}

// Returns -1 when no shown row has that id.
int ScheduleModel::RowOf(workflow::RowId id) const {
    const auto at = std::ranges::find(rows_, id, &workflow::ScheduleRow::id);
    return at == rows_.end() ? -1 : int(at - rows_.begin());
}

// The outcome is repackaged from the store's, moving its undo operation and error text out.
ScheduleModel::Outcome ScheduleModel::Apply(const workflow::ScheduleOperation& operation) {
    schedule::ScheduleStore::Outcome done = store_.Apply(operation);
    // Even a change refused may have read what other windows wrote.
    Show(store_.Current().Rows());
    Watch();
    return {done.applied, std::move(done.undo), std::move(done.error)};
}

// The store's read waits up to 200 ms for the file. When it is busy, the timer is restarted with a
// 500 ms interval and nothing is reported yet.
QString ScheduleModel::Refresh() {
    const schedule::ScheduleStore::Reread reread = store_.Refresh(std::chrono::milliseconds(200));
    if (reread.busy) {
        refresh_.start(500);
        return {};
    }
    if (reread.changed) Show(store_.Current().Rows());
    Watch();
    return reread.error;
}

// All old paths are dropped first, so that events from the previous file cannot refresh the new
// store. Refresh then watches the new path. fileSwitched is emitted even when the read reports a
// problem.
QString ScheduleModel::SwitchTo(const QString& path, schedule::FileOwner owner) {
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty()) watcher_.removePaths(watched);
    store_ = schedule::ScheduleStore(path, owner);
    const QString problem = Refresh();
    emit fileSwitched();
    return problem;
}

// Example: shown A B C, target C A D. B is removed, giving A C. At 0, C is moved up to give C A.
// At 1, A matches. At 2, D is inserted, giving C A D.
void ScheduleModel::Show(const std::vector<workflow::ScheduleRow>& target) {
    if (rows_ == target) return;
    using workflow::RowId;
    const auto reset = [&] {
        beginResetModel();
        rows_ = target;
        endResetModel();
    };
    // Past this many moves a reset is quicker; the page keeps the selection over it.
    constexpr int MostMoves = 64;

    std::unordered_set<RowId> wanted;
    wanted.reserve(target.size());
    for (const workflow::ScheduleRow& row : target)
        wanted.insert(row.id);
    bool structure = false;
    // Runs of rows that are not wanted are removed from the end backwards, each run in one signal,
    // so earlier indices stay valid.
    for (int last = rowCount() - 1; last >= 0;) {
        if (wanted.contains(rows_[std::size_t(last)].id)) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !wanted.contains(rows_[std::size_t(first) - 1].id))
            --first;
        beginRemoveRows({}, first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
        structure = true;
        last = first - 1;
    }

    std::unordered_set<RowId> shownIds;
    shownIds.reserve(rows_.size());
    for (const workflow::ScheduleRow& row : rows_)
        shownIds.insert(row.id);
    std::vector<int> changed;
    int moves = 0;
    for (std::size_t i = 0; i < target.size(); ++i) {
        const RowId id = target[i].id;
        // Positions before i already match the target. So a mismatch is either a target id not yet
        // shown or a shown row further down.
        if (i >= rows_.size() || rows_[i].id != id) {
            // The whole run of consecutive unshown target rows is inserted at once, and i skips
            // past it.
            if (!shownIds.contains(id)) {
                std::size_t end = i;
                while (end < target.size() && !shownIds.contains(target[end].id))
                    ++end;
                beginInsertRows({}, int(i), int(end) - 1);
                rows_.insert(rows_.begin() + std::ptrdiff_t(i), target.begin() + std::ptrdiff_t(i),
                             target.begin() + std::ptrdiff_t(end));
                endInsertRows();
                structure = true;
                i = end - 1;
                continue;
            }
            // A reset replaces all rows in one step and ends the walk.
            if (++moves > MostMoves) return reset();
            // The row is looked for only after i, because every row before i is already placed.
            const auto from = std::find_if(rows_.begin() + std::ptrdiff_t(i) + 1, rows_.end(),
                                           [&](const auto& row) { return row.id == id; });
            const int at = int(from - rows_.begin());
            beginMoveRows({}, at, at, {}, int(i));
            workflow::ScheduleRow moved = std::move(*from);
            rows_.erase(from);
            rows_.insert(rows_.begin() + std::ptrdiff_t(i), std::move(moved));
            endMoveRows();
            structure = true;
        }
        // Rows whose id matches but whose contents differ are copied over and collected. Their
        // dataChanged is sent after the walk, once the row positions are final.
        if (!(rows_[i] == target[i])) {
            rows_[i] = target[i];
            changed.push_back(int(i));
        }
    }
    // Whole rows, never the one cell being edited, whose typed text would be replaced.
    for (int row : changed)
        emit dataChanged(index(row, 0), index(row, Columns - 1));
    // The number column shows each row's position, so any insert, removal or move refreshes it for
    // every row.
    if (structure && rowCount() > 0)
        emit dataChanged(index(0, Number), index(rowCount() - 1, Number));
}

int ScheduleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ScheduleModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

// Row numbers are 1-based. The cell text is taken from the page column definition, in the
// requested text form.
QVariant ScheduleModel::shown(const workflow::ScheduleRow& row, int number, int column,
                              workflow::CellTexts texts) const {
    if (column < 0 || column >= Columns) return {};
    const std::string separator = DecimalSeparator();
    const workflow::RowAt at{row, std::size_t(number), separator};
    return Text(workflow::CellText(PageColumns()[std::size_t(column)], at, texts));
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= Columns) return {};
    const workflow::ScheduleRow& row = rows_[std::size_t(index.row())];
    const int column = index.column();
    const workflow::ViewColumn& shownColumn = PageColumns()[std::size_t(column)];
    switch (role) {
    case Qt::DisplayRole:
        return shown(row, index.row() + 1, column, workflow::CellTexts::View);
    case Qt::ToolTipRole:
        return shown(row, index.row() + 1, column, workflow::CellTexts::Full);
    case Qt::EditRole:
        return column == Tag ? QVariant(Text(row.tag)) : QVariant();
    // Sorting uses the cell's numeric order when CellOrder gives one, and the displayed text
    // otherwise.
    case SortRole:
        if (const auto order =
                workflow::CellOrder(shownColumn, {row, std::size_t(index.row()) + 1, {}}))
            return *order;
        return shown(row, index.row() + 1, column, workflow::CellTexts::View);
    case Qt::ForegroundRole:
        if (workflow::CellAccented(shownColumn, row)) return QColor(Colors::Accent);
        return {};
    case Qt::TextAlignmentRole:
        // Alignment follows whether the column's first part is a figure.
        if (shownColumn.parts.front()->figure) return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= Columns) return {};
    // A heading of three words or more takes two lines, leaving the row's figures the width.
    QString heading = Text(PageColumns()[std::size_t(section)].heading);
    // Only the first space becomes a line break. With two or more spaces, a heading "a b c"
    // becomes "a", then "b c" on the next line.
    if (heading.count(u' ') >= 2) heading[heading.indexOf(u' ')] = u'\n';
    return heading;
}

Qt::ItemFlags ScheduleModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == Tag) flags |= Qt::ItemIsEditable;
    return flags;
}

// The trimmed tag is compared with the stored one, and an unchanged tag returns false. A changed
// one is only reported through tagEdited. rows_ stays as it is, so the cell shows the old tag
// until Show receives new rows.
bool ScheduleModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != Tag) return false;
    const QString tag = value.toString().trimmed();
    const workflow::ScheduleRow& row = rows_[std::size_t(index.row())];
    if (tag.toStdString() == row.tag) return false;
    emit tagEdited(quint64(row.id), tag);
    return true;
}
