#pragma once

#include <QWidget>

// A raised frame of two offset outlines; its inside is left unpainted so the parent shows.
class TBevel : public QWidget {
    Q_OBJECT

public:
    explicit TBevel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
