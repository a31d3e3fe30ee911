#pragma once

#include "storybible/worldlist.h"

#include <QScrollArea>

#include <vector>

namespace tessaly {

// The book's timeline as one row of boxes joined by connector lines, in the order given; it
// scrolls sideways when it is wider than its place. Choosing a box reports its entry.
class TimelineStrip final : public QScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimelineStrip)

public:
    static constexpr int boxWidth = 168;
    static constexpr int boxHeight = 64;
    static constexpr int gap = 36;

    explicit TimelineStrip(QWidget *parent = nullptr);

    void setBoxes(std::vector<TimelineBox> boxes, const QString &currentId);
    const std::vector<TimelineBox> &boxes() const { return m_boxes; }
    // The box's place on the strip's canvas.
    static QRect boxRect(int index);

Q_SIGNALS:
    void entryActivated(const QString &entryId);

private:
    class Canvas;

    std::vector<TimelineBox> m_boxes;
    QString m_current;
    Canvas *m_canvas = nullptr;
};

} // namespace tessaly
