/*
 * Builds the contents of the shortcuts and about dialogs as a widget and hands it to openWith(),
 * which sets it as the body of a modal dialog over the window. The labels are children of that
 * body, so they go when it does. A returned dialog is deleted on closing, so a caller must not
 * keep using a plain pointer to it after that.
 */
#include "app/ui/helpdialogs.h"

#include "app/commandtable.h"
#include "app/i18n.h"
#include "app/ui/modaldialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

namespace {

ModalDialog *openWith(QWidget *window, const QString &title, QWidget *body)
{
    auto *dialog = new ModalDialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(title);
    dialog->setBody(body);
    dialog->open();
    return dialog;
}

// Lets long text wrap and be selected with the mouse, for example to copy the version.
QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// One column per title (the window's keys beside the view's), so the list stays within the window.
ModalDialog *HelpDialogs::openShortcuts(QWidget *window, const QList<const CommandTable *> &tables)
{
    auto *body = new QWidget;
    auto *columns = new QHBoxLayout(body);
    columns->setSpacing(40);
    // The grid and its title carry over from table to table, so neighbours with equal titles share
    // a column. Titles A, A, B give two columns, but A, B, A give three.
    QGridLayout *grid = nullptr;
    QString title;
    for (const CommandTable *table : tables) {
        // The null test covers the first table, which needs a grid even if its title is empty and
        // so equals the initial one.
        if (grid == nullptr || table->title() != title) {
            title = table->title();
            grid = new QGridLayout;
            grid->setHorizontalSpacing(24);
            grid->setVerticalSpacing(6); // not the columns' spacing
            columns->addLayout(grid);
            // Keeps a short column at the top instead of spreading its rows over the height of the
            // tallest.
            columns->setAlignment(grid, Qt::AlignTop);
            auto *heading = new QLabel(title, body);
            heading->setObjectName(QStringLiteral("shortcutSection"));
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            grid->addWidget(heading, 0, 0, 1, 2);
        }
        for (const Command &command : table->commands()) {
            // The heading is already in place, so a table in which no command has a key still
            // shows its title.
            if (command.keys.isEmpty())
                continue;
            // The heading takes row 0, so the first command gets row 1 and the next row 2. A
            // second table sharing the column goes on below the rows of the first.
            const int row = grid->rowCount();
            auto *keys = new QLabel(command.shownKeys(), body);
            keys->setObjectName(QStringLiteral("shortcutKeys"));
            grid->addWidget(keys, row, 0);
            grid->addWidget(new QLabel(command.text(), body), row, 1);
        }
    }
    return openWith(window, translate(QStringLiteral("frame.shortcuts.title")), body);
}

ModalDialog *HelpDialogs::openAbout(QWidget *window)
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    // Without a window icon the label is left out, so no empty row stands above the name.
    if (const QIcon icon = QApplication::windowIcon(); !icon.isNull()) {
        auto *mark = new QLabel(body);
        mark->setObjectName(QStringLiteral("aboutIcon"));
        mark->setPixmap(icon.pixmap(64, 64));
        layout->addWidget(mark);
    }
    auto *name = new QLabel(QCoreApplication::applicationName(), body);
    name->setObjectName(QStringLiteral("aboutName"));
    layout->addWidget(name);
    layout->addWidget(
        wrapped(translate(QStringLiteral("frame.about.version"),
                          {{QStringLiteral("version"), QCoreApplication::applicationVersion()}}),
                body));
    layout->addWidget(wrapped(translate(QStringLiteral("frame.about.purpose")), body));
    layout->addWidget(wrapped(translate(QStringLiteral("frame.about.licences")), body));
    // Wrapped labels can be squeezed into very narrow lines, so the body sets a least width for
    // them.
    body->setMinimumWidth(420);
    return openWith(window, translate(QStringLiteral("frame.about.title")), body);
}

} // namespace tessaly
