/*
 * Builds the thickness analysis for three outputs: the chart's data, a printed A4 page, and a
 * dialog with a table and a chart side by side. MakeAnalysisChartData turns a ThicknessAnalysis
 * into axes, curve, requirement line and marks, and both PaintAnalysisPage and the AnalysisPanel
 * constructor use it. The chart itself comes from the plugin that AnalysisChartPlugin loads once.
 * Where it is null, a boxed note stands in its place. The dialog keeps its own copy of the
 * analysis, so a table row index is also an index into analysis_.rows. Its buttons report the
 * chosen row's thickness through signals.
 */
#include "AnalysisPanel.h"

#include "Colors.h"
#include "Plugins.h"
#include "ScreenRoom.h"
#include "Utf8Text.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The chart's width beside the whole table, and the least it is given on any screen.
constexpr int ChartPreferredWidth = 520;
constexpr QSize ChartLeast{420, 300};

// A column's caption is its workflow heading, converted to QString.
QString Caption(const workflow::AnalysisColumn& column) {
    return Text(workflow::ColumnHeading(column));
}

} // namespace

const QString AnalysisChartMissingNote =
    QStringLiteral("Модуль диаграмм не установлен: диаграмма не показана.");

// The analysis must have at least one row, because front() and back() are read without a check.
// Only the first of each row's figures is plotted.
AnalysisChartData MakeAnalysisChartData(const workflow::ThicknessAnalysis& a) {
    AnalysisChartData data;
    data.title = Text(a.mainFigure.name) + QStringLiteral(" в зависимости от толщины");
    data.figureName = Caption(a.mainFigure);
    const double required = a.required.value;
    const double first = a.rows.front().mm, last = a.rows.back().mm;
    const auto figure = [](const workflow::AnalysisRow& row) { return row.figures.front(); };

    // The y axis is linear and held about the requirement, not logarithmic: temperatures go
    // below zero, and a log scale still leaves a flat surface's crossing in the bottom tenth.
    // An even curve (the hours to freezing) is shown whole, its bare point too. One steep at
    // its thin rows (a loss, a surface temperature) would squash the crossing to an edge:
    // where the rows about the crossing take less than a third as much of the height as of
    // the width, the thin side is cut at twice their band, the bare point noted, not drawn.
    double low = required, high = required, nearLow = required, nearHigh = required;
    // The band about the crossing starts one product step below the smaller of the accepted
    // thickness and the meeting thickness (the accepted one when there is no meeting one). Rows at
    // or above that thickness count toward it.
    const double nearFrom =
        std::min(a.acceptedMm, a.meetingMm.value_or(a.acceptedMm)) - workflow::ProductStepMm;
    // Non-finite figures are left out of every range. All four bounds start at the requirement, so
    // the requirement line always lies inside both the whole range and the band.
    for (const workflow::AnalysisRow& row : a.rows) {
        const double y = figure(row);
        if (!std::isfinite(y)) continue;
        low = std::min(low, y);
        high = std::max(high, y);
        if (row.mm < nearFrom) continue;
        nearLow = std::min(nearLow, y);
        nearHigh = std::max(nearHigh, y);
    }
    // Worked example: the figures span 0 to 200, the band is 10 high, and it covers 60 of a 100 mm
    // width. Then 10/200 = 0.05 < 0.6/3 = 0.2, so the thin side is cut. If that side is above,
    // high becomes nearHigh + 20.
    const double band = nearHigh - nearLow;
    const double bandWidth = last - std::max(nearFrom, first);
    // The first row's figure decides which side is thin: above the requirement means the top of
    // the axis is cut, otherwise the bottom.
    const bool thinAbove = figure(a.rows.front()) > required;
    if (high > low && last > first && band / (high - low) < bandWidth / (last - first) / 3) {
        if (thinAbove)
            high = nearHigh + 2 * band;
        else
            low = nearLow - 2 * band;
    }
    const std::string separator = DecimalSeparator();
    for (const workflow::AnalysisRow& row : a.rows) {
        const double y = figure(row);
        if (!std::isfinite(y)) continue;
        // Only a 0 mm row that falls outside the cut range is left off the curve and put into the
        // note, along with the side of the scale it lies beyond. Every other finite row is drawn.
        if (row.mm == 0 && (y > high || y < low)) {
            data.note = QStringLiteral("Без изоляции (0 мм): %1 %2 — %3 шкалы")
                            .arg(Text(workflow::AnalysisValue(y, a.mainFigure, separator)),
                                 Text(a.mainFigure.unit),
                                 y > high ? QStringLiteral("выше") : QStringLiteral("ниже"));
            continue;
        }
        data.figure.append(QPointF(row.mm, y));
    }
    data.requirementName =
        QStringLiteral("%1 %2 %3")
            .arg(Text(a.required.symbol), Text(workflow::FigureValue(a.required, separator)),
                 Text(a.required.unit));
    data.requirementColour = QColor(Colors::Accent);
    // The requirement is a horizontal segment over the rows' own span, from the first to the last
    // thickness.
    data.requirement = {QPointF(first, required), QPointF(last, required)};
    // The mark is appended even when no row has that thickness or its figure is not finite. It
    // then has no points, but its name still reaches the chart.
    const auto mark = [&](const QString& name, bool square, int size, QColor colour, int32_t mm) {
        AnalysisChartData::Mark m{name, square, size, colour, {}};
        const auto row = std::find_if(a.rows.begin(), a.rows.end(),
                                      [mm](const workflow::AnalysisRow& r) { return r.mm == mm; });
        if (row != a.rows.end() && std::isfinite(figure(*row)))
            m.points.append(QPointF(mm, figure(*row)));
        data.marks.append(m);
    };
    // The accepted thickness is mostly the first that meets the norm: its circle is drawn
    // first and larger, so that the square drawn over it leaves a ring.
    mark(QStringLiteral("принята %1 мм").arg(a.acceptedMm), false, 17, QColor(0, 90, 180),
         a.acceptedMm);
    if (a.meetingMm)
        mark(QStringLiteral("обеспечено с %1 мм").arg(*a.meetingMm), true, 9, QColor(0, 140, 60),
             *a.meetingMm);

    data.xTitle = QStringLiteral("Толщина изоляции, мм");
    data.xLow = first;
    // With a single row, last equals first, so the axis is widened by one product step to keep the
    // span non-zero.
    data.xHigh = std::max(last, first + workflow::ProductStepMm);
    // A tick at each product thickness, or at every second or fifth where they are many.
    for (const int steps : {1, 2, 5}) {
        data.xTickInterval = steps * workflow::ProductStepMm;
        if (data.xHigh - data.xLow <= 10 * data.xTickInterval) break;
    }
    data.yTitle =
        Text(workflow::FigureLabel({a.mainFigure.symbol, a.mainFigure.name, a.mainFigure.unit}));
    // The margin is 5% of the range, at least 0.5. For figures from 0.2 to 4: margin 0.5, yLow =
    // max(-0.3, 0) = 0, yHigh = 4.5.
    const double margin = std::max((high - low) * 0.05, 0.5);
    // Hours or a loss below zero mean nothing: an axis of figures none below it stops there.
    data.yLow = low >= 0 ? std::max(low - margin, 0.0) : low - margin;
    data.yHigh = high + margin;
    return data;
}

