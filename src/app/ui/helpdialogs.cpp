/*
 * Builds the contents of two help dialogs and opens both through openWith(), which gives them the
 * same setup. Each body is created without a parent, filled, and then handed over with setBody().
 * The dialog deletes itself when closed, so a caller must not use the returned pointer after that.
 */
#include "app/ui/helpdialogs.h"

#include "app/i18n.h"
#include "app/ui/modaldialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

namespace {

struct Shortcut
{
    QKeySequence keys;
    // The last part of a translation key: "save" looks up "frame.shortcuts.save". The lookup
    // happens at each opening, so the static list below stays valid after a language change.
    const char *textKey;
};

// Describes keys but binds none. Those for full screen, reminders and quit are set in FrameMenus,
// so a change there has to be repeated here.
const QList<Shortcut> &shortcutList()
{
    static const QList<Shortcut> list{
        {QKeySequence(Qt::CTRL | Qt::Key_S), "save"},
        {QKeySequence(Qt::CTRL | Qt::Key_F), "find"},
        {QKeySequence(Qt::Key_F11), "fullScreen"},
        {QKeySequence(Qt::Key_Escape), "leaveFullScreen"},
        {QKeySequence(Qt::CTRL | Qt::Key_P), "switcher"},
        {QKeySequence(Qt::CTRL | Qt::Key_B), "bold"},
        {QKeySequence(Qt::CTRL | Qt::Key_I), "italic"},
        {QKeySequence(Qt::CTRL | Qt::Key_U), "underline"},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), "undo"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), "reminders"},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), "quit"},
    };
    return list;
}

ModalDialog *openWith(QWidget *window, const QString &title, QWidget *body)
{
    auto *dialog = new ModalDialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(title);
    dialog->setBody(body);
    dialog->open();
    return dialog;
}

QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

ModalDialog *HelpDialogs::openShortcuts(QWidget *window)
{
    auto *body = new QWidget;
    auto *grid = new QGridLayout(body);
    grid->setHorizontalSpacing(24);
    int row = 0;
    for (const Shortcut &shortcut : shortcutList()) {
        // NativeText writes the keys as the platform does, so on macOS the Ctrl modifier appears
        // as the Command sign.
        auto *keys = new QLabel(shortcut.keys.toString(QKeySequence::NativeText), body);
        keys->setObjectName(QStringLiteral("shortcutKeys"));
        grid->addWidget(keys, row, 0);
        grid->addWidget(
            new QLabel(translate(QStringLiteral("frame.shortcuts.") + QLatin1String(shortcut.textKey)), body),
            row, 1);
        ++row;
    }
    // Gives spare width to the descriptions, so the key column stays as narrow as its longest
    // entry.
    grid->setColumnStretch(1, 1);
    return openWith(window, translate(QStringLiteral("frame.shortcuts.title")), body);
}

ModalDialog *HelpDialogs::openAbout(QWidget *window)
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    auto *name = new QLabel(QCoreApplication::applicationName(), body);
    name->setObjectName(QStringLiteral("aboutName"));
    layout->addWidget(name);
    layout->addWidget(
        wrapped(translate(QStringLiteral("frame.about.version"),
                          {{QStringLiteral("version"), QCoreApplication::applicationVersion()}}),
                body));
    layout->addWidget(wrapped(translate(QStringLiteral("frame.about.purpose")), body));
    layout->addWidget(wrapped(translate(QStringLiteral("frame.about.licences")), body));
    // Wrapped labels accept a narrow width and grow taller instead; the minimum keeps the text
    // from becoming a thin column.
    body->setMinimumWidth(420);
    return openWith(window, translate(QStringLiteral("frame.about.title")), body);
}

} // namespace tessaly
