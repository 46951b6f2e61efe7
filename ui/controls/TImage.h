#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QWidget>
#include <optional>

// A picture control showing one embedded JPEG, fitted to the control keeping its proportions
// and drawn from its top-left corner. Only the header is read when the data is given; the
// picture is decoded the first time the control is painted, so a control that is never shown
// never decodes, and the bitmap is then kept for the control's life.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

    // The stored JPEG bytes, which must outlive the control (embedded data does).
    void setJpegData(QByteArrayView data);

    // The bits per pixel the picture is decoded for; by default those of the control's screen.
    void setDisplayDepth(int depth);

    // The decoded bitmap: null until the control is first painted, and for good once a decode
    // has failed.
    QImage picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void decodeOnce();
    int displayDepth() const;

    QByteArrayView m_data;
    QSize m_pictureSize;
    std::optional<int> m_displayDepth;
    QImage m_picture;
    bool m_decodeTried = false;
};
