#pragma once

#include "share/sharecard.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace tessaly {

class ToastCenter;

// What a view hands the share dialog: the title (also the PNG's name), the theme it holds and
// how to change it, what to do on closing, the card's size in pixels and its content.
struct ShareRequest
{
    QString title;
    QString theme = QStringLiteral("light");
    std::function<void(const QString &theme)> themeChanged;
    std::function<void()> closed;
    QSize cardSize{1080, 1080};
    ShareCardPainter paintCard;
};

// Shows a card scaled down in one of three themes and gives it away as a PNG, downloaded or
// copied, drawn at twice its size on a transparent background.
class ShareDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShareDialog)

public:
    ShareDialog(ShareRequest request, ToastCenter &toasts, QWidget *parent = nullptr);
    ~ShareDialog() override;

    QString theme() const { return m_theme; }
    void setTheme(const QString &theme);
    // The image both actions give: the card at twice its size.
    QImage exportImage() const;
    void download();
    // Puts the PNG on the clipboard; the toast only when it arrived there.
    bool copy();

private:
    void showPreview();
    void retranslate();

    ShareRequest m_request;
    ToastCenter &m_toasts;
    QString m_theme;
    QLabel *m_subtitle = nullptr;
    QList<QPushButton *> m_themeButtons;
    QLabel *m_preview = nullptr;
    QPushButton *m_download = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace tessaly
