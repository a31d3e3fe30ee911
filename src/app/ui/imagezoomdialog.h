#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace tessaly {

class ToastCenter;

// A stored picture at full size in a window of its own, with a link that saves the picture's data
// under its file name. The title and the link's text are the caller's.
class ImageZoomDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImageZoomDialog)

public:
    struct Picture
    {
        QString dataUrl;  // "data:image/…;base64,…"
        QString fileName; // offered when saving
    };

    ImageZoomDialog(const QString &title, const Picture &picture, const QString &downloadText,
                    ToastCenter &toasts, QWidget *parent = nullptr);

    QLabel *downloadLink() const { return m_download; }
    // Offers the save dialog and writes the picture's bytes; true when they were saved.
    bool download();

    // The bytes inside a base64 data URL; empty when there are none.
    static QByteArray dataOf(const QString &dataUrl);

private:
    Picture m_picture;
    ToastCenter &m_toasts;
    QLabel *m_download = nullptr;
};

} // namespace tessaly
