/*
 * Routes review links to windows of their own. Program arguments are filtered by openLinks(),
 * while the menu action asks for a text and passes it on unfiltered; both end in open(), which
 * makes a new window per call.
 */
#include "review/ui/reviewlauncher.h"

#include "app/i18n.h"
#include "review/reviewlink.h"
#include "review/ui/reviewwindow.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <limits>

namespace tessaly {

ReviewLauncher::ReviewLauncher(Preferences &preferences, QWidget *window)
    : m_preferences(preferences)
    , m_window(window)
{
    connect(&I18n::instance(), &I18n::languageChanged, this, &ReviewLauncher::retranslate);
}

// Call once the menu bar holds its other menus: a File menu made here goes in front of those
// present at that moment, and the action goes to the top of the menu.
void ReviewLauncher::installMenu(QMenuBar *menuBar)
{
    auto *file = menuBar->findChild<QMenu *>(QStringLiteral("fileMenu"));
    if (!file) {
        file = new QMenu(menuBar);
        file->setObjectName(QStringLiteral("fileMenu"));
        m_madeFileMenu = file;
        const QList<QAction *> existing = menuBar->actions();
        menuBar->insertMenu(existing.isEmpty() ? nullptr : existing.first(), file);
    }
    m_openAction = new QAction(this);
    m_openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    connect(m_openAction, &QAction::triggered, this, &ReviewLauncher::askAndOpen);
    const QList<QAction *> actions = file->actions();
    file->insertAction(actions.isEmpty() ? nullptr : actions.first(), m_openAction);
    retranslate();
}

void ReviewLauncher::retranslate()
{
    // The language can change before installMenu() has made the action.
    if (!m_openAction)
        return;
    m_openAction->setText(translate(QStringLiteral("reviewLink.openMenu")));
    // Only a menu made here is titled here; one that was found keeps its own title.
    if (m_madeFileMenu)
        m_madeFileMenu->setTitle(translate(QStringLiteral("reviewLink.fileMenu")));
}

bool ReviewLauncher::openLinks(const QStringList &texts)
{
    bool opened = false;
    for (const QString &text : texts)
        if (ReviewLink::isReviewLink(text)) {
            open(text);
            opened = true;
        }
    return opened;
}

ReviewWindow *ReviewLauncher::open(const QString &link)
{
    // The window deletes itself on close, so a caller must not keep the returned pointer past
    // that.
    auto *review = new ReviewWindow(m_preferences, link, m_window);
    review->show();
    review->raise();
    review->activateWindow();
    return review;
}

void ReviewLauncher::askAndOpen()
{
    QInputDialog dialog(m_window);
    dialog.setWindowTitle(translate(QStringLiteral("reviewLink.openTitle")));
    dialog.setLabelText(translate(QStringLiteral("reviewLink.openPrompt")));
    dialog.setInputMode(QInputDialog::TextInput);
    // A link carries a whole chapter, far past a line edit's usual 32,767 characters; the decoder
    // says what it refuses.
    if (auto *field = dialog.findChild<QLineEdit *>())
        field->setMaxLength(std::numeric_limits<int>::max());
    // Only the blank test trims; the text is passed on as typed. One that does not decode still
    // opens a window, showing the unavailable page.
    if (dialog.exec() == QDialog::Accepted && !dialog.textValue().trimmed().isEmpty())
        open(dialog.textValue());
}

} // namespace tessaly
