#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace tessaly {

class CharactersSession;

// The Basics tab's chapter appearances: the chapters that name the character ("Auto" chips) and
// the manual links (a tick per chapter of the book, in chapter order).
class AppearancesPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppearancesPanel)

public:
    explicit AppearancesPanel(CharactersSession &session, QWidget *parent = nullptr);
    ~AppearancesPanel() override;

    void load();
    void retranslate();
    QListWidget *manualLinks() const { return m_manual; }
    QWidget *autoChips() const { return m_chips; }

private:
    void linkToggled(QListWidgetItem *item);

    CharactersSession &m_session;
    QLabel *m_autoTitle = nullptr;
    QLabel *m_autoHint = nullptr;
    QWidget *m_chips = nullptr;
    QLabel *m_manualTitle = nullptr;
    QListWidget *m_manual = nullptr;
    bool m_loading = false;
};

} // namespace tessaly
