#pragma once

#include <QFrame>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace tessaly {

// The reminder on a scheduled update day: the line of text, one chip per platform due today and
// "Dismiss". Hidden while no platform is given.
class UpdateDayBanner final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateDayBanner)

public:
    explicit UpdateDayBanner(QWidget *parent = nullptr);

    // Display names of the platforms due today; none hides the banner.
    void showPlatforms(const QStringList &names);
    QStringList platforms() const { return m_names; }
    void retranslate();

Q_SIGNALS:
    void dismissed();

private:
    QLabel *m_text = nullptr;
    QHBoxLayout *m_chips = nullptr;
    QPushButton *m_dismiss = nullptr;
    QStringList m_names;
};

} // namespace tessaly
