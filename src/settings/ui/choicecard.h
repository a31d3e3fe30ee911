#pragma once

#include <QAbstractButton>

namespace tessaly {

// A checkable card: an optional short badge, a title and a line under it.
class ChoiceCard final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChoiceCard)

public:
    explicit ChoiceCard(const QString &value, QWidget *parent = nullptr);

    QString value() const { return m_value; }
    void setTexts(const QString &badge, const QString &title, const QString &detail);
    QString title() const { return text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_value;
    QString m_badge;
    QString m_detail;
};

} // namespace tessaly
