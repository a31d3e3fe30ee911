#pragma once

#include <QFrame>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tessaly {

// A titled panel of the story-structure view: buttons beside the title, then one row per record
// or, with none, a line of text. Rows are kept while their record is still shown, so a field being
// typed in is never rebuilt under the cursor; only rows that came or went are made or dropped.
// A long list shows a page of rows at first and more on request, so a book with hundreds of
// records opens at once.
class StructureListPanel final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StructureListPanel)

public:
    using MakeRow = std::function<QWidget *(const QString &id)>;
    static constexpr int pageSize = 10;

    explicit StructureListPanel(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setEmptyText(const QString &text);
    // A control beside the title (an add button, a picker).
    void addHeaderWidget(QWidget *widget);
    // A control below the title, above the rows.
    void addTopWidget(QWidget *widget);

    // Shows one row per id in this order (as many as the pages shown hold), making the rows of new
    // ids; rows of ids no longer shown are dropped.
    void showRows(const QStringList &ids, const MakeRow &make);
    // The next showRows() shows the id's row too, and brings it into view.
    void reveal(const QString &id) { m_revealed = id; }
    // Drops every row (their texts changed language or their choices changed).
    void clearRows();
    // Drops one row, made again by the next showRows().
    void dropRow(const QString &id);
    QWidget *row(const QString &id) const { return m_rows.value(id); }
    QStringList ids() const { return m_ids; }
    QPushButton *moreButton() const { return m_more; }

Q_SIGNALS:
    // "Show more": the owner shows the rows again, a page more of them.
    void moreRequested();

private:
    void bringIntoView(QWidget *row);

    QLabel *m_title = nullptr;
    QHBoxLayout *m_header = nullptr;
    QVBoxLayout *m_top = nullptr;
    QVBoxLayout *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_more = nullptr;
    int m_limit = pageSize;
    QString m_revealed;
    QHash<QString, QWidget *> m_rows;
    QStringList m_ids;
};

} // namespace tessaly