// The function-local static is initialised once, on the first call, so a failed load or a failed
// cast stays null for the rest of the run.
AnalysisChart* AnalysisChartPlugin() {
    static AnalysisChart* const chart = qobject_cast<AnalysisChart*>(
        LoadPlugin(PluginFolders(), QStringLiteral("izolcalc_analysischart")));
    return chart;
}

// Draws from top to bottom: title, subject, requirement note, table, chart. Each block's y comes
// from the height the previous one took.
void PaintAnalysisPage(QPainter& painter, const workflow::ThicknessAnalysis& a,
                       const QString& kindCaption, const QString& subject, AnalysisChart* chart) {
    // A4 in 1/96 inch, within margins that printers print.
    const QRectF sheet(57, 57, 794 - 2 * 57, 1123 - 2 * 57);
    // The font and pen changes below are undone by the restore at the end, so the caller's painter
    // state is kept.
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    // A text wrapped to the width given, from y down; returns how tall it stood.
    const auto wrapped = [&painter](const QRectF& box, int flags, const QString& text) {
        QRectF stood;
        painter.drawText(box, flags | Qt::TextWordWrap | Qt::TextDontClip, text, &stood);
        return stood.height();
    };
    double y = sheet.top();
    y += wrapped(QRectF(sheet.left(), y, sheet.width(), 0), Qt::AlignLeft,
                 Text(workflow::AnalysisTitle) + QStringLiteral(" — ") + kindCaption) +
         4;
    font.setPixelSize(13);
    painter.setFont(font);
    y += wrapped(QRectF(sheet.left(), y, sheet.width(), 0), Qt::AlignLeft, subject) + 8;
    font.setPixelSize(11);
    font.setBold(false);
    painter.setFont(font);
    // The two arg() calls are chained so that the thickness fills %4 after the first three markers
    // are filled.
    QString note =
        QStringLiteral("Требование: %1 %2 %3. Принята толщина %4 мм")
            .arg(Text(a.required.name), Text(workflow::FigureValue(a.required, DecimalSeparator())),
                 Text(a.required.unit))
            .arg(a.acceptedMm);
    if (a.meetingMm) note += QStringLiteral("; требование выполняется с %1 мм").arg(*a.meetingMm);
    if (a.yearlyHours)
        note += QStringLiteral("; потери за год — при %1 ч работы в году").arg(*a.yearlyHours);
    y += wrapped(QRectF(sheet.left(), y, sheet.width(), 0), Qt::AlignLeft, note + '.') + 10;

    // The table: the thickness, the figures, the verdict and the marks.
    QStringList headings{Text(workflow::ThicknessColumn)};
    for (const workflow::AnalysisColumn& column : a.columns)
        headings << Caption(column);
    headings << QStringLiteral("Вывод") << QStringLiteral("Отметка");
    // The figures share what the thickness, the verdict and room for the marks leave.
    const double figureWidth =
        std::clamp((sheet.width() - 60 - 120 - 150) / double(a.columns.size()), 62.0, 110.0);
    std::vector<double> widths{60};
    for (std::size_t c = 0; c < a.columns.size(); ++c)
        widths.push_back(figureWidth);
    widths.push_back(120);
    double used = 0;
    for (double w : widths)
        used += w;
    // The marks column takes whatever is left. With four figures: 680 − (60 + 350 + 120) = 150.
    widths.push_back(sheet.width() - used);
    const double headingHeight = 44, rowHeight = 17;
    // A row is as tall as its most wrapped cell needs, so that no text leaves its cell.
    const auto cells = [&](const QStringList& texts, double top, double least, bool bold) {
        QFont cellFont = font;
        cellFont.setBold(bold);
        painter.setFont(cellFont);
        const QFontMetricsF metrics(cellFont, painter.device());
        double height = least;
        for (int c = 0; c < int(texts.size()); ++c) {
            // The text is measured in a near-unbounded height so that its width alone decides the
            // wrapping. The 6 is the 3 of padding on each side of the drawn cell.
            const QRectF room(0, 0, widths[std::size_t(c)] - 6, 1e6);
            height = std::max(height,
                              metrics.boundingRect(room, Qt::TextWordWrap, texts[c]).height() + 2);
        }
        double x = sheet.left();
        for (int c = 0; c < int(texts.size()); ++c) {
            const QRectF cell(x, top, widths[std::size_t(c)], height);
            painter.drawRect(cell);
            // Only the figure columns are right-aligned: not the thickness (column 0), and not the
            // verdict and marks (the last two).
            const bool number = c > 0 && c + 2 < int(texts.size());
            painter.drawText(cell.adjusted(3, 1, -3, -1),
                             (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter |
                                 Qt::TextWordWrap | Qt::TextDontClip,
                             texts[c]);
            x += widths[std::size_t(c)];
        }
        return height;
    };
    painter.setPen(QPen(Qt::black, 0.5));
    y += cells(headings, y, headingHeight, true);
    const std::string separator = DecimalSeparator();
    for (const workflow::AnalysisRow& row : a.rows) {
        QStringList texts{QString::number(row.mm)};
        for (std::size_t c = 0; c < a.columns.size(); ++c)
            texts << Text(workflow::AnalysisCell(a, row, c, separator));
        texts << Text(workflow::ShortVerdict(row.state)) << Text(workflow::RowMarks(row));
        // The accepted row is printed in bold, as the headings are.
        y += cells(texts, y, rowHeight, row.accepted);
    }
    y += 16;

    // The chart below, as the panel draws it.
    const QRectF chartRect(sheet.left(), y, sheet.width(),
                           std::min(sheet.bottom() - y, sheet.width() * 0.62));
    if (chart) {
        chart->Paint(painter, chartRect, MakeAnalysisChartData(a));
    } else {
        painter.drawRect(chartRect);
        painter.drawText(chartRect.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                         AnalysisChartMissingNote);
    }
    painter.restore();
}

// Fills the table, then sets up the chart or its note, the buttons and their signals, the first
// selection, and the layout and first size. The layout is sized last because it measures the
// already-filled table header.
AnalysisPanel::AnalysisPanel(workflow::ThicknessAnalysis analysis, const QString& kindCaption,
                             QString subject, QWidget* parent, AnalysisChart* chart)
    : QDialog(parent)
    , analysis_(std::move(analysis))
    , subject_(std::move(subject)) {
    setObjectName(QStringLiteral("AnalysisPanel"));
    setWindowTitle(Text(workflow::AnalysisTitle) + QStringLiteral(" — ") + kindCaption);
    Subject = new QLabel(subject_, this);
    Subject->setObjectName(QStringLiteral("AnalysisSubject"));
    QFont heading = Subject->font();
    heading.setBold(true);
    Subject->setFont(heading);

    Table = new QTableWidget(this);
    Table->setObjectName(QStringLiteral("AnalysisTable"));
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->verticalHeader()->hide();
    FillTable();

    if (chart) {
        ChartView = chart->CreateView(MakeAnalysisChartData(analysis_), this);
    } else {
        auto* note = new QLabel(AnalysisChartMissingNote, this);
        note->setFrameShape(QFrame::Box);
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        note->setMargin(12);
        ChartView = note;
    }
    ChartView->setObjectName(QStringLiteral("AnalysisChart"));
    // The splitter below cannot collapse its panes, so this size is the least room the chart ever
    // gets.
    ChartView->setMinimumSize(ChartLeast);

    BtnCopyChart = new QPushButton(QStringLiteral("&Копировать диаграмму"), this);
    BtnCopyChart->setObjectName(QStringLiteral("BtnCopyChart"));
    BtnCopyChart->setToolTip(QStringLiteral("Скопировать диаграмму в буфер обмена как рисунок"));
    BtnAcceptThickness = new QPushButton(QStringLiteral("&Принять эту толщину"), this);
    BtnAcceptThickness->setObjectName(QStringLiteral("BtnAcceptThickness"));
    BtnAcceptThickness->setToolTip(
        QStringLiteral("Добавить расчёт в ведомость с толщиной выбранной строки"));
    BtnReportThickness = new QPushButton(QStringLiteral("&Отчёт при этой толщине"), this);
    BtnReportThickness->setObjectName(QStringLiteral("BtnReportThickness"));
    BtnReportThickness->setToolTip(
        QStringLiteral("Отчёт с толщиной выбранной строки и её проверкой"));
    // Without the plugin, ChartView is only the note label, so copying is turned off.
    BtnCopyChart->setEnabled(chart != nullptr);
    BtnClose = new QPushButton(QStringLiteral("&Закрыть"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    CopiedNote = new QLabel(this);
    CopiedNote->setObjectName(QStringLiteral("CopiedNote"));
    connect(BtnCopyChart, &QPushButton::clicked, this, &AnalysisPanel::CopyChart);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAcceptThickness, &QPushButton::clicked, this, [this] {
        if (const auto mm = ChosenMm()) emit thicknessAccepted(*mm);
    });
    connect(BtnReportThickness, &QPushButton::clicked, this, [this] {
        if (const auto mm = ChosenMm()) emit reportAsked(*mm);
    });
    // Both row actions are enabled only while a row is selected.
    const auto chosen = [this] {
        BtnAcceptThickness->setEnabled(ChosenMm().has_value());
        BtnReportThickness->setEnabled(ChosenMm().has_value());
    };
    // This is connected before the row is selected, so the selection signal already sets the
    // buttons. The explicit call still covers an analysis with no accepted row. In
    // SingleSelection, if several rows were accepted, the last one would stay selected.
    connect(Table, &QTableWidget::itemSelectionChanged, this, chosen);
    // The accepted row is chosen to begin with.
    for (int r = 0; r < int(analysis_.rows.size()); ++r)
        if (analysis_.rows[std::size_t(r)].accepted) Table->selectRow(r);
    chosen();

    // The table and the chart share the width, which the user may move between them.
    auto* panes = new QSplitter(Qt::Horizontal, this);
    panes->setObjectName(QStringLiteral("AnalysisPanes"));
    panes->setChildrenCollapsible(false);
    panes->addWidget(Table);
    panes->addWidget(ChartView);
    panes->setStretchFactor(0, 1);
    panes->setStretchFactor(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnCopyChart);
    buttons->addWidget(CopiedNote);
    buttons->addStretch();
    buttons->addWidget(BtnReportThickness);
    buttons->addWidget(BtnAcceptThickness);
    buttons->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Subject);
    layout->addWidget(panes, 1);
    layout->addLayout(buttons);
    // The whole table beside the chart where the screen has room; on a narrower one the
    // chart keeps its least size and the table scrolls.
    const int table = Table->horizontalHeader()->length() + 2 * Table->frameWidth() +
                      Table->verticalScrollBar()->sizeHint().width();
    const QMargins margins = layout->contentsMargins();
    const int around = margins.left() + margins.right() + panes->handleWidth();
    resize(QSize(around + table + ChartPreferredWidth, 600).boundedTo(ScreenRoom(this)));
    const int inside = width() - around;
    // For example, the table is 600 wide and around is 20, so the wish is 1140. On a screen that
    // allows 1000, inside is 980, the table gets min(600, 560) = 560 and the chart 420.
    const int tableShown = std::min(table, inside - ChartLeast.width());
    panes->setSizes({tableShown, inside - tableShown});
}

// Column 0 is the thickness. The analysis columns follow, then the verdict and marks. Row r is
// analysis_.rows[r], in the same order.
void AnalysisPanel::FillTable() {
    const auto& a = analysis_;
    QStringList headings{Text(workflow::ThicknessColumn)};
    for (const workflow::AnalysisColumn& column : a.columns)
        headings << Caption(column);
    headings << QStringLiteral("Вывод") << QStringLiteral("Отметка");
    Table->setColumnCount(int(headings.size()));
    Table->setHorizontalHeaderLabels(headings);
    // The +1 skips the thickness column. The tooltip gives the column's full name behind its short
    // caption.
    for (std::size_t c = 0; c < a.columns.size(); ++c)
        Table->horizontalHeaderItem(int(c) + 1)->setToolTip(Text(a.columns[c].name));
    Table->setRowCount(int(a.rows.size()));
    const std::string separator = DecimalSeparator();
    for (int r = 0; r < int(a.rows.size()); ++r) {
        const workflow::AnalysisRow& row = a.rows[std::size_t(r)];
        QStringList cells{QString::number(row.mm)};
        for (std::size_t c = 0; c < a.columns.size(); ++c)
            cells << Text(workflow::AnalysisCell(a, row, c, separator));
        cells << Text(workflow::ShortVerdict(row.state)) << Text(workflow::RowMarks(row));
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Unlike the printed page, the thickness column here is right-aligned too. Only the
            // verdict and the marks are left-aligned.
            item->setTextAlignment(c + 2 < int(cells.size()) ? Qt::AlignRight | Qt::AlignVCenter
                                                             : Qt::AlignLeft | Qt::AlignVCenter);
            if (row.accepted) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            // The first row that meets the requirement is tinted across every cell. The accepted
            // row is bolded, so one row can carry both.
            if (row.firstMeeting) item->setBackground(QColor(Colors::HoverTint));
            // Only the verdict cell (second from the end) gets the accent colour, and only when
            // the row's check state calls for it.
            if (c == int(cells.size()) - 2 && workflow::CheckAccented(row.state))
                item->setForeground(QColor(Colors::Accent));
            Table->setItem(r, c, item);
        }
    }
    // Columns fit their contents first. The marks column then stretches to fill any spare width.
    Table->resizeColumnsToContents();
    Table->horizontalHeader()->setStretchLastSection(true);
}

