#pragma once

#include "app/loadingscreenplan.h"

#include <QElapsedTimer>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace tessaly {

class SessionStore;

// The start-up screen shown once per run over the whole window: the product name and a quotation
// whose words fade in one after another, then its author. It fades out and removes itself.
// It paints every pixel it covers, so the window beneath is not repainted with it, and each frame
// repaints only the words still fading in; once the quote stands nothing is repainted.
class LoadingScreen final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadingScreen)

public:
    LoadingScreen(SessionStore &session, int quoteIndex, QWidget *parent,
                  const LoadingScreenPlan::Timing &timing = {});

    // Covers the parent and starts the timers.
    void start();
    bool isFinished() const { return m_finished; }
    // Words or the author are still fading in.
    bool isAnimating() const { return m_frame.isActive(); }

Q_SIGNALS:
    void finished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();
    void nextFrame();
    void fadeOut();
    void showFade(double progress);
    void finish();
    qint64 authorStartMs() const;

    SessionStore &m_session;
    LoadingScreenPlan::Timing m_timing;
    QStringList m_words;
    bool m_spaced = false;
    QString m_author;
    // Where each word, the name and the author are drawn, laid out once per size.
    QList<QRect> m_wordRects;
    QRect m_brandRect;
    QRect m_authorRect;
    QElapsedTimer m_clock;
    qint64 m_lastFrameMs = 0;
    QTimer m_frame;
    bool m_fading = false;
    bool m_finished = false;
    // The quote's share while it fades out.
    double m_textOpacity = 1;
};

} // namespace tessaly
