#pragma once

#include <QHash>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace tessaly {

// The bar above the content: the view label in small capitals, the trail, the heading with its
// chip, and the buttons (add chapter, reminders bell, languages, theme). In the alternative
// arrangement: "App preview", the hint and the tabs.
class HeaderBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeaderBar)

public:
    explicit HeaderBar(QWidget *parent = nullptr);

    void setAlternative(bool alternative);
    void setView(const QString &key);
    // The button that asks the writing desk for a new chapter.
    void setAddChapterVisible(bool visible);
    void setBookTitle(const std::optional<QString> &title);
    // An empty text hides the chip; alert marks it as a warning.
    void setChip(const QString &text, bool alert);
    void setReminderCount(int count);
    void setLanguage(const QString &language);
    void setDark(bool dark);
    void retranslate();

    QToolButton *bellButton() const { return m_bell; }

Q_SIGNALS:
    void addChapterClicked();
    void bellClicked();
    void languageChosen(const QString &language);
    void themeToggleClicked();
    void viewChosen(const QString &key);

private:
    QWidget *buildTitles();
    QWidget *buildActions();
    void refreshTexts();
    void refreshIcons();

    bool m_alternative = false;
    bool m_dark = true;
    QString m_view;
    std::optional<QString> m_bookTitle;

    QLabel *m_viewLabel = nullptr;
    QLabel *m_trail = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_chip = nullptr;
    QLabel *m_hint = nullptr;
    QWidget *m_tabs = nullptr;
    QButtonGroup *m_tabGroup = nullptr;
    QHash<QString, QToolButton *> m_tabButtons;
    QToolButton *m_addChapter = nullptr;
    QToolButton *m_bell = nullptr;
    QLabel *m_badge = nullptr;
    QHash<QString, QToolButton *> m_languageButtons;
    QToolButton *m_theme = nullptr;
};

} // namespace tessaly
