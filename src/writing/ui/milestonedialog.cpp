/*
 * Builds the whole dialog in its constructor. Title, large figure and message come from the last
 * threshold, while a further label joins all of them and shows only when there are several. The
 * button accepts the dialog.
 */
#include "writing/ui/milestonedialog.h"
#include "app/ui/theme.h"

#include "app/i18n.h"
#include "writing/milestones.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

MilestoneDialog::MilestoneDialog(const QList<qint64> &thresholds, QWidget *parent)
    : QDialog(parent)
{
    // The list must not be empty, and its last entry is the highest only because the smallest
    // comes first. With 1000 and 5000, title and figure show 5000 and the label below names both.
    const qint64 threshold = thresholds.last();
    const QString count = QLocale().toString(threshold);
    const QString title = translate(QStringLiteral("milestone.title"), {{QStringLiteral("count"), count}});
    setWindowTitle(title);
    auto *heading = new QLabel(title, this);
    auto *figure = new QLabel(count, this);
    QFont big = figure->font();
    Theme::scale(big, 3);
    big.setWeight(QFont::Bold);
    figure->setFont(big);
    auto *message = new QLabel(translate(Milestones::messageKey(threshold)), this);
    message->setWordWrap(true);
    QStringList reached;
    for (const qint64 each : thresholds)
        reached.append(QLocale().toString(each));
    auto *list = new QLabel(translate(QStringLiteral("milestone.reached"),
                                      {{QStringLiteral("list"), reached.join(QStringLiteral(" · "))}}),
                            this);
    // A single threshold is already in the figure; the hidden label then takes no room in the
    // layout.
    list->setVisible(thresholds.size() > 1);
    auto *keepWriting = new QPushButton(translate(QStringLiteral("milestone.keepWriting")), this);
    keepWriting->setDefault(true);
    connect(keepWriting, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(12);
    for (QLabel *label : {heading, figure, message, list}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addWidget(keepWriting, 0, Qt::AlignCenter);
}

} // namespace tessaly
