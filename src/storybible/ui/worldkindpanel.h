#pragma once

#include <QMap>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tessaly {

// The left column of the world-building view: one button per kind with its count, the custom
// categories with a delete button each (or "None yet"), the add button and "Export PDF". It shows
// what it is given and reports the author's choices.
class WorldKindPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorldKindPanel)

public:
    explicit WorldKindPanel(QWidget *parent = nullptr);

    // The kind being viewed, every kind's count and the categories in use.
    void show(const QString &kind, const QMap<QString, int> &counts, const QStringList &categories);
    void setExporting(bool exporting);
    void retranslate();

    QPushButton *kindButton(const QString &kind) const;
    QPushButton *addButton() const { return m_add; }
    QPushButton *exportButton() const { return m_export; }
    QList<QPushButton *> categoryDeleteButtons() const { return m_categoryButtons; }

Q_SIGNALS:
    void kindChosen(const QString &kind);
    void addRequested();
    void exportRequested();
    void categoryDeleteRequested(const QString &category);

private:
    void showCategories();

    QButtonGroup *m_kinds = nullptr;
    QLabel *m_customTitle = nullptr;
    QWidget *m_categoryRows = nullptr;
    QVBoxLayout *m_categoryLayout = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_export = nullptr;
    QString m_kind = QStringLiteral("location");
    QMap<QString, int> m_counts;
    QStringList m_categories;
    QList<QPushButton *> m_categoryButtons;
    bool m_exporting = false;
};

} // namespace tessaly
