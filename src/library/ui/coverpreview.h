#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace tessaly {

// The book dialog's "Preview": the picture, or the colour gradient with the title.
class CoverPreview final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CoverPreview)

public:
    explicit CoverPreview(QWidget *parent = nullptr);

    void show(const QImage &picture, const QColor &theme, const QString &title);
    QSize sizeHint() const override { return {150, 200}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    QColor m_theme;
    QString m_title;
};

} // namespace tessaly
