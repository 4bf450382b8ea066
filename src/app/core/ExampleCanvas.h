#pragma once

#include <QWidget>
#include <functional>

class MathProblem;
class MyGraphicsInterface;
class QPainter;

// The canvas of the main window's example problem: double-buffered, erased before each paint,
// never focused. Its owner draws it through the paint handler.
class ExampleCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit ExampleCanvas(QWidget *parent = nullptr);

    std::function<void(QPainter &)> paintHandler;

    // Draws `problem` with its result on `g` as large as fits into a canvas of `width` by
    // `height`, centred, over a white ground with a black frame; red when the problem found no
    // fitting try. Draws only the ground and frame when there is no problem or when even text
    // size 1 does not fit. Returns the text size drawn (0 for none).
    static qint32 DrawExample(MyGraphicsInterface &g, MathProblem *problem, const QString &font,
                              bool bold, bool italic, qint32 width, qint32 height);

protected:
    void paintEvent(QPaintEvent *event) override;
};
