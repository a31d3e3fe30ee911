/*
 * Shows the list of queued sources it is given, with a title count and a hint when the list is
 * empty. The panel keeps no copy of the queue: showQueue throws the old rows away and builds new
 * ones, and a "remove" button only emits the source's id. The row goes away when showQueue is
 * called again with the shorter list.
 */
#include "import/ui/sourcequeuepanel.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "import/suggestionpreparation.h"
#include "writing/wordcount.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const char *key, const QVariantMap &values = {})
{
    return translate(QStringLiteral("import.") + QLatin1String(key), values);
}

} // namespace

SourceQueuePanel::SourceQueuePanel(QWidget *parent)
    : QFrame(parent)
    , m_title(new QLabel(this))
    , m_empty(new QLabel(this))
    , m_rows(new QVBoxLayout)
{
    setObjectName(QStringLiteral("sourceQueue"));
    StyleRole::set(this, "structurePanel");
    StyleRole::set(m_title, "panelTitle");
    StyleRole::set(m_empty, "hint");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_empty);
    // m_rows was made without a parent. This call gives it one, and rows added later become
    // children of the panel through it.
    layout->addLayout(m_rows);
}

void SourceQueuePanel::showQueue(const QList<ImportSource> &queue)
{
    m_title->setText(text("queue", {{QStringLiteral("n"), queue.size()}}));
    m_empty->setText(text("addFirst"));
    m_empty->setVisible(queue.isEmpty());
    // takeAt returns null once the layout is empty, which ends the loop.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        // Later: a row's button may be the sender of the signal that rebuilds the list.
        item->widget()->hide();
        item->widget()->deleteLater();
        // The layout item does not own the widget, so deleting it here leaves the row alive until
        // its deferred deletion.
        delete item;
    }
    for (const ImportSource &source : queue) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        // A source without a title is listed under its source name, so no row is blank for lack of
        // a title. Plain text keeps markup in a title from being rendered.
        auto *title = new QLabel(source.title.isEmpty() ? source.sourceName : source.title, row);
        title->setTextFormat(Qt::PlainText);
        auto *detail = new QLabel(source.sourceName + QStringLiteral(" · ") +
                                      text("words", {{QStringLiteral("count"), countWords(source.content)}}),
                                  row);
        detail->setTextFormat(Qt::PlainText);
        StyleRole::set(detail, "hint");
        line->addWidget(title, 1);
        line->addWidget(detail);
        if (source.id != kDraftSourceId) {
            auto *remove = new QPushButton(text("remove"), row);
            StyleRole::set(remove, "ghost");
            // The id is copied into the handler because source refers into the caller's list,
            // which may be gone by the time of the click.
            connect(remove, &QPushButton::clicked, this,
                    [this, id = source.id] { Q_EMIT removeRequested(id); });
            line->addWidget(remove);
        }
        m_rows->addWidget(row);
    }
}

} // namespace tessaly
