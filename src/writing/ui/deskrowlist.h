#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

namespace tessaly {

// Rows of wrapped plain text, spaced and drawn as a column of the desk's labels would be, in one
// widget: a book's whole cast is one widget to polish and lay out, and only the rows in view are
// drawn.
class DeskRowList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeskRowList)

public:
    static constexpr int rowSpacing = 6;

    explicit DeskRowList(const QStringList &rows, QWidget *parent = nullptr);

    const QStringList &rows() const { return m_rows; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Each row's width on one line, kept until the font changes.
    void measure() const;
    // Each row's top and height at this width, kept until the width or the font changes.
    void layOut(int width) const;

    QStringList m_rows;
    mutable int m_laidOutWidth = -1;
    mutable int m_hintWidth = -1;
    mutable std::vector<int> m_naturalWidths;
    mutable std::vector<QRect> m_rects;
};

} // namespace tessaly
