#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tessaly {

class Preferences;
class ReviewWindow;

// Opens review links in their own windows: from "Open review link…" in the File menu, from a link
// given as the program's argument, and from links the desktop hands to the running program.
class ReviewLauncher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReviewLauncher)

public:
    ReviewLauncher(Preferences &preferences, QWidget *window);

    // Adds the action to the menu bar's menu named "fileMenu", made first when there is none.
    void installMenu(QMenuBar *menuBar);
    // Opens every review link among the texts (program arguments); true when there was one.
    bool openLinks(const QStringList &texts);
    ReviewWindow *open(const QString &link);
    // Asks for a link and opens it.
    void askAndOpen();

private:
    void retranslate();

    Preferences &m_preferences;
    QWidget *m_window = nullptr;
    QAction *m_openAction = nullptr;
    QPointer<QMenu> m_madeFileMenu; // when the menu bar had no File menu
};

} // namespace tessaly
