#pragma once

#include <QAbstractListModel>
#include <QString>

#include <utility>
#include <vector>

namespace tessaly {

// The rows of a drop-down list: each a stored value (Qt::UserRole) with its text, replaced all at
// once, so a list of 3,000 chapters is one reset rather than 3,000 insertions.
class ChoiceListModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChoiceListModel)

public:
    using Choices = std::vector<std::pair<QString, QString>>;

    explicit ChoiceListModel(QObject *parent = nullptr);

    void setChoices(Choices choices);
    const Choices &choices() const { return m_choices; }
    // Adds or replaces the one row after the choices that shows a value none of them has.
    void setExtra(const QString &value);
    void clearExtra();
    bool hasExtra() const { return m_extra; }
    int rowOf(const QString &value) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    Choices m_choices;
    bool m_extra = false;
};

} // namespace tessaly