// The table is never sorted and is filled in the analysis's order, so the selected row's index
// reads straight from analysis_.rows.
std::optional<int32_t> AnalysisPanel::ChosenMm() const {
    const auto rows = Table->selectionModel()->selectedRows();
    if (rows.isEmpty()) return std::nullopt;
    return analysis_.rows[std::size_t(rows.front().row())].mm;
}

void AnalysisPanel::CopyChart() {
    // Pasted elsewhere, the chart alone would not say what it is of: a strip above it does.
    const QPixmap chart = ChartView->grab();
    const QSize size = chart.deviceIndependentSize().toSize();
    const int strip = QFontMetrics(Subject->font()).height() + 12;
    // The image is sized in device pixels and painted in logical units. For a 500 × 300 chart at
    // ratio 2 with a 16-pixel line: strip 28, image 1000 × 656.
    QImage picture(QSize(size.width(), size.height() + strip) * chart.devicePixelRatio(),
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(chart.devicePixelRatio());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(Subject->font());
    painter.setPen(Qt::black);
    painter.drawText(QRect(8, 0, size.width() - 16, strip), Qt::AlignLeft | Qt::AlignVCenter,
                     subject_);
    painter.drawPixmap(0, strip, chart);
    painter.end();
    // The subject is also stored as the image's "Title" text entry, next to being drawn in the
    // strip.
    picture.setText(QStringLiteral("Title"), subject_);
    QApplication::clipboard()->setImage(picture);
    CopiedNote->setText(QStringLiteral("Диаграмма скопирована"));
    // The timer's context is the label, so it clears the note four seconds after each copy and is
    // dropped if the label is gone.
    QTimer::singleShot(4000, CopiedNote, &QLabel::clear);
}
