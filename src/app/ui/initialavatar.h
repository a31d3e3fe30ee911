#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace tessaly {

// A round badge with the first character of a name on a colour, for people and places that
// have no picture.
class InitialAvatar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InitialAvatar)

public:
    explicit InitialAvatar(int diameter = 32, QWidget *parent = nullptr);

    void setName(const QString &name);
    void setColor(const QColor &color);
    QString initial() const { return m_initial; }

    // The first character (a whole grapheme: CJK, emoji, accented letter) of the trimmed name,
    // upper-cased; empty for an empty name.
    static QString initialOf(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_initial;
    QColor m_color;
};

} // namespace tessaly
