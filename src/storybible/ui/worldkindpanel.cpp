/*
 * Shows the kinds, the custom categories and the add and export buttons, and turns clicks into
 * signals. show() stores what it is given, rebuilds the category rows if they differ and then
 * calls retranslate(), which writes counts, check marks and button texts from the stored state. A
 * click changes nothing stored here; the owner is expected to answer with another show() or
 * setExporting(). Kind buttons are built once and found again by object name.
 */
#include "storybible/ui/worldkindpanel.h"

#include "app/choicetable.h"
#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "storybible/worldchoices.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

} // namespace

WorldKindPanel::WorldKindPanel(QWidget *parent)
    : QWidget(parent)
    , m_kinds(new QButtonGroup(this))
    , m_customTitle(new QLabel(this))
    , m_categoryRows(new QWidget(this))
    , m_categoryLayout(new QVBoxLayout(m_categoryRows))
    , m_add(new QPushButton(this))
    , m_export(new QPushButton(this))
{
    setObjectName(QStringLiteral("worldKindPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The object name made from the kind's value is the key kindButton() searches by, so the two
    // prefixes must stay the same.
    for (const ChoiceTable::Choice &kind : worldKinds().choices()) {
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("worldKind-") + kind.value);
        button->setCheckable(true);
        StyleRole::set(button, "filterChip");
        // A button group is exclusive by default, so checking one kind unchecks the others.
        m_kinds->addButton(button);
        layout->addWidget(button);
        // clicked comes from the author, while setChecked() in retranslate() does not emit it, so
        // showing a kind is not reported as choosing one. The value is copied into the lambda.
        connect(button, &QPushButton::clicked, this,
                [this, value = kind.value] { Q_EMIT kindChosen(value); });
    }
    StyleRole::set(m_customTitle, "sectionTitle");
    m_categoryLayout->setContentsMargins(0, 0, 0, 0);
    m_categoryLayout->setSpacing(2);
    StyleRole::set(m_add, "primary");
    StyleRole::set(m_export, "ghost");
    layout->addSpacing(8);
    layout->addWidget(m_customTitle);
    layout->addWidget(m_categoryRows);
    layout->addSpacing(8);
    layout->addWidget(m_add);
    layout->addWidget(m_export);
    layout->addStretch(1);
    connect(m_add, &QPushButton::clicked, this, &WorldKindPanel::addRequested);
    connect(m_export, &QPushButton::clicked, this, &WorldKindPanel::exportRequested);
    retranslate();
}

void WorldKindPanel::show(const QString &kind, const QMap<QString, int> &counts,
                          const QStringList &categories)
{
    // Compared before m_categories is overwritten. The layout test covers the first call: with no
    // categories the new list equals the initial empty one, yet the "None yet" row still has to be
    // built.
    const bool categoriesChanged = categories != m_categories || m_categoryLayout->isEmpty();
    m_kind = kind;
    m_counts = counts;
    m_categories = categories;
    if (categoriesChanged)
        showCategories();
    retranslate();
}

QPushButton *WorldKindPanel::kindButton(const QString &kind) const
{
    return findChild<QPushButton *>(QStringLiteral("worldKind-") + kind);
}

void WorldKindPanel::showCategories()
{
    // A row's button may be the one whose click led here: rows go once the click is over.
    m_categoryButtons.clear();
    // takeAt() hands over the layout item but not its widget, so the item is deleted here and the
    // widget separately. Index 0 is right each time, as the remaining items move up.
    while (QLayoutItem *item = m_categoryLayout->takeAt(0)) {
        if (QWidget *row = item->widget()) {
            // A row waiting for deletion is still a child of m_categoryRows and would stay visible
            // over the new rows if not hidden.
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    if (m_categories.isEmpty()) {
        auto *none = new QLabel(text("worldBuilding.noneYet"), m_categoryRows);
        none->setObjectName(QStringLiteral("worldNoCategories"));
        StyleRole::set(none, "hint");
        m_categoryLayout->addWidget(none);
        return;
    }
    for (const QString &category : m_categories) {
        auto *row = new QWidget(m_categoryRows);
        auto *name = new QLabel(category, row);
        // Keeps a category containing markup such as <b> from being rendered as rich text.
        name->setTextFormat(Qt::PlainText);
        auto *remove = new QPushButton(QStringLiteral("✕"), row);
        StyleRole::set(remove, "icon");
        remove->setToolTip(
            translate(QStringLiteral("worldBuilding.deleteCategory"), {{QStringLiteral("name"), category}}));
        remove->setAccessibleName(remove->toolTip());
        m_categoryButtons.append(remove);
        // The lambda holds its own copy of the category, so it does not depend on m_categories,
        // which the next show() replaces.
        connect(remove, &QPushButton::clicked, this,
                [this, category] { Q_EMIT categoryDeleteRequested(category); });
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(4, 0, 0, 0);
        line->addWidget(name, 1);
        line->addWidget(remove);
        m_categoryLayout->addWidget(row);
    }
}

void WorldKindPanel::setExporting(bool exporting)
{
    // Remembered so that retranslate() can write the right one of the two texts while an export is
    // running.
    m_exporting = exporting;
    m_export->setEnabled(!exporting);
    m_export->setText(text(exporting ? "worldBuilding.exporting" : "worldBuilding.exportPdf"));
}

void WorldKindPanel::retranslate()
{
    for (const ChoiceTable::Choice &kind : worldKinds().choices()) {
        QPushButton *button = kindButton(kind.value);
        // A kind missing from the counts shows 0, the default of QMap::value().
        button->setText(translate(QStringLiteral("worldBuilding.kindCount"),
                                  {{QStringLiteral("kind"), worldKinds().textOf(kind.value)},
                                   {QStringLiteral("count"), m_counts.value(kind.value)}}));
        // Qt ignores unchecking the checked button of an exclusive group. Going from location to
        // timeline, the false for location may do nothing, and the true for timeline is what
        // clears it.
        button->setChecked(kind.value == m_kind);
    }
    m_customTitle->setText(text("worldBuilding.customPanel"));
    if (auto *none = m_categoryRows->findChild<QLabel *>(QStringLiteral("worldNoCategories")))
        none->setText(text("worldBuilding.noneYet"));
    m_add->setText(translate(QStringLiteral("worldBuilding.add"),
                             {{QStringLiteral("kind"), worldKinds().textOf(m_kind)}}));
    setExporting(m_exporting);
}

} // namespace tessaly
