#include "common/FramePicture.h"

#include "common/KeepPlaceWhenHidden.h"

#include <QEvent>
#include <QWidget>

FramePicture::FramePicture(QWidget* frame, QWidget* picture)
    : QObject(picture), m_frame(frame), m_picture(picture) {
    picture->hide();
    keepPlaceWhenHidden(picture);
    frame->installEventFilter(this);
    picture->installEventFilter(this);
}

bool FramePicture::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        if (watched == m_frame)
            m_picture->show();
        else if (watched == m_picture)
            m_picture->hide();
    }
    return false;
}
