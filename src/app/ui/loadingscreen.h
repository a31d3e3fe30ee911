#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace tessaly {

class SessionStore;

// The start-up screen shown once per run over the whole window: the product name and a quotation
// whose words fade in one after another, then its author. It fades out and removes itself.
class LoadingScreen final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadingScreen)

public:
    LoadingScreen(SessionStore &session, int quoteIndex, QWidget *parent);

    // Covers the parent and starts the timers.
    void start();
    bool isFinished() const { return m_finished; }

Q_SIGNALS:
    void finished();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fadeOut();
    void finish();
    double opacityAt(qint64 startMs) const;

    SessionStore &m_session;
    QStringList m_words;
    bool m_spaced = false;
    QString m_author;
    QElapsedTimer m_clock;
    QTimer m_frame;
    bool m_fading = false;
    bool m_finished = false;
};

} // namespace tessaly
