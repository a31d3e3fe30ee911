#pragma once

#include "store/record.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tessaly {

// The navigation sidebar: product name, current-book card, the grouped view entries, the collapse
// toggle and the footer. In the alternative arrangement it is always dark, lists "Write" and
// "Manage" and offers "Switch book" and "Classic UI".
class Sidebar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Sidebar)

public:
    static constexpr int expandedWidth = 252;
    static constexpr int collapsedWidth = 68;

    explicit Sidebar(QWidget *parent = nullptr);

    void setAlternative(bool alternative);
    void setCollapsed(bool collapsed);
    void setCurrentView(const QString &key);
    void setBook(const std::optional<Record> &book);
    void setDark(bool dark);
    // A pulsing dot on a view's entry, kept while the navigation is rebuilt.
    void setMarked(const QString &key, bool marked);
    bool isMarked(const QString &key) const { return m_marked.contains(key); }
    void retranslate();

Q_SIGNALS:
    void viewChosen(const QString &key);
    void collapseToggled(bool collapsed);
    void switchBookRequested();
    void classicRequested();

private:
    void rebuildNavigation();
    void addSection(const QString &title, const QStringList &keys);
    void refreshIcons();
    void refreshBookCard();
    void placeMark(const QString &key);
    QWidget *buildHeader();
    QWidget *buildBookCard();
    QWidget *buildFooter();

    bool m_alternative = false;
    bool m_collapsed = false;
    bool m_dark = true;
    QString m_currentView;
    std::optional<Record> m_book;

    QLabel *m_brandMark = nullptr;
    QLabel *m_brand = nullptr;
    QLabel *m_brandLine = nullptr;
    QToolButton *m_collapse = nullptr;
    QWidget *m_bookCard = nullptr;
    QLabel *m_bookCaption = nullptr;
    QLabel *m_bookTitle = nullptr;
    QLabel *m_bookGenre = nullptr;
    QToolButton *m_switchBook = nullptr;
    QToolButton *m_classic = nullptr;
    QWidget *m_navigation = nullptr;
    QVBoxLayout *m_navigationLayout = nullptr;
    QButtonGroup *m_group = nullptr;
    QHash<QString, QToolButton *> m_buttons;
    QSet<QString> m_marked;
    QWidget *m_footerTexts = nullptr;
    QLabel *m_footerName = nullptr;
    QLabel *m_footerLine = nullptr;
};

} // namespace tessaly
