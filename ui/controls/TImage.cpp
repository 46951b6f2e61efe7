#include "ui/controls/TImage.h"

#include "ui/controls/error_report.h"
#include "ui/pictures/jpeg_picture.h"
#include "ui/pictures/picture_fit.h"

#include <QPainter>
#include <QScreen>

TImage::TImage(QWidget* parent)
    : QWidget(parent) {}

void TImage::setJpegData(QByteArrayView data) {
    m_data = data;
    m_pictureSize = ui::readJpegSize(data).value_or(QSize());
    m_picture = QImage();
    m_decodeTried = false;
    update();
}

void TImage::setDisplayDepth(int depth) {
    m_displayDepth = depth;
}

void TImage::paintEvent(QPaintEvent*) {
    decodeOnce();
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QRect(QPoint(0, 0), ui::fitKeepingProportions(m_pictureSize, size())),
                      m_picture);
}

// A failed picture is reported once and then left blank: the data is fixed, so trying again
// could only fail again. A control given no data has nothing to decode and shows nothing.
void TImage::decodeOnce() {
    if (m_decodeTried || m_data.isEmpty())
        return;
    m_decodeTried = true;
    ui::DecodedPicture decoded = ui::decodeJpeg(m_data, displayDepth());
    if (!decoded.error.isEmpty())
        ui::reportError(decoded.error);
    m_picture = std::move(decoded.image);
}

int TImage::displayDepth() const {
    if (m_displayDepth)
        return *m_displayDepth;
    return screen()->depth();
}
