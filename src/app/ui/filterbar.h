#pragma once

#include "app/ui/chipgroup.h"

#include <QWidget>

namespace tessaly {

class CommittedLineEdit;

// The top of a filtered list: a search field (reported only outside input-method composition)
// and a chip group. The view filters its rows with matchesSearch(query()) and chip().
class FilterBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilterBar)

public:
    explicit FilterBar(QWidget *parent = nullptr);

    void setPlaceholder(const QString &text);
    // By default the query is the search text trimmed; off, it is the text as typed.
    void setTrimsQuery(bool on) { m_trimsQuery = on; }
    // No chips hides the chip row.
    void setChips(const ChipGroup::Chips &chips);

    QString query() const { return m_query; }
    QString chip() const;

    CommittedLineEdit *searchField() const { return m_search; }
    ChipGroup *chips() const { return m_chips; }

Q_SIGNALS:
    void filterChanged();

private:
    CommittedLineEdit *m_search = nullptr;
    ChipGroup *m_chips = nullptr;
    QString m_query;
    bool m_trimsQuery = true;
};

} // namespace tessaly
