#pragma once
// The graph's coordinate system: where each surface puts the plot rectangle,
// the conversions between (arm, weight) and twips, and the two scales.
#include <QPointF>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <functional>

// Held in 32 bits: the layout of a tall screen (a portrait 4K screen is
// 57,600 twips high) does not fit 16.
struct GraphRect {
    qint32 left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const GraphRect&, const GraphRect&) = default;
};

// Screen sizes are the whole screen in twips.
// The main window: right of the moment column, sized to the screen.
GraphRect MainWindowLayout(double momentLeft, double momentWidth, double momentTop,
                           double screenWidth, double screenHeight);
// The main window's drawing: the layout of the screen when the graph with its
// labels fits the window (windowWidth × windowHeight twips), else the layout
// of a 1024 × 768 screen, which does. The window has a fixed size, so on a
// larger screen the sheet looks as it does at 1024 × 768.
GraphRect MainWindowLayoutThatFits(double momentLeft, double momentWidth, double momentTop,
                                   double screenWidth, double screenHeight, double windowWidth,
                                   double windowHeight);
// The envelope editor: left of its point grid.
GraphRect EditorLayout(double gridLeft, double screenHeight);
// The printed page: the top is set later by the report text.
GraphRect PrintedLayout(double pageWidth);
// Makes the rectangle the current one (GraphLeft … GraphHeight).
void UseGraphRect(const GraphRect& rect);

// Nearest integer, halves to even, as the layouts and conversions round.
double Nearest(double v);

qint16 ArmToScreenX(double arm);
qint16 WeightToScreenY(double weight);
double ScreenXToArm(double x);
double ScreenYToWeight(double y);
// The moment axis's conversions (moment/1000), as the arm's are made.
qint16 MomentToScreenX(double moment);
double ScreenXToMoment(double x);

// What lies across the graph: the arm, or moment/1000 when the aircraft's
// graph is drawn as its handbook's chart. Every drawing places a point of
// (arm, weight) through these, so that the arm graph is drawn as before.
double AxisValue(double arm, double weight);
double AxisMin();
double AxisMax();
qint16 AxisToScreenX(double value);
qint16 PointToScreenX(double arm, double weight);
// An envelope's edge from (arm0, weight0) to (arm1, weight1) on the surface,
// as the screen points of the lines that draw it. The envelope is judged
// along the straight line between its points' arms and weights, which on
// the moment axis is a curve (moment = arm × weight): it is drawn there in
// short lines, so that a loading the check finds inside is inside the
// drawn envelope on either axis. Two points where it is straight.
QVector<QPointF> EdgeOnScreen(double arm0, double weight0, double arm1, double weight1);
// The lines one curved edge is drawn in.
inline constexpr int kCurvedEdgeLines = 16;

// "Inches Aft of Datum", or "Moment/1000 (lb-in)" on the moment axis.
QString HorizontalAxisTitle();

// The font size of the scales' labels and the arm axis title.
inline constexpr double kGraphScalePoints = 8;

// Grid lines every 2 arm units (or on the moment axis at a step that keeps
// its labels apart) and every 100 weight units, with labels.
void DrawScales();
void DrawArmScale();
void DrawMomentScale();
void DrawWeightScale();
// The moment axis's step: 1, 2 or 5 times a power of ten, the finest that
// gives no more than ten lines and leaves at least a label's width (the
// widest, in twips) between two labels centred on their lines.
double MomentGridStep(double minMoment, double maxMoment, double plotWidth,
                      const std::function<double(const QString&)>& labelWidth);
// The lowest y the current surface's graph reaches: the bottom of its label
// room or of the arm-axis title below it, whichever is lower.
double GraphDrawingBottom();
// How far below the plot rectangle's top the current surface's graph reaches
// with its labels, before the extents are known: a page lays out the room
// for it before the envelope is loaded.
double GraphDrawingDepth();
