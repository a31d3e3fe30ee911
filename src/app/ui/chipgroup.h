#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class QButtonGroup;

namespace tessaly {

// A row of filter chips of which one is chosen.
class ChipGroup final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChipGroup)

public:
    // (key, label) in the order shown.
    using Chips = QList<std::pair<QString, QString>>;

    // Wrap for a group of its own; OneRow beside other controls of a toolbar.
    enum class Flow { Wrap, OneRow };

    explicit ChipGroup(QWidget *parent = nullptr, Flow flow = Flow::Wrap);

    // Replaces the chips. The chosen chip stays when its key is still there, else the first is
    // (reported when a chosen chip went away). The same keys only change the labels, so a chip
    // keeps its focus while its count changes.
    void setChips(const Chips &chips);
    QString current() const { return m_current; }
    // Chooses a chip without reporting it; an unknown key is ignored.
    void setCurrent(const QString &key);

Q_SIGNALS:
    // The author chose another chip.
    void currentChanged(const QString &key);

private:
    bool hasKeys(const Chips &chips) const;
    void relabel(const Chips &chips);

    QButtonGroup *m_buttons = nullptr;
    QStringList m_keys;
    QString m_current;
};

} // namespace tessaly
