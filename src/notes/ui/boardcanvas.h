#pragma once

#include "store/record.h"

#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QWidget>

namespace tessaly {

class BoardSession;

// The inspiration canvas: the shown cards drawn over the plane, later cards over earlier ones.
// Dragging a card moves it, dragging its bottom-right handle resizes it, dragging empty space
// pans and the wheel zooms. Zoom and pan are view state. A drag repaints only where the card was
// and is, and the card is stored when the drag ends however it ends.
class BoardCanvas final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BoardCanvas)

public:
    explicit BoardCanvas(BoardSession &session, QWidget *parent = nullptr);

    double zoom() const { return m_zoom; }
    QPointF pan() const { return m_pan; }
    void setView(double zoom, QPointF pan);
    // Where a card lies on the widget (screen pixels).
    QRectF cardRect(int index) const;
    QRectF deleteButtonRect(int index) const;
    QRectF resizeHandleRect(int index) const;

Q_SIGNALS:
    void zoomChanged(double zoom);
    void deleteRequested(const QString &cardId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // A drag that ends without a release (focus, window or view gone) still stores the card.
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Drag { None, Move, Resize, Pan };

    QRectF onScreen(const QRectF &plane) const;
    void updatePlaced(const QRect &before, const QRect &after);
    void endDrag();
    int cardAt(QPointF point) const;
    QPixmap facePixmap(const Record &card, bool selected) const;
    void paintFace(QPainter &painter, const Record &card, bool selected) const;
    void forgetHiddenFaces();

    BoardSession &m_session;
    double m_zoom = 1.0;
    QPointF m_pan;
    Drag m_drag = Drag::None;
    QString m_dragged;
    QPointF m_pressAt;
    QPoint m_startPosition;
    QSize m_startSize;
    QPointF m_startPan;
    // Each card's drawn face with everything it shows.
    struct Face
    {
        Record look; // the card without its place
        double zoom = 1;
        bool selected = false;
        qint64 picture = 0;
        qint64 colours = 0;
        QPixmap pixmap;
    };
    mutable QHash<QString, Face> m_faces;
};

} // namespace tessaly
