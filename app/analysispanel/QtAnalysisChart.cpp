#include "QtAnalysisChart.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

namespace {

// A title longer than `longest` on two lines: the chart cuts a title wider than itself, and
// an axis title longer than its axis; a printed sheet's chart is short.
QString Wrapped(const QString& title, int longest) {
    const int middle = int(title.size()) / 2;
    const int before = int(title.lastIndexOf(' ', middle)), after = int(title.indexOf(' ', middle));
    if (title.size() <= longest || (before < 0 && after < 0)) return title.toHtmlEscaped();
    const int at = before < 0 || (after >= 0 && after - middle < middle - before) ? after : before;
    return title.left(at).toHtmlEscaped() + QStringLiteral("<br>") +
           title.mid(at + 1).toHtmlEscaped();
}

QChart* MakeChart(const AnalysisChartData& data) {
    auto* chart = new QChart;
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    // The title is rich text: the note goes on a line of its own below it.
    QString title = Wrapped(data.title, 52);
    if (!data.note.isEmpty())
        title +=
            QStringLiteral("<br><small>") + data.note.toHtmlEscaped() + QStringLiteral("</small>");
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto* figure = new QLineSeries;
    figure->setName(data.figureName);
    figure->setPointsVisible(true);
    figure->append(data.figure);
    auto* requirement = new QLineSeries;
    requirement->setName(data.requirementName);
    requirement->setPen(QPen(data.requirementColour, 2, Qt::DashLine));
    requirement->append(data.requirement);
    chart->addSeries(figure);
    chart->addSeries(requirement);
    for (const AnalysisChartData::Mark& mark : data.marks) {
        auto* series = new QScatterSeries;
        series->setName(mark.name);
        series->setMarkerShape(mark.square ? QScatterSeries::MarkerShapeRectangle
                                           : QScatterSeries::MarkerShapeCircle);
        series->setMarkerSize(mark.size);
        series->setColor(mark.colour);
        series->setBorderColor(mark.colour);
        series->append(mark.points);
        chart->addSeries(series);
    }

    auto* x = new QValueAxis;
    x->setTitleText(data.xTitle);
    x->setRange(data.xLow, data.xHigh);
    x->setLabelFormat(QStringLiteral("%.0f"));
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(data.xTickAnchor);
    x->setTickInterval(data.xTickInterval);
    auto* y = new QValueAxis;
    y->setTitleText(Wrapped(data.yTitle, 30));
    y->setRange(data.yLow, data.yHigh);
    y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // The y axis names the figure: its legend's room goes to the requirement and the marks,
    // which a narrow chart would cut.
    for (QLegendMarker* marker : chart->legend()->markers(figure))
        marker->setVisible(false);
    return chart;
}

} // namespace

QWidget* QtAnalysisChart::CreateView(const AnalysisChartData& data, QWidget* parent) {
    auto* view = new QChartView(MakeChart(data), parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void QtAnalysisChart::Paint(QPainter& painter, const QRectF& target,
                            const AnalysisChartData& data) {
    QGraphicsScene scene;
    QChart* chart = MakeChart(data);
    scene.addItem(chart);
    chart->setBackgroundVisible(false);
    chart->setGeometry(QRectF(QPointF(0, 0), target.size()));
    if (chart->layout()) chart->layout()->activate();
    scene.render(&painter, target, QRectF(QPointF(0, 0), target.size()));
}
