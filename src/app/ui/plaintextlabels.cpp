/*
 * Watches the events of the whole application and switches each QLabel still on AutoText to
 * PlainText when it is polished.
 */
#include "app/ui/plaintextlabels.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace tessaly {

PlainTextLabels::PlainTextLabels(QObject *parent)
    : QObject(parent)
{}

PlainTextLabels *PlainTextLabels::install(QApplication &application)
{
    auto *labels = new PlainTextLabels(&application);
    application.installEventFilter(labels);
    return labels;
}

bool PlainTextLabels::eventFilter(QObject *watched, QEvent *event)
{
    // Polished once, before the label is first laid out and painted.
    if (event->type() != QEvent::Polish)
        return false;
    if (auto *label = qobject_cast<QLabel *>(watched); label && label->textFormat() == Qt::AutoText)
        label->setTextFormat(Qt::PlainText);
    // False lets the event travel on, since the label still needs its polish to get its style.
    return false;
}

} // namespace tessaly
